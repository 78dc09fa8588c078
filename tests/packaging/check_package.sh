#!/usr/bin/env bash
# Checks what an installation of Kringelwert puts where, in two ways:
#   check_package.sh install <build folder> <version>   DESTDIR install into a temporary folder
#   check_package.sh deb <build folder> <version>       the Debian package made by cpack
# Both hold the installed files against the list below and validate the desktop files.
set -euo pipefail

mode=$1
build=$2
version=$3
id=de.kringelwert.Kringelwert
# The font the windows are laid out for, and the package that provides it.
font_family="Liberation Sans"
font_package=fonts-liberation2

# Every file of the desktop program, relative to the prefix /usr.
expected=(
  bin/kringelwert
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/man/man1/kringelwert.1.gz
  share/doc/kringelwert/copyright
  share/icons/hicolor/scalable/apps/$id.svg
)
for size in 16 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done

failures=0
fail() {
  echo "FEHLER: $*" >&2
  failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The installed tree under $1 (the folder that stands for /): files in place, desktop
# entry, metadata and manual page valid, the names between them resolving.
check_tree() {
  local root=$1 usr=$1/usr
  for f in "${expected[@]}"; do
    [ -f "$usr/$f" ] || fail "nicht installiert: /usr/$f"
  done
  [ -x "$usr/bin/kringelwert" ] || fail "/usr/bin/kringelwert ist nicht ausführbar"

  desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop-file-validate"
  appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >"$work/as.log" 2>&1 \
    || { cat "$work/as.log"; fail "appstreamcli validate"; }
  # The tree as a whole: the metadata finds the desktop entry it launches.
  appstreamcli validate-tree --no-net "$root" >"$work/tree.log" 2>&1 \
    || { cat "$work/tree.log"; fail "appstreamcli validate-tree"; }

  # The icon the menu asks for exists in the theme, scalable and at menu sizes.
  local icon
  icon=$(sed -n 's/^Icon=//p' "$usr/share/applications/$id.desktop")
  for f in scalable/apps/$icon.svg 48x48/apps/$icon.png 256x256/apps/$icon.png; do
    [ -f "$usr/share/icons/hicolor/$f" ] || fail "Icon=$icon fehlt als hicolor/$f"
  done
  grep -q '^Exec=kringelwert$' "$usr/share/applications/$id.desktop" || fail "Exec ruft nicht kringelwert auf"
  grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$usr/share/metainfo/$id.metainfo.xml" \
    || fail "Metadaten nennen nicht die Version $version"

  # The manual page renders without a single warning and names the version.
  zcat "$usr/share/man/man1/kringelwert.1.gz" >"$work/kringelwert.1"
  groff -man -ww -z -K utf8 "$work/kringelwert.1" 2>"$work/groff.log" && [ ! -s "$work/groff.log" ] \
    || { cat "$work/groff.log"; fail "Handbuchseite hat Warnungen"; }
  grep -q "Kringelwert $version" "$work/kringelwert.1" || fail "Handbuchseite nennt nicht die Version $version"

  # No path into the build folder survives in the installed program.
  if grep -Eq 'RPATH|RUNPATH' <<<"$(readelf -d "$usr/bin/kringelwert")"; then
    fail "/usr/bin/kringelwert hat einen RPATH"
  fi
}

case $mode in
install)
  DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log"
  check_tree "$work/root"
  ;;
deb)
  # The package from the current build, made apart from any other package run.
  (cd "$work" && cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1) \
    || { cat "$work/cpack.log"; fail "cpack"; exit 1; }
  deb=$(ls "$work"/out/kringelwert_*.deb 2>/dev/null || true)
  [ "$(echo "$deb" | wc -w)" -eq 1 ] || { fail "statt eines kringelwert_*.deb: '$deb'"; exit 1; }
  [ "$(basename "$deb")" = "kringelwert_${version}_amd64.deb" ] || fail "Paketname $(basename "$deb")"

  # Exactly the files above, nothing more.
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); print $6 }' | sort >"$work/listed"
  printf '%s\n' "${expected[@]}" | sort >"$work/wanted"
  diff -u "$work/wanted" "$work/listed" || fail "dpkg-deb -c zeigt andere Dateien"

  # Each field read whole first: under pipefail a `grep -q` that stops reading early
  # would fail the pipeline by the writer's SIGPIPE.
  field() { dpkg-deb -f "$deb" "$1"; }
  depends=$(field Depends)
  [ "$(field Package)" = kringelwert ] || fail "Package: $(field Package)"
  [ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
  [ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
  # Computed by dpkg-shlibdeps, so it names the Qt and GMime libraries with versions.
  for lib in libqt6widgets6 libqt6gui6 libqt6core6 libgmime-3.0-0 libc6; do
    grep -Eq "(^|, )$lib( \(|,|$)" <<<"$depends" || fail "Depends ohne $lib: $depends"
  done
  # Without the font the layout is made for, captions are cut; the package declared
  # really holds that family in the styles the windows use.
  grep -Eq "(^|, )$font_package( \(|,|$)" <<<"$depends" || fail "Depends ohne $font_package: $depends"
  font_files=$(dpkg -L "$font_package" 2>/dev/null | grep -E '\.(ttf|otf)$' || true)
  if [ -z "$font_files" ]; then
    fail "$font_package ist hier nicht installiert, die Schrift lässt sich nicht prüfen"
  else
    # shellcheck disable=SC2086 # one file name a word: the package's paths have no spaces
    styles=$(fc-scan --format '%{family[0]}:%{style[0]}\n' $font_files)
    for style in Regular Bold; do
      grep -qx "$font_family:$style" <<<"$styles" || fail "$font_package enthält $font_family $style nicht"
    done
  fi
  grep -Eq 'mail-transport-agent|default-mta' <<<"$depends" && fail "Mailsystem ist Pflicht statt Vorschlag"
  grep -q 'mail-transport-agent' <<<"$(field Suggests)" || fail "Suggests ohne mail-transport-agent: $(field Suggests)"
  grep -q 'Mandelbrot' <<<"$(field Description)" || fail "Beschreibung fehlt"

  dpkg-deb -x "$deb" "$work/root"
  check_tree "$work/root"
  ;;
*)
  echo "Aufruf: check_package.sh install|deb <Build-Ordner> <Version>" >&2
  exit 2
  ;;
esac

if [ "$failures" -ne 0 ]; then
  echo "$failures Fehler" >&2
  exit 1
fi
echo "Paketprüfung ($mode) bestanden"
