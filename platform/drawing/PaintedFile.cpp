#include "platform/drawing/PaintedFile.h"

#include "platform/CheckedOutput.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

namespace kw {
namespace {

// The generator names only the painter's first family ("Liberation Sans", or fontconfig's
// alias "Sans Serif"), which a browser without it replaces by its default, a serif face. Each
// family gets the generic one after it that a browser always knows.
QByteArray WithGenericFamilies(const QByteArray& svg)
{
    static const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
    QString text = QString::fromUtf8(svg);
    QString out;
    qsizetype at = 0;
    for (const QRegularExpressionMatch& m : family.globalMatch(text)) {
        const QString name = m.captured(1).trimmed();
        const bool mono = name.contains(QLatin1String("mono"), Qt::CaseInsensitive);
        const QString generic = mono ? QStringLiteral("monospace") : QStringLiteral("sans-serif");
        const bool alias = name.isEmpty() || name.compare(QLatin1String("Sans Serif"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("Sans"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("Monospace"), Qt::CaseInsensitive) == 0 || name == generic;
        out += QStringView(text).mid(at, m.capturedStart() - at);
        out += QStringLiteral("font-family=\"%1\"").arg(alias ? generic : name + QStringLiteral(", ") + generic);
        at = m.capturedEnd();
    }
    out += QStringView(text).mid(at);
    return out.toUtf8();
}

// Whether QSvgGenerator escapes the title itself: Qt 6.8 does, 6.4 writes it into the XML
// as it is given. Asked of the generator once, so that the title is escaped exactly once
// with whichever Qt the program runs on.
bool GeneratorEscapesTitle()
{
    static const bool escapes = [] {
        QByteArray bytes;
        QBuffer probe(&bytes);
        probe.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&probe);
        generator.setSize(QSize(1, 1));
        generator.setTitle(QStringLiteral("<"));
        QPainter painter;
        if (painter.begin(&generator))
            painter.end();
        return bytes.contains("<title>&lt;</title>");
    }();
    return escapes;
}

} // namespace

bool PaintedFile::KnownFormat(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("svg") || suffix == QLatin1String("png");
}

bool PaintedFile::Write(const QString& path, QSize size, const QString& title,
                        const std::function<void(QPainter&)>& paint)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool painted = false;
    if (suffix == QLatin1String("svg")) {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setTitle(GeneratorEscapesTitle() ? title : title.toHtmlEscaped());
        QPainter painter;
        if (painter.begin(&generator)) {
            paint(painter);
            painted = painter.end();
        }
        bytes = WithGenericFamilies(bytes);
    } else if (suffix == QLatin1String("png")) {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        paint(painter);
        painter.end();
        painted = image.save(&buffer, "PNG");
    }
    return painted && CheckedOutput::WriteFile(path, bytes).isEmpty();
}

QString PaintedFile::Probe(const QString& path)
{
    const QFileInfo target(path);
    if (target.isDir())
        return QString::fromLocal8Bit(std::strerror(EISDIR));
    QTemporaryFile beside(target.absolutePath() + QStringLiteral("/.kringelwert-XXXXXX"));
    if (!beside.open())
        return beside.errorString();
    return QString();
}

} // namespace kw
