// The report written in every format and read back by real readers: PDF text through pdftotext,
// images through Qt's readers, HTML and RTF by their structure; the report command end to end.
#include "report/ReportExport.h"
#include "cli/ReportCommand.h"
#include "core/Messages.h"
#include "core/MitigationAdvisor.h"
#include "persistence/OpenProject.h"
#include "persistence/SettingsStore.h"
#include "tests/support/RecordingMessages.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

using namespace quellix;

namespace {

const QString kExamples = QStringLiteral(QUELLIX_FIXTURES_DIR "/../../examples");

// gtest gives each test its own fixture object, so every test gets a fresh temporary folder,
// settings store and output streams.
struct ReportCommand : ::testing::Test {
    // The streams are emptied first, so err.str() after a call holds only that call's messages.
    // "report" is added in front of the arguments as the command name. The separators used here
    // are the same ones the proposal test uses to format its expected numbers.
    int run(std::vector<std::string> args) {
        out.str({});
        err.str({});
        args.insert(args.begin(), "report");
        return RunReportCommand(args, out, err, settings, NumberFormat::fromSeparators(".", ","),
                                "12/12/2026");
    }
    std::string path(const QString& name) { return dir.filePath(name).toStdString(); }
    // Runs pdftotext with -layout and "-" as the output, which sends the page text to standard
    // output. The check is EXPECT, not ASSERT: if the tool is missing or too slow, the text comes
    // back empty and every later contains() check fails.
    static QString pdfText(const QString& file) {
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", file, "-"});
        // waitForFinished takes milliseconds, so the limit is one minute.
        EXPECT_TRUE(pdftotext.waitForFinished(60000)) << "pdftotext (poppler-utils) is needed";
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    QTemporaryDir dir;
    MemorySettingsStore settings;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ReportCommand, PdfOfTheWaterPlantCanBeReadBack) {
    const std::string plant = (kExamples + "/water-plant.QLXProj").toStdString();
    ASSERT_EQ(run({plant, path("plant.pdf")}), 0) << err.str();
    const QString text = pdfText(dir.filePath("plant.pdf"));
    EXPECT_TRUE(text.contains("Riverside Water Treatment Plant"));
    // The full report runs to 17 pages; both the first and the last page footer are checked.
    EXPECT_TRUE(text.contains("Page 1 of 17"));
    EXPECT_TRUE(text.contains("Page 17 of 17"));
    EXPECT_TRUE(text.contains("1,728.0")); // the PCC2 fundamental of the results page
    EXPECT_TRUE(text.contains("Total System Graphs at PCC2"));
    EXPECT_TRUE(text.contains("Harmonic Number")); // the charts' text stays text

    // With --summary only page 1 is written.
    ASSERT_EQ(run({plant, path("summary.pdf"), "--summary"}), 0);
    const QString summary = pdfText(dir.filePath("summary.pdf"));
    EXPECT_TRUE(summary.contains("Page 1 of 1"));
}

TEST_F(ReportCommand, Ieee519ByOrderPageInThePdf) {
    const std::string plant = (kExamples + "/water-plant.QLXProj").toStdString();
    // The summary plus the by-order page makes two pages.
    ASSERT_EQ(run({plant, path("plant.pdf"), "--summary", "--ieee519-2014"}), 0) << err.str();
    const QString text = pdfText(dir.filePath("plant.pdf"));
    EXPECT_TRUE(text.contains("Page 2 of 2"));
    EXPECT_TRUE(text.contains("IEEE 519-2014 by Order (Total System)"));
    EXPECT_TRUE(text.contains("PCC2 - IEEE 519-2014: No"));
    EXPECT_TRUE(text.contains("Current by order at PCC2 (IEEE 519-2014)")); // the chart's text stays text

    // The 2022 edition: the page names it, and the water plant's PCC2 (class 20 to 50) holds its 2nd,
    // 4th and 6th orders to 1.75 % and the 8th and 10th to 7.00 % instead of 1.75 %.
    ASSERT_EQ(run({plant, path("plant2022.pdf"), "--summary", "--ieee519-2022"}), 0) << err.str();
    const QString y2022 = pdfText(dir.filePath("plant2022.pdf"));
    EXPECT_TRUE(y2022.contains("IEEE 519-2022 by Order (Total System)"));
    EXPECT_TRUE(y2022.contains("PCC2 - IEEE 519-2022: "));
    EXPECT_TRUE(y2022.contains("Current by order at PCC2 (IEEE 519-2022)"));
    EXPECT_FALSE(y2022.contains("IEEE 519-2014"));
    // Matches a table row that starts with order 10, then any number, then a 7.00 limit. The 2022
    // page has such a row and the 2014 page must not.
    const QRegularExpression tenth(R"(\n\s*10\s+[0-9.]+\s+7\.00\s)");
    EXPECT_TRUE(tenth.match(y2022).hasMatch()) << y2022.toStdString();
    EXPECT_FALSE(tenth.match(text).hasMatch());

    // Asking for both editions is a usage error: the command exits with 2 and names the conflict
    // on the first error line.
    EXPECT_EQ(run({plant, path("both.pdf"), "--ieee519-2014", "--ieee519-2022"}), 2);
    EXPECT_TRUE(err.str().starts_with("error: report: give one of --ieee519-2014 and --ieee519-2022\n"));
}

// The mitigation proposal page: the water plant fails IEEE 519 General at PCC2 (13.4 % TDD); the page
// sets the cheapest passing design beside it, with the systems it changes, as the advisor finds it.
TEST_F(ReportCommand, MitigationProposalPageInThePdf) {
    const std::string plant = (kExamples + "/water-plant.QLXProj").toStdString();
    ASSERT_EQ(run({plant, path("plant.pdf"), "--summary", "--mitigation"}), 0) << err.str();
    const QString text = pdfText(dir.filePath("plant.pdf"));
    EXPECT_TRUE(text.contains("Page 2 of 2"));
    EXPECT_TRUE(text.contains("Mitigation Proposal"));
    EXPECT_TRUE(
        text.contains("The cheapest design the catalog offers that passes IEEE 519 General at PCC2:"));

    Project project;
    quellix::testing::RecordingMessages quiet;
    // The project is opened again without the report, so that the advice is worked out on its own
    // and compared with what the page prints.
    ASSERT_TRUE(OpenProject(plant, project, quiet, ReadingPasses::LoadOnly));
    // A default request; the test takes the first proposal as the one the page shows.
    const MitigationAdvice advice = AdviseMitigation(project, AdviceRequest{});
    ASSERT_FALSE(advice.proposals.empty());
    const DesignProposal& cheapest = advice.proposals.front();
    // The row reads "Proposed design", the cost to 2 decimals, the PCC2 current THD to 1 decimal,
    // two more fields and "Yes". The numbers are escaped because "." is a regex metacharacter.
    const QRegularExpression proposed(
        QString(R"(Proposed design\s+%1\s+%2\s+\S+\s+\S+\s+Yes)")
            .arg(QRegularExpression::escape(
                     QString::fromStdString(FormatNumber(cheapest.cost, 2, {".", ","}))),
                 QRegularExpression::escape(QString::fromStdString(
                     FormatNumber(cheapest.estimate.totals[PCC2].currentThd, 1, {".", ","})))));
    EXPECT_TRUE(proposed.match(text).hasMatch()) << text.toStdString();
    // Every catalog number that the proposal changes must appear somewhere on the page.
    for (const ConfigurationChange& change : cheapest.changes)
        EXPECT_TRUE(text.contains(QString::fromStdString(change.catalogNumber))) << change.catalogNumber;
}

// The water plant on a bus that carries 8.0 % of voltage distortion before its drives add 3.58 %: the
// page judges the √(8.0² + 3.58²) = 8.77 % at PCC2 (Isc/IL 30.3, the 20 to 50 class) and says what IL
// is; the even orders of that class stand at their exact quarter (the 12th at 0.875 %).
TEST_F(ReportCommand, Ieee519ByOrderPageJudgesTheBackgroundInThePdf) {
    QFile source(kExamples + "/water-plant.QLXProj");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray project = source.readAll();
    // Asserting the exact CRLF text first makes sure the replace below really edits the file;
    // otherwise the test would run on the unchanged project.
    ASSERT_TRUE(project.contains("[VTHD]\r\n0.0\r\n"));
    project.replace("[VTHD]\r\n0.0\r\n", "[VTHD]\r\n8.0\r\n");
    QFile copy(dir.filePath("background.QLXProj"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(project);
    copy.close();

    // Reads the patched copy in the temporary folder, so the example file itself is never changed.
    ASSERT_EQ(run({path("background.QLXProj"), path("background.pdf"), "--summary", "--ieee519-2014"}), 0)
        << err.str();
    // lines wrapped on the page come back as single spaces
    const QString text = pdfText(dir.filePath("background.pdf")).simplified();
    for (const char* expected : {
             "PCC2 - IEEE 519-2014: No",
             "V (THD): 8.77 % against 8.00 % (of which these systems: 3.58 %), each order 5.00 % (bus 480 V)",
             "I (TDD): 13.38 % against 8.00 % (Isc/IL 30.3, class 20 to 50)",
             "IL at this point: 1,728.0 A, the estimated full-load fundamental current of the project (a "
             "design-stage stand-in for the maximum demand current).",
             "0.875",
             "The voltage orders are the systems' own",
         })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// The water plant on a stiffer customer transformer (3.75 %Z instead of 5.75 %Z): PCC2's Isc/IL of
// 30.3 × 5.75 / 3.75 = 46.4 lies within 10 % of the boundary at 50, and the page says so.
TEST_F(ReportCommand, Ieee519ByOrderPageFlagsAPointNearAClassBoundary) {
    QFile source(kExamples + "/water-plant.QLXProj");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray project = source.readAll();
    // Same guard as for the background test: the exact XZ2 entry must be present before it is
    // replaced.
    ASSERT_TRUE(project.contains("[XZ2]\r\n5.75\r\n"));
    project.replace("[XZ2]\r\n5.75\r\n", "[XZ2]\r\n3.75\r\n");
    QFile copy(dir.filePath("stiff.QLXProj"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(project);
    copy.close();

    ASSERT_EQ(run({path("stiff.QLXProj"), path("stiff.pdf"), "--summary", "--ieee519-2014"}), 0) << err.str();
    const QString text = pdfText(dir.filePath("stiff.pdf")).simplified();
    EXPECT_TRUE(text.contains("(Isc/IL 46.4, class 20 to 50)")) << text.toStdString();
    EXPECT_TRUE(text.contains("A 10 % smaller load current would put this point in the 50 to 100 class."))
        << text.toStdString();
}

TEST_F(ReportCommand, ImagesOnePerPage) {
    const std::string plant = (kExamples + "/water-plant.QLXProj").toStdString();
    ASSERT_EQ(run({plant, path("plant.jpg"), "--summary"}), 0) << err.str();
    EXPECT_TRUE(QFile::exists(dir.filePath("plant.jpg"))); // one page: no page number in the name

    // Each image format in turn, with options that still give more than one page.
    for (const char* extension : {"gif", "bmp", "tif", "jpg"}) {
        const QString name = QString("pages.%1").arg(extension);
        ASSERT_EQ(run({plant, path(name), "--no-charts", "--graphs", "1"}), 0) << extension << err.str();
        // The command prints one written file per line on standard output.
        const QStringList written = QString::fromStdString(out.str()).split('\n', Qt::SkipEmptyParts);
        ASSERT_GE(written.size(), 2) << extension;
        // In a set of several pages, the first page is named with "-1" before the extension.
        EXPECT_TRUE(written[0].endsWith(QString("pages-1.%1").arg(extension))) << written[0].toStdString();
        for (const QString& file : written) {
            QImageReader reader(file);
            // Every page must decode through Qt's image readers at the same pixel size; the
            // reader's error text is shown if it does not.
            EXPECT_EQ(reader.size(), QSize(1275, 1650))
                << file.toStdString() << " " << reader.errorString().toStdString();
        }
    }
    // No dot-files may stay in the folder after the writes.
    EXPECT_TRUE(QDir(dir.path()).entryList({".*"}, QDir::Hidden | QDir::Files).isEmpty());
}

TEST_F(ReportCommand, HtmlAndRtfHoldTablesAndPictures) {
    const std::string plant = (kExamples + "/water-plant.QLXProj").toStdString();
    // Graphs 1 and 5 only; the picture count below depends on this choice.
    ASSERT_EQ(run({plant, path("plant.html"), "--graphs", "1,5"}), 0) << err.str();
    QFile html(dir.filePath("plant.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(page.contains("<table class=\"data\" id=\"COMPLIANCE_M1\">"));
    EXPECT_TRUE(page.contains("Riverside Water Treatment Plant"));
    // Every picture is embedded and decodes: the maker's logo, the diagram, the total current graph and
    // each of the five systems' PCC2 current graph.
    const QRegularExpression image("src=\"data:image/png;base64,([A-Za-z0-9+/=]+)\"");
    int pictures = 0;
    // Counts each match and requires that its bytes decode to an image that is not null.
    for (auto match = image.globalMatch(page); match.hasNext(); ++pictures)
        EXPECT_FALSE(QImage::fromData(QByteArray::fromBase64(match.next().captured(1).toLatin1())).isNull());
    EXPECT_EQ(pictures, 8);

    ASSERT_EQ(run({plant, path("plant.rtf"), "--summary"}), 0) << err.str();
    QFile rtf(dir.filePath("plant.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray document = rtf.readAll();
    // The RTF checks are structural: the rtf1 header, as many opening as closing braces (nesting
    // is not checked), a PNG picture (\pngblip) and a table row (\trowd).
    EXPECT_TRUE(document.startsWith("{\\rtf1"));
    EXPECT_EQ(document.count('{'), document.count('}'));
    EXPECT_TRUE(document.contains("\\pngblip"));
    EXPECT_TRUE(document.contains("\\trowd"));
    EXPECT_TRUE(document.contains("Riverside Water Treatment Plant"));
}

// Names from the project file are text in every report: the painted pages (PDF) show the tags as
// characters, the HTML escapes them so that a browser shows the same, and RTF carries them as text.
TEST_F(ReportCommand, NamesThatLookLikeMarkupAreTextInEveryFormat) {
    const std::string project = QUELLIX_FIXTURES_DIR "/project-file/markup-names.QLXProj";
    const QStringList names = {"<font size=7 color=red>PASSES 519</font>", "<i>Dana</i> Whitfield",
                               "<script>alert(1)</script> Utilities", "<b>Raw</b> water & <u>pumps</u>"};

    ASSERT_EQ(run({project, path("plant.pdf")}), 0) << err.str();
    const QString pdf = pdfText(dir.filePath("plant.pdf"));
    for (const QString& name : names)
        EXPECT_TRUE(pdf.contains(name)) << name.toStdString() << "\n" << pdf.toStdString();

    ASSERT_EQ(run({project, path("plant.html")}), 0) << err.str();
    QFile htmlFile(dir.filePath("plant.html"));
    ASSERT_TRUE(htmlFile.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(htmlFile.readAll());
    QTextDocument browser;
    // QTextDocument parses the HTML as a viewer would; its plain text is what a reader sees, so
    // escaped tags must come back as the literal names.
    browser.setHtml(html);
    const QString shown = browser.toPlainText();
    for (const QString& name : names) {
        EXPECT_FALSE(html.contains(name)) << name.toStdString(); // never as markup
        EXPECT_TRUE(shown.contains(name)) << name.toStdString();
    }

    ASSERT_EQ(run({project, path("plant.rtf")}), 0) << err.str();
    QFile rtf(dir.filePath("plant.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray document = rtf.readAll();
    for (const QString& name : names)
        EXPECT_TRUE(document.contains(name.toUtf8())) << name.toStdString();
}

// Bad usage names the bad value and what is allowed, then shows the report's usage once.
TEST_F(ReportCommand, BadUsageNamesTheBadValueOnce) {
    const std::string plant = (kExamples + "/water-plant.QLXProj").toStdString();
    const std::string pdf = path("plant.pdf");
    const std::string graphs =
        "LIST is one or more of the graphs 1 to 6, separated by commas, e.g. --graphs 1,5";
    // Each case pairs the arguments with the exact first line expected after "error: ".
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{plant}, "report: name the project FILE and the report OUT to write"},
        {{plant, "plant.xyz"},
         "report: \"plant.xyz\" is not a report format: OUT ends in .pdf, .rtf, .html, "
         ".htm, .gif, .bmp, .jpg, .jpeg, .tif or .tiff"},
        {{plant, pdf, "--graphs", "7"}, "report: --graphs \"7\": " + graphs},
        {{plant, pdf, "--graphs", ""}, "report: --graphs \"\": " + graphs},
        {{plant, pdf, "--graphs", "1,,2"}, "report: --graphs \"1,,2\": " + graphs},
        {{plant, pdf, "--graphs"}, "report: --graphs needs a LIST of graphs, e.g. --graphs 1,5"},
        {{plant, pdf, "--landscape"},
         "report: unknown option \"--landscape\"; the options are --summary, "
         "--no-system-data, --no-charts, --graphs LIST, --ieee519-2014, --ieee519-2022 and --mitigation"},
    };
    for (const auto& [args, problem] : cases) {
        SCOPED_TRACE(problem);
        EXPECT_EQ(run(args), 2);
        const std::string text = err.str();
        EXPECT_EQ(text.substr(0, text.find('\n')), "error: " + problem);
        // The usage line must begin right after the first newline, so nothing comes between the
        // error and the usage.
        EXPECT_EQ(text.find("usage: quellix-cli report FILE OUT"), text.find('\n') + 1) << text;
        // The search starts 8 characters past "usage:", one past the start of the first
        // "quellix-cli report", so any further occurrence would mean the usage was printed twice.
        EXPECT_EQ(text.find("quellix-cli report", text.find("usage:") + 8), std::string::npos) << text;
        // Every case uses the same pdf path, which must never be created by a rejected command.
        EXPECT_FALSE(QFile::exists(dir.filePath("plant.pdf")));
    }
}

TEST_F(ReportCommand, ChecksAndUsage) {
    const std::string plant = (kExamples + "/water-plant.QLXProj").toStdString();
    // Usage errors exit with 2; errors met while running the command exit with 1.
    EXPECT_EQ(run({plant, path("plant.xyz")}), 2);
    EXPECT_EQ(run({plant, path("plant.pdf"), "--graphs", "7"}), 2);
    EXPECT_EQ(run({plant}), 2);
    // An overloaded transformer refuses the report with the results page's message.
    EXPECT_EQ(run({QUELLIX_FIXTURES_DIR "/cli/overloaded-user-transformer.QLXProj", path("hvac.pdf")}), 1);
    EXPECT_EQ(err.str(), "error: User transformer is overloaded to support defined systems.\n");
    EXPECT_FALSE(QFile::exists(dir.filePath("hvac.pdf")));
    // A project without systems is refused with the program's message.
    QFile example(QUELLIX_FIXTURES_DIR "/cli/six-pulse-example.QLXProj");
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    QByteArray empty = example.readAll();
    // Keeps only the bytes before the first system entry, so the copy describes a project with no
    // systems.
    empty.truncate(empty.indexOf("[SYSTEM ITEM START]"));
    QFile emptyProject(dir.filePath("empty.QLXProj"));
    ASSERT_TRUE(emptyProject.open(QIODevice::WriteOnly));
    emptyProject.write(empty);
    emptyProject.close();
    EXPECT_EQ(run({path("empty.QLXProj"), path("empty.pdf")}), 1);
    EXPECT_EQ(err.str(), "error: Project does not contain any systems!\n");
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.pdf")));
    // A project file that does not exist is refused with 1 and leaves no report.
    EXPECT_EQ(run({dir.filePath("missing.QLXProj").toStdString(), path("x.pdf")}), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("x.pdf")));
    // A folder that does not exist: a message, and no file anywhere.
    EXPECT_EQ(run({plant, path("no/such/folder/plant.pdf")}), 1);
    EXPECT_NE(err.str().find("error: "), std::string::npos);
}

TEST(ReportExport, CancelledExportLeavesNothing) {
    QTemporaryDir dir;
    ReportDocument document;
    // Three default pages: enough that the callback is asked more than once.
    document.pages.resize(3);
    int asked = 0;
    const ExportOutcome outcome = ExportReport(document, ReportFormat::Jpeg, dir.filePath("r.jpg"),
                                               [&](int, int) { return ++asked < 2; });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(outcome.ok);
    // Hidden entries are listed too, so a leftover temporary file would also fail the check.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    const ExportOutcome pdf = ExportReport(document, ReportFormat::Pdf, dir.filePath("r.pdf"),
                                           [](int page, int) { return page < 1; });
    EXPECT_TRUE(pdf.cancelled);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(ReportExport, FormatsAndFileNames) {
    // Extensions are matched without regard to case.
    EXPECT_EQ(ReportFormatOfFile("a.PDF"), ReportFormat::Pdf);
    EXPECT_EQ(ReportFormatOfFile("a.htm"), ReportFormat::Html);
    EXPECT_EQ(ReportFormatOfFile("a.jpeg"), ReportFormat::Jpeg);
    EXPECT_EQ(ReportFormatOfFile("a.tiff"), ReportFormat::Tiff);
    // An unknown extension yields no format.
    EXPECT_FALSE(ReportFormatOfFile("a.doc"));
    // A single page keeps the name as given; two or more get "-1", "-2" and so on before the
    // extension. Spaces in the path are kept.
    EXPECT_EQ(ReportImageFileNames("/jobs/Plant A.jpg", 1), QStringList{"/jobs/Plant A.jpg"});
    EXPECT_EQ(ReportImageFileNames("/jobs/Plant A.jpg", 2),
              (QStringList{"/jobs/Plant A-1.jpg", "/jobs/Plant A-2.jpg"}));
    EXPECT_EQ(ReportFormatEntries().first(), "PDF File (Adobe Acrobat Reader)");
    // Seven entries, the same number as the formats the failed-export test goes through.
    EXPECT_EQ(ReportFormatEntries().size(), 7);
}

} // namespace

namespace {

// The files of a folder, hidden ones too, by name.
QStringList filesIn(const QString& folder) {
    // System files are listed too, so that no file the export might leave behind escapes the
    // comparison.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // Sorted so that lists can be compared without depending on the directory's order.
    names.sort();
    return names;
}

// The names a set of this many GIF pages is expected to take: r-1.gif up to r-N.gif.
QStringList pageNames(int pages) {
    QStringList names;
    for (int page = 1; page <= pages; ++page)
        names << QString("r-%1.gif").arg(page);
    return names;
}

// A report whose pages are all default-constructed, used where only the number of pages matters.
ReportDocument blankReport(int pages) {
    ReportDocument document;
    document.pages.resize(static_cast<size_t>(pages));
    return document;
}

// Files may grow no larger than this while it lives: the operating system refuses a write beyond
// it as it refuses one on a full disk, with its own reason (EFBIG).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the test
        // process.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        // Only the soft limit changes; the hard limit is kept, which lets the destructor raise the
        // soft limit back.
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the earlier limit first and then the earlier signal handler, so later writes and
    // test output are not cut short.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    // The limits in force before, read by the constructor and restored by the destructor.
    rlimit m_previous{};
    // The SIGXFSZ handler in force before, restored by the destructor.
    void (*m_signal)(int) = nullptr;
};

TEST(ReportExport, AFailedExportNamesTheFileAndTheSystemsReasonAndKeepsTheEarlierFile) {
    const ReportDocument document = blankReport(2);
    const std::vector<std::pair<ReportFormat, QString>> formats = {
        {ReportFormat::Pdf, "pdf"},  {ReportFormat::Rtf, "rtf"}, {ReportFormat::Html, "html"},
        {ReportFormat::Gif, "gif"},  {ReportFormat::Bmp, "bmp"}, {ReportFormat::Jpeg, "jpg"},
        {ReportFormat::Tiff, "tif"},
    };
    // FullDisk caps file size, MissingFolder aims at a folder that does not exist, FolderInTheWay
    // puts a folder where the first file goes, and ReadOnlyFile makes that file read-only.
    enum class Fault { FullDisk, MissingFolder, FolderInTheWay, ReadOnlyFile };
    struct Case {
        const char* name;
        Fault fault;
        QString reason;
    };
    // Three reasons are the system's own text for the matching errno; the read-only case expects a
    // fixed message.
    const Case cases[] = {
        {"no room left for the file", Fault::FullDisk, QString::fromStdString(SystemErrorText(EFBIG))},
        {"a folder that does not exist", Fault::MissingFolder,
         QString::fromStdString(SystemErrorText(ENOENT))},
        {"a folder where the file goes", Fault::FolderInTheWay,
         QString::fromStdString(SystemErrorText(EISDIR))},
        {"a read-only file", Fault::ReadOnlyFile, "The file is read-only."},
    };
    // Every format meets every fault, each in a fresh folder, so no case sees another case's
    // files.
    for (const auto& [format, extension] : formats) {
        for (const Case& c : cases) {
            SCOPED_TRACE(extension.toStdString() + ": " + c.name);
            QTemporaryDir dir;
            // The names the export writes: "r.x" for a document format, "r-1.x" first for the pages.
            const bool images = IsImageFormat(format);
            QString target = dir.filePath("r." + extension);
            const QString firstFile = images ? dir.filePath("r-1." + extension) : target;
            QStringList before;
            {
                QFile earlier(firstFile);
                ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
                earlier.write("earlier export");
            }
            std::unique_ptr<FileSizeLimit> limit;
            switch (c.fault) {
            case Fault::FullDisk:
                // 100 bytes leaves room for the earlier file but stops any export that writes past
                // it.
                limit = std::make_unique<FileSizeLimit>(100);
                break;
            case Fault::MissingFolder:
                target = dir.filePath("gone/r." + extension);
                break;
            case Fault::FolderInTheWay:
                // The earlier file is removed and a folder takes its exact name.
                ASSERT_TRUE(QFile::remove(firstFile));
                ASSERT_TRUE(QDir(dir.path()).mkdir(QFileInfo(firstFile).fileName()));
                break;
            case Fault::ReadOnlyFile:
                ASSERT_TRUE(QFile::setPermissions(firstFile, QFile::ReadOwner | QFile::ReadGroup));
                break;
            }
            // The listing is taken after the fault is set up, so it already includes the folder or
            // the read-only file that the fault created.
            before = filesIn(dir.path());
            const ExportOutcome outcome = ExportReport(document, format, target);
            // The limit is lifted right after the export, before anything else is written or read.
            limit.reset();
            EXPECT_FALSE(outcome.ok);
            // For a missing folder, the failed file is the one under "gone/": the first page name
            // for images, the target itself otherwise.
            const QString failedFile = c.fault == Fault::MissingFolder
                                           ? (images ? dir.filePath("gone/r-1." + extension) : target)
                                           : firstFile;
            EXPECT_TRUE(outcome.error.contains(failedFile)) << outcome.error.toStdString();
            EXPECT_TRUE(outcome.error.contains(c.reason)) << outcome.error.toStdString();
            // An unchanged listing shows that no partial or temporary file was left and that
            // nothing was renamed into place.
            EXPECT_EQ(filesIn(dir.path()), before); // no temporary file left, nothing replaced
            // With a folder in the way there is no earlier file to read back.
            if (c.fault != Fault::FolderInTheWay) {
                QFile earlier(firstFile);
                ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
                EXPECT_EQ(earlier.readAll(), "earlier export");
            }
        }
    }
}

// A set of page images replaces the earlier set under the same name as a whole: the folder then
// holds exactly the new pages, and files that are not pages of that set are left alone.
TEST(ReportExport, PageImagesReplaceTheWholeEarlierSet) {
    struct Case {
        const char* name;
        int earlierPages;
        int pages;
        // Only the names a case adds; the files in others are added to every case before
        // comparing.
        QStringList expected; // with the files every case keeps
    };
    // None of these belong to the set of r-N.gif pages: r-19.gif sits past a gap after page 17,
    // r-x.gif has no page number, and the JPEG names have another extension. Every case must keep
    // them all.
    const QStringList others = {"notes.txt", "r-19.gif", "r-x.gif", "r.jpg", "r-1.jpg"};
    const Case cases[] = {
        {"17 pages, then one", 17, 1, {"r.gif"}},
        {"17 pages, then 3", 17, 3, {"r-1.gif", "r-2.gif", "r-3.gif"}},
        {"one page, then 2", 1, 2, {"r-1.gif", "r-2.gif"}},
        {"2 pages, then 17", 2, 17, pageNames(17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        for (const QString& other : others)
            QFile(dir.filePath(other)).open(QIODevice::WriteOnly);
        ASSERT_TRUE(ExportReport(blankReport(c.earlierPages), ReportFormat::Gif, dir.filePath("r.gif")).ok);
        // The earlier set counts exactly the pages written; with 17 pages, r-19.gif is not
        // counted.
        EXPECT_EQ(EarlierImageExport(dir.filePath("r.gif")).size(), c.earlierPages);
        const ExportOutcome outcome =
            ExportReport(blankReport(c.pages), ReportFormat::Gif, dir.filePath("r.gif"));
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        QStringList expected = c.expected + others;
        expected.sort();
        // After the second export the folder holds the new set plus the unrelated files; every
        // page of the earlier set that the new set does not reuse is gone.
        EXPECT_EQ(filesIn(dir.path()), expected);
        EXPECT_EQ(outcome.files.size(), c.pages);
    }
}

} // namespace
