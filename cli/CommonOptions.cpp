/*
 * Fills CommonOptions in two passes. Read takes help, version and the output format; ReadAuthority
 * runs later on the same object, once the mode is known, and adds the certificate file.
 */
#include "cli/CommonOptions.h"

#include "cli/OptionKeys.h"
#include "cli/OptionReading.h"

namespace kw {

QList<QCommandLineOption> CommonOptions::Declared()
{
    return {
        {{QStringLiteral("h"), OptionKey::Help}, QString()},
        {{QStringLiteral("v"), OptionKey::Version}, QString()},
        {{QStringLiteral("j"), OptionKey::Json}, QString()},
        {OptionKey::Csv, QString()},
        {OptionKey::Authority, QString(), QStringLiteral("DATEI")},
    };
}

CommonOptions CommonOptions::Read(const QCommandLineParser& parser)
{
    CommonOptions result;
    result.help = parser.isSet(OptionKey::Help);
    result.version = parser.isSet(OptionKey::Version);
    const bool json = parser.isSet(OptionKey::Json);
    const bool csv = parser.isSet(OptionKey::Csv);
    // Refused rather than ranked, so that the choice of format below never has to drop one of two
    // wishes in silence.
    if (json && csv)
        throw UsageError(OptionReading::tr("--csv und --json lassen sich nicht verbinden"));
    result.format = json ? OutputFormat::Json : csv ? OutputFormat::Csv : OutputFormat::Text;
    return result;
}

void CommonOptions::ReadAuthority(const QCommandLineParser& parser, bool modeExchanges)
{
    if (!parser.isSet(OptionKey::Authority))
        return;
    if (!modeExchanges)
        throw UsageError(
            OptionReading::tr("--ca-zertifikat gilt nur mit --senden, --vergleichswerte oder --vergleich"));
    // Given twice, the last one counts. An empty value, as in --ca-zertifikat=, is refused because
    // an empty authorityFile is the default and stands for none.
    authorityFile = parser.values(OptionKey::Authority).last();
    if (authorityFile.isEmpty())
        throw UsageError(OptionReading::tr("--ca-zertifikat braucht eine Datei mit Zertifikaten im PEM-Format"));
}

} // namespace kw
