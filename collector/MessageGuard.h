// A look at a message's raw bytes before GMime parses it. GMime descends
// recursively into address groups and nested parts without a depth limit, so a
// small message can overflow the stack; such a message is refused here, with a
// German reason, and never reaches the parser.
#pragma once

#include <QByteArray>
#include <QString>

namespace kw {

class MessageGuard {
public:
    // Deepest group nesting accepted in an address header (From, To, Cc, ...). A real
    // address header has no nesting at all; the stack holds tens of thousands of levels.
    static constexpr int MaxGroupDepth = 100;
    // Most multipart and message/rfc822 headers accepted in one message: each may
    // open one level of nesting. A result mail has two.
    static constexpr int MaxNestedParts = 200;
    // Most lines starting with "--" (each may delimit a part) in one message. GMime keeps
    // every part as an object: 200,000 empty parts fit into 1 MiB and take 300 MB.
    static constexpr int MaxPartDelimiters = 1000;

    // Empty when the message may be parsed; else why it is refused.
    static QString Refusal(const QByteArray& message);
};

} // namespace kw
