// Runs a QtTest class under the program's own application object, so that captions,
// style and the error boundary are those of the shipped program.
#pragma once

#include "platform/widgets/TApplication.h"

#include <QtTest>

#define KW_TEST_MAIN(TestClass)                                                                                        \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        kw::TApplication app(argc, argv);                                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
