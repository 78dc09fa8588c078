// The report behind a shared entry's link, fetched for a comparison: the collector
// publishes each ranked entry's page (…/eintrag/KEY.html) and its report beside it
// (…/eintrag/KEY.json). Loaded through the same bounded exchange as every download.
#pragma once

#include "platform/network/BoundedHttp.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace kw {

struct SharedReportResult {
    QString link;
    QByteArray report; // the file's bytes; empty on failure
    QString error;     // one German sentence; empty on success
};

class SharedReport : public QObject {
    Q_OBJECT

public:
    // A report is a few kilobytes; anything far larger is no report.
    static constexpr qint64 MaxReportBytes = 16 * 1024 * 1024;

    explicit SharedReport(HttpLimits limits = DefaultLimits(), QObject* parent = nullptr);
    static HttpLimits DefaultLimits();

    // Whether the text is a link rather than a file or a selection: http:// or https://.
    static bool IsLink(const QString& text);
    // Where the report of a link is: a path ending in .html with .json in its place, one
    // ending in .json as it is; a query or fragment is dropped. None for any other link.
    static std::optional<QUrl> ReportAddress(const QString& link);

    // Finished comes exactly once, from the event loop.
    void Load(const QString& link);
    void Cancel() { http_.Cancel(); }
    bool Busy() const { return http_.Busy(); }

    // Loads and waits on an event loop of its own, for the command line.
    static SharedReportResult LoadAndWait(const HttpLimits& limits, const QString& link);

signals:
    void Finished(const kw::SharedReportResult& result);

private:
    BoundedHttp http_;
    QString link_;
};

} // namespace kw
