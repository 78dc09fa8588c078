// The run-time errors the program reports to the user. Each carries its German text;
// the application's default error box shows it (see TApplication).
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QByteArray>
#include <exception>

namespace kw {

class Exception : public std::exception {
    Q_DECLARE_TR_FUNCTIONS(Exception)

public:
    explicit Exception(QString message);
    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A file-system failure, carrying the operating system's error number.
class EInOutError : public Exception {
public:
    explicit EInOutError(int errorCode);
    int ErrorCode() const { return errorCode_; }

    static QString TextFor(int errorCode);

private:
    int errorCode_;
};

// A text that is no valid 32-bit decimal integer.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    static EConvertError InvalidInteger(const QString& text);
};

// A floating-point division by zero.
class EZeroDivide : public Exception {
public:
    EZeroDivide();
};

// A file that could not be created for writing.
class EFCreateError : public Exception {
public:
    explicit EFCreateError(const QString& fileName);
};

// A file that could not be written completely.
class EWriteError : public Exception {
public:
    explicit EWriteError(const QString& fileName);
};

} // namespace kw
