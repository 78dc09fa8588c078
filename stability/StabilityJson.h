// The stability test for programs: one JSON document, and the pieces of it that the
// journal writes line by line and reads back. The command's reporter writes the document.
#pragma once

#include "report/BuildInfo.h"
#include "report/MachineState.h"
#include "platform/TextOutput.h"
#include "stability/StabilityRun.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace kw {

class StabilityJson {
public:
    static constexpr int JsonFormat = 1;

    StabilityJson(const MachineState& machine, const BuildInfo& build, const QString& version,
                  const StabilityWorkload& workload)
        : machine_(machine), build_(build), version_(version), workload_(workload)
    {}
    void Write(const StabilityResult& result, TextOutput& out) const;

    // The pieces the document and the journal share.
    static QJsonObject HeaderJson(const StabilityOptions& options, const MachineState& machine, const BuildInfo& build,
                                  const QString& version, const StabilityWorkload& workload);
    static QJsonObject ErrorJson(const PictureError& error);
    static QJsonObject SampleJson(const SensorSample& sample);
    // The schedule of changing load, or null; and back (nothing for null).
    static QJsonValue LoadChangeJson(const std::optional<LoadSchedule>& schedule);
    static std::optional<LoadSchedule> LoadChangeFrom(const QJsonValue& value);
    static QJsonValue HardwareJson(const std::optional<HardwareErrorCounts>& counts);
    // The units as their keys, and back (nothing for an unknown key or none at all).
    static QJsonArray UnitsJson(const std::vector<ArithmeticUnit>& units);
    static std::optional<std::vector<ArithmeticUnit>> UnitsFrom(const QJsonValue& value);
    static QJsonObject ThrottleJson(const ThrottleRise& rise);
    // A count as written, read back: one past what 64 bits hold is no count (converting it
    // would be undefined) and reads as unknown, like any value that is no number.
    static std::optional<std::int64_t> CountFrom(const QJsonValue& value);

private:
    MachineState machine_;
    BuildInfo build_;
    QString version_;
    StabilityWorkload workload_;
};

} // namespace kw
