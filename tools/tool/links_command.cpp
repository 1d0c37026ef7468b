#include "links_command.h"

#include "command_line.h"
#include "tool_connection.h"

#include "records/test_question.h"
#include "session/bank_parts.h"
#include "session/page_renderer.h"
#include "session/zones.h"

#include <poppler-qt6.h>

#include <QFile>
#include <QSet>

namespace {

const char kUsage[] = R"(Использование: quizorium-tool links FILE.pdf [--page N]
               quizorium-tool links --bank UID_BANK [--program-folder DIR]
С файлом: выводит каждую зону ссылки его страниц (или страницы N, с 1) так, как её читает
клиент: страницу, прямоугольник в пунктах и в пикселях при 144 dpi, вид (answer с буквой
ответа, media, document, other), имя зоны (у медиа и документа — с раскрытыми %XX) и исходную
цель, через табуляцию.
С --bank: проверяет каждый вопрос банка через подключение клиента (Student.cert папки
программы; по умолчанию — папка самой программы): открывается ли документ вопроса, дают ли его
зоны ответа буквы, нужные ключу, и есть ли в банке файл каждой зоны медиа и документа. Выводит
по строке на каждую проблему и завершается с кодом 1, если она есть.)";

int usageError(const QString &message)
{
    return usageErrorOf("links", message);
}

// The kind column of the listing. An answer zone carries its letter after a space, so a script
// should compare the start of the field and not the whole of it.
QString kindText(const QString &name)
{
    switch (zoneKind(name)) {
    case ZoneKind::Answer:
        return QStringLiteral("answer ") + answerLetter(name);
    case ZoneKind::Media:
        return QStringLiteral("media");
    case ZoneKind::Document:
        return QStringLiteral("document");
    case ZoneKind::Other:
        break;
    }
    return QStringLiteral("other");
}

// The name an operator should look for in the bank: for media and documents, decoded.
QString shownName(const QString &name)
{
    // partNameCandidates gives several spellings of a part name, and the last one is taken for
    // display. Answer and other zones keep the name as it stands.
    const ZoneKind kind = zoneKind(name);
    return kind == ZoneKind::Media || kind == ZoneKind::Document ? partNameCandidates(name).constLast() : name;
}

// Of a letter that has a look-alike: which of the two alphabets it is in.
QString alphabetOf(QChar letter)
{
    return letter.script() == QChar::Script_Cyrillic ? QStringLiteral("кириллица") : QStringLiteral("латиница");
}

// Fixed notation with two decimals and a point whatever the locale: 12.5 gives 12.50, and a large
// value does not turn into an exponent.
QString number(double v)
{
    return QString::number(v, 'f', 2);
}

int printFileZones(const QString &path, const std::optional<QString> &pageOption)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        printErr(QStringLiteral("Не удалось открыть файл %1").arg(path));
        return kExitFailed;
    }
    const QByteArray pdf = file.readAll();
    PageRenderer document;
    if (!document.load(pdf)) {
        printErr(QStringLiteral("Файл %1 не открывается как документ PDF").arg(path));
        return kExitFailed;
    }
    int first = 1, last = document.pageCount();
    if (pageOption) {
        bool ok = false;
        first = last = pageOption->toInt(&ok);
        if (!ok || first < 1 || first > document.pageCount())
            return usageError(QStringLiteral("--page: в документе страницы с 1 по %1").arg(document.pageCount()));
    }
    printOut(QStringLiteral(
        "page\tleft_pt\ttop_pt\twidth_pt\theight_pt\tleft_px\ttop_px\twidth_px\theight_px\tkind\tname\ttarget"));
    for (int page = first; page <= last; ++page)
        for (const LinkArea &a : linkMap(pdf, page - 1)) {
            const QString name = zoneName(a.target);
            printOut(QStringList{QString::number(page), number(a.pageLeft), number(a.pageTop), number(a.pageWidth),
                                 number(a.pageHeight), number(a.pixelLeft), number(a.pixelTop), number(a.pixelWidth),
                                 number(a.pixelHeight), kindText(name), escapedField(shownName(name)),
                                 escapedField(a.target)}
                         .join(u'\t'));
        }
    return 0;
}

// The problems of one question, each a line for the operator.
QStringList questionProblems(ToolConnection &tool, const QString &uidBank, const ResultSet &questions, int q)
{
    const QString uidVop = questions.text(q, u"uid_vop");
    const QString where = QStringLiteral("вопрос %1 (%2)").arg(questions.text(q, u"idvop"), uidVop);
    const ResultSet document = tool.rows(Statement::QuestionDocument,
                                         {{QStringLiteral("uid_bank"), uidBank}, {QStringLiteral("uid_vop"), uidVop}});
    PageRenderer renderer;
    const QByteArray pdf = document.isEmpty() ? QByteArray() : document.bytes(0, u"PDFStream");
    if (!renderer.load(pdf))
        return {where + QStringLiteral(": документ вопроса не открывается")};
    QStringList problems;
    QSet<QChar> letters;
    for (int page = 1; page <= renderer.pageCount(); ++page) {
        for (const LinkArea &a : linkMap(pdf, page - 1)) {
            const QString name = zoneName(a.target);
            const QString at = QStringLiteral("%1, страница %2").arg(where).arg(page);
            switch (zoneKind(name)) {
            case ZoneKind::Answer:
                if (!answerLetter(name).isLetter())
                    problems << at + QStringLiteral(": зона ответа %1 не оканчивается буквой").arg(escapedField(name));
                letters.insert(answerLetter(name));
                break;
            case ZoneKind::Media:
            case ZoneKind::Document:
                if (!isPartFileName(name))
                    problems << at + QStringLiteral(": недопустимое имя файла %1").arg(escapedField(name));
                else if (!tool.valueOf(findBankPart(tool.connection, uidBank, name)))
                    problems << at + QStringLiteral(": в банке нет файла %1").arg(escapedField(shownName(name)));
                break;
            case ZoneKind::Other:
                break;
            }
        }
    }
    // A choice question's key can only be clicked together from the zones there are.
    if (isChoice(QuestionKind(questions.integer(q, u"typeshab")))) {
        const QString key = questions.text(q, u"PravOtv");
        for (const QChar c : key) {
            // A click stores the zone's letter upper-cased, and the key is compared as it is.
            if (c.isLower() && letters.contains(c.toUpper()))
                problems << where + QStringLiteral(
                                        ": ключ «%1» записан строчными буквами; ответ щелчком всегда будет заглавным")
                                        .arg(key);
            else if (!letters.contains(c) && letters.contains(lookAlikeLetter(c)))
                problems << where + QStringLiteral(": буква %1 ключа «%2» (%3) только похожа на букву %4 зоны ответа "
                                                   "(%5): ответ щелчком не совпадёт с ключом")
                                        .arg(c, key, alphabetOf(c), lookAlikeLetter(c), alphabetOf(lookAlikeLetter(c)));
            else if (!letters.contains(c))
                problems << where + QStringLiteral(": для буквы %1 ключа «%2» нет зоны ответа").arg(c, key);
        }
    }
    return problems;
}

int checkBank(const QString &uidBank, const QString &folder, const SqlServerDriver &driver)
{
    ToolConnection tool(folder, driver);
    if (!tool.connect())
        return kExitFailed;
    try {
        const ResultSet questions = tool.rows(Statement::BankQuestions, {{QStringLiteral("uid_bank"), uidBank}});
        if (questions.isEmpty()) {
            printErr(QStringLiteral("В банке %1 нет вопросов").arg(uidBank));
            return kExitFailed;
        }
        int problems = 0;
        for (int q = 0; q < questions.rowCount(); ++q)
            for (const QString &line : questionProblems(tool, uidBank, questions, q)) {
                printOut(line);
                ++problems;
            }
        if (problems > 0)
            return kExitFailed;
        printOut(QStringLiteral("Вопросов проверено: %1, проблем нет").arg(questions.rowCount()));
        return 0;
    } catch (const ToolConnection::Reported &) {
        return kExitFailed; // the reason is printed
    }
}

} // namespace

int runLinksCommand(const QStringList &args, const ToolEnvironment &environment)
{
    // Poppler's own complaints about a damaged file would bury the one line that matters.
    Poppler::setDebugErrorFunction([](const QString &, const QVariant &) {}, QVariant());
    ParsedArgs a;
    if (const auto error =
            parseArgs(args, {QStringLiteral("page"), QStringLiteral("bank"), QStringLiteral("program-folder")}, a))
        return usageError(*error);
    if (a.help) {
        printOut(QString::fromUtf8(kUsage));
        return 0;
    }
    if (const auto bank = a.option(QStringLiteral("bank"))) {
        if (!a.positional.isEmpty() || a.option(QStringLiteral("page")))
            return usageError(QStringLiteral("--bank не принимает файла и --page"));
        if (const QString problem = identifierProblem("bank", *bank); !problem.isEmpty())
            return usageError(problem);
        return checkBank(*bank, programFolderOf(a, environment), sqlServerDriverOf(environment.config));
    }
    if (a.positional.size() != 1 || a.option(QStringLiteral("program-folder")))
        return usageError(QStringLiteral("укажите один файл PDF или --bank UID_BANK"));
    return printFileZones(a.positional.first(), a.option(QStringLiteral("page")));
}
