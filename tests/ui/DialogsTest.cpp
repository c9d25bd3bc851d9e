// The desktop seam: opening files and addresses through the user's programs.
#include "ui/Dialogs.h"
#include "tests/support/RecordingMessages.h"

#include <gtest/gtest.h>

namespace {

// A click that no program can answer is told, with the file's place for a document.
TEST(ShellOpener, SaysWhenNothingCouldBeStarted) {
    quellix::testing::RecordingMessages messages;
    bool works = false;
    quellix::QtShellOpener shell(messages, [&](const QUrl&) { return works; });
    EXPECT_FALSE(shell.open(QUrl::fromLocalFile("/opt/quellix/Alder Brochure.pdf")));
    EXPECT_FALSE(shell.open(QUrl("http://www.tarnwell.example")));
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{
                  "No program could be started to open the file. It is /opt/quellix/Alder Brochure.pdf.",
                  "No web browser or other program could be started to open http://www.tarnwell.example."}));
    works = true;
    EXPECT_TRUE(shell.open(QUrl("http://www.tarnwell.example")));
    EXPECT_EQ(messages.shown.size(), 2u);
}

} // namespace
