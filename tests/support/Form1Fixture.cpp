/*
 * Holds a window under test together with the inputs it draws on and the mail calls it makes. The
 * window is built on the first request from the fixture's members as they stand, so a result file
 * or folder it should start with has to be in place before that. Its clock and time callbacks read
 * the fixture at each call, so those values can still be changed afterwards.
 */
#include "Form1Fixture.h"

#include <QDir>
#include <QFile>

namespace kw::test {

std::uint32_t RecordingTransport::MAPISendMail(std::uintptr_t session, std::uintptr_t, const MapiMessage& m,
                                               std::uint32_t flags, std::uint32_t reserved)
{
    // The strings are copied, so the record outlives the sender's message. Originator, first
    // recipient and first file are read without a check and must be present.
    Call c;
    c.subject = m.lpszSubject;
    c.noteText = m.lpszNoteText;
    c.fromName = m.lpOriginator->lpszName;
    c.fromAddress = m.lpOriginator->lpszAddress;
    c.origClass = m.lpOriginator->ulRecipClass;
    c.toName = m.lpRecips->lpszName;
    c.toAddress = m.lpRecips->lpszAddress;
    c.recipClass = m.lpRecips->ulRecipClass;
    c.nRecipCount = m.nRecipCount;
    c.nFileCount = m.nFileCount;
    c.path = m.lpFiles->lpszPathName;
    c.fileName = m.lpFiles->lpszFileName;
    c.nPosition = m.lpFiles->nPosition;
    c.flags = flags;
    c.session = std::uint32_t(session);
    c.reserved = reserved;
    // Recorded before duringSend runs, so the callback already finds this call in the list.
    calls.append(c);
    if (duringSend)
        duringSend();
    return answer;
}

Form1Fixture::Form1Fixture(double clockMHz) : clockMHz(clockMHz) {}

void Form1Fixture::WriteResultFile(const QByteArray& bytes)
{
    QFile f(QDir(temp.path()).filePath("result.bh"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

TForm1& Form1Fixture::Window()
{
    if (!window_) {
        window_ = std::make_unique<TForm1>(Form1Services{[this] {
                                                             ++probeCalls;
                                                             if (duringProbe)
                                                                 duringProbe();
                                                             return this->clockMHz;
                                                         },
                                                         [this] {
                                                             // With times {5, 9} successive calls return 5, 9, 9:
                                                             // an emptied list repeats the last value.
                                                             if (!times.isEmpty())
                                                                 lastTime = times.takeFirst();
                                                             return lastTime;
                                                         },
                                                         workingDirectory, transport, historyFolder, systemRoot,
                                                         submission, settingsFile});
    }
    return *window_;
}

} // namespace kw::test
