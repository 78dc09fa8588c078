#!/usr/bin/env bash
# Brings translations/kringelwert_en.ts up to the texts in the code: lupdate adds every new
# tr() text as unfinished and drops the ones that are gone. translations/kringelwert_de.ts holds
# only the texts with a count (%n): their German singular and plural, since a German source text
# has one form only. Translate the unfinished entries of both afterwards (Qt Linguist:
# linguist-qt6, or by hand in the file); the test translations_current fails while one is left.
# Run from anywhere.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
cd "$root"
# shellcheck source=/dev/null
source translations/sources.sh
"$lupdate" -silent -I "$root" -locations none -no-obsolete -source-language de -target-language en \
  "${kw_translated_folders[@]}" -ts translations/kringelwert_en.ts
"$lupdate" -silent -I "$root" -locations none -no-obsolete -pluralonly -source-language de -target-language de \
  "${kw_translated_folders[@]}" -ts translations/kringelwert_de.ts
