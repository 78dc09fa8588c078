/*
 * Defines the recipient's name and address from macros set by the build.
 */
#include "mail/ResultRecipient.h"

namespace kw {

const char* const ResultRecipientName = KW_RECIPIENT_NAME;
const char* const ResultRecipientAddress = KW_RECIPIENT_ADDRESS;

} // namespace kw
