#pragma once
// The grading scale: bands of percentages, each with a grade text and a grade-point text,
// read from the scale document of the default scale row.

#include "records/result.h"

#include <QLocale>
#include <QString>
#include <QVariant>

#include <vector>

struct ScaleBand
{
    double start = 0; // percent, inclusive
    double end = 0;   // percent, exclusive except at exactly 100
    QString grade;
    QString gradePoint; // a decimal number in the workstation's number format
};

// A number written with the workstation's decimal separator and without group separators.
double plainDecimal(const QString &text, QLocale locale, bool *ok);

// The bands in document order. Attribute names match ignoring case; numbers are read with
// locale. A document that is not XML has no bands. Fails when a start or end is missing or not a
// number.
Result<std::vector<ScaleBand>> parseScale(const QVariant &razdetail, const QLocale &locale = QLocale::system());

struct Grades
{
    QString byQuestions, byPoints, gradePointByQuestions, gradePointByPoints; // empty: no band matched
};

// Grades both percentages (whole numbers 0..100); a later matching band overrides an
// earlier one. Texts are only assigned on a match.
void gradeFor(double questionsPercent, double pointsPercent, Grades &grades, const std::vector<ScaleBand> &bands);
