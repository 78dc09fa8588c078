// Loads a references file from a path or an http(s) address without blocking: the
// window stays responsive while a server answers. A download is bounded in time, size
// and redirects; TLS errors end it and are reported, never ignored. Each good download
// is kept as the last good copy, which stands in (with its own date) when the source
// cannot be reached or gives a bad file. Loading sends nothing but the request itself.
#pragma once

#include "platform/network/BoundedHttp.h"
#include "references/ReferenceData.h"

#include <QCoreApplication>
#include <QObject>
#include <QSslCertificate>
#include <QString>

#include <chrono>
#include <optional>

namespace kw {

struct ReferenceSettings {
    // Where the last good copy is kept (the user's data folder); empty: none is kept.
    QString cacheFolder;
    qint64 maxBytes = 16 * 1024 * 1024;
    // No byte for this long ends a download; so does the whole taking longer than total.
    std::chrono::milliseconds stallTimeout = std::chrono::seconds(15);
    std::chrono::milliseconds totalTimeout = std::chrono::seconds(60);
    int maxRedirects = 5;
    // Certificates trusted as authorities beside the system's, for a test's own server;
    // certificate errors are never ignored, whatever is trusted.
    QList<QSslCertificate> extraAuthorities;

    static constexpr const char* CacheFile = "vergleichswerte.json";
    // The user's data folder: $XDG_DATA_HOME/kringelwert, by default ~/.local/share/kringelwert.
    static QString DefaultCacheFolder();
    // The address set at build time (KW_REFERENCES_URL); empty when none was.
    static QString DefaultSource();

    // The network's part of these settings.
    HttpLimits Limits() const;
};

struct ReferenceOutcome {
    QString source;
    std::optional<ReferenceData> data; // none: nothing to show
    bool fromCache = false;            // data is the last good copy, not from source
    QString error;                     // why source gave nothing (German); empty on success
    QString note;                      // a lesser trouble, e.g. the copy could not be kept
};

class ReferenceLoader : public QObject {
    Q_OBJECT

public:
    explicit ReferenceLoader(ReferenceSettings settings, QObject* parent = nullptr);
    ~ReferenceLoader() override;

    // Starts loading; Finished comes exactly once, from the event loop, never from within
    // this call. A load still running is ended first without its Finished.
    void Load(const QString& source);
    bool Busy() const { return http_.Busy(); }

signals:
    void Finished(const kw::ReferenceOutcome& outcome);

private:
    void Finish(const QByteArray& bytes, QString error);
    void OnAnswer(const HttpAnswer& answer);
    void KeepCopy(const QByteArray& bytes, ReferenceOutcome& outcome) const;
    QString TooLarge() const;

    ReferenceSettings settings_;
    BoundedHttp http_;
    QString source_;
};

} // namespace kw
