// quizorium-room: the invigilator's board of one room.

#include "board_model.h"
#include "board_window.h"
#include "room_board.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(QApplication::translate("main", "Доска аудитории: места студентов и команды."));
    options.addHelpOption();
    const QCommandLineOption config(QStringLiteral("config"),
                                    QApplication::translate("main", "файл настроек доски (раздел [room])"),
                                    QStringLiteral("FILE"));
    options.addOption(config);
    options.process(app);
    if (!options.isSet(config)) {
        QMessageBox::critical(nullptr, QApplication::translate("main", "Аудитория"),
                              QApplication::translate("main", "Укажите файл настроек: quizorium-room --config FILE"));
        return 2;
    }
    const Result<RoomSettings> settings = RoomBoard::readSettings(options.value(config));
    std::unique_ptr<RoomBoard> board;
    BoardModel model;
    if (settings) {
        Result<std::unique_ptr<RoomBoard>> made = RoomBoard::create(*settings, &model);
        if (made)
            board = std::move(*made);
        else
            QMessageBox::critical(nullptr, QApplication::translate("main", "Аудитория"), describe(made.failure()));
    } else {
        QMessageBox::critical(nullptr, QApplication::translate("main", "Аудитория"), describe(settings.failure()));
        return 1;
    }
    BoardWindow window(&model, board.get());
    window.show();
    const int status = app.exec();
    return status;
}
