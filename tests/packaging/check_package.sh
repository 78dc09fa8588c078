#!/usr/bin/env bash
# Checks what an installation of Kringelwert puts where, in two ways:
#   check_package.sh install <build folder> <version>   DESTDIR install into a temporary folder
#   check_package.sh deb <build folder> <version>       the Debian package made by cpack
# Both hold the installed files against the list below and validate the desktop files; the
# collector's files (its own package) are checked in their own section further down.
set -euo pipefail

mode=$1
build=$2
version=$3
id=de.kringelwert.Kringelwert
# The font the windows are laid out for, and the packages that provide it: Liberation 2 is
# fonts-liberation2 on Debian 12 and fonts-liberation (from version 2) on Debian 13, where
# fonts-liberation2 is an empty transitional package. Each alternative: name, lowest version.
font_family="Liberation Sans"
font_depends="fonts-liberation (>= 1:2) | fonts-liberation2"
font_alternatives=("fonts-liberation 1:2" "fonts-liberation2 0")

# Every file of the desktop program, relative to the prefix /usr.
expected=(
  bin/kringelwert
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/man/man1/kringelwert.1.gz
  share/man/en/man1/kringelwert.1.gz
  share/doc/kringelwert/copyright
  share/doc/kringelwert/changelog.gz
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
  # The English one beside it, as clean, with the same sections' content (exit codes, language).
  zcat "$usr/share/man/en/man1/kringelwert.1.gz" >"$work/kringelwert.en.1"
  groff -man -ww -z -K utf8 "$work/kringelwert.en.1" 2>"$work/groff-en.log" && [ ! -s "$work/groff-en.log" ] \
    || { cat "$work/groff-en.log"; fail "englische Handbuchseite hat Warnungen"; }
  grep -q '^\.SH EXIT STATUS' "$work/kringelwert.en.1" || fail "englische Handbuchseite ohne EXIT STATUS"
  for page in "$work/kringelwert.1" "$work/kringelwert.en.1"; do
    for code in 0 1 2 3 4 5 6 7 8 9 10 69; do
      grep -A1 '^\.TP' "$page" | grep -qx "\.B $code" || fail "$(basename "$page") ohne Rückgabewert $code"
    done
  done

  # No path into the build folder survives in the installed program.
  if grep -Eq 'RPATH|RUNPATH' <<<"$(readelf -d "$usr/bin/kringelwert")"; then
    fail "/usr/bin/kringelwert hat einen RPATH"
  fi
}

# ---- kringelwert-sammler ---------------------------------------------------------------
# The collector's package: program, manual page, copyright, the service user and its
# folders (sysusers.d, tmpfiles.d) and the page timer, each checked by the tool that reads it.
sammler_expected=(
  bin/kringelwert-sammler
  share/man/man1/kringelwert-sammler.1.gz
  share/doc/kringelwert-sammler/copyright
  share/doc/kringelwert-sammler/changelog.gz
  lib/sysusers.d/kringelwert-sammler.conf
  lib/tmpfiles.d/kringelwert-sammler.conf
  lib/systemd/system/kringelwert-sammler-seite.service
  lib/systemd/system/kringelwert-sammler-seite.timer
  lib/systemd/system/kringelwert-sammler-http.socket
  lib/systemd/system/kringelwert-sammler-http.service
  lib/kringelwert-sammler/senden.cgi
)

check_sammler_tree() {
  local root=$1 usr=$1/usr
  for f in "${sammler_expected[@]}"; do
    [ -f "$usr/$f" ] || fail "nicht installiert: /usr/$f"
  done
  [ -x "$usr/bin/kringelwert-sammler" ] || fail "/usr/bin/kringelwert-sammler ist nicht ausführbar"
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/' \
    "$usr/share/doc/kringelwert-sammler/copyright" || fail "copyright des Sammlers nicht im Debian-Format"

  zcat "$usr/share/man/man1/kringelwert-sammler.1.gz" >"$work/sammler.1"
  groff -man -ww -z -K utf8 "$work/sammler.1" 2>"$work/sammler-groff.log" && [ ! -s "$work/sammler-groff.log" ] \
    || { cat "$work/sammler-groff.log"; fail "Handbuchseite des Sammlers hat Warnungen"; }
  grep -q "Kringelwert $version" "$work/sammler.1" || fail "Handbuchseite des Sammlers nennt nicht die Version $version"
  # Every command of the program and every exit code has its entry in the rendered page.
  groff -man -Tutf8 -K utf8 -P -cbou "$work/sammler.1" >"$work/sammler.txt" 2>/dev/null
  for word in einliefern importieren http rangliste abgelehnt statistik; do
    grep -Eq "^ +$word( |$)" "$work/sammler.txt" || fail "Handbuchseite des Sammlers ohne Eintrag $word"
  done
  for code in 0 64 65 66 73 75; do
    grep -Eq "^ +$code( |\$)" "$work/sammler.txt" || fail "Handbuchseite des Sammlers ohne Rückgabewert $code"
  done

  local units=$usr/lib/systemd/system
  grep -q '^User=kwsammler$' "$units/kringelwert-sammler-seite.service" || fail "Dienst läuft nicht als kwsammler"
  if command -v systemd-analyze >/dev/null; then
    # Checked beside this machine's own units; ExecStart then names the extracted program,
    # which is not installed here. Any word from the check, warnings included, is a failure.
    mkdir -p "$work/units"
    cp "$units"/kringelwert-sammler-seite.* "$work/units/"
    sed -i "s|^ExecStart=kringelwert-sammler |ExecStart=$usr/bin/kringelwert-sammler |" \
      "$work/units/kringelwert-sammler-seite.service"
    systemd-analyze verify --man=no "$work/units/kringelwert-sammler-seite.timer" \
      "$work/units/kringelwert-sammler-seite.service" >"$work/verify.log" 2>&1 && [ ! -s "$work/verify.log" ] \
      || { cat "$work/verify.log"; fail "systemd-analyze verify"; }
  else
    echo "übersprungen: systemd-analyze fehlt"
  fi

  # The user and its folders as the maintainer script makes them, inside a scratch root.
  # Owning files by another user needs root; elsewhere only the user is checked.
  if command -v systemd-sysusers >/dev/null && command -v systemd-tmpfiles >/dev/null; then
    local sys=$work/sysroot
    mkdir -p "$sys/etc" "$sys/usr/lib"
    cp -r "$usr/lib/sysusers.d" "$usr/lib/tmpfiles.d" "$sys/usr/lib/"
    if [ "$(id -u)" -eq 0 ]; then
      systemd-sysusers --root="$sys" kringelwert-sammler.conf >"$work/sysusers.log" 2>&1 \
        || { cat "$work/sysusers.log"; fail "systemd-sysusers"; }
      local entry
      entry=$(grep '^kwsammler:' "$sys/etc/passwd" || true)
      [ "$(cut -d: -f6,7 <<<"$entry")" = /var/lib/kringelwert-sammler:/usr/sbin/nologin ] \
        || fail "kwsammler in passwd: '$entry'"
      systemd-tmpfiles --root="$sys" --create kringelwert-sammler.conf || fail "systemd-tmpfiles"
      local uid
      uid=$(cut -d: -f3 <<<"$entry")
      [ "$(stat -c '%a %u' "$sys/var/lib/kringelwert-sammler" 2>/dev/null)" = "700 $uid" ] \
        || fail "Zustandsordner: $(stat -c '%a %u' "$sys/var/lib/kringelwert-sammler" 2>&1)"
      [ "$(stat -c '%a %u' "$sys/var/cache/kringelwert-sammler" 2>/dev/null)" = "755 $uid" ] \
        || fail "Seitenordner: $(stat -c '%a %u' "$sys/var/cache/kringelwert-sammler" 2>&1)"
    else
      systemd-sysusers --dry-run --root="$sys" kringelwert-sammler.conf >"$work/sysusers.log" 2>&1 \
        || { cat "$work/sysusers.log"; fail "systemd-sysusers --dry-run"; }
      echo "übersprungen: Ordner anlegen (braucht root)"
    fi
  else
    echo "übersprungen: systemd-sysusers oder systemd-tmpfiles fehlt"
  fi
}

# The collector's package: its files, its fields, and maintainer scripts that a shell parses.
check_sammler_deb() {
  local deb
  deb=$(ls "$work"/out/kringelwert-sammler_*.deb 2>/dev/null || true)
  [ "$(echo "$deb" | wc -w)" -eq 1 ] || { fail "statt eines kringelwert-sammler_*.deb: '$deb'"; return; }
  [ "$(basename "$deb")" = "kringelwert-sammler_${version}_amd64.deb" ] || fail "Paketname $(basename "$deb")"

  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); print $6 }' | sort >"$work/sammler-listed"
  printf '%s\n' "${sammler_expected[@]}" | sort >"$work/sammler-wanted"
  diff -u "$work/sammler-wanted" "$work/sammler-listed" || fail "dpkg-deb -c zeigt im Sammler-Paket andere Dateien"

  local depends description
  depends=$(dpkg-deb -f "$deb" Depends)
  description=$(dpkg-deb -f "$deb" Description)
  [ "$(dpkg-deb -f "$deb" Package)" = kringelwert-sammler ] || fail "Package: $(dpkg-deb -f "$deb" Package)"
  for dep in libqt6sql6-sqlite libqt6core6 libgmime-3.0-0 'systemd | systemd-sysusers' 'systemd | systemd-tmpfiles'; do
    grep -Fq "$dep" <<<"$depends" || fail "Depends des Sammlers ohne $dep: $depends"
  done
  [ "$(head -n1 <<<"$description")" = "collects mailed Kringelwert results and publishes the ranking" ] \
    || fail "Kurzbeschreibung des Sammlers: $(head -n1 <<<"$description")"
  grep -q Mandelbrot <<<"$description" && fail "Sammler trägt die Beschreibung des Benchmarks"

  dpkg-deb -e "$deb" "$work/sammler-control"
  for script in postinst prerm postrm; do
    [ -x "$work/sammler-control/$script" ] || { fail "$script fehlt oder ist nicht ausführbar"; continue; }
    sh -n "$work/sammler-control/$script" || fail "$script ist kein gültiges sh"
  done
  grep -q 'systemd-sysusers' "$work/sammler-control/postinst" || fail "postinst legt den Benutzer nicht an"
  grep -q 'purge' "$work/sammler-control/postrm" || fail "postrm räumt beim purge nicht auf"

  dpkg-deb -x "$deb" "$work/sammler-root"
  check_sammler_tree "$work/sammler-root"
}
# ---- end of kringelwert-sammler --------------------------------------------------------

case $mode in
install)
  DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log"
  check_tree "$work/root"
  check_sammler_tree "$work/root"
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
  # Debian 13 names the libraries of the 64-bit time transition with t64.
  for lib in libqt6widgets6 libqt6gui6 libqt6core6 libgmime-3.0-0 libc6 qt6-translations-l10n; do
    grep -Eq "(^|, )$lib(t64)?( \(|,|$)" <<<"$depends" || fail "Depends ohne $lib: $depends"
  done
  # Without the font the layout is made for, captions are cut; the package installed here
  # that satisfies the dependency really holds that family in the styles the windows use.
  grep -Fq "$font_depends" <<<"$depends" || fail "Depends ohne $font_depends: $depends"
  font_package="" font_files=""
  for alternative in "${font_alternatives[@]}"; do
    read -r name lowest <<<"$alternative"
    installed=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null || true)
    [ -n "$installed" ] && dpkg --compare-versions "$installed" ge "$lowest" || continue
    font_files=$(dpkg -L "$name" 2>/dev/null | grep -E '\.(ttf|otf)$' || true)
    if [ -n "$font_files" ]; then
      font_package=$name
      break
    fi
  done
  if [ -z "$font_files" ]; then
    fail "keins von $font_depends ist hier mit Schriftdateien installiert, die Schrift lässt sich nicht prüfen"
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

  # Debian's own package check, where it is installed: not one error or warning in either
  # package (informational notes are left to the reader of its output).
  if command -v lintian >/dev/null; then
    for package in "$work"/out/*.deb; do
      lintian --fail-on error,warning --no-tag-display-limit "$package" >"$work/lintian.log" 2>&1 \
        || { cat "$work/lintian.log"; fail "lintian $(basename "$package")"; }
    done
  else
    echo "übersprungen: lintian fehlt"
  fi

  dpkg-deb -x "$deb" "$work/root"
  check_tree "$work/root"
  check_sammler_deb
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
