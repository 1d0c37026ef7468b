// Runer: the document viewer that a question's document zones start, with the document's path
// as its one argument; `Runer --kiosk PATH` in the exam session, where nothing is handed to
// another program.

#include "document_viewer.h"
#include "records/termination_signals.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Просмотр документа"));
    QStringList args = app.arguments();
    const bool examSession = args.size() == 3 && args.at(1) == u"--kiosk";
    if (examSession)
        args.removeAt(1);
    if (args.size() != 2) {
        QMessageBox::warning(nullptr, QApplication::applicationName(),
                             QStringLiteral("Укажите один документ: Runer [--kiosk] ПУТЬ"));
        return 2;
    }
    QString error;
    auto window = openDocument(args.at(1), error, examSession);
    if (!window && examSession && !error.isEmpty()) {
        // The session's screen shows one window at a time: the reason stays in one that closes.
        window = std::make_unique<DocumentWindow>();
        window->setWindowTitle(QApplication::applicationName());
        window->showNotice(error);
    }
    if (!window) {
        if (!error.isEmpty()) {
            QMessageBox::warning(nullptr, QApplication::applicationName(), error);
            return 1;
        }
        return 0; // handed to the desktop's application
    }
    // Ended from outside (the end of a test): the window and a conversion under way go as on a close.
    onTerminationSignal(&app, [] { QCoreApplication::exit(0); });
    if (examSession) {
        // The exam session's compositor keeps a window at the size it was made with: the screen's.
        window->setGeometry(window->screen()->geometry());
        window->showFullScreen();
    } else
        window->showMaximized();
    return app.exec();
}
