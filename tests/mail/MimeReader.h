// Reads a composed message back with GMime, independently of how it was written.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kw::test {

struct MimeAttachment {
    QString fileName;
    QString contentType;
    QString transferEncoding;
    QByteArray content;
};

struct MimeMail {
    bool parsed = false;
    QString topType; // of the message's body, e.g. multipart/mixed
    QStringList headerNames;
    QStringList fromNames, fromAddresses;
    QStringList toNames, toAddresses;
    int ccCount = 0;
    int bccCount = 0;
    QString subject;
    QString body;
    QString bodyCharset;
    QList<MimeAttachment> attachments;
};

MimeMail ReadMime(const QByteArray& message);

} // namespace kw::test
