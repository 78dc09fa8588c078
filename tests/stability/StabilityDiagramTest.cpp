// The diagram's structure, read back with an XML parser: one line per chip and per
// processor in the right panel, broken where a processor rested, with the titles and
// the legend; a PNG of the right size; an unwritable file is an error.
#include "stability/StabilityDiagram.h"

#include "stability/StabilityError.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace kw {
namespace {

class Diagram : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Text needs a QGuiApplication; the tests run on the offscreen platform.
        static int argc = 1;
        static char name[] = "stability_tests";
        static char* argv[] = {name, nullptr};
        if (!qGuiApp)
            app_ = new QGuiApplication(argc, argv);
    }

    // Ended before the program exits, so that the font database lets go of fontconfig's
    // memory and the leak check sees nothing.
    static void TearDownTestSuite()
    {
        delete app_;
        app_ = nullptr;
    }

    static inline QGuiApplication* app_ = nullptr;

    // Five samples; CPU 1 rests in the middle one (one by one), CPU 0 never does.
    static StabilityResult Run()
    {
        StabilityResult r;
        r.elapsedMs = 25000;
        for (int i = 0; i < 5; ++i) {
            SensorSample s;
            s.ms = (i + 1) * 5000;
            s.spanMs = 5000;
            s.temperatures["k10temp"] = 60 + i;
            s.temperatures["coretemp"] = 50 + i;
            s.clockMHz[0] = 3000 - 10 * i;
            s.clockMHz[1] = 2900;
            s.picturesPerMinute[0] = 14.5;
            if (i != 2)
                s.picturesPerMinute[1] = 14.0 - i;
            r.series.Append(s);
        }
        return r;
    }
};

TEST_F(Diagram, SvgHasOneLinePerChipAndProcessorWithItsSamples)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lauf.svg");
    StabilityDiagram::Write(Run(), path);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::vector<int> pointsPerLine;
    QStringList texts;
    int circles = 0;
    // The data lines are the only ones drawn two wide; grid and frame are one wide.
    QStringList strokeWidths{"1"};
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"g")
            strokeWidths.removeLast();
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"g")
            strokeWidths << (xml.attributes().hasAttribute("stroke-width")
                                 ? xml.attributes().value("stroke-width").toString()
                                 : strokeWidths.last());
        else if (xml.name() == u"polyline" && strokeWidths.last() == "2")
            pointsPerLine.push_back(
                int(xml.attributes().value("points").toString().split(' ', Qt::SkipEmptyParts).size()));
        else if (xml.name() == u"text")
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        else if (xml.name() == u"circle" || xml.name() == u"ellipse")
            ++circles;
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Temperature: coretemp, k10temp; clock: CPU 0, CPU 1; rate: CPU 0 whole, CPU 1 in two pieces.
    EXPECT_EQ(pointsPerLine, (std::vector<int>{5, 5, 5, 5, 5, 2, 2}));
    EXPECT_EQ(circles, 0);
    for (const QString& expected :
         {StabilityDiagram::TemperatureTitle(), StabilityDiagram::ClockTitle(), StabilityDiagram::RateTitle(),
          QStringLiteral("k10temp"), QStringLiteral("coretemp"), QStringLiteral("CPU 0"), QStringLiteral("CPU 1")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString() << " in " << texts.join('|').toStdString();
}

TEST_F(Diagram, PngOfTheDiagramsSizeAndUnwritableFilesAreErrors)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lauf.PNG");
    StabilityDiagram::Write(Run(), path);
    const QImage image(path, "PNG");
    EXPECT_EQ(image.size(), QSize(StabilityDiagram::Width, StabilityDiagram::Height));

    EXPECT_THROW(StabilityDiagram::Write(Run(), dir.filePath("no-such-folder/lauf.svg")), StabilityError);
    EXPECT_THROW(StabilityDiagram::Write(Run(), dir.filePath("no-such-folder/lauf.png")), StabilityError);
    EXPECT_FALSE(StabilityDiagram::KnownFormat("lauf.jpg"));
    EXPECT_TRUE(StabilityDiagram::KnownFormat("Lauf.Svg"));
}

} // namespace
} // namespace kw
