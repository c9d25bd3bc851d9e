#pragma once

#include <QColor>
#include <QCursor>
#include <QLabel>
#include <QString>
#include <QUrl>

#include <optional>

namespace quellix {

class ShellOpener;

// A hyperlink label: underlined blue text that opens its URL through the shell when clicked.
// With an empty URL it is a plain label that reports clicks through `clicked`. While the mouse is
// over it the text takes the hover colour and the cursor becomes a pointing hand; both are put back
// as they were when the mouse leaves.
class LinkLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString URL READ url WRITE setUrl)
    Q_PROPERTY(QColor HoverColor READ hoverColor WRITE setHoverColor)

public:
    explicit LinkLabel(ShellOpener& shell, QWidget* parent = nullptr);

    QString url() const { return m_url; }
    void setUrl(const QString& url) { m_url = url; }
    QColor hoverColor() const { return m_hoverColor; }
    void setHoverColor(const QColor& color) { m_hoverColor = color; }

    // What a click on a link with this URL opens: a local file for a file path, otherwise the
    // address as a user would type it into a browser ("www.x.example" becomes http://www.x.example).
    static QUrl targetOf(const QString& url);

public slots:
    // The same as a click with the mouse: opens the URL, or emits `clicked` when there is none.
    void click();

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Remembered {
        QColor color;
        std::optional<QCursor> cursor; // nothing: the label had no cursor of its own
    };

    QColor textColor() const;
    void setTextColor(const QColor& color);

    ShellOpener& m_shell;
    QString m_url;
    QColor m_hoverColor = Qt::red;
    std::optional<Remembered> m_beforeHover;
    bool m_pressed = false;
};

} // namespace quellix
