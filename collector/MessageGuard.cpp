#include "collector/MessageGuard.h"

#include <QByteArrayView>

#include <array>

namespace kw {
namespace {

// The headers GMime parses as address lists, in a message and in every message inside it.
bool IsAddressHeader(QByteArrayView name)
{
    static constexpr std::array<const char*, 12> names{
        "from",        "sender",        "reply-to",        "to",        "cc",        "bcc",
        "resent-from", "resent-sender", "resent-reply-to", "resent-to", "resent-cc", "resent-bcc"};
    for (const char* known : names)
        if (name.compare(QByteArrayView(known), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool OpensNesting(QByteArrayView name, QByteArrayView value)
{
    if (name.compare(QByteArrayView("content-type"), Qt::CaseInsensitive) != 0)
        return false;
    const QByteArray type = value.trimmed().toByteArray().toLower();
    return type.startsWith("multipart/") || type.startsWith("message/");
}

} // namespace

QString MessageGuard::Refusal(const QByteArray& message)
{
    // Every line that looks like a header counts, wherever it stands: a part's headers
    // and an attached message's headers are parsed as well. A folded continuation line
    // belongs to the header before it.
    int nestedParts = 0;
    int delimiters = 0;
    int depth = 0;
    int deepest = 0;
    bool inAddress = false;
    qsizetype at = 0;
    while (at < message.size()) {
        qsizetype end = message.indexOf('\n', at);
        if (end < 0)
            end = message.size();
        const QByteArrayView line(message.constData() + at, end - at);
        at = end + 1;
        if (line.startsWith("--"))
            ++delimiters;
        qsizetype valueFrom = 0;
        if (!line.isEmpty() && (line.front() == ' ' || line.front() == '\t')) {
            if (!inAddress)
                continue;
        } else {
            const qsizetype colon = line.indexOf(':');
            inAddress = false;
            if (colon <= 0)
                continue;
            const QByteArrayView name = line.first(colon).trimmed();
            const QByteArrayView value = line.sliced(colon + 1);
            if (OpensNesting(name, value))
                ++nestedParts;
            if (!IsAddressHeader(name))
                continue;
            inAddress = true;
            depth = 0;
            valueFrom = colon + 1;
        }
        // Quoted colons are counted too: over-counting only refuses a message that no
        // mail program writes.
        for (qsizetype i = valueFrom; i < line.size(); ++i) {
            if (line[i] == ':')
                deepest = std::max(deepest, ++depth);
            else if (line[i] == ';' && depth > 0)
                --depth;
        }
    }
    if (deepest > MaxGroupDepth)
        return QStringLiteral("Eine Adresszeile ist %1 Gruppen tief verschachtelt, erlaubt sind %2.")
            .arg(deepest)
            .arg(MaxGroupDepth);
    if (nestedParts > MaxNestedParts)
        return QStringLiteral("Die Nachricht hat %1 verschachtelte Teile, erlaubt sind %2.")
            .arg(nestedParts)
            .arg(MaxNestedParts);
    if (delimiters > MaxPartDelimiters)
        return QStringLiteral("Die Nachricht hat %1 Trennzeilen von Teilen, erlaubt sind %2.")
            .arg(delimiters)
            .arg(MaxPartDelimiters);
    return QString();
}

} // namespace kw
