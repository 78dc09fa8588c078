/*
 * Takes both mailbox constants from build macros, which must be string literals.
 */
#include "mail/Collector.h"

namespace kw {

const char* const CollectorName = KW_COLLECTOR_NAME;
const char* const CollectorAddress = KW_COLLECTOR_ADDRESS;

} // namespace kw
