#include "freeview/GetSaveExt.h"

#include "freeview/TForm2.h"

#include <QLineEdit>

namespace kw {

QString GetSaveExt(const QString& name)
{
    if (TForm2* window = TForm2::Current())
        window->Edit2->setText(name);
    return SaveExtOf(name);
}

QString SaveExtOf(const QString& name)
{
    // 0-based: the last character (a trailing dot) and the first one are never looked at,
    // so "bild." has no extension and ".bmp" alone neither.
    for (qsizetype i = name.size() - 2; i >= 1; --i) {
        const QChar c = name.at(i);
        if (c == QLatin1Char('.'))
            return name.mid(i + 1);
        if (c == QLatin1Char(':') || c == QLatin1Char('/'))
            return QString();
    }
    return QString();
}

} // namespace kw
