/*
 * Each non-spontaneous show resets the loaded and accepted flags, remembers the starting name for
 * Cancel, and loads that name's picture. Choosing a file changes the name and loads it again. Ok
 * marks the choice accepted only when a picture is loaded, and Cancel puts back the starting name.
 * While no picture is shown, the picture area's height is 0, and the fixed-size layout shrinks the
 * window to match.
 */
#include "shell/CompanyLogoDialog.h"

#include "report/CompanyLogo.h"
#include "ui/AppServices.h"
#include "ui/QtText.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace quellix {

namespace {

constexpr const char* kInvalidFormat = "Invalid graphic format, company logo not loaded !";

// With auto-default off, no button becomes the default merely by having the focus.
QPushButton* addButton(QBoxLayout* row, QWidget* parent, const char* objectName, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

CompanyLogoDialog::CompanyLogoDialog(AppServices& services, QWidget* parent)
    : QDialog(parent), m_services(services) {
    setObjectName("TCLG");
    setWindowTitle("Company Logo");

    m_picture = new QLabel(this);
    m_picture->setObjectName("LogoPicture");
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFixedSize(kPictureWidth, 0);

    auto* sizeNote = new QLabel("Maximum size 250 x 100 pixels", this);
    sizeNote->setObjectName("SizeLabel");
    sizeNote->setAlignment(Qt::AlignCenter);

    auto* buttons = new QHBoxLayout;
    QPushButton* select = addButton(buttons, this, "SelectFileButton", "&Select File");
    buttons->addStretch();
    QPushButton* ok = addButton(buttons, this, "OkButton", "&Ok");
    QPushButton* cancel = addButton(buttons, this, "CancelButton", "&Cancel");

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // the window follows the picture area's height
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    layout->addWidget(sizeNote);
    layout->addLayout(buttons);

    connect(select, &QPushButton::clicked, this, &CompanyLogoDialog::selectFile);
    connect(ok, &QPushButton::clicked, this, &CompanyLogoDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CompanyLogoDialog::reject);
}

// The picture formats this machine can read (metafiles cannot be read here, so they are not offered).
QString CompanyLogoDialog::pictureFilter() {
    // Only formats that QImageReader reports as readable are offered. With png and jpeg readable,
    // the result is "All pictures (*.png;*.jpg;*.jpeg)|*.png;*.jpg;*.jpeg|PNG Image File
    // (*.png)|*.png|JPEG Image File (*.jpg;*.jpeg)|*.jpg;*.jpeg".
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    const struct {
        const char* format;
        const char* description;
        const char* patterns;
    } known[] = {{"png", "PNG Image File", "*.png"},
                 {"jpeg", "JPEG Image File", "*.jpg;*.jpeg"},
                 {"bmp", "Bitmaps", "*.bmp"},
                 {"gif", "GIF Image File", "*.gif"},
                 {"ico", "Icons", "*.ico"},
                 {"svg", "SVG Pictures", "*.svg"},
                 {"tiff", "TIFF Image File", "*.tif;*.tiff"},
                 {"webp", "WebP Image File", "*.webp"}};
    QStringList all;
    QString each;
    for (const auto& k : known) {
        if (!readable.contains(k.format))
            continue;
        all << k.patterns;
        each += QString("|%1 (%2)|%2").arg(k.description, k.patterns);
    }
    const QString patterns = all.join(';');
    return QString("All pictures (%1)|%1").arg(patterns) + each;
}

void CompanyLogoDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return; // restored from the task bar: nothing starts again
    // The flags are reset on each show, so a dialog shown again carries nothing over from its last
    // use. The starting name is kept for reject.
    m_loaded = false;
    setWindowTitle("Company Logo");
    m_previousFileName = m_logoFileName;
    m_accepted = false;
    loadPicture();
}

void CompanyLogoDialog::selectFile() {
    // The dialog opens in the folder of the current name. When the user cancels it, the name and
    // the picture stay as they were.
    const std::optional<QString> chosen = m_services.fileDialogs.openFileName(
        this, QString(), QFileInfo(m_logoFileName).path(), pictureFilter());
    if (!chosen)
        return;
    m_logoFileName = *chosen;
    m_loaded = false;
    loadPicture();
}

// An empty name clears the area without a warning. An unreadable file clears it too, with a
// warning only for the two failures named below; any other failure clears it silently.
void CompanyLogoDialog::loadPicture() {
    m_loaded = false;
    if (m_logoFileName.isEmpty()) {
        clearPicture();
        return;
    }
    const CompanyLogo logo = ReadCompanyLogo(m_logoFileName);
    if (logo.image.isNull()) {
        clearPicture();
        if (logo.failure == CompanyLogo::Failure::NotAPicture)
            m_services.messages.warning(kInvalidFormat);
        else if (logo.failure == CompanyLogo::Failure::FileRefused)
            m_services.messages.warning(fromQ(logo.problem));
        return;
    }
    m_loaded = true;
    showPicture(QPixmap::fromImage(logo.image));
}

void CompanyLogoDialog::showPicture(const QPixmap& picture) {
    // The full height is restored first, because clearPicture set it to 0 and the scaling below
    // uses this size.
    m_picture->setFixedSize(kPictureWidth, kPictureHeight);
    // Small pictures are enlarged and large ones reduced until they fill the area, keeping their shape.
    m_picture->setPixmap(picture.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void CompanyLogoDialog::clearPicture() {
    m_picture->clear();
    // With the height at 0, the fixed-size layout shrinks the window to the note and the buttons.
    m_picture->setFixedSize(kPictureWidth, 0);
}

void CompanyLogoDialog::accept() {
    // Ok without a loaded picture still closes the dialog and keeps the chosen name, but
    // isLogoAccepted() reports false.
    m_accepted = m_loaded;
    QDialog::accept();
}

// "&Cancel", Esc and closing the window all keep the name the dialog started with.
void CompanyLogoDialog::reject() {
    m_logoFileName = m_previousFileName;
    QDialog::reject();
}

} // namespace quellix
