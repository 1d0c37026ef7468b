// Runer: the document viewer that a question's document zones start, with the document's path
// as its one argument.

#include "document_viewer.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Просмотр документа"));
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QMessageBox::warning(nullptr, QApplication::applicationName(),
                             QStringLiteral("Укажите один документ: Runer ПУТЬ"));
        return 2;
    }
    QString error;
    const auto window = openDocument(args.at(1), error);
    if (!window) {
        if (!error.isEmpty()) {
            QMessageBox::warning(nullptr, QApplication::applicationName(), error);
            return 1;
        }
        return 0; // handed to the desktop's application
    }
    window->showMaximized();
    return app.exec();
}
