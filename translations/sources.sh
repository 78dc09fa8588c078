# The folders whose texts people read: what lupdate scans, for scripts/update-translations.sh
# and the drift check in tests/translations. Developer tools and tests speak English and are
# not translated.
kw_translated_folders=(app bench cli collector freeview glyphs language mail platform stability store)
