// The outputs of a command run in-process: what it writes to either is added to the
// caller's strings when the run is over.
#pragma once

#include "platform/TextOutput.h"

#include <QBuffer>
#include <QString>

namespace kw {

class CapturedOutput {
public:
    CapturedOutput(QString& outText, QString& errText) : outText_(outText), errText_(errText)
    {
        outBuffer_.open(QIODevice::WriteOnly);
        errBuffer_.open(QIODevice::WriteOnly);
    }
    ~CapturedOutput()
    {
        outText_ += QString::fromUtf8(outBuffer_.data());
        errText_ += QString::fromUtf8(errBuffer_.data());
    }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

private:
    QString& outText_;
    QString& errText_;
    QBuffer outBuffer_;
    QBuffer errBuffer_;

public:
    TextOutput out{&outBuffer_};
    TextOutput err{&errBuffer_};
};

} // namespace kw
