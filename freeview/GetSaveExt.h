// The extension of a file name chosen for saving, as the free view decides it: whether
// ".bmp" has to be appended.
#pragma once

#include <QString>

namespace kw {

// Puts the name into the current free view's Edit2, where it stays, and returns
// SaveExtOf(name).
QString GetSaveExt(const QString& name);

// Scans from the second-to-last character leftwards, never reaching the first, for ".",
// ":" or "/". Only a "." yields something: the text after it. A dot in a folder name
// ("/home/u/my.pictures/bild") is no extension, hence the stop at "/".
QString SaveExtOf(const QString& name);

} // namespace kw
