// GoogleTest under a QCoreApplication, which Qt's SQL drivers and processes expect. The
// collector started from the tests speaks German, whatever the caller's locale.
#include "language/Translations.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        qunsetenv(variable);
    qputenv("LANG", "C.UTF-8");
    QCoreApplication app(argc, argv);
    // The collector runs in-process here: the language and number format as its own start sets them.
    const auto translations = kw::Translations::ForProcess(QStringLiteral("kringelwert-sammler"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
