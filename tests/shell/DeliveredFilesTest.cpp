// What the build puts beside the quellix executable for the user: the help pages and the series
// brochures, and the pictures compiled into the program.
#include "shell/HelpSystem.h"
#include "shell/ShellImages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSvgRenderer>

using namespace quellix;

namespace {

// The test programs are built in <build>/tests, the program in <build>/shell.
QDir ProgramDirectory() {
    // The path is relative to the test binary's own folder, so the check works wherever the build
    // tree lies, as long as tests and shell stay siblings.
    return QDir(QCoreApplication::applicationDirPath() + "/../shell");
}

// A missing or unreadable file gives an empty array, which the callers treat as a missing file
// through their isEmpty checks.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The PDF information dictionary holds the title as UTF-16BE text after a byte order mark.
QByteArray PdfTitleBytes(const QString& title) {
    // The two-byte prefix is the big-endian byte order mark. Each UTF-16 unit is then appended
    // high byte first, so 'A' (0x0041) becomes 0x00 0x41.
    QByteArray bytes("\xfe\xff", 2);
    for (const QChar c : title) {
        bytes.append(static_cast<char>(c.unicode() >> 8));
        bytes.append(static_cast<char>(c.unicode() & 0xff));
    }
    return bytes;
}

// Each series' PDF is checked by its bytes alone: the header, the end marker once trailing
// whitespace is trimmed, a page count, a minimum size, and the title in UTF-16BE.
TEST(DeliveredFiles, EachSeriesHasItsBrochureBesideTheProgram) {
    for (const char* series : {"Alder", "Birch", "Cedar"}) {
        SCOPED_TRACE(series);
        const QString name = QString("%1 Brochure").arg(series);
        const QByteArray pdf = ReadAll(ProgramDirectory().filePath(name + ".pdf"));
        ASSERT_FALSE(pdf.isEmpty()) << "missing " << ProgramDirectory().filePath(name + ".pdf").toStdString();
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
        // The literal includes the newline, so "/Type /Pages" (the page tree node) is not counted.
        // The count therefore depends on the writer putting a newline straight after a page's
        // type.
        const qsizetype pages = pdf.count("/Type /Page\n");
        EXPECT_GE(pages, 1);
        EXPECT_LE(pages, 2);
        EXPECT_GT(pdf.size(), 20000); // text, tables, a picture and embedded fonts
        EXPECT_TRUE(pdf.contains(PdfTitleBytes(name))) << "the document is not titled " << name.toStdString();
    }
}

// topicPage turns each topic the program asks for into a file name. That file must exist in the
// delivered help folder and must contain a title element.
TEST(DeliveredFiles, TheHelpHasAPageForEveryTopicTheProgramAsksFor) {
    const QDir help(ProgramDirectory().filePath(kHelpFolder));
    for (const char* topic :
         {"HLP_CONTENTS", "Step_1", "Step_2", "Step_3", "Step_4", "Step_5", "PROGRAM_SETUP"}) {
        const QString page = HelpSystem::topicPage(topic);
        const QByteArray html = ReadAll(help.filePath(page));
        EXPECT_FALSE(html.isEmpty()) << "no help page " << page.toStdString();
        EXPECT_TRUE(html.contains("<title>")) << page.toStdString();
    }
}

// Every href in every .htm page of the help folder is checked. At least 7 pages and more than 50
// checked links are required, so a pattern that matched nothing would not pass quietly.
TEST(DeliveredFiles, EveryLinkOfTheHelpLeadsToAPageAndAnchorThatExist) {
    const QDir help(ProgramDirectory().filePath(kHelpFolder));
    const QStringList pages = help.entryList({"*.htm"}, QDir::Files);
    ASSERT_GE(pages.size(), 7);
    const QRegularExpression link(R"re(href="([^"]+)")re");
    int checked = 0;
    for (const QString& page : pages) {
        const QString html = QString::fromUtf8(ReadAll(help.filePath(page)));
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            // Links with a scheme, and mail links, go to other programs and are not checked
            // against the folder.
            if (target.contains("://") || target.startsWith("mailto:"))
                continue;
            // "Step_2.htm#fields" splits into the file "Step_2.htm" and the anchor "fields". A
            // bare "#fields" has an empty file part and is looked up in the page itself. With no
            // '#', the anchor part is empty.
            const QString file = target.section('#', 0, 0);
            const QString anchor = target.section('#', 1);
            const QString targetPath = help.filePath(file.isEmpty() ? page : file);
            ASSERT_TRUE(QFile::exists(targetPath))
                << page.toStdString() << " links to missing " << target.toStdString();
            if (!anchor.isEmpty()) {
                const QString targetHtml = QString::fromUtf8(ReadAll(targetPath));
                // The anchor must appear as a name="..." attribute in the target. An id attribute
                // alone would not satisfy this check.
                EXPECT_TRUE(targetHtml.contains(QString("name=\"%1\"").arg(anchor)))
                    << page.toStdString() << " links to missing anchor " << target.toStdString();
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 50);
}

// Each compiled-in drawing must parse, declare exactly the expected default size, and render to
// more than one colour at that size.
TEST(DeliveredFiles, ThePicturesAreReadableDrawingsOfTheirSize) {
    struct Case {
        QString path;
        QSize size;
    };
    const Case cases[] = {
        {images::kBanner, {215, 66}},           {images::kSplash, {626, 338}},
        {images::kAbout, {626, 338}},           {images::kBackground, {1000, 700}},
        {images::SeriesPicture(0), {160, 220}}, {images::SeriesPicture(1), {160, 220}},
        {images::SeriesPicture(2), {160, 220}}, {images::SeriesPicture(3), {160, 220}},
        {images::StepIcon(1), {48, 48}},        {images::StepIcon(5), {48, 48}},
        {images::kTreeProject, {24, 24}},       {images::kTreeCategory, {24, 24}},
        {images::kTreeSystem, {24, 24}},        {images::kApplicationIcon, {128, 128}},
    };
    // This is called before any renderer below opens one of the case paths.
    InitShellImages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QSvgRenderer drawing(c.path);
        ASSERT_TRUE(drawing.isValid());
        EXPECT_EQ(drawing.defaultSize(), c.size);
        // Something is drawn: the picture is not one flat colour.
        const QImage image = SvgPixmap(c.path, c.size).toImage();
        ASSERT_FALSE(image.isNull());
        // Every third pixel in each direction is compared with the top-left one, stopping at the
        // first difference. A 48×48 icon gets at most 16×16 = 256 probes.
        const QRgb corner = image.pixel(0, 0);
        bool varied = false;
        for (int y = 0; y < image.height() && !varied; y += 3)
            for (int x = 0; x < image.width() && !varied; x += 3)
                varied = image.pixel(x, y) != corner;
        EXPECT_TRUE(varied);
    }
    // All five step icons must parse, though only steps 1 and 5 are size-checked above.
    for (int step = 1; step <= 5; ++step)
        EXPECT_TRUE(QSvgRenderer(images::StepIcon(step)).isValid()) << step;
    // Index 4 and step 6, one past the last ones checked, give an empty path rather than a
    // picture.
    EXPECT_TRUE(images::SeriesPicture(4).isEmpty());
    EXPECT_TRUE(images::StepIcon(6).isEmpty());
}

} // namespace
