/*
 * Generates the arithmetic questions of a demo bank and the files they open, in Russian, Kazakh or
 * English. demoQuestions takes its wording from phrases and its numbers from one seeded generator,
 * picks the question form by the position within the topic, and hands the page descriptions to
 * buildQuestionPdf, so that text, answer key and clickable zones come from the same values. Draws
 * from the generator happen in a fixed order, so the same arguments give the same questions again.
 * demoAttachments makes the audio, text and PDF files under the names that the first questions of
 * two topics link to.
 */
#include "demo_questions.h"

#include "wav_file.h"

#include <QRandomGenerator>

namespace {

// The wording of one language. phrases fills it by position, and the fields are all QString, so
// two swapped entries would still compile and only show up as wrong text; a new field needs its
// entry at the same place in all three lists.
struct Phrases
{
    // Numbered markers let a translation change the word order: the Kazakh percent phrase puts %2
    // before %1, and the calling code stays the same.
    QString header; // "%1": discipline, "%2": topic, "%3": number
    QString sum, product, percent, even, typed, twoPageIntro, twoPageNext, audio, audioButton, document;
    QString textButton, pdfButton, single, multiple, questionType, questionKind, questionKindOpen, continued;
};

Phrases phrases(DemoLanguage l)
{
    // English is returned after the switch rather than inside it, so the function ends in a return
    // on every path. The cell name «Ваш ответ» stays Russian in all three languages.
    switch (l) {
    case DemoLanguage::Ru:
        return {QStringLiteral("%1. Тема: %2. Вопрос %3."),
                QStringLiteral("Сколько будет %1 + %2?"),
                QStringLiteral("Сколько будет %1 × %2?"),
                QStringLiteral("Сколько составляет %1% от числа %2?"),
                QStringLiteral("Отметьте все чётные числа."),
                QStringLiteral("Вычислите %1 × %2 и введите ответ числом в ячейку «Ваш ответ» списка вопросов."),
                QStringLiteral("Магазин продал утром %1 тетрадей, а днём ещё %2. Каждая тетрадь стоит одинаково, "
                               "выручка за день записана в кассовой книге. Прочитайте условие внимательно: "
                               "варианты ответа находятся на следующей странице."),
                QStringLiteral("Сколько тетрадей продано за день?"),
                QStringLiteral("Прослушайте аудиозапись, затем ответьте: сколько будет %1 + %2?"),
                QStringLiteral("▶ Прослушать аудиозапись"),
                QStringLiteral("Откройте справку и таблицу, затем ответьте: сколько будет %1 × %2?"),
                QStringLiteral("Открыть справку (TXT)"),
                QStringLiteral("Открыть таблицу (PDF)"),
                QStringLiteral("Выберите один вариант ответа."),
                QStringLiteral("Выберите все верные варианты ответа."),
                QStringLiteral("тест"),
                QStringLiteral("закрытый"),
                QStringLiteral("открытый"),
                QStringLiteral("(продолжение)")};
    case DemoLanguage::Kz:
        return {QStringLiteral("%1. Тақырып: %2. %3-сұрақ."),
                QStringLiteral("%1 + %2 неше болады?"),
                QStringLiteral("%1 × %2 неше болады?"),
                QStringLiteral("%2 санының %1%-ы неше болады?"),
                QStringLiteral("Барлық жұп сандарды белгілеңіз."),
                QStringLiteral("%1 × %2 есептеп, жауапты сұрақтар тізіміндегі «Ваш ответ» ұяшығына санмен енгізіңіз."),
                QStringLiteral("Дүкен таңертең %1 дәптер, ал түсте тағы %2 дәптер сатты. Шартты мұқият оқыңыз: "
                               "жауап нұсқалары келесі бетте."),
                QStringLiteral("Күні бойы неше дәптер сатылды?"),
                QStringLiteral("Аудиожазбаны тыңдаңыз, содан кейін жауап беріңіз: %1 + %2 неше болады?"),
                QStringLiteral("▶ Аудиожазбаны тыңдау"),
                QStringLiteral("Анықтама мен кестені ашыңыз, содан кейін жауап беріңіз: %1 × %2 неше болады?"),
                QStringLiteral("Анықтаманы ашу (TXT)"),
                QStringLiteral("Кестені ашу (PDF)"),
                QStringLiteral("Бір жауап нұсқасын таңдаңыз."),
                QStringLiteral("Барлық дұрыс жауап нұсқаларын таңдаңыз."),
                QStringLiteral("тест"),
                QStringLiteral("жабық"),
                QStringLiteral("ашық"),
                QStringLiteral("(жалғасы)")};
    case DemoLanguage::Eng:
        break;
    }
    return {QStringLiteral("%1. Topic: %2. Question %3."),
            QStringLiteral("What is %1 + %2?"),
            QStringLiteral("What is %1 × %2?"),
            QStringLiteral("What is %1% of %2?"),
            QStringLiteral("Mark all even numbers."),
            QStringLiteral("Compute %1 × %2 and type the number into the «Ваш ответ» cell of the question list."),
            QStringLiteral("A shop sold %1 notebooks in the morning and %2 more in the afternoon. Read the task "
                           "carefully: the answer options are on the next page."),
            QStringLiteral("How many notebooks were sold that day?"),
            QStringLiteral("Listen to the recording, then answer: what is %1 + %2?"),
            QStringLiteral("▶ Listen to the recording"),
            QStringLiteral("Open the note and the table, then answer: what is %1 × %2?"),
            QStringLiteral("Open the note (TXT)"),
            QStringLiteral("Open the table (PDF)"),
            QStringLiteral("Choose one answer."),
            QStringLiteral("Choose every correct answer."),
            QStringLiteral("test"),
            QStringLiteral("closed"),
            QStringLiteral("open"),
            QStringLiteral("(continued)")};
}

// Four options around the right value; returns the options and the right letter.
std::pair<QStringList, QChar> options(QRandomGenerator &rng, int right)
{
    // The right value starts at index 0 and the loop adds three different wrong ones within 9 of
    // it. Negative candidates are refused, so for right = 4 the choice is 0 to 13 without 4. With
    // a right value of zero or more there are at least nine candidates above it, so the loop can
    // always fill up.
    QList<int> values{right};
    while (values.size() < 4) {
        const int candidate = right + int(rng.bounded(-9, 10));
        if (candidate >= 0 && !values.contains(candidate))
            values << candidate;
    }
    // Moves the right value from index 0 to a random place and derives the letter from that place:
    // at = 2 puts it third and gives C. Swapping without using the same index for the letter would
    // break the key.
    const int at = int(rng.bounded(4));
    values.swapItemsAt(0, at);
    QStringList texts;
    for (int v : values)
        texts << QString::number(v);
    return {texts, QChar(u'A' + at)};
}

// Options A..D with zones in every form the client reads: plain URI, file URI, launch.
std::vector<PdfPage::Option> optionZones(const QStringList &texts)
{
    std::vector<PdfPage::Option> out;
    for (int i = 0; i < texts.size(); ++i) {
        const QChar letter(u'A' + i);
        // The zone name ends in the lower-case letter, chckbox_a for A, while the answer keys use
        // upper case.
        const QString name = QStringLiteral("chckbox_") + letter.toLower();
        // B gets a file URI and C a launch action; A and D keep the bare name as a URI. One
        // question with four options therefore covers all three forms.
        switch (i) {
        case 1:
            out.push_back({letter, texts[i], QStringLiteral("file:///C:/Bank/") + name, false});
            break;
        case 2:
            out.push_back({letter, texts[i], name, true});
            break;
        default:
            out.push_back({letter, texts[i], name, false});
            break;
        }
    }
    return out;
}

} // namespace

QStringList demoTopics(DemoLanguage language)
{
    // The order is tied to demoQuestions: index 0 must be the topic of sums, 1 of products and 2
    // of percentages, because the switch there picks the arithmetic by that index. Each list needs
    // kDemoTopics entries, as it is indexed without a check.
    switch (language) {
    case DemoLanguage::Ru:
        return {QStringLiteral("Сложение и вычитание"), QStringLiteral("Умножение и деление"),
                QStringLiteral("Проценты")};
    case DemoLanguage::Kz:
        return {QStringLiteral("Қосу және азайту"), QStringLiteral("Көбейту және бөлу"), QStringLiteral("Пайыздар")};
    case DemoLanguage::Eng:
        break;
    }
    return {QStringLiteral("Addition and subtraction"), QStringLiteral("Multiplication and division"),
            QStringLiteral("Percentages")};
}

std::vector<DemoQuestion> demoQuestions(DemoLanguage language, const QString &discipline, quint32 seed)
{
    // One generator serves the whole bank. An added or removed draw shifts the numbers of the
    // questions after it, even when the seed stays the same.
    QRandomGenerator rng(seed);
    const Phrases p = phrases(language);
    const QStringList topics = demoTopics(language);
    std::vector<DemoQuestion> out;
    for (int t = 0; t < kDemoTopics; ++t) {
        for (int i = 0; i < kDemoQuestionsPerTopic; ++i) {
            DemoQuestion q;
            // Numbers run through the bank from 1 without gaps: topic 1, position 3 gives 1 * 10 +
            // 3 + 1 = 14, and the last question is 30.
            q.idvop = t * kDemoQuestionsPerTopic + i + 1;
            q.topic = topics[t];
            q.ball = kDemoLevels[i];
            q.questionType = p.questionType;
            q.questionKind = p.questionKind;
            // The two texts go in with one call, so a marker-like sequence inside the discipline
            // name is not taken for the topic's place. The number fills %3 afterwards.
            const QString header = p.header.arg(discipline, q.topic).arg(q.idvop);
            // The upper bound is exclusive: a is 2 to 59 and b is 2 to 39. Both are drawn before
            // the form is chosen, so multiple-choice questions use up these two draws as well.
            const int a = int(rng.bounded(2, 60)), b = int(rng.bounded(2, 40));
            std::vector<PdfPage> pages(1);
            // This reference is valid only until pages grows, since adding a page may move the
            // vector's storage. The two-page form therefore writes its introduction through it
            // before adding the second page.
            PdfPage &first = pages.front();
            first.paragraphs << header;
            // Position 9 closes each topic with a product to be typed in, whatever the topic. It
            // has no options, so the key is the number itself: a = 12, b = 5 gives the key 60.
            if (i == 9) { // typed answer
                q.typeshab = 200;
                q.questionKind = p.questionKindOpen;
                q.correctAnswer = QString::number(a * b);
                first.paragraphs << p.typed.arg(a).arg(b);
            } else if (i == 3 || i == 7) { // multiple choice
                q.typeshab = 300;
                QStringList texts;
                // The key collects letters in the order A to D while the options are made, so it
                // comes out sorted: 12, 35, 48, 77 gives AC. Values are 10 to 98 and may repeat,
                // which does no harm to the key because each is judged by itself.
                for (int k = 0; k < 4; ++k) {
                    const int v = int(rng.bounded(10, 99));
                    texts << QString::number(v);
                    if (v % 2 == 0)
                        q.correctAnswer += QChar(u'A' + k);
                }
                if (q.correctAnswer.isEmpty()) { // at least one even number
                    // Reached only when all four values are odd, so adding one makes B even and
                    // leaves the others wrong: 11, 35, 57, 93 becomes 11, 36, 57, 93 with the key
                    // B. The largest odd value, 97, becomes 98 and keeps two digits.
                    texts[1] = QString::number(texts[1].toInt() + 1);
                    q.correctAnswer = QStringLiteral("B");
                }
                first.paragraphs << p.even << p.multiple;
                first.options = optionZones(texts);
            } else {
                int right = 0;
                QString question;
                switch (t) {
                case 0:
                    right = a + b;
                    question = p.sum.arg(a).arg(b);
                    break;
                case 1:
                    right = a * b;
                    question = p.product.arg(a).arg(b);
                    break;
                default: {
                    // Percent is 10 to 50 in tens and whole is a multiple of ten, so the integer
                    // division leaves no remainder. For a = 7 and b = 12 that is 30% of 120: 120 *
                    // 30 / 100 = 36.
                    const int percent = (a % 5 + 1) * 10, whole = b * 10;
                    right = whole * percent / 100;
                    question = p.percent.arg(percent).arg(whole);
                    break;
                }
                }
                // Only the wording changes here and in the next case. The audio text asks for a +
                // b and the document text for a × b, which is what the topic's branch has already
                // put into right.
                if (i == 0 && t == 0)
                    question = p.audio.arg(a).arg(b);
                if (i == 0 && t == 1)
                    question = p.document.arg(a).arg(b);
                if (i == 6) { // two pages
                    // The two-page task adds its two amounts in every topic, so the topic's own
                    // result and question text are dropped. The header is repeated on the second
                    // page with the continuation mark.
                    right = a + b;
                    first.paragraphs << p.twoPageIntro.arg(a).arg(b);
                    pages.emplace_back();
                    pages.back().paragraphs << header + u' ' + p.continued << p.twoPageNext;
                } else {
                    first.paragraphs << question;
                }
                // Must follow the two-page case, which can still replace right; the options and
                // their letter are built around the final value.
                auto [texts, letter] = options(rng, right);
                q.correctAnswer = letter;
                // The last page takes the options. For a one-page question that is the same page
                // as first; for the two-page one the introduction stays without answer boxes.
                PdfPage &answers = pages.back();
                answers.paragraphs << p.single;
                answers.options = optionZones(texts);
                // The zone rectangles are left empty because the page drawing sets them to the
                // button it has laid out. The audio zone is a file URI, the text zone a launch
                // action and the PDF zone a bare name, so the media and document links differ in
                // form too.
                if (i == 0 && t == 0)
                    first.buttons.push_back(
                        {p.audioButton, {{}, QStringLiteral("file:///C:/Media/") + kDemoAudioFile, false}});
                if (i == 0 && t == 1) {
                    first.buttons.push_back({p.textButton, {{}, kDemoTextFile, true}});
                    first.buttons.push_back({p.pdfButton, {{}, kDemoPdfFile, false}});
                }
            }
            // Built last, when the pages have all their paragraphs, options and buttons; the
            // document does not follow later changes to them.
            q.pdf = buildQuestionPdf(pages);
            out.push_back(std::move(q));
        }
    }
    return out;
}

std::vector<DemoAttachment> demoAttachments(DemoLanguage language)
{
    // The file names are the same for all languages, and only the text and the table depend on the
    // language. A new language needs a case here, otherwise both would be empty.
    QString note, table;
    switch (language) {
    case DemoLanguage::Ru:
        note = QStringLiteral("Справка.\nУмножение — это сложение одинаковых слагаемых: 3 × 4 = 4 + 4 + 4 = 12.\n");
        table = QStringLiteral("Таблица умножения: 2 × 2 = 4, 3 × 3 = 9, 4 × 4 = 16, 5 × 5 = 25.");
        break;
    case DemoLanguage::Kz:
        note = QStringLiteral("Анықтама.\nКөбейту — бірдей қосылғыштарды қосу: 3 × 4 = 4 + 4 + 4 = 12.\n");
        table = QStringLiteral("Көбейту кестесі: 2 × 2 = 4, 3 × 3 = 9, 4 × 4 = 16, 5 × 5 = 25.");
        break;
    case DemoLanguage::Eng:
        note = QStringLiteral("Note.\nMultiplication is repeated addition: 3 × 4 = 4 + 4 + 4 = 12.\n");
        table = QStringLiteral("Multiplication table: 2 × 2 = 4, 3 × 3 = 9, 4 × 4 = 16, 5 × 5 = 25.");
        break;
    }
    PdfPage page;
    page.paragraphs << table;
    // Three seconds of a 440 Hz tone at the default rate of 22050 samples a second. The note is
    // stored as UTF-8, and the table goes through the same PDF builder as the questions.
    return {{kDemoAudioFile, buildToneWav(3.0, 440.0)},
            {kDemoTextFile, note.toUtf8()},
            {kDemoPdfFile, buildQuestionPdf({page})}};
}
