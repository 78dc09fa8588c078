// The best-result file "result.bh": one scrambled line in the working directory
// holding the best score and the clock rate of the run that reached it.
#pragma once

#include "platform/WorkingDirectory.h"
#include "store/ResultRecord.h"

#include <QByteArray>
#include <QString>
#include <QCoreApplication>

#include <cstdint>
#include <optional>

namespace kw {

class ResultFile {
    Q_DECLARE_TR_FUNCTIONS(ResultFile)

public:
    static constexpr const char* FileName = "result.bh";
    static constexpr unsigned char ResultFileMask = ResultRecord::ResultFileMask;
    // How much of the file a read looks at. A record has at most 20 characters and the
    // parser ignores what follows them, so a longer line cut here loads the same.
    static constexpr qsizetype ReadLimit = 4096;
    // Prefix of the temporary file a save writes beside the file: hidden, and
    // recognisably ours, so that one left by a crash can be cleared away.
    static constexpr const char* TempPrefix = ".result.bh.kringelwert-";

    explicit ResultFile(const WorkingDirectory& directory) : directory_(directory) {}

    QString Path() const;
    // True for an existing file of that name; a folder of that name does not count.
    bool Exists() const;

    // Replaces the file with the record for the pair. The new content is written to a
    // temporary file beside it and renamed over it, so a failure keeps the old record.
    // A symbolic link keeps pointing where it did: the file it leads to is replaced,
    // with the permission bits it had. Temporary files left by an earlier crash go.
    void SaveBestResult(std::int32_t clockMHz, std::int32_t score) const;
    // The first line, unscrambled: up to CR, character 26 or the end of the file, and
    // within the first ReadLimit bytes. Anything but a regular file raises EInOutError.
    QByteArray ReadResultLine() const;
    // No value for a missing file or an empty first line. A malformed record
    // raises EConvertError, a file-system failure EInOutError.
    std::optional<StoredResult> LoadBestResult() const;

    // The file's whole content for the pair: the scrambled record and CR LF. The window's
    // mail attaches the file, the command line attaches these bytes: both send the same.
    static QByteArray Content(std::int32_t clockMHz, std::int32_t score);
    // The plain record: clock width, clock rate, score width, score.
    static QByteArray Record(std::int32_t clockMHz, std::int32_t score);
    static QByteArray Scramble(QByteArray text);

private:
    const WorkingDirectory& directory_;
};

} // namespace kw
