#include "platform/CommandLineError.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace kw {

QString CommandLineError(const QCommandLineParser& parser)
{
    const auto quoted = [](const QString& text) { return QStringLiteral("„%1“").arg(text); };
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString& name = unknown.first();
        return QStringLiteral("unbekannte Option %1").arg(quoted((name.size() == 1 ? "-" : "--") + name));
    }
    const QString text = parser.errorText();
    static const QRegularExpression missing(QStringLiteral("^Missing value after '(.*)'\\.$"));
    static const QRegularExpression unexpected(QStringLiteral("^Unexpected value after '(.*)'\\.$"));
    if (const auto m = missing.match(text); m.hasMatch())
        return QStringLiteral("der Option %1 fehlt ein Wert").arg(quoted(m.captured(1)));
    if (const auto m = unexpected.match(text); m.hasMatch())
        return QStringLiteral("die Option %1 nimmt keinen Wert").arg(quoted(m.captured(1)));
    return QStringLiteral("ungültige Befehlszeile (%1)").arg(text);
}

} // namespace kw
