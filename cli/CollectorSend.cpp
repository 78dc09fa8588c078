/*
 * Decides which way a result goes and carries out the HTTPS way. Choose comes first and leaves its
 * decision in services.submission: set means HTTPS with these settings, unset means mail or no
 * sending at all. Send has ResultMail write the mail into a MailCapture and posts those bytes, and
 * Keep stores a delivered answer with its history entry, reading the address back from
 * services.submission.
 */
#include "cli/CollectorSend.h"

#include "report/ResultMail.h"
#include "history/HistoryError.h"
#include "history/HistoryFile.h"
#include "mail/MailCapture.h"
#include "submission/ResultSubmission.h"

namespace kw {

QString CollectorSend::Choose(const SendOptions* send, const QString& authorityFile, const QString& version,
                              HistoryServices& services)
{
    // Read before the sending is looked at, so an unusable file is reported even when nothing is
    // sent or mail was chosen.
    if (!authorityFile.isEmpty()) {
        try {
            services.authorities = BoundedHttp::ReadAuthorities(authorityFile);
        } catch (const Exception& e) {
            return e.Message() + QLatin1Char('.');
        }
    }
    // Cleared ahead of the returns below, so settings from an earlier call cannot outlive a choice
    // of mail, a missing address or a bad one.
    services.submission.reset();
    if (!send || send->byMail)
        return QString();
    // The option's address wins over the one in services. With both empty the result is an empty
    // string, no error, and submission stays unset.
    const QString address = !send->collector.isEmpty() ? send->collector : services.collectorAddress;
    if (address.isEmpty())
        return QString();
    const QString problem = SubmissionSettings::AddressProblem(address);
    if (!problem.isEmpty())
        return tr("Die Adresse des Sammlers %1 (aus %2 oder beim Bauen gesetzt) taugt nicht: %3.")
            .arg(address, QString::fromLatin1(SubmissionSettings::AddressVariable), problem);
    SubmissionSettings settings;
    settings.address = address;
    settings.language = SubmissionSettings::ProcessLanguage();
    settings.version = version;
    settings.limits.extraAuthorities = services.authorities;
    services.submission = settings;
    return QString();
}

bool CollectorSend::Keep(const SubmissionAnswer& answer, const QDateTime& entryTime, const HistoryServices& services,
                         TextOutput& err)
{
    // Having nothing to keep counts as success; false is left for a history that could not be
    // rewritten.
    if (!answer.Delivered() || !entryTime.isValid() || services.historyFolder.isEmpty() || !services.submission)
        return true;
    const QDateTime now = services.wallClock ? services.wallClock() : QDateTime::currentDateTimeUtc();
    try {
        HistoryFile(services.historyFolder).SetSent(entryTime, answer.Kept(services.submission->address, now));
    } catch (const HistoryError& e) {
        err << "kringelwert: " << tr("Die Antwort des Sammlers ist nicht im Verlauf: %1").arg(e.Message()) << '\n';
        return false;
    }
    return true;
}

QString CollectorSend::Summary(const QString& mailSummary, const SendOptions& options,
                               const SubmissionSettings& settings)
{
    // The mail's first line names its recipient; what follows is what is sent.
    const qsizetype end = mailSummary.indexOf(QLatin1Char('\n'));
    // A summary without a line break has nothing after its recipient line, so only the new heading
    // and its line break remain.
    return tr("Gesendet wird über HTTPS an den Sammler %1, als %2 <%3>:")
               .arg(settings.address, options.nick, options.sender)
        + QLatin1Char('\n') + (end < 0 ? QString() : mailSummary.mid(end + 1));
}

std::optional<SubmissionAnswer> CollectorSend::Send(const QByteArray& record, const QByteArray& report,
                                                    const SendOptions& options, const SubmissionSettings& settings,
                                                    TextOutput& err)
{
    MailCapture capture;
    const QString failure = ResultMail::Send(record, report, {options.nick, options.sender}, capture);
    // Composing can fail with a reason or end without one but with no bytes captured; the second
    // case gets a general message.
    if (!failure.isEmpty() || capture.Bytes().isEmpty()) {
        err << "kringelwert: " << (failure.isEmpty() ? tr("Die Mail ließ sich nicht zusammensetzen.") : failure)
            << '\n';
        return std::nullopt;
    }
    const SubmissionAnswer answer = ResultSubmission::SendAndWait(settings, capture.Bytes());
    // An answer that was not delivered is printed with the program's name in front, like an error,
    // but is still returned, so the caller has to ask Delivered().
    err << (answer.Delivered() ? QString() : QStringLiteral("kringelwert: ")) << answer.Text() << '\n';
    return answer;
}

} // namespace kw
