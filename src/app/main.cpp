// quizorium-student: the student's client of the examination service.

#include "main_window.h"
#include "startup.h"
#include "ui/message_box.h"

#include <QApplication>
#include <QFile>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Квизориум - студент"));
    // Grid widths are laid out for 8-point text.
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
    QFile style(QStringLiteral(":/style.qss"));
    if (style.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(style.readAll()));

    SessionState state;
    initSession(state, QApplication::applicationDirPath(), buildFileVersion());
    MessageBox messages(state.cMainCaption);
    TFormMainStudentZORAX_WEB window(state, messages, defaultDatabaseFactory(state.cExePath, kMainLoginTimeoutSeconds),
                                     defaultDatabaseFactory(state.cExePath, kTestLoginTimeoutSeconds));
    // Maximised; the geometry first, for desktops whose window manager does not maximise.
    window.setGeometry(window.screen()->availableGeometry());
    window.showMaximized();
    return app.exec();
}
