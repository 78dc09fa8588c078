// The picture fingerprint: its byte layout against hashes computed independently
// (Python's hashlib over the same bytes), and what changes it.
#include "bench/PictureFingerprint.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

QImage Pixels(int width, int height, std::initializer_list<QRgb> pixels)
{
    QImage image(width, height, QImage::Format_RGB32);
    auto it = pixels.begin();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, *it++);
    return image;
}

TEST(PictureFingerprint, IsSha256OfSizeAndPixelRows)
{
    // hashlib.sha256(struct.pack('<II', w, h) + the pixels as B, G, R, 255)
    EXPECT_EQ(PictureFingerprint::Of(Pixels(2, 1, {qRgb(0, 0, 0), qRgb(255, 255, 255)})),
              "c9afd7697be6e4ca233922aec6e7f256fc7f0e4bb46e5bad3f258005fc2bb99a");
    EXPECT_EQ(PictureFingerprint::Of(Pixels(1, 2, {qRgb(0, 0, 0), qRgb(255, 255, 255)})),
              "1454810593a5b5cb72610234fc2ee5c6d97791dcdc2f588e30cdb2d2f71a270b")
        << "the same bytes in another shape";
    EXPECT_EQ(PictureFingerprint::Of(Pixels(1, 1, {qRgb(0x10, 0x20, 0x30)})),
              "8a60b4a5d4287b58382c2316d277f595ada66120cee8729b6391ff8ab7b080e7");
    QImage withoutAlpha = Pixels(1, 1, {qRgb(0x10, 0x20, 0x30)});
    withoutAlpha.scanLine(0)[3] = 0; // a colour written without its fourth byte
    EXPECT_EQ(PictureFingerprint::Of(withoutAlpha), "8a60b4a5d4287b58382c2316d277f595ada66120cee8729b6391ff8ab7b080e7");
}

TEST(PictureFingerprint, OnePixelChangesIt)
{
    QImage image(212, 193, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    const QByteArray before = PictureFingerprint::Of(image);
    image.setPixel(100, 100, qRgb(0, 0, 0));
    EXPECT_NE(PictureFingerprint::Of(image), before);
    for (const QImage::Format format : {QImage::Format_ARGB32, QImage::Format_RGB888, QImage::Format_RGB16})
        EXPECT_EQ(PictureFingerprint::Of(image.convertToFormat(format)), PictureFingerprint::Of(image))
            << "the fingerprint is of the pixels, not of the format " << int(format);
}

} // namespace
} // namespace kw
