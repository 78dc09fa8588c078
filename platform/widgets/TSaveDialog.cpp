#include "platform/widgets/TSaveDialog.h"

#include "platform/WorkingDirectory.h"

#include <QFileDialog>
#include <QFileInfo>

namespace kw {

TSaveDialog::TSaveDialog(QWidget* owner, WorkingDirectory& workingDirectory)
    : owner_(owner), workingDirectory_(workingDirectory)
{}

bool TSaveDialog::Execute()
{
    QFileDialog dialog(owner_);
    // Qt's own dialog, not the desktop's: it looks the same everywhere and tests can drive it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Replacing an existing file is the caller's business; the dialog does not ask.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowTitle(QString());
    dialog.setDefaultSuffix(QString());
    if (!filter_.isEmpty())
        dialog.setNameFilter(filter_);
    dialog.setDirectory(workingDirectory_.Current());
    if (!fileName_.isEmpty())
        dialog.selectFile(workingDirectory_.FilePath(fileName_));

    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return false;
    fileName_ = chosen.first();
    workingDirectory_.SetCurrent(QFileInfo(fileName_).absolutePath());
    return true;
}

} // namespace kw
