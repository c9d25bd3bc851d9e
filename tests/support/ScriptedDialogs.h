#pragma once

#include "ui/Dialogs.h"

#include <QStringList>
#include <QUrl>

#include <deque>
#include <optional>
#include <vector>

namespace quellix::testing {

// File dialogs answered from a script; records what was asked.
class ScriptedFileDialogs : public FileDialogs {
public:
    struct Asked {
        QString title;
        QString directoryOrProposed;
        QString filter;
    };
    std::optional<QString> openFileName(QWidget*, const QString& title, const QString& directory,
                                        const QString& filter) override {
        asked.push_back({title, directory, filter});
        return next();
    }
    std::optional<QString> saveFileName(QWidget*, const QString& title, const QString& proposed,
                                        const QString& filter) override {
        asked.push_back({title, proposed, filter});
        return next();
    }
    std::deque<QString> answers; // a null QString answers "cancelled"
    std::vector<Asked> asked;

private:
    std::optional<QString> next() {
        if (answers.empty())
            return std::nullopt;
        const QString answer = answers.front();
        answers.pop_front();
        if (answer.isNull())
            return std::nullopt;
        return answer;
    }
};

// The print dialog: accepts or cancels as scripted and counts how often it was shown.
class ScriptedPrinterDialogs : public PrinterDialogs {
public:
    bool choosePrinter(QWidget*, QPrinter&) override {
        ++shown;
        return accept;
    }
    bool accept = false;
    int shown = 0;
};

class RecordingShell : public ShellOpener {
public:
    bool open(const QUrl& target) override {
        opened.push_back(target);
        return true;
    }
    std::vector<QUrl> opened;
};

} // namespace quellix::testing
