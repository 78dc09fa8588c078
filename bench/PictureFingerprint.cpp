#include "bench/PictureFingerprint.h"

#include "score/Scoring.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace kw {

QByteArray PictureFingerprint::Of(const QImage& picture)
{
    const QImage image = picture.format() == QImage::Format_RGB32 || picture.isNull()
        ? picture
        : picture.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    char size[8];
    qToLittleEndian<quint32>(quint32(image.width()), size);
    qToLittleEndian<quint32>(quint32(image.height()), size + 4);
    hash.addData(QByteArrayView(size, sizeof size));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const uchar*>(image.constScanLine(y));
        // The unused byte of RGB32 is 255 in our pictures; fix it so that it cannot
        // vary with how a pixel was written.
        QByteArray row(reinterpret_cast<const char*>(line), qsizetype(image.width()) * 4);
        for (qsizetype x = 3; x < row.size(); x += 4)
            row[x] = char(0xff);
        hash.addData(row);
    }
    return hash.result().toHex();
}

QByteArray PictureFingerprint::Benchmark()
{
    // The tests compare the window's and the command's pictures with it.
    return QByteArray(Scoring::BenchmarkFingerprint);
}

} // namespace kw
