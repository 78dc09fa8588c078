// The process's C locale, set before Qt starts. Qt needs a UTF-8 character type and, when the
// environment gives none (no locale set, C, or a locale that is not generated), switches to
// one itself with four lines of warning at every start, in front of the help and of every
// report. The program makes the same switch first, silently: only the character type changes;
// every other category, and so the language and the region the program follows, stays what
// the environment says.
#pragma once

namespace kw {

class ProcessLocale {
public:
    // Applies the environment's locale and, where its character type is not UTF-8, gives
    // LC_CTYPE a UTF-8 locale (the same language's, else C.UTF-8), in the process and in
    // its environment, which Qt and child processes read again. Call first in main().
    static void MakeUtf8();
};

} // namespace kw
