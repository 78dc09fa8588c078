// The diagram's structure, read back with an XML parser: one line per chip and per
// processor in the right panel, broken where a processor rested, with the titles and
// the legend; a PNG of the right size; an unwritable file is an error, which a command's
// outcome carries as a message; the core map's dots, one per exact drawing, with the
// fastest and slowest named; a panel's values without a position left out.
#include "stability/StabilityDiagram.h"

#include "stability/CoreMapDiagram.h"
#include "stability/DiagramPanel.h"

#include "stability/StabilityError.h"
#include "stability/TestOutcome.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <tuple>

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

    // What an SVG diagram shows: its texts, its dots and the points of each data line.
    struct Svg {
        QStringList texts;
        int dots = 0;
        std::vector<int> pointsPerLine;
    };
    static Svg Read(const QString& path)
    {
        Svg svg;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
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
                svg.pointsPerLine.push_back(
                    int(xml.attributes().value("points").toString().split(' ', Qt::SkipEmptyParts).size()));
            else if (xml.name() == u"text")
                svg.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            else if (xml.name() == u"circle" || xml.name() == u"ellipse")
                ++svg.dots;
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return svg;
    }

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

    const Svg svg = Read(path);
    // Temperature: coretemp, k10temp; clock: CPU 0, CPU 1; rate: CPU 0 whole, CPU 1 in two pieces.
    EXPECT_EQ(svg.pointsPerLine, (std::vector<int>{5, 5, 5, 5, 5, 2, 2}));
    EXPECT_EQ(svg.dots, 0);
    for (const QString& expected :
         {StabilityDiagram::TemperatureTitle(), StabilityDiagram::ClockTitle(), StabilityDiagram::RateTitle(),
          QStringLiteral("k10temp"), QStringLiteral("coretemp"), QStringLiteral("CPU 0"), QStringLiteral("CPU 1")})
        EXPECT_TRUE(svg.texts.contains(expected))
            << expected.toStdString() << " in " << svg.texts.join('|').toStdString();
}

TEST_F(Diagram, NamesTheUnitsOfThePicturesAndMarksEachThrottleRise)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lauf.svg");
    StabilityResult r = Run();
    r.options.units = {ArithmeticUnit::X87, ArithmeticUnit::Avx2};
    r.throttleRises = {ThrottleRise{12000, 1, 2}, ThrottleRise{20000, 0, 1}};
    StabilityDiagram::Write(r, path);

    const Svg svg = Read(path);
    EXPECT_EQ(svg.pointsPerLine, (std::vector<int>{5, 5, 5, 5, 5, 2, 2})) << "the marks are no data lines";
    for (const QString& expected : {StabilityDiagram::UnitsText(r.options.units), StabilityDiagram::ThrottleLabel(1),
                                    StabilityDiagram::ThrottleLabel(0)})
        EXPECT_TRUE(svg.texts.contains(expected))
            << expected.toStdString() << " in " << svg.texts.join('|').toStdString();
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("Recheneinheiten Bild für Bild im Wechsel: x87, avx2")));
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

// Both commands' ending: the diagram written where one is asked for, and one that cannot
// be written given back as a message naming it, with the verdict kept.
TEST_F(Diagram, AnOutcomeWritesItsDiagramOrSaysWhyNot)
{
    QTemporaryDir dir;
    StabilityResult run = Run();
    run.verdict = StabilityVerdict::HardwareError;
    CoreMapResult map;
    CoreMapEntry entry;
    entry.drawing = CoreMapDrawing{4800, true, 0};
    entry.score = 20000;
    map.entries.push_back(entry);

    const TestOutcome none = TestOutcome::Of(run, QString());
    EXPECT_EQ(none.verdict, StabilityVerdict::HardwareError);
    EXPECT_FALSE(none.diagramError);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    const TestOutcome written = TestOutcome::Of(run, dir.filePath("lauf.svg"));
    EXPECT_FALSE(written.diagramError);
    EXPECT_TRUE(QFileInfo(dir.filePath("lauf.svg")).size() > 0);
    EXPECT_FALSE(TestOutcome::Of(map, dir.filePath("karte.png")).diagramError);
    EXPECT_FALSE(QImage(dir.filePath("karte.png"), "PNG").isNull());

    const QString lost = dir.filePath("no-such-folder/lauf.svg");
    for (const TestOutcome& failed : {TestOutcome::Of(run, lost), TestOutcome::Of(map, lost)}) {
        ASSERT_TRUE(failed.diagramError);
        EXPECT_TRUE(failed.diagramError->contains(lost)) << failed.diagramError->toStdString();
    }
    EXPECT_EQ(TestOutcome::Of(run, lost).verdict, StabilityVerdict::HardwareError);
    EXPECT_THROW(TestOutcome::ProbeDiagram(lost), StabilityError);
    EXPECT_NO_THROW(TestOutcome::ProbeDiagram(QString()));
}

TEST_F(Diagram, TheCoreMapHasADotPerExactDrawingAndMarksTheFastestAndSlowest)
{
    CoreMapResult map;
    for (const auto& [processor, ms, exact] : {std::tuple{0, 3000, true}, {1, 1000, false}, {2, 3300, true}}) {
        CoreMapEntry e;
        e.where.processor = processor;
        e.drawing = CoreMapDrawing{ms, exact, processor};
        e.score = 1000;
        map.entries.push_back(e);
    }
    CoreMap::Mark(map);
    QTemporaryDir dir;
    const QString path = dir.filePath("karte.svg");
    CoreMapDiagram::Write(map, path);

    const Svg svg = Read(path);
    // Score: two exact, the fastest and the slowest over them; time: two exact. No line joins them.
    EXPECT_EQ(svg.dots, 6);
    EXPECT_TRUE(svg.pointsPerLine.empty());
    for (const char* expected : {"CPU 0", "CPU 1", "CPU 2", "schnellster", "langsamster"})
        EXPECT_TRUE(svg.texts.contains(QString::fromUtf8(expected)))
            << expected << " in " << svg.texts.join('|').toStdString();
    EXPECT_THROW(CoreMapDiagram::Write(map, dir.filePath("no-such-folder/karte.png")), StabilityError);
}

// A panel's line over an axis with as many positions as values, one value more and one
// fewer: a value without a position is no point of the line.
struct PanelCase {
    const char* name;
    int values;
    int positions;
    int points;
};

class PanelLine : public Diagram, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelLine, HasAPointForEachValueWithAPosition)
{
    const PanelCase& c = GetParam();
    DiagramLine line{QStringLiteral("CPU 0"), {}, true};
    for (int i = 0; i < c.values; ++i)
        line.values.push_back(10.0 + i);
    DiagramAxis axis;
    axis.end = 4;
    axis.positions.assign(std::size_t(c.positions), 0.0);
    for (int i = 0; i < c.positions; ++i)
        axis.positions[std::size_t(i)] = 0.5 + i;
    QTemporaryDir dir;
    const QString path = dir.filePath("feld.svg");
    DiagramPanel::Write(path, QSize(600, 300), QStringLiteral("Feld"), [&](QPainter& painter) {
        DiagramPanel::Paint(painter, QRectF(0, 0, 600, 300), QStringLiteral("Feld"), {line}, axis);
    });
    EXPECT_EQ(Read(path).pointsPerLine, std::vector<int>{c.points});
}

INSTANTIATE_TEST_SUITE_P(Diagram, PanelLine,
                         ::testing::Values(PanelCase{"AsManyValuesAsPositions", 3, 3, 3},
                                           PanelCase{"OneValueMore", 4, 3, 3}, PanelCase{"OneValueFewer", 2, 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kw
