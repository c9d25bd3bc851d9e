/*
 * Tests a settings store that maps backslash key paths below one fixed root onto nested QSettings
 * groups in an INI file in the user's configuration folder. A global environment points that
 * folder at a temporary directory before any test runs. Each fixture test checks that the store's
 * file lies there, and removes the file before and after. The cases cover path mapping, text round
 * trips through the file, refused keys, values of other types, writes held until a sync point,
 * changes made by another process, failures when the file becomes a folder, and the Settings,
 * program-option and recent-project components sharing the file.
 */
#include "persistence/QSettingsStore.h"

#include "persistence/ProgramOptions.h"
#include "persistence/RecentProjects.h"
#include "persistence/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace quellix;

namespace {

// Points the user's configuration folder at a temporary directory before any test of this program
// runs, so that no test can reach the real settings. QSettings takes the folder from
// XDG_CONFIG_HOME the first time it is used in a process.
class TemporaryConfigHome : public ::testing::Environment {
public:
    // Registered as a global environment, this runs once before every test. The path goes through
    // QFile::encodeName so the variable holds the file-system encoding.
    void SetUp() override {
        s_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s_dir->isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(s_dir->path()));
    }
    // Resetting deletes the temporary directory and everything in it.
    void TearDown() override { s_dir.reset(); }

    // Empty before SetUp and after TearDown, which the fixture's SetUp refuses.
    static QString path() { return s_dir ? s_dir->path() : QString(); }

private:
    // Inline static, so the static path() can reach it without an instance.
    static inline std::unique_ptr<QTemporaryDir> s_dir;
};

// Registration happens during static initialisation, before any test runs; gtest takes ownership
// of the environment.
[[maybe_unused]] ::testing::Environment* const kConfigHome =
    ::testing::AddGlobalTestEnvironment(new TemporaryConfigHome);

const std::string kProgramKey = "\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\PROGRAM";

// Root components match case-insensitively, and the leading backslash is optional. Trailing and
// doubled backslashes are ignored. The root itself maps to the empty group. A shorter path, a
// different component or a '/' in a component gives no group. For example, "…\SETUP\\OpenFile"
// gives "SETUP/OpenFile".
TEST(QSettingsStoreGroups, KeyPathsBelowTheRootMapToNestedGroups) {
    struct Case {
        const char* keyPath;
        std::optional<QString> group;
    };
    const Case cases[] = {
        {"\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\PROGRAM", QStringLiteral("SETUP/PROGRAM")},
        {"\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\PROGRAM\\", QStringLiteral("SETUP/PROGRAM")},
        {"\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\\\OpenFile", QStringLiteral("SETUP/OpenFile")},
        {"SOFTWARE\\TARNWELL\\QLX\\SETUP", QStringLiteral("SETUP")},
        {"\\software\\Tarnwell\\qlx\\SETUP", QStringLiteral("SETUP")},
        {"\\SOFTWARE\\TARNWELL\\QLX", QStringLiteral("")},
        {"\\SOFTWARE\\TARNWELL", std::nullopt},
        {"\\SOFTWARE\\TARNWELL\\QLXX\\SETUP", std::nullopt},
        {"\\SOFTWARE\\OTHER\\QLX\\SETUP", std::nullopt},
        {"\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\A/B", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QSettingsStore::groupOf(c.keyPath), c.group) << c.keyPath;
}

class QSettingsStoreTest : public ::testing::Test {
protected:
    // If the store's file is not the expected one in the temporary folder, the test stops before
    // anything is written.
    void SetUp() override {
        const QString home = TemporaryConfigHome::path();
        ASSERT_FALSE(home.isEmpty());
        ASSERT_EQ(store.location(), home + QStringLiteral("/TARNWELL/QLX.conf"))
            << "the store must not reach the user's real settings";
        removeStoreFile();
    }
    void TearDown() override { removeStoreFile(); }

    // Handles a folder too, because some tests turn the store's file into one.
    void removeStoreFile() {
        const QString file = store.location();
        if (QFileInfo(file).isDir())
            QDir(file).removeRecursively();
        else
            QFile::remove(file);
    }

    QSettingsStore store;
};

// Reads of missing keys, and a Settings read with a default, must return nothing or the default
// without creating the file.
TEST_F(QSettingsStoreTest, ReadingMissingValuesCreatesNothing) {
    EXPECT_FALSE(store.keyExists(kProgramKey));
    EXPECT_EQ(store.readString(kProgramKey, "L1"), std::nullopt);
    EXPECT_FALSE(QFile::exists(store.location()));

    Settings settings(store);
    EXPECT_TRUE(settings.ReadBoolean("PROGRAM", "L1", true));
    EXPECT_FALSE(QFile::exists(store.location()));
}

// The values include CR LF, non-ASCII text, padding, INI special characters, quotes, backslashes
// and a text starting like QSettings' variant marker. Reading them in a second store after the
// sync shows they came back from the file, not from memory.
TEST_F(QSettingsStoreTest, TextRoundTripsThroughTheFileIntoASecondStore) {
    const std::string values[] = {
        "1",
        "",
        "Jane Doe\r\nApplication Engineer\r\n",
        "Industriestraße 4, 8000 Zürich — ☎ 044",
        "  padded  ",
        "a, b; c = d # e [f]",
        "\"quoted\" and \\back\\slashes",
        "@Variant(looks like a type)",
        "C:\\Program Files\\QLX\\logo.bmp",
    };
    for (size_t i = 0; i < std::size(values); ++i)
        ASSERT_TRUE(store.writeString(kProgramKey, "V" + std::to_string(i), values[i]));
    ASSERT_TRUE(store.sync());

    QSettingsStore second;
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(second.readString(kProgramKey, "V" + std::to_string(i)), values[i]) << values[i];
}

// One key can hold values and subkeys at once. A parent key exists when a subkey does. A prefix
// such as "PROG" does not match "PROGRAM", and a value name is not a key.
TEST_F(QSettingsStoreTest, SectionsStaySeparateAndParentKeysExist) {
    ASSERT_TRUE(store.writeString(kProgramKey, "RES", "1"));
    ASSERT_TRUE(store.writeString("\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\GRAPHS", "RES", "2"));
    ASSERT_TRUE(store.writeString("\\SOFTWARE\\TARNWELL\\QLX\\SETUP", "RES", "3"));
    ASSERT_TRUE(store.sync());

    QSettingsStore second;
    EXPECT_EQ(second.readString(kProgramKey + "\\", "RES"), "1");
    EXPECT_EQ(second.readString("\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\GRAPHS", "RES"), "2");
    EXPECT_EQ(second.readString("\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\", "RES"), "3");

    EXPECT_TRUE(second.keyExists(kProgramKey));
    EXPECT_TRUE(second.keyExists("\\SOFTWARE\\TARNWELL\\QLX\\SETUP"));
    EXPECT_FALSE(second.keyExists("\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\PROG"));
    EXPECT_FALSE(second.keyExists(kProgramKey + "\\RES"));
}

// Paths outside the root, empty value names and names holding either separator are refused, and
// the file is never created.
TEST_F(QSettingsStoreTest, KeysOutsideTheRootAndUnstorableNamesAreRefused) {
    EXPECT_FALSE(store.writeString("\\SOFTWARE\\OTHER", "L1", "1"));
    EXPECT_FALSE(store.writeString(kProgramKey, "", "1"));
    EXPECT_FALSE(store.writeString(kProgramKey, "A/B", "1"));
    EXPECT_FALSE(store.writeString(kProgramKey, "A\\B", "1"));
    EXPECT_FALSE(QFile::exists(store.location()));
    EXPECT_FALSE(store.keyExists("\\SOFTWARE\\OTHER"));
    EXPECT_EQ(store.readString("\\SOFTWARE\\OTHER", "L1"), std::nullopt);
}

TEST_F(QSettingsStoreTest, ValuesOfOtherTypesAreNotText) {
    {
        // The scope ends the raw QSettings, so its values are on disk before the store reads them.
        QSettings raw(store.location(), QSettings::IniFormat);
        raw.setValue("SETUP/PROGRAM/List", QStringList{"a", "b"});
        raw.setValue("SETUP/PROGRAM/Bytes", QByteArray("\x01\x02", 2));
        raw.setValue("SETUP/PROGRAM/Text", QStringLiteral("ok"));
    }
    // Only text values count; a list or byte array reads as missing, and Settings then falls back
    // to its default.
    EXPECT_EQ(store.readString(kProgramKey, "List"), std::nullopt);
    EXPECT_EQ(store.readString(kProgramKey, "Bytes"), std::nullopt);
    EXPECT_EQ(store.readString(kProgramKey, "Text"), "ok");

    Settings settings(store);
    EXPECT_EQ(settings.ReadString("PROGRAM", "List", "default"), "default");
}

// The file is replaced behind the store's back, so the store must take in changes to the file on
// later reads. Once the file is removed, the key no longer exists.
TEST_F(QSettingsStoreTest, SeesWhatAnotherProgramInstanceWroteToTheFile) {
    // The running instance polls for a file handed over by a second start: the second start's write
    // reaches the file, and the next read of the running instance must see it.
    ASSERT_TRUE(store.writeString("\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\OpenFile", "Active", "0"));
    ASSERT_TRUE(store.sync());
    EXPECT_EQ(store.readString("\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\OpenFile", "Active"), "0");

    QFile file(store.location());
    ASSERT_TRUE(file.open(QFile::WriteOnly | QFile::Truncate));
    file.write("[SETUP]\nOpenFile\\Active=1\nOpenFile\\FileName=/home/jane/Water plant.QLXProj\n");
    file.close();

    EXPECT_EQ(store.readString("\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\OpenFile", "Active"), "1");
    EXPECT_EQ(store.readString("\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\OpenFile", "FileName"),
              "/home/jane/Water plant.QLXProj");

    ASSERT_TRUE(QFile::remove(store.location()));
    EXPECT_FALSE(store.keyExists("\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\OpenFile"));
}

// The refused value must not stay in memory either. After the folder is removed, a later write and
// sync succeed, and the refused value never reaches the file.
TEST_F(QSettingsStoreTest, AWriteTheFileRefusesReportsFailureAndLeavesNothingBehind) {
    // Qt keeps the contents of a file it has read; the file turns into a folder behind its back.
    const QString file = store.location();
    ASSERT_TRUE(store.writeString(kProgramKey, "Before", "1"));
    ASSERT_TRUE(store.sync());
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));

    EXPECT_FALSE(store.writeString(kProgramKey, "Refused", "1"));
    EXPECT_EQ(store.readString(kProgramKey, "Refused"), std::nullopt);

    ASSERT_TRUE(QDir(file).removeRecursively());
    ASSERT_TRUE(store.writeString(kProgramKey, "Accepted", "1"));
    ASSERT_TRUE(store.sync());
    QSettingsStore second;
    EXPECT_EQ(second.readString(kProgramKey, "Accepted"), "1");
    EXPECT_EQ(second.readString(kProgramKey, "Refused"), std::nullopt);
}

// A store from MakeUserSettingsStore and a plain QSettingsStore must use the same file. The float
// 4.5 is stored as the text "4.5".
TEST_F(QSettingsStoreTest, UserStoreAndSettingsComponentShareTheFile) {
    // Path given once with and once without its trailing backslash.
    std::unique_ptr<SettingsStore> user = MakeUserSettingsStore();
    Settings writer(*user, "SOFTWARE\\TARNWELL\\QLX\\SETUP\\");
    ProgramOptions options;
    options.specifyPcc1 = true;
    options.powerUnitsKw = true;
    options.voltageLimitSpecial = 4.5f;
    options.charts.pcc1Resolution = 3;
    options.preparedBy = "Jane Doe\r\nApplication Engineer";
    const ProgramOptions saved = SaveProgramOptions(writer, options);

    QSettingsStore restarted;
    Settings reader(restarted, "SOFTWARE\\TARNWELL\\QLX\\SETUP");
    EXPECT_EQ(LoadProgramOptions(reader), saved);
    EXPECT_EQ(restarted.readString("\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\LIMITS", "VL_SPECIAL"), "4.5");
}

// Until sync, writes are seen only through the writing store, and the file does not exist. The
// second store sees each batch only after a sync, which shows that it rereads the file.
TEST_F(QSettingsStoreTest, WritesReachTheFileTogetherAtTheSyncPoint) {
    const std::string sections[] = {"PROGRAM", "LIMITS", "GRAPHS", "QHIS"};
    auto keyOf = [](const std::string& section) { return "\\SOFTWARE\\TARNWELL\\QLX\\SETUP\\" + section; };
    for (const std::string& section : sections)
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(
                store.writeString(keyOf(section), "V" + std::to_string(i), section + std::to_string(i)));

    // Before the sync point: read back at once here, nothing on disk yet.
    QSettingsStore second;
    for (const std::string& section : sections) {
        EXPECT_TRUE(store.keyExists(keyOf(section)));
        EXPECT_EQ(store.readString(keyOf(section), "V4"), section + "4");
        EXPECT_FALSE(second.keyExists(keyOf(section)));
    }
    EXPECT_FALSE(QFile::exists(store.location()));

    ASSERT_TRUE(store.sync());
    for (const std::string& section : sections)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(second.readString(keyOf(section), "V" + std::to_string(i)),
                      section + std::to_string(i));
    // A later write replaces the saved value here at once and on disk at the next sync point.
    ASSERT_TRUE(store.writeString(keyOf("PROGRAM"), "V0", "changed"));
    EXPECT_EQ(store.readString(keyOf("PROGRAM"), "V0"), "changed");
    EXPECT_EQ(second.readString(keyOf("PROGRAM"), "V0"), "PROGRAM0");
    ASSERT_TRUE(store.sync());
    EXPECT_EQ(second.readString(keyOf("PROGRAM"), "V0"), "changed");
}

// The store is destroyed without an explicit sync, and its writes must still reach the file. The
// recent list puts the newest file at H1.
TEST_F(QSettingsStoreTest, NothingIsLostOnNormalClose) {
    {
        QSettingsStore closing;
        Settings settings(closing);
        RecentList recent;
        AddRecentProject(recent, "/home/jane/Water plant.QLXProj", settings);
        AddRecentProject(recent, "/home/jane/HVAC.QLXProj", settings);
        settings.WriteBoolean("PROGRAM", "L2", false);
        settings.WriteInteger("PROGRAM", kValueTransformerMode, 1);
    }
    QSettingsStore restarted;
    Settings settings(restarted);
    EXPECT_EQ(settings.ReadString("QHIS", "H1", ""), "/home/jane/HVAC.QLXProj");
    EXPECT_EQ(settings.ReadString("QHIS", "H2", ""), "/home/jane/Water plant.QLXProj");
    EXPECT_FALSE(settings.ReadBoolean("PROGRAM", "L2", true));
    EXPECT_EQ(settings.ReadInteger("PROGRAM", kValueTransformerMode, 0), 1);
}

// A failed sync keeps the pending values, so the next sync writes them.
TEST_F(QSettingsStoreTest, ARefusedSyncKeepsTheBatchForTheNextSyncPoint) {
    const QString file = store.location();
    ASSERT_TRUE(store.writeString(kProgramKey, "Kept", "1"));
    ASSERT_TRUE(QDir().mkpath(file)); // the file turns into a folder before the sync point

    EXPECT_FALSE(store.sync());
    EXPECT_EQ(store.readString(kProgramKey, "Kept"), "1");
    ASSERT_TRUE(QDir(file).removeRecursively());
    QSettingsStore second;
    EXPECT_EQ(second.readString(kProgramKey, "Kept"), std::nullopt);

    EXPECT_TRUE(store.sync());
    EXPECT_EQ(second.readString(kProgramKey, "Kept"), "1");
}

} // namespace
