// The report written in every format and read back by real readers: PDF text through pdftotext,
// images through Qt's readers, HTML and RTF by their structure; the report command end to end.
#include "report/ReportExport.h"
#include "cli/ReportCommand.h"
#include "core/Messages.h"
#include "persistence/SettingsStore.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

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

struct ReportCommand : ::testing::Test {
    int run(std::vector<std::string> args) {
        out.str({});
        err.str({});
        args.insert(args.begin(), "report");
        return RunReportCommand(args, out, err, settings, NumberFormat::fromSeparators(".", ","),
                                "12/12/2026");
    }
    std::string path(const QString& name) { return dir.filePath(name).toStdString(); }
    static QString pdfText(const QString& file) {
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", file, "-"});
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
    EXPECT_TRUE(text.contains("Page 1 of 17"));
    EXPECT_TRUE(text.contains("Page 17 of 17"));
    EXPECT_TRUE(text.contains("1,728.0")); // the PCC2 fundamental of the results page
    EXPECT_TRUE(text.contains("Total System Graphs at PCC2"));
    EXPECT_TRUE(text.contains("Harmonic Number")); // the charts' text stays text

    ASSERT_EQ(run({plant, path("summary.pdf"), "--summary"}), 0);
    const QString summary = pdfText(dir.filePath("summary.pdf"));
    EXPECT_TRUE(summary.contains("Page 1 of 1"));
}

TEST_F(ReportCommand, Ieee519ByOrderPageInThePdf) {
    const std::string plant = (kExamples + "/water-plant.QLXProj").toStdString();
    ASSERT_EQ(run({plant, path("plant.pdf"), "--summary", "--ieee519-2014"}), 0) << err.str();
    const QString text = pdfText(dir.filePath("plant.pdf"));
    EXPECT_TRUE(text.contains("Page 2 of 2"));
    EXPECT_TRUE(text.contains("IEEE 519-2014 by Order (Total System)"));
    EXPECT_TRUE(text.contains("PCC2 - IEEE 519-2014: No"));
    EXPECT_TRUE(text.contains("Current by order at PCC2 (IEEE 519-2014)")); // the chart's text stays text
}

TEST_F(ReportCommand, ImagesOnePerPage) {
    const std::string plant = (kExamples + "/water-plant.QLXProj").toStdString();
    ASSERT_EQ(run({plant, path("plant.jpg"), "--summary"}), 0) << err.str();
    EXPECT_TRUE(QFile::exists(dir.filePath("plant.jpg"))); // one page: no page number in the name

    for (const char* extension : {"gif", "bmp", "tif", "jpg"}) {
        const QString name = QString("pages.%1").arg(extension);
        ASSERT_EQ(run({plant, path(name), "--no-charts", "--graphs", "1"}), 0) << extension << err.str();
        const QStringList written = QString::fromStdString(out.str()).split('\n', Qt::SkipEmptyParts);
        ASSERT_GE(written.size(), 2) << extension;
        EXPECT_TRUE(written[0].endsWith(QString("pages-1.%1").arg(extension))) << written[0].toStdString();
        for (const QString& file : written) {
            QImageReader reader(file);
            EXPECT_EQ(reader.size(), QSize(1275, 1650))
                << file.toStdString() << " " << reader.errorString().toStdString();
        }
    }
    EXPECT_TRUE(QDir(dir.path()).entryList({".*"}, QDir::Hidden | QDir::Files).isEmpty());
}

TEST_F(ReportCommand, HtmlAndRtfHoldTablesAndPictures) {
    const std::string plant = (kExamples + "/water-plant.QLXProj").toStdString();
    ASSERT_EQ(run({plant, path("plant.html"), "--graphs", "1,5"}), 0) << err.str();
    QFile html(dir.filePath("plant.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    EXPECT_TRUE(page.contains("<table id=\"COMPLIANCE_M1\">"));
    EXPECT_TRUE(page.contains("Riverside Water Treatment Plant"));
    // Every picture is embedded and decodes.
    const QRegularExpression image("src=\"data:image/png;base64,([A-Za-z0-9+/=]+)\"");
    int pictures = 0;
    for (auto match = image.globalMatch(page); match.hasNext(); ++pictures)
        EXPECT_FALSE(QImage::fromData(QByteArray::fromBase64(match.next().captured(1).toLatin1())).isNull());
    EXPECT_GE(pictures, 3);

    ASSERT_EQ(run({plant, path("plant.rtf"), "--summary"}), 0) << err.str();
    QFile rtf(dir.filePath("plant.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray document = rtf.readAll();
    EXPECT_TRUE(document.startsWith("{\\rtf1"));
    EXPECT_EQ(document.count('{'), document.count('}'));
    EXPECT_TRUE(document.contains("\\pngblip"));
    EXPECT_TRUE(document.contains("\\trowd"));
    EXPECT_TRUE(document.contains("Riverside Water Treatment Plant"));
}

TEST_F(ReportCommand, ChecksAndUsage) {
    const std::string plant = (kExamples + "/water-plant.QLXProj").toStdString();
    EXPECT_EQ(run({plant, path("plant.xyz")}), 2);
    EXPECT_EQ(run({plant, path("plant.pdf"), "--graphs", "7"}), 2);
    EXPECT_EQ(run({plant}), 2);
    // An overloaded transformer refuses the report with the results page's message.
    EXPECT_EQ(run({(kExamples + "/hvac-retrofit.QLXProj").toStdString(), path("hvac.pdf")}), 1);
    EXPECT_EQ(err.str(), "error: User transformer is overloaded to support defined systems.\n");
    EXPECT_FALSE(QFile::exists(dir.filePath("hvac.pdf")));
    EXPECT_EQ(run({dir.filePath("missing.QLXProj").toStdString(), path("x.pdf")}), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("x.pdf")));
    // A folder that does not exist: a message, and no file anywhere.
    EXPECT_EQ(run({plant, path("no/such/folder/plant.pdf")}), 1);
    EXPECT_NE(err.str().find("error: "), std::string::npos);
}

TEST(ReportExport, CancelledExportLeavesNothing) {
    QTemporaryDir dir;
    ReportDocument document;
    document.pages.resize(3);
    int asked = 0;
    const ExportOutcome outcome = ExportReport(document, ReportFormat::Jpeg, dir.filePath("r.jpg"),
                                               [&](int, int) { return ++asked < 2; });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    const ExportOutcome pdf = ExportReport(document, ReportFormat::Pdf, dir.filePath("r.pdf"),
                                           [](int page, int) { return page < 1; });
    EXPECT_TRUE(pdf.cancelled);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(ReportExport, FormatsAndFileNames) {
    EXPECT_EQ(ReportFormatOfFile("a.PDF"), ReportFormat::Pdf);
    EXPECT_EQ(ReportFormatOfFile("a.htm"), ReportFormat::Html);
    EXPECT_EQ(ReportFormatOfFile("a.jpeg"), ReportFormat::Jpeg);
    EXPECT_EQ(ReportFormatOfFile("a.tiff"), ReportFormat::Tiff);
    EXPECT_FALSE(ReportFormatOfFile("a.doc"));
    EXPECT_EQ(ReportImageFileNames("/jobs/Plant A.jpg", 1), QStringList{"/jobs/Plant A.jpg"});
    EXPECT_EQ(ReportImageFileNames("/jobs/Plant A.jpg", 2),
              (QStringList{"/jobs/Plant A-1.jpg", "/jobs/Plant A-2.jpg"}));
    EXPECT_EQ(ReportFormatEntries().first(), "PDF File (Adobe Acrobat Reader)");
    EXPECT_EQ(ReportFormatEntries().size(), 7);
}

} // namespace

namespace {

// The files of a folder, hidden ones too, by name.
QStringList filesIn(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

QStringList pageNames(int pages) {
    QStringList names;
    for (int page = 1; page <= pages; ++page)
        names << QString("r-%1.gif").arg(page);
    return names;
}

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
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_previous{};
    void (*m_signal)(int) = nullptr;
};

TEST(ReportExport, AFailedExportNamesTheFileAndTheSystemsReasonAndKeepsTheEarlierFile) {
    const ReportDocument document = blankReport(2);
    const std::vector<std::pair<ReportFormat, QString>> formats = {
        {ReportFormat::Pdf, "pdf"},  {ReportFormat::Rtf, "rtf"}, {ReportFormat::Html, "html"},
        {ReportFormat::Gif, "gif"},  {ReportFormat::Bmp, "bmp"}, {ReportFormat::Jpeg, "jpg"},
        {ReportFormat::Tiff, "tif"},
    };
    enum class Fault { FullDisk, MissingFolder, FolderInTheWay, ReadOnlyFile };
    struct Case {
        const char* name;
        Fault fault;
        QString reason;
    };
    const Case cases[] = {
        {"no room left for the file", Fault::FullDisk, QString::fromStdString(SystemErrorText(EFBIG))},
        {"a folder that does not exist", Fault::MissingFolder,
         QString::fromStdString(SystemErrorText(ENOENT))},
        {"a folder where the file goes", Fault::FolderInTheWay,
         QString::fromStdString(SystemErrorText(EISDIR))},
        {"a read-only file", Fault::ReadOnlyFile, "The file is read-only."},
    };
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
                limit = std::make_unique<FileSizeLimit>(100);
                break;
            case Fault::MissingFolder:
                target = dir.filePath("gone/r." + extension);
                break;
            case Fault::FolderInTheWay:
                ASSERT_TRUE(QFile::remove(firstFile));
                ASSERT_TRUE(QDir(dir.path()).mkdir(QFileInfo(firstFile).fileName()));
                break;
            case Fault::ReadOnlyFile:
                ASSERT_TRUE(QFile::setPermissions(firstFile, QFile::ReadOwner | QFile::ReadGroup));
                break;
            }
            before = filesIn(dir.path());
            const ExportOutcome outcome = ExportReport(document, format, target);
            limit.reset();
            EXPECT_FALSE(outcome.ok);
            const QString failedFile = c.fault == Fault::MissingFolder
                                           ? (images ? dir.filePath("gone/r-1." + extension) : target)
                                           : firstFile;
            EXPECT_TRUE(outcome.error.contains(failedFile)) << outcome.error.toStdString();
            EXPECT_TRUE(outcome.error.contains(c.reason)) << outcome.error.toStdString();
            EXPECT_EQ(filesIn(dir.path()), before); // no temporary file left, nothing replaced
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
        QStringList expected; // with the files every case keeps
    };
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
        EXPECT_EQ(EarlierImageExport(dir.filePath("r.gif")).size(), c.earlierPages);
        const ExportOutcome outcome =
            ExportReport(blankReport(c.pages), ReportFormat::Gif, dir.filePath("r.gif"));
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        QStringList expected = c.expected + others;
        expected.sort();
        EXPECT_EQ(filesIn(dir.path()), expected);
        EXPECT_EQ(outcome.files.size(), c.pages);
    }
}

} // namespace
