#include "platform/CommandLineError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

namespace kw {

QString CommandLineError(const QCommandLineParser& parser)
{
    const auto quoted = [](const QString& text) { return QStringLiteral("„%1“").arg(text); };
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString& name = unknown.first();
        return QCoreApplication::translate("CommandLineError", "unbekannte Option %1")
            .arg(quoted((name.size() == 1 ? "-" : "--") + name));
    }
    const QString text = parser.errorText();
    static const QRegularExpression missing(QStringLiteral("^Missing value after '(.*)'\\.$"));
    static const QRegularExpression unexpected(QStringLiteral("^Unexpected value after '(.*)'\\.$"));
    if (const auto m = missing.match(text); m.hasMatch())
        return QCoreApplication::translate("CommandLineError", "der Option %1 fehlt ein Wert")
            .arg(quoted(m.captured(1)));
    if (const auto m = unexpected.match(text); m.hasMatch())
        return QCoreApplication::translate("CommandLineError", "die Option %1 nimmt keinen Wert")
            .arg(quoted(m.captured(1)));
    return QCoreApplication::translate("CommandLineError", "ungültige Befehlszeile (%1)").arg(text);
}

} // namespace kw
