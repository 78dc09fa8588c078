#!/usr/bin/env python3
"""Checks that the translations match the texts in the code and are complete.

For translations/kringelwert_en.ts (every text) and translations/kringelwert_de.ts (the German
singular and plural of the texts with a count), runs lupdate over the source folders into a
scratch copy, exactly as scripts/update-translations.sh does, and fails when that would add an
entry (a text in tr() nobody translated), drop one (a text gone from the code), or when the
checked-in file has an entry that is unfinished, vanished or obsolete, or a plural entry with an
empty form.
Arguments: lupdate, the source tree."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

lupdate, root = sys.argv[1], pathlib.Path(sys.argv[2])
# File, target language, and the lupdate options that choose its entries.
translations = [("kringelwert_en.ts", "en", []), ("kringelwert_de.ts", "de", ["-pluralonly"])]


def entries(path):
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            key = (name, message.findtext("source"), message.findtext("comment") or "")
            found[key] = message
    return found


def folders():
    listed = subprocess.run(["bash", "-c", 'source translations/sources.sh && printf "%s\\n" "${kw_translated_folders[@]}"'],
                            cwd=root, check=True, capture_output=True, text=True).stdout
    return listed.split()


faults = []
for name, language, only in translations:
    ts = root / "translations" / name
    checked_in = entries(ts)
    for (context, source, _), message in checked_in.items():
        translation = message.find("translation")
        kind = translation.get("type") if translation is not None else "missing"
        forms = [f.text for f in translation.iter("numerusform")] if translation is not None else []
        if message.get("numerus") == "yes":
            empty = not forms or not all((f or "").strip() for f in forms)
        else:
            empty = translation is None or not (translation.text or "").strip()
        if kind in ("unfinished", "vanished", "obsolete", "missing") or empty:
            faults.append(f"{kind or 'empty'} in {ts.name}: {context}: {source!r}")

    with tempfile.TemporaryDirectory() as scratch:
        copy = pathlib.Path(scratch) / ts.name
        shutil.copy(ts, copy)
        subprocess.run([lupdate, "-silent", "-I", str(root), "-locations", "none", "-no-obsolete", *only,
                        "-source-language", "de", "-target-language", language, *folders(), "-ts", str(copy)],
                       cwd=root, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        updated = entries(copy)

    for key in sorted(set(updated) - set(checked_in)):
        faults.append(f"not in {ts.name} (run scripts/update-translations.sh and translate): {key[0]}: {key[1]!r}")
    for key in sorted(set(checked_in) - set(updated)):
        faults.append(f"in {ts.name} but no longer in the code: {key[0]}: {key[1]!r}")

for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
