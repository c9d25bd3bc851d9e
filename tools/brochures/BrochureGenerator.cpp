// Renders a drive series brochure into a PDF at build time.
//
//   quellix_brochure_generator DESCRIPTION.txt PICTURE.svg OUTPUT.pdf
//
// The description starts with "Key: value" lines up to the first empty line:
//   Document  the PDF's title ("Alder Brochure")
//   Title     the series name shown at the top
//   Tagline   one line under the name
//   Series    the series code in the drive catalog (1 Alder, 2 Birch, 3 Cedar)
//   Models    the supply voltage whose models are listed in the model table (e.g. 480)
// Then blocks separated by empty lines: "## Heading", lines starting with "* " (a bullet list),
// "{ratings}" (the ratings of every voltage class, derived from the catalog), "{models}" (the model
// table) and plain paragraphs. The catalog is the one compiled into the program (the data library),
// so the brochure always states the same ranges, built-in chokes and 18-pulse models as the program.
#include "data/DriveCatalogData.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>
#include <vector>

namespace {

using quellix::CatalogModel;

// A range of supply voltages, inclusive at both ends. The ranges do not overlap, so a voltage
// falls into at most one class.
struct VoltageClass {
    const char* name;
    int low;
    int high;
};
// The last class is labelled 575 V but covers 500 to 690 V, so every model voltage in that span is
// listed under that label.
constexpr VoltageClass kClasses[] = {
    {"200 - 240 V", 200, 240}, {"380 - 480 V", 380, 480}, {"575 V", 500, 690}};

// The message goes to stderr, and exit status 1 fails the build step. Because fail never returns,
// callers need no code after a failed check.
[[noreturn]] void fail(const QString& message) {
    std::fprintf(stderr, "quellix_brochure_generator: %s\n", qPrintable(message));
    std::exit(1);
}

// Text mode turns CRLF into LF, and readLine drops line ends. Spaces are kept and trimmed later in
// main.
QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        fail("cannot read " + path);
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

// The string is built from data() and size(), so no terminating null is relied on.
QString catalogNumber(const CatalogModel& model) {
    return QString::fromUtf8(model.catalogNumber.data(), static_cast<qsizetype>(model.catalogNumber.size()));
}

// With 'g' and 10 significant digits, trailing zeros are dropped: 7.5 prints as "7.5" and 10.0 as
// "10".
QString number(double value) {
    return QString::number(value, 'g', 10);
}

// "built in on every model", "from 75 HP", or "-" when no model has it.
QString featureRange(const std::vector<const CatalogModel*>& models, bool CatalogModel::*feature) {
    // The flag is passed as a pointer to a bool member, so one function serves both the choke
    // column and the 18-pulse column. With no flagged model the result is an em dash.
    std::vector<const CatalogModel*> with;
    for (const CatalogModel* m : models)
        if (m->*feature)
            with.push_back(m);
    if (with.empty())
        return QString::fromUtf8("\u2014");
    if (with.size() == models.size())
        return "every model";
    // The flagged model with the smallest motor HP names the threshold. When several share that
    // HP, min_element returns the first in catalog order, and its kW is the one printed.
    const auto smallest =
        *std::min_element(with.begin(), with.end(), [](const CatalogModel* a, const CatalogModel* b) {
            return a->motorHp < b->motorHp;
        });
    return QString("from %1 HP (%2 kW)").arg(number(smallest->motorHp), number(smallest->motorKw));
}

QString ratingsTable(std::span<const CatalogModel> catalog, int series) {
    QString html = "<table class='data' width='100%' cellspacing='0' cellpadding='4'>"
                   "<thead><tr><th align='left'>Supply</th><th align='left'>Voltages</th><th "
                   "align='left'>Motor power</th>"
                   "<th align='left'>Models</th><th align='left'>Built-in 3% DC-link choke</th>"
                   "<th align='left'>18-pulse version</th></tr></thead>";
    // Classes without models of the series are skipped before the toggle, so the row stripes
    // alternate over written rows only.
    bool odd = false;
    for (const VoltageClass& vc : kClasses) {
        // QMap keys are sorted, so the voltages print ascending: models at 480 and 380 V list as
        // "380, 480".
        QMap<int, std::vector<const CatalogModel*>> byVoltage;
        for (const CatalogModel& m : catalog)
            if (m.series == series && m.voltage >= vc.low && m.voltage <= vc.high)
                byVoltage[m.voltage].push_back(&m);
        if (byVoltage.isEmpty())
            continue;
        QStringList voltages;
        for (auto it = byVoltage.cbegin(); it != byVoltage.cend(); ++it)
            voltages << QString::number(it.key());
        // The HP and kW range and the model count are taken only from the lowest voltage of the
        // class.
        const std::vector<const CatalogModel*>& models =
            byVoltage.first(); // every voltage of a class lists the same models
        const auto [minIt, maxIt] = std::minmax_element(
            models.begin(), models.end(),
            [](const CatalogModel* a, const CatalogModel* b) { return a->motorHp < b->motorHp; });
        // Each arg call replaces the lowest placeholders still left. The first call fills %1 to
        // %7, the numeric call fills %8, and the last call fills %9 and %10, so the order of the
        // calls matters.
        html +=
            QString("<tr%1><td>%2</td><td>%3 V</td><td>%4 - %5 HP<br>%6 - %7 kW</td><td>%8</td><td>%9</td>"
                    "<td>%10</td></tr>")
                .arg(odd ? " class='odd'" : "", vc.name, voltages.join(", "), number((*minIt)->motorHp),
                     number((*maxIt)->motorHp), number((*minIt)->motorKw), number((*maxIt)->motorKw))
                .arg(models.size())
                .arg(featureRange(models, &CatalogModel::dcLinkChokeBuiltIn),
                     featureRange(models, &CatalogModel::eighteenPulseAvailable));
        odd = !odd;
    }
    return html + "</table>";
}

// The class containing the requested voltage only supplies the caption. Rows list models at
// exactly that voltage, in catalog order. A voltage outside every class, or one with no models,
// ends the program instead of printing an empty table.
QString modelTable(std::span<const CatalogModel> catalog, int series, int voltage) {
    std::optional<VoltageClass> voltageClass;
    for (const VoltageClass& vc : kClasses)
        if (voltage >= vc.low && voltage <= vc.high)
            voltageClass = vc;
    if (!voltageClass)
        fail(QString("no voltage class for %1 V").arg(voltage));
    QString html =
        QString("<p class='caption'>Models for %1 supplies (catalog numbers are the same for every "
                "voltage of the class; ratings at %2 V)</p>")
            .arg(voltageClass->name)
            .arg(voltage);
    html += "<table class='data' width='100%' cellspacing='0' cellpadding='3'>"
            "<thead><tr><th align='left'>Catalog number</th><th align='right'>Motor HP</th><th "
            "align='right'>Motor kW</th>"
            "<th align='right'>Rated current A</th><th align='center'>DC-link choke</th>"
            "<th align='center'>18-pulse</th></tr></thead>";
    bool odd = false;
    int rows = 0;
    for (const CatalogModel& m : catalog) {
        if (m.series != series || m.voltage != voltage)
            continue;
        html += QString("<tr%1><td>%2</td><td align='right'>%3</td><td align='right'>%4</td>"
                        "<td align='right'>%5</td><td align='center'>%6</td><td align='center'>%7</td></tr>")
                    .arg(odd ? " class='odd'" : "", catalogNumber(m), number(m.motorHp), number(m.motorKw),
                         QString::number(m.driveAmps, 'f', 1), m.dcLinkChokeBuiltIn ? "built in" : "optional",
                         m.eighteenPulseAvailable ? "available" : QString::fromUtf8("\u2014"));
        odd = !odd;
        ++rows;
    }
    if (rows == 0)
        fail(QString("series %1 has no models at %2 V").arg(series).arg(voltage));
    return html + "</table>";
}

// The SVG is rendered at four times its default size on a white background, so the 110-pixel-wide
// picture in the PDF keeps detail and transparent areas print white.
QImage renderPicture(const QString& path) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        fail("cannot read picture " + path);
    QImage image(renderer.defaultSize() * 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // The generator defaults to the offscreen platform so it runs without a display, and a
    // platform already set is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        fail("usage: quellix_brochure_generator DESCRIPTION.txt PICTURE.svg OUTPUT.pdf");

    // The description, catalog and picture are all loaded before parsing, so an unreadable picture
    // fails before any header error is reported.
    const QStringList lines = readLines(args[1]);
    const std::span<const CatalogModel> catalog = quellix::DriveCatalogRows();
    const QImage picture = renderPicture(args[2]);

    QMap<QString, QString> meta;
    qsizetype i = 0;
    // The header ends at the first blank line, leaving i on that line for the body loop. Each line
    // splits at its first colon, so a value may contain colons, and a repeated key keeps its last
    // value.
    for (; i < lines.size() && !lines[i].trimmed().isEmpty(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon < 0)
            fail(QString("%1:%2: expected 'Key: value'").arg(args[1]).arg(i + 1));
        meta[lines[i].left(colon).trimmed()] = lines[i].mid(colon + 1).trimmed();
    }
    for (const char* key : {"Document", "Title", "Tagline", "Series", "Models"})
        if (!meta.contains(key))
            fail(QString("%1: missing '%2:'").arg(args[1], key));
    // Text that is not a number gives 0.
    const int series = meta["Series"].toInt();

    QString body;
    QStringList paragraph;
    QStringList bullets;
    // The flush writes what the block collected: the paragraph first, then the bullets, whatever
    // their order in the block. Consecutive text lines join with spaces. Description text is
    // HTML-escaped, while the generated tables are inserted as markup.
    const auto flush = [&] {
        if (!paragraph.isEmpty())
            body += "<p>" + paragraph.join(' ').toHtmlEscaped() + "</p>";
        if (!bullets.isEmpty()) {
            body += "<ul>";
            for (const QString& b : bullets)
                body += "<li>" + b.toHtmlEscaped() + "</li>";
            body += "</ul>";
        }
        paragraph.clear();
        bullets.clear();
    };
    // Headings and placeholders flush first so earlier text stays above them. Bullets and
    // paragraph lines accumulate until a blank line or another flush.
    for (; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty()) {
            flush();
        } else if (line.startsWith("## ")) {
            flush();
            body += "<h2>" + line.mid(3).toHtmlEscaped() + "</h2>";
        } else if (line.startsWith("* ")) {
            bullets << line.mid(2);
        } else if (line == "{ratings}") {
            flush();
            body += ratingsTable(catalog, series);
        } else if (line == "{models}") {
            flush();
            body += modelTable(catalog, series, meta["Models"].toInt());
        } else {
            paragraph << line;
        }
    }
    // Text that is not followed by a blank line is written here.
    flush();

    // %3 keeps the picture's aspect ratio at 110 wide: a 400×300 render gives 110*300/400 = 82,
    // with integer division. The body is inserted last, so any "%" followed by a digit in the
    // description is never taken as a placeholder by a later arg call.
    const QString html =
        QString(
            "<html><head><style>"
            "body { font-family: 'Liberation Sans'; font-size: 9.5pt; color: #1f3440; }"
            "h1 { font-size: 26pt; color: #0b4f6c; margin-bottom: 0px; }"
            "h2 { font-size: 12.5pt; color: #0b4f6c; margin-top: 14px; margin-bottom: 4px; }"
            "p.tagline { font-size: 12pt; color: #5a6b75; margin-top: 2px; }"
            "p.maker { font-size: 9pt; color: #c9762a; letter-spacing: 2px; }"
            "p.caption { color: #5a6b75; font-size: 8.5pt; }"
            "table.data th { background-color: #0b4f6c; color: #ffffff; font-size: 8.5pt; }"
            "table.data td { font-size: 8.5pt; }"
            "tr.odd { background-color: #eef3f6; }"
            "</style></head><body>"
            "<table width='100%'><tr><td valign='top'><p class='maker'>TARNWELL</p><h1>%1</h1>"
            "<p class='tagline'>%2</p></td>"
            "<td align='right' valign='top'><img src='picture:series' width='110' "
            "height='%3'></td></tr></table>"
            "%4"
            "<p class='caption'>Tarnwell, www.tarnwell.example. Ratings are nominal values for normal duty; "
            "check the installation data before ordering.</p>"
            "</body></html>")
            .arg(meta["Title"].toHtmlEscaped(), meta["Tagline"].toHtmlEscaped())
            .arg(110 * picture.height() / picture.width())
            .arg(body);

    QTextDocument document;
    // The render is registered under the same URL that the img tag names, so the document draws
    // the in-memory image instead of loading a file.
    document.addResource(QTextDocument::ImageResource, QUrl("picture:series"), picture);
    document.setHtml(html);

    QPdfWriter writer(args[3]);
    writer.setTitle(meta["Document"]);
    writer.setCreator("Tarnwell Quellix");
    writer.setPageSize(QPageSize(QPageSize::Letter));
    // Letter pages with 12 mm margins on every side, and print() lays out and paginates the
    // document onto them.
    writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    document.print(&writer);
    // A missing file also reports size 0, so both a missing and an empty output count as a failed
    // write.
    if (QFile(args[3]).size() == 0)
        fail("could not write " + args[3]);
    return 0;
}
