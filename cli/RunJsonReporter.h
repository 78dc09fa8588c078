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
    RunJsonReporter(const QString& version, const QByteArray& expectedFingerprint, const BuildInfo& build)
        : version_(version), expectedFingerprint_(expectedFingerprint), build_(build)
    {}
    void Write(const SessionResult& result, TextOutput& out) const override;

private:
    QString version_;
    QByteArray expectedFingerprint_;
    BuildInfo build_;
};

} // namespace kw
