// The sender's address: exactly one mailbox with a local part and a domain, the
// domain written in ASCII; lists, groups, bare names and blanks are refused.
#include "mail/SenderAddress.h"

#include <gtest/gtest.h>

namespace kw {
namespace {

// One row of the table: the text as typed and the address Parse must give for it. The name becomes
// part of the test's name, so it must be unique and made of letters and digits.
struct AddressCase {
    const char* name;
    const char* typed;    // UTF-8
    const char* expected; // nullptr: refused
    friend void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }
};

class SenderAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(SenderAddressTest, ParsesOneMailbox)
{
    const AddressCase& c = GetParam();
    const std::optional<QString> parsed = SenderAddress::Parse(QString::fromUtf8(c.typed));
    // A refused row ends here. If Parse accepted the text after all, the failure message shows the
    // address it made of it.
    if (!c.expected) {
        EXPECT_FALSE(parsed.has_value()) << qPrintable(parsed.value_or(QString()));
        return;
    }
    // ASSERT leaves the test at once, so the dereference below cannot touch an empty optional.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, SenderAddressTest,
    ::testing::Values(AddressCase{"Plain", "juergen@example.com", "juergen@example.com"},
                      AddressCase{"SurroundingBlanks", "  juergen@example.com ", "juergen@example.com"},
                      AddressCase{"DisplayNameDropped", "Jürgen <juergen@example.com>", "juergen@example.com"},
                      AddressCase{"QuotedNameWithComma", "\"Groß, Jürgen\" <juergen@example.com>",
                                  "juergen@example.com"},
                      AddressCase{"EscapedQuoteInName", "\"Jürgen \\\" Müller\" <j@example.com>", "j@example.com"},
                      AddressCase{"PlusAndDots", "j.g+kw@mail.example.co.uk", "j.g+kw@mail.example.co.uk"},
                      AddressCase{"UmlautDomain", "info@bücher.example", "info@xn--bcher-kva.example"},
                      AddressCase{"UmlautDomainUpperCase", "info@MÜNCHEN.example", "info@xn--mnchen-3ya.example"},
                      AddressCase{"ThreeMailboxes", "me, boss@example.net, ceo@example.net", nullptr},
                      AddressCase{"TwoMailboxes", "a@example.net, b@example.net", nullptr},
                      AddressCase{"Semicolons", "a@example.net; b@example.net", nullptr},
                      AddressCase{"SecondAddressAfterName", "Jürgen <juergen@example.com> boss@example.net", nullptr},
                      AddressCase{"Group", "Team: a@example.net, b@example.net;", nullptr},
                      AddressCase{"EmptyGroup", "Team:;", nullptr}, AddressCase{"Blank", " ", nullptr},
                      AddressCase{"Empty", "", nullptr}, AddressCase{"NoDomain", "juergen", nullptr},
                      AddressCase{"NoDomainAfterAt", "juergen@", nullptr},
                      AddressCase{"NoLocalPart", "@example.com", nullptr},
                      AddressCase{"TwoAts", "a@b@example.com", nullptr},
                      AddressCase{"UmlautLocalPart", "jürgen@example.com", nullptr},
                      AddressCase{"DeleteInLocalPart", "j\x7f@example.com", nullptr},
                      AddressCase{"DeleteInQuotedLocalPart", "\"j\x7f\"@example.com", nullptr},
                      AddressCase{"TildeInLocalPart", "j~@example.com", "j~@example.com"},
                      AddressCase{"LineBreak", "a@example.com\r\nBcc: x@example.net", nullptr},
                      AddressCase{"BlankInDomain", "a@exa mple.com", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kw
