// The exchanges run on an event loop: one QCoreApplication for all cases. Numbers are
// shown as a German user sees them.
#include <QCoreApplication>
#include <QLocale>

#include "LoopbackHttps.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    kw::test::LoopbackHttps::LetNetworkThreadsEnd();
    return result;
}
