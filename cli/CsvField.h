// CSV as RFC 4180 quotes it: a field with a comma, a quotation mark or a line break is
// put in quotation marks, its quotation marks doubled. The history's CSV and the CSV
// reporters all write through here.
#pragma once

#include <QString>
#include <QStringList>

namespace kw {

QString CsvField(const QString& text);
// The fields as one line, each quoted where needed, ended by a line feed.
QString CsvLine(const QStringList& fields);

} // namespace kw
