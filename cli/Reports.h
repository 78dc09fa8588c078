// The two outputs of a headless measurement: a German table for people and one JSON
// document for programs. Both carry the same figures.
#pragma once

#include "cli/HeadlessSession.h"

#include <QByteArray>
#include <QString>

namespace kw {

struct Reports {
    static constexpr int JsonFormat = 1;

    static QString Text(const SessionResult& result, const QString& version);
    static QByteArray Json(const SessionResult& result, const QString& version,
                           const QByteArray& expectedFingerprint);

    // The gauge value the window would show for a score (held between 0 and 100).
    static int GaugePercent(std::int32_t score);
};

} // namespace kw
