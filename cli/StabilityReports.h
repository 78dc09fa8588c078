// The stability test's outputs: the status line on a terminal, the message of a wrong
// picture the moment it is found, the summary table with its verdict line for people,
// and one JSON document for programs.
#pragma once

#include <QCoreApplication>
#include "report/BuildInfo.h"
#include "report/MachineState.h"
#include "stability/StabilityRun.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace kw {

struct StabilityReports {
    Q_DECLARE_TR_FUNCTIONS(StabilityReports)

public:
    static constexpr int JsonFormat = 1;

    static QString StatusLine(const StabilityStatus& status);
    static QString WrongPictureLine(const PictureError& error, const LogicalProcessor& where);
    static QString Text(const StabilityResult& result, const MachineState& machine, const BuildInfo& build,
                        const QString& version);
    static QString VerdictLine(const StabilityResult& result);
    static QString RiseText(const HardwareErrorRise& rise);
    static QString CrashText(const StabilityCrash& crash);
    // The pieces the JSON document and the journal share.
    static QJsonObject HeaderJson(const StabilityOptions& options, const MachineState& machine, const BuildInfo& build,
                                  const QString& version, const StabilityWorkload& workload);
    static QJsonObject ErrorJson(const PictureError& error);
    static QJsonObject SampleJson(const SensorSample& sample);
    // The schedule of changing load, or null; and back (nothing for null).
    static QJsonValue LoadChangeJson(const std::optional<LoadSchedule>& schedule);
    static std::optional<LoadSchedule> LoadChangeFrom(const QJsonValue& value);
    static QJsonValue HardwareJson(const std::optional<HardwareErrorCounts>& counts);
    static QByteArray Json(const StabilityResult& result, const MachineState& machine, const BuildInfo& build,
                           const QString& version, const StabilityWorkload& workload);
};

} // namespace kw
