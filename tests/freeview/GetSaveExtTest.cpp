// The extension scan that decides whether ".bmp" is appended to a chosen name.
#include "FreeViewTests.h"

#include "freeview/GetSaveExt.h"

#include <QtTest>

namespace kw::test {

// Calls GetSaveExt once for each row of a table and compares the result with the expected text.
// The result carries no dot, and an empty text stands for a missing extension as well as for a
// name ending in a dot.
class GetSaveExtTest : public QObject {
    Q_OBJECT

private slots:
    void findsExtension_data();
    void findsExtension();
};

void GetSaveExtTest::findsExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ext");
    QTest::newRow("drive, bmp") << R"(C:\a\b.bmp)"
                                << "bmp";
    QTest::newRow("drive, none") << R"(C:\a\b)"
                                 << "";
    // A backslash does not end the scan, so the dot in the folder name counts and the rest of the
    // path comes back. A forward slash does end it, as the "dot in a folder" row shows.
    QTest::newRow("dot in a backslash folder") << R"(C:\a.b\c)"
                                               << R"(b\c)";
    QTest::newRow("drive, trailing dot") << R"(C:\a\b.)"
                                         << "";
    QTest::newRow("one letter") << R"(C:\a\b.x)"
                                << "x";
    QTest::newRow("png") << R"(C:\a\b.png)"
                         << "png";
    QTest::newRow("dot in a folder") << "/home/u/my.pictures/bild"
                                     << "";
    QTest::newRow("unix, bmp") << "/home/u/bild.bmp"
                               << "bmp";
    QTest::newRow("unix, trailing dot") << "/home/u/bild."
                                        << "";
    QTest::newRow("colon") << "/tmp/a:b"
                           << "";
    // The last dot decides: "gz" is expected, not "tar.gz".
    QTest::newRow("two dots") << "/tmp/a.tar.gz"
                              << "gz";
    QTest::newRow("relative") << "bild.bmp"
                              << "bmp";
    // The second character is the earliest where a dot counts; ".bmp" below has its dot one place
    // earlier and yields nothing.
    QTest::newRow("dot at position 2") << "a.b"
                                       << "b";
    QTest::newRow("first character not examined") << ".bmp"
                                                  << "";
    QTest::newRow("two characters") << "a."
                                    << "";
    QTest::newRow("one character") << "."
                                   << "";
    QTest::newRow("empty") << ""
                           << "";
}

void GetSaveExtTest::findsExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, ext);
    QCOMPARE(GetSaveExt(name), ext);
}

std::unique_ptr<QObject> MakeGetSaveExtTest()
{
    return std::make_unique<GetSaveExtTest>();
}

} // namespace kw::test

#include "GetSaveExtTest.moc"
