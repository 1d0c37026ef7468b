#include "outcome_text.h"

QString texts::journal(const Outcome &o)
{
    switch (o.code) {
    case OutcomeCode::JournalStudentBusy:
        return QUIZ_TEXT("journal", "Этот студент уже вошёл в программу в другом окне на этом компьютере. Продолжайте "
                                    "работу в том окне или закройте его и войдите снова.");
    case OutcomeCode::JournalUnreadableSetAside:
        return QUIZ_TEXT("journal", "Сохранённый ход теста на этом компьютере не удалось прочитать. Файл отложен для "
                                    "оператора, тест начнётся заново.");
    case OutcomeCode::JournalFolderUnwritable:
        return QUIZ_TEXT("journal", "Ход теста на этом компьютере не удаётся сохранять: папка %1 недоступна для "
                                    "записи. Тест можно пройти, но при сбое программы ответы будут потеряны. Сообщите "
                                    "оператору.")
            .arg(arg(o, 0));
    case OutcomeCode::JournalFolderUnreadable:
        return QUIZ_TEXT("journal", "папку %1 эта учётная запись прочитать не может (запустите от имени пользователя "
                                    "рабочей станции или root)")
            .arg(arg(o, 0));
    case OutcomeCode::JournalFileUnreadable:
        return QUIZ_TEXT("journal", "файл %1 эта учётная запись прочитать не может").arg(arg(o, 0));
    case OutcomeCode::JournalFileDamaged:
        return QUIZ_TEXT("journal", "файл %1 не читается (повреждён, не журнал или другой версии)").arg(arg(o, 0));
    case OutcomeCode::JournalReadBroke:
    case OutcomeCode::JournalChangeBroke:
        return QUIZ_TEXT("journal", "%1: %2").arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::JournalNotWritable:
        return QUIZ_TEXT("journal", "файл %1 не открывается для записи (его нет, он повреждён или принадлежит другой "
                                    "учётной записи)")
            .arg(arg(o, 0));
    case OutcomeCode::JournalNoSetAsideTest:
        return QUIZ_TEXT("journal", "отложенного теста студента %1 по банку %2 нет").arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::JournalNoSetAsideResult:
        return QUIZ_TEXT("journal", "результата студента %1 по банку %2, не принятого сервером, нет")
            .arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::JournalSuperseded:
        return QUIZ_TEXT("journal", "ждал сервера, когда тот же студент сдал дисциплину снова");
    default:
        return {};
    }
}
