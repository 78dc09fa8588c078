// The run's texts for the user, shared by the window and the command line.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>

namespace kw {

struct RunTexts {
    Q_DECLARE_TR_FUNCTIONS(RunTexts)

public:
    static QString NegativeScore();
    // "Lokales System (…MHz): ", the clock line before a score.
    static QString LocalSystem(std::int32_t clockMHz);
    // The best-result line after a run that set a new best.
    static QString NewBest(std::int32_t score, std::int32_t clockMHz);
};

} // namespace kw
