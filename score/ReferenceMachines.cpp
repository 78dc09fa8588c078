/*
 * Holds the fixed comparison rows and turns their scores into gauge values. Each row is a
 * function-local static built on first use, and the two lists store pointers to these same
 * objects, which stay valid until the program ends.
 */
#include "score/ReferenceMachines.h"

#include <QCoreApplication>

#include "score/Scoring.h"

namespace kw {

QString ReferenceMachine::Label() const
{
    // The stored label is itself the lookup key, so changing its text also detaches its
    // translation.
    return QCoreApplication::translate("ReferenceMachines", label.toUtf8().constData());
}

std::int32_t ReferenceMachine::GaugeValue() const
{
    // Whole-number division: 5891 / 95 gives 62 and 3839 / 95 gives 40.
    return Scoring::GaugeValue(score);
}

const ReferenceMachine& ReferenceMachines::Record()
{
    //: The row for the best score ever sent in, which has none yet.
    static const ReferenceMachine row{QString::fromUtf8(QT_TRANSLATE_NOOP("ReferenceMachines", "Rekord:")), 0,
                                      QStringLiteral("Rekord")};
    return row;
}

const ReferenceMachine& ReferenceMachines::Athlon()
{
    // The score stands in the label and again as a number; neither is derived from the other, so
    // change both together.
    static const ReferenceMachine row{QStringLiteral("AMD Athlon 1333 @ 1485 (512MB RAM): 5891 Kw"), 5891,
                                      QStringLiteral("AMD Athlon 1333 @ 1485 (512MB RAM)"), 1485};
    return row;
}

const ReferenceMachine& ReferenceMachines::PentiumIII()
{
    static const ReferenceMachine row{QStringLiteral("Intel Pentium III 900 @ 990 (384MB RAM): 3839 Kw"), 3839,
                                      QStringLiteral("Intel Pentium III 900 @ 990 (384MB RAM)"), 990};
    return row;
}

const ReferenceMachine& ReferenceMachines::K6()
{
    static const ReferenceMachine row{QStringLiteral("AMD K6/2 333 (64MB RAM):"), 0,
                                      QStringLiteral("AMD K6/2 333 (64MB RAM)")};
    return row;
}

const std::array<const ReferenceMachine*, 4>& ReferenceMachines::Rows()
{
    static const std::array<const ReferenceMachine*, 4> rows{&Record(), &Athlon(), &PentiumIII(), &K6()};
    return rows;
}

const std::array<const ReferenceMachine*, 2>& ReferenceMachines::Scored()
{
    // Nothing sorts this list: a new scored row must be put in its place by hand.
    static const std::array<const ReferenceMachine*, 2> rows{&Athlon(), &PentiumIII()};
    return rows;
}

} // namespace kw
