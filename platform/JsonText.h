// JSON text written straight as UTF-8 bytes, where building a QJsonObject per line or per
// row would cost more than the work around it (the history's lines, the ranking's files).
// The one escaper of JSON strings: it writes the bytes QJsonDocument writes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace kw {

class JsonText {
public:
    // A string's content, escaped as QJsonDocument escapes it: ", \ and the controls, the
    // controls without a short form as \u00XX; a lone surrogate, which has no UTF-8, as
    // \uXXXX, kept readable instead of lost.
    static void AppendEscaped(QStringView text, QByteArray& out);
    // The same in quotes: a whole JSON string.
    static void AppendString(QStringView text, QByteArray& out);
    // A number as Qt writes it: integral values below 2^53 as integers, others in the
    // shortest form that reads back the same, and null for what JSON cannot hold.
    static void AppendNumber(double value, QByteArray& out);
    // A value that may be unknown: null where it is.
    static void AppendOrNull(const std::optional<QString>& text, QByteArray& out);
    static void AppendOrNull(const std::optional<double>& number, QByteArray& out);
    static void AppendOrNull(const std::optional<int>& number, QByteArray& out);
    static void AppendOrNull(const std::optional<bool>& flag, QByteArray& out);
};

} // namespace kw
