/*
 * Puts a loaded outcome into lines of German text for display. Describe begins with the line from
 * Origin, then adds the processor model, the spread of all results and, for each own result, its
 * comparisons as indented lines. Both give an empty string when there is no data; the outcome's
 * error and note are not included, so a caller has to show those itself.
 */
#include "references/ReferenceText.h"
#include "platform/DateLocale.h"

#include "shared/ProcessorModel.h"

#include <QLocale>
#include <QStringList>

namespace kw {
namespace {

QString Number(qint64 value)
{
    return QLocale().toString(value);
}

// Rounds to a whole number, 66.7 to "67"; the percent sign stands in the translated text.
QString Percent(double value)
{
    return QLocale().toString(value, 'f', 0);
}

} // namespace

QString ReferenceText::Origin(const ReferenceOutcome& outcome)
{
    if (!outcome.data)
        return QString();
    const QString date = DateLocale::Short(outcome.data->generatedAt);
    if (outcome.fromCache)
        return tr("Vergleichswerte: letzte gute Kopie, Stand %1 UTC").arg(date);
    // Both values go in with one arg call: with two, a "%2F" inside an address would have its "%2"
    // replaced by the date.
    return tr("Vergleichswerte aus %1, Stand %2 UTC").arg(outcome.source, date);
}

QString ReferenceText::Describe(const ReferenceOutcome& outcome, const QString& model, const QList<Result>& results)
{
    if (!outcome.data)
        return QString();
    const ReferenceData& data = *outcome.data;
    QStringList lines{Origin(outcome)};

    // Takes the raw name, as ForModel makes the key itself; the cleaned one is only for display.
    const std::optional<ModelFigures> figures = data.ForModel(model);
    const QString shownModel = ProcessorModel::Clean(model);
    if (figures)
        lines << tr("Prozessor „%1“: Median %2 Kw, Bestwert %3 Kw; Absender: %n", nullptr, figures->results)
                     .arg(figures->model, Number(figures->median), Number(figures->best));
    else if (shownModel.isEmpty())
        lines << tr("Das eigene Prozessormodell ist unbekannt; es fehlt der Vergleich mit demselben Modell.");
    else
        lines << tr("Für den Prozessor „%1“ gibt es noch keine Vergleichswerte.").arg(shownModel);
    if (data.count > 0)
        lines << tr("Alle Ergebnisse: %1 bis %2 Kw; Absender: %n", nullptr, data.count)
                     .arg(Number(data.min), Number(data.max));
    else
        lines << tr("Die Datei enthält keine Verteilung aller Ergebnisse.");

    for (const Result& result : results) {
        lines << tr("%1: %2 Kw").arg(result.label, Number(result.score));
        // Scores can be zero or negative, and a share of such a figure would divide by zero or
        // turn its sign. A score of 1500 against median 2000 and best 3000 gives 75 and 50.
        if (figures && figures->median > 0 && figures->best > 0)
            lines << QStringLiteral("  ")
                    + tr("%1 % des Medians und %2 % des Bestwerts dieses Prozessors")
                          .arg(Percent(100.0 * result.score / figures->median),
                               Percent(100.0 * result.score / figures->best));
        // Tests whether there is a percentile, not its value, so a result below all others still
        // gets its line with 0.
        if (const std::optional<double> percentile = data.PercentileOf(result.score))
            lines << QStringLiteral("  ")
                    + tr("besser als etwa %1 % aller %n Ergebnisse", nullptr, data.count).arg(Percent(*percentile));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace kw
