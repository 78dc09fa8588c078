/*
 * Reads and writes the two values of the send choice in an INI file. Load starts from the default
 * address and lets a stored one replace it, while Save writes both values under the same two keys,
 * so the next Load finds them. Neither touches the disk when the file name is empty.
 */
#include "submission/SubmissionChoice.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace kw {
namespace {

const QString AddressKey = QStringLiteral("sammler/adresse");
const QString ByMailKey = QStringLiteral("sammler/per_mail");

} // namespace

SubmissionChoice SubmissionChoice::Load(const QString& settingsFile, const QString& defaultAddress)
{
    SubmissionChoice choice{defaultAddress, false};
    if (settingsFile.isEmpty())
        return choice;
    const QSettings settings(settingsFile, QSettings::IniFormat);
    // A kept empty address is a choice of its own: no collector, mail.
    if (settings.contains(AddressKey))
        choice.address = settings.value(AddressKey).toString().trimmed();
    choice.byMail = settings.value(ByMailKey, false).toBool();
    return choice;
}

bool SubmissionChoice::Save(const QString& settingsFile) const
{
    if (settingsFile.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(settingsFile).absolutePath());
    QSettings settings(settingsFile, QSettings::IniFormat);
    settings.setValue(AddressKey, address);
    settings.setValue(ByMailKey, byMail);
    // QSettings may write later on its own; sync() writes now, so that status() below can tell of
    // a file that could not be written.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString SubmissionChoice::DefaultSettingsFile()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config.isEmpty() ? QString() : QDir(config).filePath(QStringLiteral("kringelwert/kringelwert.conf"));
}

} // namespace kw
