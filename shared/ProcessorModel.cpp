#include "shared/ProcessorModel.h"

#include "shared/ShownText.h"

namespace kw {

QString ProcessorModel::Clean(const QString& raw)
{
    QString model = ShownText::Clean(raw.left(MaxInput)).trimmed();
    if (model.size() <= MaxLength)
        return model;
    // Room for the ellipsis; back to the last space when one is in the second half, so that
    // the reader sees whole words and that something is missing.
    qsizetype cut = MaxLength - 1;
    if (model.at(cut - 1).isHighSurrogate())
        --cut;
    if (!model.at(cut).isSpace()) {
        const qsizetype space = model.lastIndexOf(QLatin1Char(' '), cut - 1);
        if (space > MaxLength / 2)
            cut = space;
    }
    return model.left(cut).trimmed() + QStringLiteral("…");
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
