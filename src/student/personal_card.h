#pragma once
// The personal card of the personal data tab: a read-only vertical grid.

#include "student_context.h"
#include "ui/vertical_grid.h"

// The card's rows in order, with their captions (Russian, translated as they are shown).
struct CardRow
{
    QString name;
    QString caption;
};
const std::vector<CardRow> &cardRows();

class PersonalCard : public VerticalGrid
{
    Q_OBJECT
public:
    explicit PersonalCard(QWidget *parent = nullptr);

    // Writes every row for the signed-in student.
    void fill(const SignedInStudent &signedIn, const SemesterRecord &semester);
    // Empties every row.
    void clear();
    // Shows the rows of one language and hides the other two; None keeps every row as it is.
    void showLanguage(DisplayLanguage language);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    // As high as its visible rows, so the results list below gets the rest.
    void fitHeight();
};
