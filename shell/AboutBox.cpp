/*
 * Builds the fixed-size About dialog. A full-window picture sits behind the version label, the web
 * link and the Close button. The texts are filled in each time the dialog is shown.
 */
#include "shell/AboutBox.h"

#include "shell/ProductInfo.h"
#include "shell/ShellImages.h"
#include "ui/LinkLabel.h"

#include <QLabel>
#include <QPushButton>

namespace quellix {

namespace {
constexpr int kClientWidth = 626;
constexpr int kClientHeight = 338;
} // namespace

AboutBox::AboutBox(ShellOpener& shell, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_picture(new QLabel(this)), m_version(new QLabel(this)), m_link(new LinkLabel(shell, this)),
      m_close(new QPushButton("&Close", this)) {
    setObjectName("TAboutBox");
    // Fixed at 626x338, the size the background picture is rendered at.
    setFixedSize(kClientWidth, kClientHeight);

    // The picture fills the window; the texts and the button sit on its clear lower band.
    m_picture->setObjectName("ProgramPicture");
    // Created before the other children, so as a sibling it stays beneath the labels and the
    // button.
    m_picture->setGeometry(0, 0, kClientWidth, kClientHeight);
    m_picture->setPixmap(SvgPixmap(images::kAbout, QSize(kClientWidth, kClientHeight)));
    m_picture->setScaledContents(true);

    m_version->setObjectName("Version");
    // The text widgets are placed on the picture's lower band at fixed pixel positions.
    m_version->setGeometry(40, 226, 300, 20);
    QFont bold = m_version->font();
    bold.setBold(true);
    m_version->setFont(bold);

    m_link->setObjectName("WebLink");
    m_link->setToolTip("Click here to visit our website");
    m_link->setGeometry(40, 252, 300, 20);

    m_close->setObjectName("OKButton");
    m_close->setGeometry(506, 288, 80, 28);
    // As the default button, Close also responds to Enter.
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutBox::showEvent(QShowEvent* event) {
    // Set on every show rather than once in the constructor.
    m_version->setText(QString("Version %1").arg(kProgramVersion));
    setWindowTitle(QString("About %1").arg(kProductName));
    m_link->setText(kMakerWebAddress);
    m_link->setUrl(kMakerWebAddress);
    QDialog::showEvent(event);
}

} // namespace quellix
