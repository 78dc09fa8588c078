// The mailbox the results are sent to. Chosen at configure time (KW_RECIPIENT_NAME /
// KW_RECIPIENT_ADDRESS), so that a test build never mails the real one. The program that
// reads that mailbox is the collector, kringelwert-sammler in collector/.
#pragma once

namespace kw {

extern const char* const ResultRecipientName;
extern const char* const ResultRecipientAddress;

} // namespace kw
