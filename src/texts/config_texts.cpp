#include "outcome_text.h"

namespace {

using texts::arg;

// The first cause's words: what a line's or a file's problem rests on.
QString because(const Outcome &o)
{
    return o.causes.empty() ? QString() : texts::described(o.causes.front());
}

// What is wrong with a value, before what is used instead.
QString value(const Outcome &o)
{
    switch (o.code) {
    case OutcomeCode::UpdateUrlNotAddress:
        return QUIZ_TEXT("config", "адрес обновления «%1» не является адресом").arg(arg(o, 0));
    case OutcomeCode::UpdateUrlWithLogin:
        return QUIZ_TEXT("config", "адрес обновления не должен содержать имя входа и пароль: этот файл читают все "
                                   "учётные записи");
    case OutcomeCode::UpdateUrlNotHttps:
        return QUIZ_TEXT("config", "адрес обновления «%1» должен начинаться с https:// (http:// — только к этому "
                                   "компьютеру)")
            .arg(arg(o, 0));
    case OutcomeCode::DriverNameBad:
        return QUIZ_TEXT("config", "имя драйвера ODBC пусто или содержит управляющие символы");
    case OutcomeCode::CompanyNameBad:
        return QUIZ_TEXT("config", "название компании пусто или содержит управляющие символы");
    case OutcomeCode::TrustNotYesNo:
        return QUIZ_TEXT("config", "trust_server_certificate принимает yes или no, а не «%1»").arg(arg(o, 0));
    case OutcomeCode::PublicKeyBad:
        return QUIZ_TEXT("config", "открытый ключ обновлений должен состоять из 64 шестнадцатеричных цифр");
    default:
        return {};
    }
}

// A line of the file, and what is wrong with it.
QString line(const Outcome &o)
{
    switch (o.code) {
    case OutcomeCode::LineProblem:
        return QUIZ_TEXT("config", "строка %1: %2").arg(arg(o, 0), because(o));
    case OutcomeCode::LineProblemBuildValue:
        return QUIZ_TEXT("config", "строка %1: %2; действует значение сборки").arg(arg(o, 0), because(o));
    case OutcomeCode::LineProblemCertChecked:
        return QUIZ_TEXT("config", "строка %1: %2; сертификат сервера проверяется").arg(arg(o, 0), because(o));
    case OutcomeCode::UnknownKey:
        return QUIZ_TEXT("config", "строка %1: неизвестный ключ %2 в разделе [%3]")
            .arg(arg(o, 0), arg(o, 1), arg(o, 2));
    case OutcomeCode::KeyRepeated:
        return QUIZ_TEXT("config", "строка %1: ключ %2 уже задан в строке %3").arg(arg(o, 0), arg(o, 1), arg(o, 2));
    case OutcomeCode::BadSectionHeader:
        return QUIZ_TEXT("config", "строка %1: заголовок раздела должен быть вида [имя]").arg(arg(o, 0));
    case OutcomeCode::NotKeyValue:
        return QUIZ_TEXT("config", "строка %1: ожидается «ключ = значение»").arg(arg(o, 0));
    case OutcomeCode::KeyOutsideSection:
        return QUIZ_TEXT("config", "строка %1: ключ вне раздела").arg(arg(o, 0));
    default:
        return {};
    }
}

// The file as a whole, and why it may not be trusted.
QString file(const Outcome &o)
{
    switch (o.code) {
    case OutcomeCode::SettingsFileNotUsed:
        return QUIZ_TEXT("config", "файл настройки %1 не используется: %2; действуют значения сборки")
            .arg(arg(o, 0), because(o));
    case OutcomeCode::SettingsFileUnused:
        return QUIZ_TEXT("config", "файл настройки %1 не используется").arg(arg(o, 0));
    case OutcomeCode::SettingsFileHidden:
        return QUIZ_TEXT("config", "файл настройки %1 не могут прочитать учётные записи студентов (права %2): "
                                   "клиент под ними возьмёт значения сборки; нужны права 0644")
            .arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::SettingsFileHasErrors:
        return QUIZ_TEXT("config", "в файле настройки %1 есть ошибки").arg(arg(o, 0));
    case OutcomeCode::FolderUnchecked:
        return QUIZ_TEXT("config", "папку %1 не удалось проверить: %2").arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::FolderWritable:
        return QUIZ_TEXT("config", "папку %1 могут изменять другие учётные записи (владелец %2, права %3)")
            .arg(arg(o, 0), arg(o, 1), arg(o, 2));
    case OutcomeCode::SettingsFileIsLink:
        return QUIZ_TEXT("config", "это символическая ссылка");
    case OutcomeCode::SystemReason:
        // The system's own words, as it gave them.
        return arg(o, 0).isEmpty() ? QUIZ_TEXT("config", "неизвестная ошибка") : arg(o, 0);
    case OutcomeCode::SettingsFileNotRegular:
        return QUIZ_TEXT("config", "это не обычный файл");
    case OutcomeCode::SettingsFileWritable:
        return QUIZ_TEXT("config", "файл могут изменять другие учётные записи (владелец %1, права %2); нужен "
                                   "владелец root и права 0644")
            .arg(arg(o, 0), arg(o, 1));
    case OutcomeCode::SettingsFileTooLarge:
        return QUIZ_TEXT("config", "файл больше %1 КиБ").arg(arg(o, 0));
    case OutcomeCode::SettingsFileChanged:
        return QUIZ_TEXT("config", "файл изменился во время чтения");
    case OutcomeCode::SettingsFileNotUtf8:
        return QUIZ_TEXT("config", "текст файла не в кодировке UTF-8");
    default:
        return {};
    }
}

} // namespace

QString texts::config(const Outcome &o)
{
    for (const auto part : {value, line, file})
        if (QString words = part(o); !words.isEmpty())
            return words;
    return {};
}
