/*
 * Turns a failed parse into one German sentence by asking the parser for unknown options first and
 * otherwise recognising its error text. That text is matched against two of Qt's value messages to
 * recover the option's name, and a text that fits neither is passed on whole in a general message.
 */
#include "platform/CommandLineError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

namespace kw {

QString CommandLineError(const QCommandLineParser& parser)
{
    const auto quoted = [](const QString& text) {
        //: Quotation marks around an option from the command line.
        return QCoreApplication::translate("CommandLineError", "„%1“").arg(text);
    };
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString& name = unknown.first();
        // The parser gives names without dashes: x becomes -x and foo becomes --foo.
        return QCoreApplication::translate("CommandLineError", "unbekannte Option %1")
            .arg(quoted((name.size() == 1 ? "-" : "--") + name));
    }
    const QString text = parser.errorText();
    // The parser's own message, in whatever language Qt's translation gives it, with the
    // option in place of its %1.
    const auto pattern = [](const char* message) {
        const QString translated = QCoreApplication::translate("QCommandLineParser", message);
        QString expression = QRegularExpression::escape(translated);
        // The translation was escaped as a whole, so its placeholder must be sought in escaped
        // form too; with '--port' in that place the group captures --port.
        expression.replace(QRegularExpression::escape(QStringLiteral("%1")), QStringLiteral("(.*)"));
        return QRegularExpression(QLatin1Char('^') + expression + QLatin1Char('$'));
    };
    const QRegularExpression missing = pattern("Missing value after '%1'.");
    const QRegularExpression unexpected = pattern("Unexpected value after '%1'.");
    if (const auto m = missing.match(text); m.hasMatch())
        return QCoreApplication::translate("CommandLineError", "der Option %1 fehlt ein Wert")
            .arg(quoted(m.captured(1)));
    if (const auto m = unexpected.match(text); m.hasMatch())
        return QCoreApplication::translate("CommandLineError", "die Option %1 nimmt keinen Wert")
            .arg(quoted(m.captured(1)));
    return QCoreApplication::translate("CommandLineError", "ungültige Befehlszeile (%1)").arg(text);
}

} // namespace kw
