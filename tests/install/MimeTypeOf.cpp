// Prints the file type the desktop's shared MIME database gives each file named, one per
// line: what a file manager decides when the user double-clicks the file.
#include <QCoreApplication>
#include <QMimeDatabase>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QMimeDatabase db;
    for (const QString& file : QCoreApplication::arguments().mid(1)) out << db.mimeTypeForFile(file).name() << '\n';
    return 0;
}
