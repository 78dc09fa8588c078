# The folders whose texts people read: every top-level folder of the tree with code in it,
# apart from the developer tools and the tests, which speak English and are not translated.
# What lupdate scans, for scripts/update-translations.sh and the drift check in
# tests/translations. Sourced from the top of the tree.
kw_translated_folders=()
for kw_folder in */; do
  kw_folder=${kw_folder%/}
  case $kw_folder in
    tests | tools | docs | packaging | scripts | translations | build*) continue ;;
  esac
  if find "$kw_folder" -name '*.cpp' -print -quit | grep -q .; then
    kw_translated_folders+=("$kw_folder")
  fi
done
unset kw_folder
