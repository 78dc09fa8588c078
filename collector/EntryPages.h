// Each ranked entry's own page beside the ranking: eintrag/<key>.html to show and share,
// and eintrag/<key>.json, the report the result came with (without the sender's address),
// for a comparison with one's own. The key is a keyed hash of the result's number: stable
// while the result is the sender's entry, and it tells nothing about the address.
#pragma once

#include "collector/Nickname.h"
#include "collector/RankingReport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

namespace kw {

class EntryPages {
    Q_DECLARE_TR_FUNCTIONS(EntryPages)

public:
    static constexpr const char* Folder = "eintrag";

    static QString Key(Nickname::Tagger& tagger, qint64 id);
    static QString Key(const QByteArray& tagKey, qint64 id);
    // `base` + "eintrag/<key>" + `suffix`, one slash between base and folder; empty without a base.
    static QString Link(const QString& base, const QString& key, const QString& suffix);

    // The stored report as published: a JSON object of the report's own keys only, or empty
    // when the stored bytes are none.
    static QByteArray Published(const QByteArray& stored);
    // The entry's page; `report`: whether a report is published beside it.
    static QByteArray Html(const RankingReport::Row& row, bool report, const QString& ranking, Language language);

    struct Failure {
        QString path;
        QString why;
    };
    // Writes the pages of every row of `report` into `folder`/eintrag (a page only where it
    // differs, the report only where it is missing) and removes those of entries no longer
    // ranked. `reportOf(id)` gives the stored report of a result.
    // `ranking`: the file name of the ranking's first page in `folder`.
    static std::optional<Failure> Write(const RankingReport& report, const QString& folder, const QString& ranking,
                                        Language language, const std::function<QByteArray(qint64)>& reportOf);
};

} // namespace kw
