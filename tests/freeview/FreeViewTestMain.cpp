// Runs the free view's tests under the program's own application object, so that an
// error leaving a handler ends in the error box exactly as in the program. Named test
// functions on the command line run only in the class that has them.
#include "FreeViewTests.h"

#include "platform/widgets/TApplication.h"

#include <QMetaMethod>
#include <QtTest>

namespace {

bool HasFunction(const QObject& test, QByteArray name)
{
    if (const qsizetype colon = name.indexOf(':'); colon >= 0)
        name.truncate(colon); // "function:row"
    const QMetaObject* meta = test.metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        if (meta->method(i).name() == name)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    kw::TApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH

    std::unique_ptr<QObject> tests[] = {kw::test::MakeGetSaveExtTest(), kw::test::MakeUpDownTest(),
                                        kw::test::MakeTForm2Test(), kw::test::MakeFreeViewAccessTest()};
    const bool named = argc > 1 && argv[1][0] != '-';
    int failures = 0;
    for (const auto& test : tests)
        if (!named || HasFunction(*test, argv[1]))
            failures += QTest::qExec(test.get(), argc, argv);
    return failures == 0 ? 0 : 1;
}
