#include "journal_texts.h"

#include <QDir>

namespace journal_texts {

QString unreadableSetAside()
{
    return QStringLiteral("Сохранённый ход теста на этом компьютере не удалось прочитать. Файл отложен для "
                          "оператора, тест начнётся заново.");
}

QString cannotKeep(const QString &folder)
{
    return QStringLiteral("Ход теста на этом компьютере не удаётся сохранять: папка %1 недоступна для записи. Тест "
                          "можно пройти, но при сбое программы ответы будут потеряны. Сообщите оператору.")
        .arg(QDir::toNativeSeparators(folder));
}

QString folderUnreadable(const QString &folder)
{
    return QStringLiteral("папку %1 эта учётная запись прочитать не может (запустите от имени пользователя "
                          "рабочей станции или root)")
        .arg(QDir::toNativeSeparators(folder));
}

QString fileUnreadable(const QString &file)
{
    return QStringLiteral("файл %1 эта учётная запись прочитать не может").arg(QDir::toNativeSeparators(file));
}

QString notAJournal(const QString &file)
{
    return QStringLiteral("файл %1 не читается (повреждён, не журнал или другой версии)")
        .arg(QDir::toNativeSeparators(file));
}

QString notWritable(const QString &file)
{
    return QStringLiteral("файл %1 не открывается для записи (его нет, он повреждён или принадлежит другой "
                          "учётной записи)")
        .arg(QDir::toNativeSeparators(file));
}

QString noSetAsideTest(const QString &uid_stud, const QString &uid_bank)
{
    return QStringLiteral("отложенного теста студента %1 по банку %2 нет").arg(uid_stud, uid_bank);
}

QString noRefusedResult(const QString &uid_stud, const QString &uid_bank)
{
    return QStringLiteral("результата студента %1 по банку %2, не принятого сервером, нет").arg(uid_stud, uid_bank);
}

QString supersededWhileWaiting()
{
    return QStringLiteral("ждал сервера, когда тот же студент сдал дисциплину снова");
}

} // namespace journal_texts
