// The mailbox that collects submitted results. Chosen at configure time
// (KW_COLLECTOR_NAME / KW_COLLECTOR_ADDRESS), so that a test build never
// mails the real collector.
#pragma once

namespace kw {

extern const char* const CollectorName;
extern const char* const CollectorAddress;

} // namespace kw
