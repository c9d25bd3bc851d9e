// The desktop seam: opening files and addresses through the user's programs.
#include "ui/Dialogs.h"
#include "tests/support/RecordingMessages.h"

#include <gtest/gtest.h>

namespace {

// A click that no program can answer is told, with the file's place for a document.
TEST(ShellOpener, SaysWhenNothingCouldBeStarted) {
    quellix::testing::RecordingMessages messages;
    bool works = false;
    // The launcher callback returns works, captured by reference, so flipping it later changes the
    // outcome without a new opener.
    quellix::QtShellOpener shell(messages, [&](const QUrl&) { return works; });
    EXPECT_FALSE(shell.open(QUrl::fromLocalFile("/opt/quellix/Alder Brochure.pdf")));
    EXPECT_FALSE(shell.open(QUrl("http://www.tarnwell.example")));
    // A failed file open names the local path, while a failed address open names the URL, so the
    // two messages differ by kind of target.
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{
                  "No program could be started to open the file. It is /opt/quellix/Alder Brochure.pdf.",
                  "No web browser or other program could be started to open http://www.tarnwell.example."}));
    // Once the launcher succeeds no message is added, and the count stays at the two failures.
    works = true;
    EXPECT_TRUE(shell.open(QUrl("http://www.tarnwell.example")));
    EXPECT_EQ(messages.shown.size(), 2u);
}

// Only web pages, files and a plain mail address reach the desktop: other schemes start programs, and
// a mail link's query can attach files.
TEST(ShellOpener, PassesOnlyPagesFilesAndPlainMailAddresses) {
    // Each case gives a name, used only as failure context, the target, and whether it should
    // reach the launcher.
    const struct {
        const char* name;
        QUrl target;
        bool opened;
    } cases[] = {
        {"web page", QUrl("https://www.tarnwell.example/literature?series=alder"), true},
        {"plain web page", QUrl("http://www.tarnwell.example"), true},
        {"local file", QUrl::fromLocalFile("/opt/quellix/Alder Brochure.pdf"), true},
        {"plain mail address", QUrl("mailto:sales@tarnwell.example"), true},
        {"mail to an international domain", QUrl("mailto:sales@m\u00fcller.example"), true},
        {"mail with an option", QUrl("mailto:-f@tarnwell.example"), false},
        {"mail with an attachment", QUrl("mailto:sales@tarnwell.example?attach=/home/user/.ssh/id_rsa"),
         false},
        {"mail to a list", QUrl("mailto:a@tarnwell.example,b@tarnwell.example"), false},
        {"mail with a copy", QUrl("mailto:?cc=x@tarnwell.example"), false},
        {"remote file", QUrl("file://server/share/report.rtf"), false},
        {"file with a query", QUrl("file:///tmp/report.rtf?x=1"), false},
        {"web without a host", QUrl("http:///etc/passwd"), false},
        {"shell command scheme", QUrl("javascript:alert(1)"), false},
        {"desktop entry scheme", QUrl("applications:///usr/share/applications/xterm.desktop"), false},
        {"network share", QUrl("smb://server/share/payload.desktop"), false},
        {"help viewer", QUrl("ghelp:/etc/passwd"), false},
        {"no scheme", QUrl("www.tarnwell.example"), false},
        {"invalid", QUrl(), false},
    };
    for (const auto& c : cases) {
        // A fresh message sink and launcher per case keep counts from one case out of the next.
        quellix::testing::RecordingMessages messages;
        std::vector<QUrl> reached;
        // This launcher always succeeds and records what it gets, so every refusal comes from the
        // opener's own check.
        quellix::QtShellOpener shell(messages, [&](const QUrl& url) {
            reached.push_back(url);
            return true;
        });
        // The free predicate ShellMayOpen must agree with open() on every case.
        EXPECT_EQ(quellix::ShellMayOpen(c.target), c.opened) << c.name;
        EXPECT_EQ(shell.open(c.target), c.opened) << c.name;
        // A refused target must never reach the launcher: one call when accepted, none when
        // refused.
        EXPECT_EQ(reached.size(), c.opened ? 1u : 0u) << c.name;
        if (c.opened) {
            EXPECT_TRUE(messages.shown.empty()) << c.name;
        } else {
            ASSERT_EQ(messages.shown.size(), 1u) << c.name;
            // rfind with position 0 is a starts-with check; only the message's opening is fixed,
            // and the rest is not checked.
            EXPECT_EQ(messages.shown[0].text.rfind("Quellix opens only web pages, files and plain e-mail "
                                                   "addresses. It did not open ",
                                                   0),
                      0u)
                << c.name;
        }
    }
}

} // namespace
