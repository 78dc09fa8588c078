#include "shared/ProcessorModel.h"

#include "shared/ShownText.h"

namespace kw {

QString ProcessorModel::Clean(const QString& raw)
{
    return ShownText::Clean(raw.left(MaxLength));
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
