// The command-line programs' one way to write text to their outputs: every write goes to
// the device at once and is checked, and a write that did not arrive (a full disk, a file
// size limit, a closed pipe) is remembered, so that the command ends in its error instead
// of reporting success. Text is written as UTF-8.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace kw {

class TextOutput {
public:
    // Writes to `device`, which stays the caller's; null discards everything (and never fails).
    explicit TextOutput(QIODevice* device) : device_(device) {}

    TextOutput& operator<<(const QByteArray& bytes);
    TextOutput& operator<<(const QString& text) { return *this << text.toUtf8(); }
    TextOutput& operator<<(const char* text) { return *this << QByteArray(text); }
    TextOutput& operator<<(char c) { return *this << QByteArray(1, c); }
    TextOutput& operator<<(QChar c) { return *this << QString(c); }
    TextOutput& operator<<(int n) { return *this << QByteArray::number(n); }
    TextOutput& operator<<(qint64 n) { return *this << QByteArray::number(n); }
    // A number for people goes through QLocale, one for programs through its writer.
    TextOutput& operator<<(double) = delete;

    // The text and a line break.
    void Line(const QString& text) { *this << text.toUtf8() + '\n'; }
    // True once any write did not arrive whole; it stays true.
    bool Failed() const { return failed_; }

private:
    QIODevice* device_;
    bool failed_ = false;
};

} // namespace kw
