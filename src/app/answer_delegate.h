#pragma once
// The typed-answer cell: it takes only what can stand in the result, and hands the text on as
// typed; what is kept of it is the exam engine's rule.

#include <QStyledItemDelegate>
#include <QValidator>

inline constexpr int kTypedAnswerLength = 500; // the width of the answer column

// Refuses line breaks and characters that cannot stand in the result's detail document.
class TypedAnswerValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &position) const override;
};

class AnswerDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
