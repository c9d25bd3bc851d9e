// Opening a project file: both passes, what the open project becomes, and what a failed open leaves.

#include "persistence/OpenProject.h"
#include "persistence/ProjectFile.h"
#include "tests/support/RecordingMessages.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace quellix {
namespace {

using testing::RecordingMessages;

const std::string kValidSystem = "[SYSTEM ITEM START]\r\nAPP=Pump\r\nATP=1\r\nIID=1\r\nMHP=10.00\r\n"
                                 "MEF=0.900\r\nNSY=1\r\n[SYSTEM ITEM END]\r\n";
// A system of a series the program does not know: skipped with a note, the file still opens.
const std::string kUnknownSeries =
    "[SYSTEM ITEM START]\r\nAPP=Old\r\nATP=1\r\nIID=7\r\n[SYSTEM ITEM END]\r\n";

class OpenProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("quellix-open-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string file(const std::string& name, const std::string& text) const {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // An open project in kW with a note, two systems and the customer data of an earlier file.
    void openEarlierProject() {
        project->ProjectActive = true;
        project->ProjectFileName = "earlier.QLXProj";
        project->ProjectType = 1;
        project->PowerUnitsKW = true;
        project->Notes = {"earlier note"};
        project->NumSystems = 2;
        project->Systems[1].description = "Earlier 1";
        project->Systems[2].description = "Earlier 2";
        project->loadedCustomer.projectName = "Earlier project";
        project->loadedCustomer.utilityName = "Earlier utility";
    }

    std::filesystem::path folder;
    RecordingMessages messages;
    std::unique_ptr<Project> project = std::make_unique<Project>();
};

TEST_F(OpenProjectTest, BothPassesSucceedAndTheFileBecomesTheOpenProject) {
    openEarlierProject();
    project->ProjectModified = true;
    project->ResumeProject = false;
    project->ProjectType = 0;
    const std::string path = file(
        "plant.QLXProj", "[PROJECT]\r\nPlant\r\n[POWER]\r\nHP\r\n[PROJECT-TYPE]\r\n0\r\n" + kValidSystem);
    ASSERT_TRUE(OpenProject(path, *project, messages));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(project->ProjectActive);
    EXPECT_EQ(project->ProjectFileName, path);
    EXPECT_TRUE(project->ResumeProject);
    EXPECT_EQ(project->ProjectType, 1);
    EXPECT_FALSE(project->ProjectModified);
    EXPECT_FALSE(project->PowerUnitsKW); // the file's units, for the caller to store
    EXPECT_TRUE(project->Notes.empty());
    ASSERT_EQ(project->NumSystems, 1);
    EXPECT_EQ(project->Systems[1].description, "Pump");
    EXPECT_EQ(project->Systems[2], DriveSystem{});
    EXPECT_EQ(project->loadedCustomer.projectName, "Plant");
    EXPECT_EQ(project->loadedCustomer.projectType, 0);
    // A file without a utility name keeps the one read before, as the reader does on the open project.
    EXPECT_EQ(project->loadedCustomer.utilityName, "Earlier utility");
}

// However an open fails, the project is left exactly as it was, the customer data read so far included.
TEST_F(OpenProjectTest, FailedOpenLeavesTheProjectAsItWas) {
    struct Case {
        const char* name;
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {"missing file", (folder / "missing.QLXProj").string(), SystemErrorText(ENOENT)},
        {"no project data", file("empty.QLXProj", "\r\n\r\nOther\r\nHP\r\n"),
         std::string(kNoProjectDataMessage)},
        {"bad motor power", file("power.QLXProj", "[PROJECT]\r\nOther\r\n[SYSTEM ITEM START]\r\nMHP=0\r\n"),
         "MOTOR POWER ERROR : LINE 4 !"},
    };
    for (const Case& c : cases) {
        for (const ReadingPasses passes : {ReadingPasses::CheckThenLoad, ReadingPasses::LoadOnly}) {
            SCOPED_TRACE(c.name);
            openEarlierProject();
            messages.shown.clear();
            EXPECT_FALSE(OpenProject(c.path, *project, messages, passes));
            EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(project->ProjectFileName, "earlier.QLXProj");
            EXPECT_TRUE(project->PowerUnitsKW);
            EXPECT_EQ(project->Notes, std::vector<std::string>{"earlier note"});
            EXPECT_EQ(project->NumSystems, 2);
            EXPECT_EQ(project->Systems[2].description, "Earlier 2");
            EXPECT_EQ(project->loadedCustomer.projectName, "Earlier project");
        }
    }
}

// The reader's notes come once, however many passes an open runs.
TEST_F(OpenProjectTest, EveryOpenShowsTheReadersNotesOnce) {
    const std::string path = file("old.QLXProj", kUnknownSeries + kValidSystem);
    for (const ReadingPasses passes : {ReadingPasses::CheckThenLoad, ReadingPasses::LoadOnly}) {
        messages.shown.clear();
        ASSERT_TRUE(OpenProject(path, *project, messages, passes));
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"Drive series not supported, system skipped: \"Old\" (line 1)."});
        EXPECT_EQ(project->NumSystems, 1);
    }
}

} // namespace
} // namespace quellix
