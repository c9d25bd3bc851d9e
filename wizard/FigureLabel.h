#pragma once

#include <QLabel>

namespace quellix {

// A right-aligned figure: at least `minimumWidth` wide so that short figures line up, and never
// narrower than its text, so that a long figure widens its column instead of being cut.
class FigureLabel : public QLabel {
public:
    FigureLabel(const QString& text, int minimumWidth, QWidget* parent)
        : QLabel(text, parent), m_minimumWidth(minimumWidth) {
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    QSize minimumSizeHint() const override {
        const QSize hint = QLabel::minimumSizeHint();
        return {std::max(hint.width(), m_minimumWidth), hint.height()};
    }
    QSize sizeHint() const override {
        const QSize hint = QLabel::sizeHint();
        return {std::max(hint.width(), m_minimumWidth), hint.height()};
    }

private:
    int m_minimumWidth;
};

} // namespace quellix
