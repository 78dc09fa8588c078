/*
 * Shortens cleaned model names without splitting a surrogate pair; Key feeds Clean into
 * KeyOfCleaned, so both key paths agree.
 */
#include "shared/ProcessorModel.h"

#include "shared/ShownText.h"

namespace kw {

QString ProcessorModel::Clean(const QString& raw)
{
    QString model = ShownText::Clean(raw.left(MaxInput));
    if (model.size() > MaxLength)
        model.truncate(model.at(MaxLength - 1).isHighSurrogate() ? MaxLength - 1 : MaxLength);
    // The cut can end on a space, trimmed here.
    return model.trimmed();
}

QString ProcessorModel::Key(const QString& raw)
{
    return KeyOfCleaned(Clean(raw));
}

QString ProcessorModel::KeyOfCleaned(const QString& cleaned)
{
    return cleaned.toCaseFolded().simplified();
}

} // namespace kw
