/*
 * A mutex guards one process-wide optional locale; Get copies it out under the lock, so Short
 * formats after releasing it.
 */
#include "platform/DateLocale.h"

#include <QMutex>

namespace kw {
namespace {

QMutex& Guard()
{
    static QMutex mutex;
    return mutex;
}

std::optional<QLocale>& Chosen()
{
    static std::optional<QLocale> locale;
    return locale;
}

} // namespace

QLocale DateLocale::Get()
{
    const QMutexLocker lock(&Guard());
    // Built afresh on each call, so a later QLocale::setDefault takes effect while nothing is
    // chosen.
    return Chosen().value_or(QLocale());
}

void DateLocale::Set(const std::optional<QLocale>& locale)
{
    const QMutexLocker lock(&Guard());
    Chosen() = locale;
}

QString DateLocale::Short(const QDateTime& time)
{
    return Get().toString(time, QLocale::ShortFormat);
}

} // namespace kw
