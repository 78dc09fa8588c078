// The free view's test classes, run one after another by one program.
#pragma once

#include <QObject>
#include <memory>
#include <vector>

namespace kw::test {

std::unique_ptr<QObject> MakeGetSaveExtTest();
std::unique_ptr<QObject> MakeUpDownTest();
std::unique_ptr<QObject> MakeTForm2Test();
std::unique_ptr<QObject> MakeFreeViewAccessTest();

} // namespace kw::test
