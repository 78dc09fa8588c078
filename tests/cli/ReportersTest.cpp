// The commands' reporters by format: which reporter each (command, format) gets from the
// table, a format a command lacks refused as a usage error; and the CSV's quoting at
// every character that needs it.
#include "cli/ComparisonJsonReporter.h"
#include "cli/ComparisonTextReporter.h"
#include "cli/CsvField.h"
#include "cli/CoreMapCsvReporter.h"
#include "cli/CoreMapJsonReporter.h"
#include "cli/CoreMapTextReporter.h"
#include "cli/HistoryCsvReporter.h"
#include "cli/HistoryJsonReporter.h"
#include "cli/HistoryTextReporter.h"
#include "cli/Reporters.h"
#include "cli/RunJsonReporter.h"
#include "cli/RunTextReporter.h"
#include "cli/StabilityCsvReporter.h"
#include "cli/StabilityJsonReporter.h"
#include "cli/StabilityTextReporter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <typeindex>

namespace kw {
namespace {

// Looks up a reporter in one command's table and compares its dynamic type with the expected one,
// or expects none where the table throws a UsageError. ReporterChoice runs once per ChoiceCase:
// its body picks the table by the command's name and leaves the lookup to Chosen, which turns both
// outcomes into an optional type_index. A separate test feeds literal strings to CsvField and
// CsvLine and shares no state with the reporter cases.
struct ChoiceCase {
    std::string command;
    OutputFormat format;
    std::optional<std::type_index> chosen; // none: the format is refused
    friend void PrintTo(const ChoiceCase& c, std::ostream* os)
    {
        *os << c.command << ' ' << OutputFormatKey(c.format).toStdString();
    }
};

// The needs are passed on to Choose after the format, so one helper serves tables whose reporters
// take different arguments. Only a UsageError counts as a refusal; another exception leaves the
// function and fails the test.
template <class Table, class... Needs>
std::optional<std::type_index> Chosen(const Table& table, OutputFormat format, const Needs&... needs)
{
    try {
        const auto reporter = table.Choose(format, needs...);
        // Dereferenced, a polymorphic reporter yields its dynamic type; typeid of the pointer
        // itself would be the same for every format.
        return std::type_index(typeid(*reporter));
    } catch (const UsageError& e) {
        // EXPECT, not ASSERT: a fatal assertion needs a function returning void, and this one
        // returns a value.
        EXPECT_TRUE(e.Message().contains("--" + OutputFormatKey(format))) << e.Message().toStdString();
        // Has and Choose must agree: a format that was just refused may not be reported as
        // present.
        EXPECT_FALSE(table.Has(format));
        return std::nullopt;
    }
}

class ReporterChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ReporterChoice, TheTableGivesTheFormatsReporter)
{
    const ChoiceCase& c = GetParam();
    std::optional<std::type_index> chosen;
    // Runs needs a QByteArray and Stability a workload, the others nothing. The last branch takes
    // every remaining name, so a new command needs its own branch before its cases are added.
    if (c.command == "runs")
        chosen = Chosen(Reporters::Runs(), c.format, QByteArray());
    else if (c.command == "stability")
        chosen = Chosen(Reporters::Stability(), c.format, StabilityWorkload());
    else if (c.command == "history")
        chosen = Chosen(Reporters::History(), c.format);
    else if (c.command == "comparison")
        chosen = Chosen(Reporters::Comparison(), c.format);
    else
        chosen = Chosen(Reporters::CoreMap(), c.format);
    // Two empty optionals compare equal, so an expected refusal passes, while a refusal against an
    // expected type fails.
    EXPECT_EQ(chosen, c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Reporters, ReporterChoice,
                         ::testing::Values(ChoiceCase{"runs", OutputFormat::Text, typeid(RunTextReporter)},
                                           ChoiceCase{"runs", OutputFormat::Json, typeid(RunJsonReporter)},
                                           ChoiceCase{"runs", OutputFormat::Csv, std::nullopt},
                                           ChoiceCase{"stability", OutputFormat::Text, typeid(StabilityTextReporter)},
                                           ChoiceCase{"stability", OutputFormat::Json, typeid(StabilityJsonReporter)},
                                           ChoiceCase{"stability", OutputFormat::Csv, typeid(StabilityCsvReporter)},
                                           ChoiceCase{"coremap", OutputFormat::Text, typeid(CoreMapTextReporter)},
                                           ChoiceCase{"coremap", OutputFormat::Json, typeid(CoreMapJsonReporter)},
                                           ChoiceCase{"coremap", OutputFormat::Csv, typeid(CoreMapCsvReporter)},
                                           ChoiceCase{"history", OutputFormat::Text, typeid(HistoryTextReporter)},
                                           ChoiceCase{"history", OutputFormat::Json, typeid(HistoryJsonReporter)},
                                           ChoiceCase{"history", OutputFormat::Csv, typeid(HistoryCsvReporter)},
                                           ChoiceCase{"comparison", OutputFormat::Text, typeid(ComparisonTextReporter)},
                                           ChoiceCase{"comparison", OutputFormat::Json, typeid(ComparisonJsonReporter)},
                                           ChoiceCase{"comparison", OutputFormat::Csv, std::nullopt}),
                         [](const auto& info) {
                             // GoogleTest wants unique names here; command and format key together
                             // tell the cases apart.
                             return info.param.command + OutputFormatKey(info.param.format).toStdString();
                         });

// Quoting wraps the whole field and doubles each quote inside it. A lone quote therefore becomes
// four characters: the opening one, the doubled one and the closing one. Semicolons, tabs and
// spaces stay bare.
TEST(Csv, QuotesAFieldWithACommaAQuoteOrALineBreakAndNothingElse)
{
    struct Case {
        const char* field;
        const char* written;
    };
    for (const Case& c :
         {Case{"", ""}, Case{"Ryzen 7 5800X", "Ryzen 7 5800X"}, Case{"3.5", "3.5"}, Case{"a,b", "\"a,b\""},
          Case{"6\" Zoll", "\"6\"\" Zoll\""}, Case{"\"", "\"\"\"\""}, Case{"zwei\nZeilen", "\"zwei\nZeilen\""},
          Case{"zwei\rZeilen", "\"zwei\rZeilen\""}, Case{"; Tab\t", "; Tab\t"}})
        EXPECT_EQ(CsvField(QString::fromUtf8(c.field)), QString::fromUtf8(c.written)) << c.field;
    // Three fields give two commas; the empty last one leaves its comma directly before the line
    // feed that ends the line.
    EXPECT_EQ(CsvLine({"1", "a,b", ""}), "1,\"a,b\",\n");
}

} // namespace
} // namespace kw
