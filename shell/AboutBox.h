#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace quellix {

class ShellOpener;
class LinkLabel;

// "About Quellix" (`TAboutBox`): the product picture with the version and a link to the maker's
// web site.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(ShellOpener& shell, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_picture;
    QLabel* m_version;
    LinkLabel* m_link;
    QPushButton* m_close;
};

} // namespace quellix
