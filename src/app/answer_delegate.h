#pragma once
// The typed-answer cell: what is stored is exactly what the student could see and what is judged.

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

// The stored form of a typed answer: no leading or trailing whitespace.
QString storedTypedAnswer(const QString &typed);

class AnswerDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};
