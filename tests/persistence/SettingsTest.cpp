/*
 * Tests of Settings, which turns a section name into a key under a base path in a SettingsStore
 * and reads and writes booleans, integers and strings as text. Reads of missing, non-text or
 * unparseable values give the caller's default and create no key, while writes create the key they
 * need. Bounded integer reads and writes clamp by raising to the minimum first and then lowering
 * to the maximum. A store that throws yields only defaults and never an exception. Open only
 * checks whether the section key exists and does not redirect later calls.
 */
#include "persistence/Settings.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace quellix;

namespace {

// The full key that the default base path and section "PROGRAM" resolve to, including the leading
// backslash that KeyPath adds.
constexpr const char* kProgramKey = "\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\PROGRAM";

// A store in which every operation fails the hard way.
class ThrowingStore : public SettingsStore {
public:
    // Every override throws, so the failure tests can show that Settings absorbs exceptions from
    // any store call.
    bool keyExists(const std::string&) const override { throw std::runtime_error("access denied"); }
    std::optional<std::string> readString(const std::string&, const std::string&) const override {
        throw std::runtime_error("access denied");
    }
    bool writeString(const std::string&, const std::string&, const std::string&) override {
        throw std::runtime_error("access denied");
    }
};

// A key that exists but whose values are all of a type other than text (a registry DWORD, say).
class NonTextStore : public SettingsStore {
public:
    // The key reports as present, but no value reads as text, so every read has to fall back to
    // its default.
    bool keyExists(const std::string&) const override { return true; }
    std::optional<std::string> readString(const std::string&, const std::string&) const override {
        return std::nullopt;
    }
    bool writeString(const std::string&, const std::string&, const std::string&) override { return false; }
};

// The fixture pairs an in-memory store with Settings on the default base path; stored and put go
// straight to the store, bypassing Settings.
class TRegTest : public ::testing::Test {
protected:
    // The text stored under PROGRAM, or nothing.
    std::optional<std::string> stored(const std::string& name) const {
        return store.readString(kProgramKey, name);
    }
    void put(const std::string& name, const std::string& text) { store.writeString(kProgramKey, name, text); }

    MemorySettingsStore store;
    // Declared after store, so the member is constructed before Settings takes its reference.
    Settings settings{store};
};

TEST_F(TRegTest, KeyPathIsTheSameWithAndWithoutTrailingBackslash) {
    Settings withSlash(store, "SOFTWARE\\TARNWELL\\QLX\\SETUP\\");
    Settings withoutSlash(store, "SOFTWARE\\TARNWELL\\QLX\\SETUP");
    EXPECT_EQ(withSlash.KeyPath("PROGRAM"), kProgramKey);
    EXPECT_EQ(withoutSlash.KeyPath("PROGRAM"), kProgramKey);

    withSlash.WriteString("PROGRAM", "T2", "1");
    EXPECT_EQ(withoutSlash.ReadString("PROGRAM", "T2", "none"), "1");
    // Both spellings of the base path reach the same store key, so only one key exists.
    EXPECT_EQ(store.keys.size(), 1u);
}

TEST_F(TRegTest, ReadsOfMissingValuesGiveTheDefaultAndCreateNothing) {
    EXPECT_TRUE(settings.ReadBoolean("PROGRAM", "L1", true));
    EXPECT_FALSE(settings.ReadBoolean("PROGRAM", "L1", false));
    EXPECT_EQ(settings.ReadInteger("GRAPHS", "PCC1RES", 2), 2);
    EXPECT_EQ(settings.ReadString("USER", "PREP", "nobody"), "nobody");
    // None of the four default-returning reads created a key.
    EXPECT_TRUE(store.keys.empty());

    // The key exists, the value does not.
    put("L2", "0");
    // The key now exists through L2, but L1 is still missing, so the default comes back and the
    // key count stays at one.
    EXPECT_TRUE(settings.ReadBoolean("PROGRAM", "L1", true));
    EXPECT_EQ(store.keys.size(), 1u);
}

TEST_F(TRegTest, WritingToAMissingSectionCreatesItsKey) {
    settings.WriteString("NEWSECTION", "Name", "value");
    ASSERT_TRUE(store.keyExists("\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\NEWSECTION"));
    EXPECT_EQ(store.readString("\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\NEWSECTION", "Name"), "value");
}

TEST_F(TRegTest, BooleanIsStoredIntegerTextAboveZero) {
    struct Case {
        const char* text;
        bool whenDefaultFalse;
        bool whenDefaultTrue;
    };
    // Only whole-text integers above zero read as true, and "-1" and "0" read as false whatever
    // the default. "1 ", "1.0", "yes" and the empty string are not integers, so the default
    // decides.
    const Case cases[] = {
        {"1", true, true},           {"0", false, false}, {"2", true, true},    {"-1", false, false},
        {"yes", false, true},        {"", false, true},   {"1.0", false, true}, {"1 ", false, true},
        {"4294967297", false, true}, // beyond int: not an integer, so the default
    };
    for (const Case& c : cases) {
        put("L3", c.text);
        EXPECT_EQ(settings.ReadBoolean("PROGRAM", "L3", false), c.whenDefaultFalse) << '"' << c.text << '"';
        EXPECT_EQ(settings.ReadBoolean("PROGRAM", "L3", true), c.whenDefaultTrue) << '"' << c.text << '"';
    }
}

TEST_F(TRegTest, IntegerReadsParseTheWholeTextAndClampTheResultDefaultIncluded) {
    struct Case {
        std::optional<std::string> text; // nothing: value missing
        int defaultValue, minValue, maxValue;
        int plain, clamped;
    };
    // Worked example: "7" with bounds 0..3 reads as 7 unbounded and 3 bounded. An unparseable "x"
    // with default 9 gives 9 unbounded and 3 bounded.
    const Case cases[] = {
        {"7", 1, 0, 3, 7, 3},
        {"x", 1, 0, 3, 1, 1},
        {"x", 9, 0, 3, 9, 3}, // the default is clamped too
        {std::nullopt, -4, 0, 3, -4, 0},
        {"-5", 1, 0, 3, -5, 0},
        {"2", 1, 0, 3, 2, 2},
        {"12a", 1, 0, 100, 1, 1},
        {"1", 0, 5, 2, 1, 2}, // minimum above maximum: raised to 5, then lowered to 2
        {"-2147483648", 0, -2147483647 - 1, 0, -2147483647 - 1, -2147483647 - 1},
        {"2147483648", 6, 0, 10, 6, 6}, // out of int range
    };
    for (const Case& c : cases) {
        // A fresh store per case, so the missing-value case really has no T2 left over from an
        // earlier case.
        MemorySettingsStore fresh;
        if (c.text)
            fresh.writeString(kProgramKey, "T2", *c.text);
        Settings r(fresh);
        const std::string label = c.text.value_or("<missing>");
        EXPECT_EQ(r.ReadInteger("PROGRAM", "T2", c.defaultValue), c.plain) << label;
        EXPECT_EQ(r.ReadInteger("PROGRAM", "T2", c.defaultValue, c.minValue, c.maxValue), c.clamped) << label;
    }
}

TEST_F(TRegTest, WritesStoreDecimalTextAndClampedIntegers) {
    settings.WriteBoolean("PROGRAM", "B1", true);
    settings.WriteBoolean("PROGRAM", "B0", false);
    settings.WriteInteger("PROGRAM", "I", -42);
    // Clamping follows the order used for reads: 7 becomes 3, -1 becomes 0, and crossed bounds
    // 5..2 turn 1 into 5 and then into 2.
    settings.WriteInteger("PROGRAM", "Above", 7, 0, 3);
    settings.WriteInteger("PROGRAM", "Below", -1, 0, 3);
    settings.WriteInteger("PROGRAM", "Crossed", 1, 5, 2);
    // Line breaks inside a string are stored unchanged.
    settings.WriteString("PROGRAM", "S", "Line 1\r\nLine 2");
    EXPECT_EQ(stored("B1"), "1");
    EXPECT_EQ(stored("B0"), "0");
    EXPECT_EQ(stored("I"), "-42");
    EXPECT_EQ(stored("Above"), "3");
    EXPECT_EQ(stored("Below"), "0");
    EXPECT_EQ(stored("Crossed"), "2");
    EXPECT_EQ(stored("S"), "Line 1\r\nLine 2");
}

TEST_F(TRegTest, WriteIntegerAsStringStoresOnlyIntegerText) {
    struct Case {
        const char* text;
        std::optional<std::string> stored;
    };
    // Integer text is clamped to 0..10 before storing: "12" is stored as "10". Text that does not
    // parse as an int is refused, and nothing is written at all.
    const Case cases[] = {
        {"12", "10"},
        {"-3", "0"},
        {"5", "5"},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {"1.5", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        MemorySettingsStore fresh;
        Settings r(fresh);
        r.WriteIntegerAsString("PROGRAM", "T2", c.text, 0, 10);
        EXPECT_EQ(fresh.readString(kProgramKey, "T2"), c.stored) << '"' << c.text << '"';
        if (!c.stored) {
            EXPECT_TRUE(fresh.keys.empty()) << "a refused value must not even create the key";
        }
    }
}

TEST_F(TRegTest, DescriptorOverloadsUseTheirRecordsFields) {
    // The descriptors carry the default, any bounds and the value name, so each overload behaves
    // like the explicit call. Default 9 with bounds 0..3 reads as 3, and a write of 8 stores "3".
    const BooleanSettingKey flag{true, "L7"};
    const IntegerSettingKey resolution{9, 0, 3, "PCC1RES"};
    const StringSettingKey text{"fallback", "PREP"};

    EXPECT_TRUE(settings.ReadBoolean("PROGRAM", flag));
    EXPECT_EQ(settings.ReadInteger("PROGRAM", resolution), 3);
    EXPECT_EQ(settings.ReadString("PROGRAM", text), "fallback");

    settings.WriteBoolean("PROGRAM", flag, false);
    settings.WriteInteger("PROGRAM", resolution, 8);
    settings.WriteString("PROGRAM", text, "Jane");
    EXPECT_EQ(stored("L7"), "0");
    EXPECT_EQ(stored("PCC1RES"), "3");
    EXPECT_EQ(stored("PREP"), "Jane");
    EXPECT_FALSE(settings.ReadBoolean("PROGRAM", flag));

    // "-7" clamps to "0". "two" is refused, so the "0" stays in place.
    settings.WriteIntegerAsString("PROGRAM", resolution, "-7");
    EXPECT_EQ(stored("PCC1RES"), "0");
    settings.WriteIntegerAsString("PROGRAM", resolution, "two");
    EXPECT_EQ(stored("PCC1RES"), "0");
}

TEST_F(TRegTest, OpenOnlyLooksTheBatchKeyUpAndDoesNotRedirectValues) {
    // Open reports false while the section key is absent and does not create it.
    settings.setSection("PROGRAM");
    EXPECT_FALSE(settings.Open());
    EXPECT_TRUE(store.keys.empty());
    settings.Close();

    put("L1", "0");
    // Once put has made the key, Open succeeds, but a write to USER still lands under its own
    // section key rather than PROGRAM.
    EXPECT_TRUE(settings.Open());
    settings.WriteString("USER", "PREP", "inside a batch");
    EXPECT_FALSE(settings.ReadBoolean("PROGRAM", "L1", true));
    settings.Close();
    EXPECT_EQ(store.readString("\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\USER", "PREP"), "inside a batch");
    EXPECT_EQ(stored("PREP"), std::nullopt);
}

TEST(TRegFailures, AFailingStoreGivesDefaultsAndNeverThrows) {
    ThrowingStore throwing;
    Settings settings(throwing);
    // Even with the store throwing, the bounded read clamps its default 9 to 3.
    EXPECT_NO_THROW({
        EXPECT_FALSE(settings.Open());
        EXPECT_TRUE(settings.ReadBoolean("PROGRAM", "L1", true));
        EXPECT_EQ(settings.ReadInteger("GRAPHS", "PCC1RES", 9, 0, 3), 3);
        EXPECT_EQ(settings.ReadString("USER", "PREP", "default"), "default");
        settings.WriteBoolean("PROGRAM", "L1", false);
        settings.WriteInteger("GRAPHS", "PCC1RES", 1);
        settings.WriteIntegerAsString("GRAPHS", "PCC1RES", "1", 0, 3);
        settings.WriteString("USER", "PREP", "x");
        settings.Close();
    });
}

TEST(TRegFailures, ValuesThatAreNotTextGiveTheDefault) {
    NonTextStore nonText;
    Settings settings(nonText);
    // A key that exists but holds no text gives each type's default.
    EXPECT_TRUE(settings.ReadBoolean("PROGRAM", "L1", true));
    EXPECT_EQ(settings.ReadInteger("GRAPHS", "PCC1RES", 2), 2);
    EXPECT_EQ(settings.ReadString("USER", "PREP", "default"), "default");
}

} // namespace
