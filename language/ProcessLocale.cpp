#include "language/ProcessLocale.h"

#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <string>
#include <strings.h>

namespace kw {
namespace {

bool CharacterTypeIsUtf8()
{
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

// Every category but LC_CTYPE: LC_ALL stands for all of them, so once it is taken away each
// one is set to its value and reads as before (Qt's system locale, the language choice and
// child processes included).
constexpr const char* OtherCategories[] = {"LC_COLLATE",   "LC_MESSAGES",    "LC_MONETARY",      "LC_NUMERIC",
                                           "LC_TIME",      "LC_PAPER",       "LC_NAME",          "LC_ADDRESS",
                                           "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

} // namespace

void ProcessLocale::MakeUtf8()
{
    std::setlocale(LC_ALL, "");
    if (CharacterTypeIsUtf8())
        return;

    if (const char* all = std::getenv("LC_ALL"); all && *all) {
        const std::string value = all;
        for (const char* category : OtherCategories)
            setenv(category, value.c_str(), 1);
        unsetenv("LC_ALL");
    }
    // de_DE (ISO-8859-1) becomes de_DE.UTF-8 where that is generated; C, POSIX and a locale
    // that is not generated become C.UTF-8, which glibc always has.
    std::string language = std::setlocale(LC_CTYPE, nullptr);
    language = language.substr(0, language.find_first_of(".@"));
    for (const std::string& candidate : {language + ".UTF-8", std::string("C.UTF-8")}) {
        if (std::setlocale(LC_CTYPE, candidate.c_str()) && CharacterTypeIsUtf8()) {
            setenv("LC_CTYPE", candidate.c_str(), 1);
            break;
        }
    }
    // As Qt will do it: where another category names a locale that is not generated, the
    // whole call fails and the character type just set stays.
    std::setlocale(LC_ALL, "");
}

} // namespace kw
