// The save dialog: asks for a file name with Qt's own (non-native) file dialog and
// remembers the last name chosen. Like the desktop's dialog, a confirmed choice moves
// the working directory to the chosen file's folder; callers that rely on the old one
// put it back themselves.
#pragma once

#include <QString>

class QWidget;

namespace kw {

class WorkingDirectory;

class TSaveDialog {
public:
    TSaveDialog(QWidget* owner, WorkingDirectory& workingDirectory);

    // Modal. True when the user confirmed a name; FileName() then holds it, absolute.
    bool Execute();

    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& name) { fileName_ = name; }
    const QString& Filter() const { return filter_; }
    void SetFilter(const QString& filter) { filter_ = filter; }

private:
    QWidget* owner_;
    WorkingDirectory& workingDirectory_;
    QString fileName_;
    QString filter_;
};

} // namespace kw
