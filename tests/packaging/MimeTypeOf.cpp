// Prints the MIME type the desktop's shared-mime-info database gives each file, one a line, as a file
// manager would decide it (name and content). The database is found through XDG_DATA_DIRS.
#include <QCoreApplication>
#include <QMimeDatabase>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QMimeDatabase database;
    for (const QString& file : application.arguments().mid(1))
        std::printf("%s\n", qPrintable(database.mimeTypeForFile(file).name()));
    return 0;
}
