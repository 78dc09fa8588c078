// One JSON object written straight as text, member by member, for the writers that must give
// the bytes QJsonDocument gives without building a QJsonObject (the history's lines, and the
// report's objects inside them). The caller gives the members in the order Qt's writer sorts
// the keys in.
#pragma once

#include <QByteArray>
#include <QLatin1String>

namespace kw {

class JsonObjectText {
public:
    explicit JsonObjectText(QByteArray& out) : out_(out) { out_ += '{'; }
    ~JsonObjectText() { out_ += '}'; }
    JsonObjectText(const JsonObjectText&) = delete;
    JsonObjectText& operator=(const JsonObjectText&) = delete;

    // Starts the member `key`; its value is written into what it returns.
    QByteArray& Key(QLatin1String key)
    {
        out_ += first_ ? "\"" : ",\"";
        first_ = false;
        out_.append(key.data(), key.size());
        out_ += "\":";
        return out_;
    }
    QByteArray& Key(const char* key) { return Key(QLatin1String(key)); }

private:
    QByteArray& out_;
    bool first_ = true;
};

} // namespace kw
