// The timed runs for programs: the report's JSON document, the same one --senden attaches.
#pragma once

#include "cli/Reporter.h"
#include "report/BuildInfo.h"
#include "report/SessionResult.h"

#include <QByteArray>
#include <QString>

namespace kw {

class RunJsonReporter : public Reporter<SessionResult> {
public:
    explicit RunJsonReporter(const QByteArray& expectedFingerprint) : expectedFingerprint_(expectedFingerprint) {}
    void Write(const SessionResult& result, const ReportContext& context, TextOutput& out) const override;

private:
    QByteArray expectedFingerprint_;
};

} // namespace kw
