// The values of a sensor sample, described once: the key each has in the JSON document and
// the journal, how two samples become one when the series is thinned, how it is written,
// and where a person sees it. The series' merge, the sample's JSON, the journal's reader,
// the text summary and the diagram go through `All()`, so that a new reading is its field in
// `SensorReading`, read in `SensorReader`, and its row in `SensorField.cpp`.
#pragma once

#include "stability/DiagramPanel.h"
#include "stability/SensorSeries.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace kw {

// What a field holds: a value per chip, a value per processor, a counter per processor, or
// one value for the whole machine. A field of `SensorReading` is one of the sample's too.
using SensorMember = std::variant<std::map<QString, double> SensorSample::*, std::map<int, double> SensorSample::*,
                                  std::map<int, std::int64_t> SensorSample::*, std::optional<double> SensorSample::*>;

// How two neighbouring samples become one: their values averaged by their spans, the
// later's (a counter), the lower or the higher. A value only one of them knows is kept.
enum class SensorMerge { Average, Last, Lowest, Highest };

class SensorField {
    Q_DECLARE_TR_FUNCTIONS(SensorField)

public:
    const char* key;     // in the JSON document's samples and the journal's sample lines
    SensorMember member; // where the sample holds it
    SensorMerge merge;
    int decimals;      // as written to the JSON; a counter is written whole
    const char* unit;  // after a number shown to people; not translated
    const char* panel; // the title of its panel in the diagram (context "StabilityDiagram"), or none
    const char* label; // its line in the text summary (context "SensorField"), or none

    // Every field, in the order the diagram's panels go from top to bottom.
    static const std::vector<SensorField>& All();

    // The sample's fields as the JSON writes them, and read back from a JSON object: a value
    // that is no number is left out, which reads as unknown.
    static void ToJson(const SensorSample& sample, QJsonObject& object);
    static void FromJson(const QJsonObject& object, SensorSample& sample);

    // `merged`'s value of this field from two neighbours weighted by their spans.
    void Merge(SensorSample& merged, const SensorSample& earlier, double earlierWeight, const SensorSample& later,
               double laterWeight) const;

    // The field over the series: a line per chip or processor with a value per sample
    // (one line, named by its label, for a value of the whole machine).
    std::vector<DiagramLine> Lines(const std::vector<SensorSample>& samples) const;

    // The lowest and the highest value in the series, if any sample knows one.
    std::optional<std::pair<double, double>> Range(const std::vector<SensorSample>& samples) const;

    // The panel's title and the label, translated; empty where the field has none.
    QString PanelTitle() const;
    QString Label() const;
};

} // namespace kw
