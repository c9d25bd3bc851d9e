#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPixmap;

namespace quellix {

struct AppServices;

// Lets the user pick the company logo printed on the report. It works on the logo file name that
// Program Setup hands over: the name is kept when the dialog is cancelled, and a choice counts only
// when the picture could be loaded and the user confirmed it with "&Ok".
//
// Pictures are loaded as the report loads them (ReadCompanyLogo): with QImageReader, so every format
// Qt has a plugin for is accepted, a huge scan scaled down while it is read, and a pipe, device or
// file that does not answer refused with a warning that names it. Windows metafiles (EMF/WMF) have
// no Qt reader on Linux: choosing one gives the invalid-format warning.
class CompanyLogoDialog : public QDialog {
    Q_OBJECT
public:
    // The picture area's fixed size; its height drops to 0 while no picture is shown.
    static constexpr int kPictureWidth = 250;
    static constexpr int kPictureHeight = 100;

    CompanyLogoDialog(AppServices& services, QWidget* parent = nullptr);

    QString logoFileName() const { return m_logoFileName; }
    void setLogoFileName(const QString& fileName) { m_logoFileName = fileName; }

    // True while the picture of the current logo file name is loaded.
    bool isPictureLoaded() const { return m_loaded; }
    // True when the dialog was closed with "&Ok" on a loaded picture.
    bool isLogoAccepted() const { return m_accepted; }

    // The filter of the picture-file dialog, in the program's "Description|patterns|" form.
    static QString pictureFilter();

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void selectFile();
    // Loads the current logo file into the picture area when it exists; warns when it cannot be read.
    void loadPicture();
    void showPicture(const QPixmap& picture);
    void clearPicture();

    AppServices& m_services;
    QLabel* m_picture = nullptr;
    QString m_logoFileName;
    QString m_previousFileName;
    bool m_loaded = false;
    bool m_accepted = false;
};

} // namespace quellix
