// The long options in two languages. The program's options were German; as GNU tools do, they
// now have one English name each as well, and the German one stays as an alias so that no
// script breaks. A new option gets its English name as one row of OptionNames::All().
#pragma once

#include <QStringList>

#include <vector>

namespace kw {

struct OptionName {
    const char* german;  // the name the parser knows ("verlauf")
    const char* english; // its English name ("history")
};

class OptionNames {
public:
    // Every option whose German name is not English already (runs, json, nick, … are both).
    static const std::vector<OptionName>& All();

    // The arguments with every English long option ("--history", "--history=…") given its
    // German name, which the parser knows; everything else, and all after "--", as it is.
    static QStringList ToGerman(const QStringList& arguments);
};

} // namespace kw
