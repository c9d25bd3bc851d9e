/*
 * Tests the channel through which a later start hands its command-line files to a running
 * instance. InstanceServer listens on a local socket path and emits filesHandedOver with each
 * request's list. HandOverFiles connects, sends the list, and returns an empty string on success
 * or a reason on failure. Hand-offs run through HandOverWhileServing because HandOverFiles blocks
 * while the server needs this thread's event loop. FilesFromCommandLine, which turns arguments
 * into absolute file paths, is tested here as well.
 */
#include "shell/InstanceChannel.h"
#include "shell/CommandLineFiles.h"
#include "tests/shell/HandOverWhileServing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>

using namespace quellix;
using namespace quellix::testing;
using namespace std::chrono_literals;

namespace {

TEST(InstanceChannel, RequestsArriveWholeAndInOrder) {
    QTemporaryDir dir;
    const QString socketPath = dir.filePath("Quellix.socket");
    InstanceServer server(socketPath);
    // listen returns an empty string on success and a reason otherwise.
    ASSERT_EQ(server.listen(), "");
    QSignalSpy handed(&server, &InstanceServer::filesHandedOver);

    // A non-ASCII name and an embedded newline must come through unchanged, as one entry each.
    const QStringList first = {"/data/My Plant.QLXProj", "/data/ünïcödé\nline.QLXProj"};
    EXPECT_EQ(HandOverWhileServing(socketPath, first), "");
    EXPECT_EQ(HandOverWhileServing(socketPath, {}), ""); // a start without files
    // 250 paths make a much larger request, which must still arrive as one signal with every entry
    // in order.
    const QStringList many = [] {
        QStringList files;
        for (int i = 0; i < 250; ++i)
            files.append(QString("/data/project %1.QLXProj").arg(i));
        return files;
    }();
    EXPECT_EQ(HandOverWhileServing(socketPath, many), "");

    ASSERT_EQ(handed.size(), 3);
    EXPECT_EQ(handed[0][0].toStringList(), first);
    EXPECT_EQ(handed[1][0].toStringList(), QStringList());
    EXPECT_EQ(handed[2][0].toStringList(), many);
}

TEST(InstanceChannel, ASocketLeftBehindIsReplacedAndStrangersAreIgnored) {
    QTemporaryDir dir;
    const QString socketPath = dir.filePath("Quellix.socket");
    {
        // The first server goes out of scope, and an empty regular file is then placed at the
        // path. The second server must listen despite whatever is left there.
        InstanceServer crashed(socketPath);
        ASSERT_EQ(crashed.listen(), "");
    }
    QFile leftOver(socketPath); // what a program that ended abnormally leaves
    ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
    leftOver.close();

    InstanceServer server(socketPath);
    ASSERT_EQ(server.listen(), "");
    QSignalSpy handed(&server, &InstanceServer::filesHandedOver);

    // A client sending something that is not a hand-off must be disconnected within 3 s and must
    // cause no signal. A real hand-off is still served afterwards.
    QLocalSocket stranger;
    stranger.connectToServer(socketPath);
    ASSERT_TRUE(stranger.waitForConnected(2000));
    stranger.write("GET / HTTP/1.0\r\n\r\nand some more bytes than a header");
    stranger.flush();
    EXPECT_TRUE(QTest::qWaitFor([&] { return stranger.state() == QLocalSocket::UnconnectedState; }, 3000));
    EXPECT_EQ(handed.size(), 0);

    EXPECT_EQ(HandOverWhileServing(socketPath, {"/data/a.QLXProj"}), "");
    EXPECT_EQ(handed.size(), 1);
}

// Whoever takes the files may ask the user something first, in a nested event loop: the second start
// has its answer before that, and does not wait for the user.
TEST(InstanceChannel, AStartIsAnsweredBeforeItsFilesAreTaken) {
    QTemporaryDir dir;
    const QString socketPath = dir.filePath("Quellix.socket");
    InstanceServer server(socketPath);
    ASSERT_EQ(server.listen(), "");
    std::future<QString> start;
    bool answeredFirst = false;
    // The handler waits up to 1.5 s for the hand-off's future to become ready. That can only
    // happen if the server answered before it emitted filesHandedOver.
    QObject::connect(&server, &InstanceServer::filesHandedOver, [&] {
        answeredFirst =
            QTest::qWaitFor([&] { return start.wait_for(0ms) == std::future_status::ready; }, 1500);
    });
    start =
        std::async(std::launch::async, [&] { return HandOverFiles(socketPath, {"/data/a.QLXProj"}, 5s); });
    // This is the same event pumping HandOverWhileServing does, written out here so the handler
    // above can see the future.
    while (start.wait_for(10ms) != std::future_status::ready)
        QCoreApplication::processEvents();
    EXPECT_TRUE(answeredFirst);
    EXPECT_EQ(start.get(), "");
}

TEST(InstanceChannel, NobodyListeningIsAFailureWithAReason) {
    QTemporaryDir dir;
    const auto started = std::chrono::steady_clock::now();
    // With no server, HandOverFiles keeps retrying until near its 600 ms timeout, which takes at
    // least 500 ms. It then returns a non-empty reason.
    const QString reason = HandOverFiles(dir.filePath("Quellix.socket"), {"/data/a.QLXProj"}, 600ms);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_GE(std::chrono::steady_clock::now() - started, 500ms) << "retried while the program may start";
}

TEST(CommandLineFiles, EachArgumentIsAnAbsoluteFileUnlessOnlyTheJoinedPathExists) {
    const QString here = QDir::currentPath();
    // exists builds a predicate from the listed paths, so each case decides which paths exist
    // without touching the disk.
    const auto exists = [](const QStringList& existing) {
        return [existing](const QString& path) { return existing.contains(path); };
    };
    struct Case {
        const char* name;
        QStringList arguments;
        QStringList existing;
        QStringList files;
    };
    // The first argument is the program name and is skipped. Relative names are joined with the
    // current directory. "/p/My" and "Plant.QLXProj" become one path because only the joined path
    // exists. Missing files are kept in the list.
    const Case cases[] = {
        {"no arguments", {"quellix"}, {}, {}},
        {"one absolute file", {"quellix", "/p/a.QLXProj"}, {}, {"/p/a.QLXProj"}},
        {"a relative file is resolved here", {"quellix", "a.QLXProj"}, {}, {here + "/a.QLXProj"}},
        {"several files stay apart",
         {"quellix", "/p/a.QLXProj", "b.QLXProj"},
         {"/p/a.QLXProj", here + "/b.QLXProj"},
         {"/p/a.QLXProj", here + "/b.QLXProj"}},
        {"an unquoted path with spaces is whole again",
         {"quellix", "/p/My", "Plant.QLXProj"},
         {"/p/My Plant.QLXProj"},
         {"/p/My Plant.QLXProj"}},
        {"missing files are still passed on to be reported",
         {"quellix", "/p/gone.QLXProj", "/p/a.QLXProj"},
         {"/p/a.QLXProj"},
         {"/p/gone.QLXProj", "/p/a.QLXProj"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilesFromCommandLine(c.arguments, exists(c.existing)), c.files) << c.name;
}

} // namespace
