// The command line's side of the history: a measurement added as an entry, and the
// commands that work on the history alone (--verlauf, --verlauf-loeschen, --vergleich,
// --senden --eintrag), none of which measures.
#pragma once

#include "report/BuildInfo.h"
#include "cli/HistoryOptions.h"
#include "cli/ReportContext.h"
#include "cli/CommandServices.h"
#include "mail/MailTransport.h"
#include "report/SessionResult.h"
#include "history/HistoryEntry.h"
#include "submission/SubmissionSettings.h"

#include "platform/TextOutput.h"

#include <QDateTime>

#include <functional>

namespace kw {

// What the history, the comparison and sending need beyond the shared services.
struct HistoryServices {
    // The folder of the history (verlauf.jsonl); empty: no history is kept or read.
    QString historyFolder{};
    // Asks a yes/no question on the terminal; empty when there is none to ask on.
    std::function<bool(const QString&)> confirm{};
    // The time an entry is stamped with (UTC); empty: the system's.
    std::function<QDateTime()> wallClock{};
    // --vergleichswerte: where the last good copy of the references is kept; empty: none.
    QString dataFolder{};
    // --senden: what hands the mail over (the system's sendmail in the program).
    MailTransport* mail = nullptr;
    // --senden: the collector's https address when --sammler names none (KRINGELWERT_SAMMLER
    // or the build's); empty: mail.
    QString collectorAddress{};
    // --senden over HTTPS: where and how, as the command chose it; none: by mail.
    std::optional<SubmissionSettings> submission{};
    // --ca-zertifikat: trusted beside the system's authorities for every exchange.
    QList<QSslCertificate> authorities{};
};

class HistoryCommand {
public:
    // Adds a measurement to the history (none without a folder). Returns false (with the
    // reason on `err`) when that failed.
    // `recordedAt`, when given, gets the entry's time.
    static bool Record(const SessionResult& result, const BuildInfo& build, const QString& version,
                       const CommandServices& common, const HistoryServices& services, TextOutput& err,
                       QDateTime* recordedAt = nullptr);

    // The commands that work on the history alone; each returns the exit code. The
    // context is the one the reporters are handed: this program, not a measurement.
    static int Show(const HistoryShowOptions& options, const HistoryServices& services, const ReportContext& context,
                    TextOutput& out, TextOutput& err);
    static int Remove(const HistoryRemovalOptions& options, const HistoryServices& services, TextOutput& err);
    static int Compare(const ComparisonOptions& options, const HistoryServices& services, const ReportContext& context,
                       TextOutput& out, TextOutput& err);
    // `expectedFingerprint`: the picture a valid run of an entry drew, for the report it sends.
    static int SendEntry(const EntrySendOptions& options, const HistoryServices& services,
                         const QByteArray& expectedFingerprint, const QString& version, TextOutput& out,
                         TextOutput& err);

    // The answers the terminal's yes/no question offers ("[j/N]", in English "[y/N]"), and
    // whether an answer says yes: the yes of either language, so a habit of the other one
    // never deletes by being read as no, nor the other way round.
    static QString AnswerHint();
    static bool SaysYes(const QString& answer);
};

} // namespace kw
