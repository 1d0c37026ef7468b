#include "answer_delegate.h"

#include <QLineEdit>

namespace {

bool allowed(char32_t c)
{
    // XML 1.0 characters, less tabs and line breaks: an answer holds only what the student sees.
    return (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

QValidator::State TypedAnswerValidator::validate(QString &input, int &) const
{
    if (input.size() > kTypedAnswerLength)
        return Invalid;
    // Walks UTF-16 units: U+1F600 arrives as the pair D83D DE00 and passes as one character, while
    // either half alone is refused.
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c.isHighSurrogate() && i + 1 < input.size() && input.at(i + 1).isLowSurrogate()) {
            ++i; // a character beyond the first plane: valid in XML
            continue;
        }
        if (c.isSurrogate() || !allowed(c.unicode()))
            return Invalid;
    }
    return Acceptable;
}

QWidget *AnswerDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setMaxLength(kTypedAnswerLength);
        // The line edit is the validator's parent, so the two are destroyed together.
        line->setValidator(new TypedAnswerValidator(line));
    }
    return editor;
}
