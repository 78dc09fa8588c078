// The two outputs of a headless measurement: a German table for people and one JSON
// document for programs. Both carry the same figures.
#pragma once

#include <QCoreApplication>
#include "cli/BuildInfo.h"
#include "cli/HeadlessSession.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace kw {

struct Reports {
    Q_DECLARE_TR_FUNCTIONS(Reports)

public:
    // 2: "ratio_to_one_thread" became "pictures_per_second_ratio", a ratio of rates.
    static constexpr int JsonFormat = 2;

    static QString Text(const SessionResult& result, const QString& version, const BuildInfo& build);
    static QByteArray Json(const SessionResult& result, const QString& version, const QByteArray& expectedFingerprint,
                           const BuildInfo& build);

    // The parts the stability test's outputs share with these.
    static QJsonObject EnvironmentJson(const MachineState& machine);
    static QJsonObject BuildJson(const BuildInfo& build);
    static QString MachineRows(const MachineState& machine, const BuildInfo& build);
    static QString Decimal(double value, int decimals);

    // The gauge value the window would show for a score (held between 0 and 100).
    static int GaugePercent(std::int32_t score);
};

} // namespace kw
