#include "grading_scale.h"

#include "data/xml_attributes.h"
#include <QXmlStreamReader>

// The locale is taken by value, so the added option does not reach the caller's.
double plainDecimal(const QString &text, QLocale locale, bool *ok)
{
    // "50,000" is not fifty thousand here: a grouped number is taken for a mistyped decimal.
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    return locale.toDouble(text, ok);
}

namespace {

Result<double> number(const QXmlStreamAttributes &attributes, QStringView name, const QLocale &locale)
{
    bool ok = false;
    const QString text = attributeIgnoringCase(attributes, name);
    const double value = plainDecimal(text, locale, &ok);
    if (!ok)
        return Failure(OutcomeCode::ScaleValueNotNumber, {name.toString(), text});
    return value;
}

bool inBand(double p, const ScaleBand &band)
{
    // With bands 0 to 50 and 50 to 100, a percentage of 50 belongs to the second only, and 100
    // still falls in it.
    return p == 100 ? band.start <= p && p <= band.end : band.start <= p && p < band.end;
}

} // namespace

Result<std::vector<ScaleBand>> parseScale(const QVariant &razdetail, const QLocale &locale)
{
    std::vector<ScaleBand> bands;
    QXmlStreamReader xml;
    setXmlSource(xml, razdetail);
    if (!xml.readNextStartElement())
        return bands;
    while (xml.readNextStartElement()) {
        const QXmlStreamAttributes a = xml.attributes();
        const Result<double> start = number(a, u"start", locale);
        if (!start)
            return start.failure();
        const Result<double> end = number(a, u"end", locale);
        if (!end)
            return end.failure();
        bands.push_back({*start, *end, attributeIgnoringCase(a, u"ocenka"), attributeIgnoringCase(a, u"kGPA")});
        xml.skipCurrentElement();
    }
    while (!xml.atEnd())
        xml.readNext();
    // A cut-off scale would grade some results and not others: no band grades anything.
    if (xml.hasError())
        bands.clear();
    return bands;
}

void gradeFor(double questionsPercent, double pointsPercent, Grades &grades, const std::vector<ScaleBand> &bands)
{
    // No early exit, so the last match wins; the two percentages may take their grades from
    // different bands.
    for (const ScaleBand &band : bands) {
        if (inBand(questionsPercent, band)) {
            grades.byQuestions = band.grade;
            grades.gradePointByQuestions = band.gradePoint;
        }
        if (inBand(pointsPercent, band)) {
            grades.byPoints = band.grade;
            grades.gradePointByPoints = band.gradePoint;
        }
    }
}
