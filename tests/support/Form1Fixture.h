// A main window on a temporary working directory with a fixed clock rate, a
// scripted time source and a mail transport that records instead of sending.
#pragma once

#include "app/TForm1.h"
#include "mail/MailTransport.h"
#include "mail/MapiMessage.h"
#include "platform/WorkingDirectory.h"

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace kw::test {

// Records what a send was handed and answers with a chosen code.
class RecordingTransport : public MailTransport {
public:
    std::uint32_t MAPISendMail(std::uintptr_t session, std::uintptr_t uiParam, const MapiMessage& message,
                               std::uint32_t flags, std::uint32_t reserved) override;

    struct Call {
        QByteArray subject, noteText, fromName, fromAddress, toName, toAddress, path, fileName;
        std::uint32_t origClass = 99, recipClass = 99, nRecipCount = 0, nFileCount = 0, nPosition = 0;
        std::uint32_t flags = 99, session = 99, reserved = 99;
    };
    QList<Call> calls;
    std::uint32_t answer = 0;
    std::function<void()> duringSend;
};

class Form1Fixture {
public:
    explicit Form1Fixture(double clockMHz = 1485.4);

    // Writes raw bytes as result.bh before the window is made.
    void WriteResultFile(const QByteArray& bytes);
    TForm1& Window(); // made on first use
    QString Dir() const { return temp.path(); }

    QTemporaryDir temp;
    DetachedWorkingDirectory workingDirectory{temp.path()};
    RecordingTransport transport;
    double clockMHz;
    int probeCalls = 0;
    std::function<void()> duringProbe; // runs inside every clock measurement
    QList<std::int64_t> times;         // consumed by the time source, in order
    std::int64_t lastTime = 0;
    QString historyFolder;                    // empty: the window keeps no history
    QString systemRoot = QStringLiteral("/"); // where /proc and /sys are read
    SubmissionSettings submission;            // address empty: "Senden" mails
    QString settingsFile;                     // empty: the window remembers no way of sending

private:
    std::unique_ptr<TForm1> window_;
};

} // namespace kw::test
