// Makes the icon files that packaging/icons ships, or checks that they are current:
//   kw_make_icons <folder>           writes kringelwert-<size>.png and kringelwert.svg
//   kw_make_icons --check <folder>   exit status 1 when a file is missing or differs
#include "tools/AppIcon.h"
#include "tools/IconCheck.h"

#include <QDir>
#include <QSaveFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

bool Write(const QDir& folder, const QString& name, const QByteArray& bytes)
{
    QSaveFile file(folder.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

int Make(const QDir& folder)
{
    bool ok = folder.mkpath(QStringLiteral("."));
    for (int size : kw::AppIcon::PngSizes)
        ok = ok && kw::AppIcon::Png(size).save(folder.filePath(kw::AppIcon::PngFileName(size)), "PNG");
    ok = ok && Write(folder, kw::AppIcon::SvgFileName(), kw::AppIcon::Svg());
    if (!ok)
        std::fprintf(stderr, "kw_make_icons: %s kann nicht geschrieben werden\n", qPrintable(folder.path()));
    return ok ? 0 : 1;
}

// Pixels are compared, not bytes, so that another zlib does not count as a change;
// IconCheck says why a step of difference is allowed.
int Check(const QDir& folder)
{
    const QStringList stale = kw::IconCheck::StaleFiles(folder);
    for (const QString& reason : stale)
        std::fprintf(stderr, "veraltet: %s\n", qPrintable(folder.filePath(reason)));
    if (!stale.isEmpty())
        std::fprintf(stderr, "Neu erzeugen mit: kw_make_icons %s\n", qPrintable(folder.path()));
    return stale.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 2 && !args.at(1).startsWith(QLatin1Char('-')))
        return Make(QDir(args.at(1)));
    if (args.size() == 3 && args.at(1) == QStringLiteral("--check"))
        return Check(QDir(args.at(2)));
    std::fprintf(stderr, "Aufruf: kw_make_icons [--check] <Ordner>\n");
    return 2;
}
