// The German texts shown for Simple MAPI result codes, every code from 0 to 22.
#include "mail/MapiResultText.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

struct TextRow {
    std::uint32_t code;
    const char* text; // UTF-8; "" for codes that show nothing
    // GoogleTest finds this friend by argument-dependent lookup, so a failing row is reported as
    // "code 5" and not as a dump of the struct's bytes.
    friend void PrintTo(const TextRow& row, std::ostream* os) { *os << "code " << row.code; }
};

class MapiResultTextTable : public ::testing::TestWithParam<TextRow> {};

TEST_P(MapiResultTextTable, GivesTheTextForTheCode)
{
    // An empty and a null QString compare equal, so a "" row accepts either from MapiResultText.
    EXPECT_EQ(MapiResultText(GetParam().code), QString::fromUtf8(GetParam().text));
}

// The last row goes beyond the known codes: 0xFFFFFFFF must give an empty text too. The code also
// forms the test's name, 0xFFFFFFFF becoming Code4294967295, and names within a suite must be
// unique, so a code may have just one row.
INSTANTIATE_TEST_SUITE_P(
    Codes, MapiResultTextTable,
    ::testing::Values(
        TextRow{0, ""}, TextRow{1, "Benutzer hat Senden abgebrochen oder MAPI nicht installiert."},
        TextRow{2, "Unbekannter Fehler."}, TextRow{3, "Benutzerlogin (z.B. bei Outlook) fehlgeschlagen."},
        TextRow{4, ""}, TextRow{5, "Nicht genug Speicher."}, TextRow{6, ""}, TextRow{7, ""}, TextRow{8, ""},
        TextRow{9, "Zu viele Dateien zum Anhängen."}, TextRow{10, "Zu viele Empfänger angegeben."},
        TextRow{11, "Datei zum Anhängen nicht gefunden"},
        TextRow{12, "Datei zum Anhängen konnte nicht geöffnet werden."}, TextRow{13, ""},
        TextRow{14, "Empfänger nicht in Adressbuch gefunden. (Nur möglich, wenn Emailadresse nicht angegeben.)"},
        TextRow{15, "Empfängertyp nicht MAPI_TO, MAPI_CC oder MAPI_BCC."}, TextRow{16, ""}, TextRow{17, ""},
        TextRow{18, "Text zu groß."}, TextRow{19, ""}, TextRow{20, ""},
        TextRow{21, "Empfänger nicht eindeutig. (Nur möglich, wenn Emailadresse nicht angegeben.)"}, TextRow{22, ""},
        TextRow{0xFFFFFFFF, ""}),
    [](const auto& info) { return "Code" + std::to_string(info.param.code); });

} // namespace
} // namespace kw
