# The Debian package: cpack -G DEB in the build folder makes kringelwert_<version>_amd64.deb
# from the install rules of the component "kringelwert". Included last from the top
# CMakeLists.txt, after every install rule.

set(CPACK_PACKAGE_NAME kringelwert)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Die Kringelwert-Entwickler")
set(CPACK_PACKAGE_CONTACT "Kringelwert-Entwicklung <dev@kringelwert.invalid>")
# No package-wide summary: CPack would put it before every component's description, and
# each package's description begins with its own summary line instead.
set(CPACK_PACKAGE_HOMEPAGE_URL ${KW_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

# One package per component, so that programs of their own (such as a collector)
# can get packages of their own; the desktop program is the component "kringelwert".
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL kringelwert sammler)
set(CPACK_DEBIAN_KRINGELWERT_PACKAGE_NAME kringelwert)
set(CPACK_DEBIAN_KRINGELWERT_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_KRINGELWERT_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_KRINGELWERT_DESCRIPTION
"processor benchmark that times a drawing of the Mandelbrot set
Kringelwert draws the Mandelbrot set (Apfelmännchen) as a striped
black-and-white picture at the iteration limit 100000, times the drawing
and turns the time into a score in Kw points, shown beside reference
machines. It measures the clock rate with the time-stamp counter, keeps
the best score in result.bh in the working folder, can mail it to a
collector through sendmail, and has a free view that draws at any window
size and saves a BMP. The user interface is German, and English for every
other locale; a command-line mode runs without a display.")
# Runtime libraries are found by dpkg-shlibdeps from the executable itself and added
# to the packages named here. The windows are laid out for Liberation Sans
# (platform/widgets/Fonts.cpp); without it fontconfig falls back to a wider face and
# captions are cut. The window tests check the fit in that family, and
# tests/packaging/check_package.sh that this package provides it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own German translation makes the standard dialogs of a German desktop German; the
# program's English translation is built into it.
# Liberation 2 is fonts-liberation2 on Debian 12 (whose fonts-liberation is version 1) and
# fonts-liberation on Debian 13 (whose fonts-liberation2 is an empty transitional package).
set(CPACK_DEBIAN_KRINGELWERT_PACKAGE_DEPENDS "fonts-liberation (>= 1:2) | fonts-liberation2, qt6-translations-l10n")
# Sending a result needs a sendmail; the benchmark itself does not.
set(CPACK_DEBIAN_KRINGELWERT_PACKAGE_SUGGESTS "default-mta | mail-transport-agent")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# ---- kringelwert-sammler (component "sammler") ----------------------------------------
# The collector for whoever receives the mailed results: a package of its own, since a
# desktop user never needs it. Qt loads its database drivers as plugins, which
# dpkg-shlibdeps cannot see: SQLite is the default, PostgreSQL a choice. The maintainer
# scripts make the service user and its folders with systemd-sysusers and systemd-tmpfiles
# (packaging/sammler), which systemd or their standalone packages provide.
set(CPACK_DEBIAN_SAMMLER_PACKAGE_NAME kringelwert-sammler)
set(CPACK_DEBIAN_SAMMLER_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_SAMMLER_PACKAGE_SECTION mail)
set(CPACK_DEBIAN_SAMMLER_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, qt6-translations-l10n, systemd | systemd-sysusers, systemd | systemd-tmpfiles")
set(CPACK_DEBIAN_SAMMLER_PACKAGE_SUGGESTS "libqt6sql6-psql, default-mta | mail-transport-agent")
set(CPACK_DEBIAN_SAMMLER_PACKAGE_CONTROL_EXTRA ${KW_SAMMLER_CONTROL_EXTRA})
set(CPACK_DEBIAN_SAMMLER_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_SAMMLER_DESCRIPTION
"collects mailed Kringelwert results and publishes the ranking
kringelwert-sammler receives the results that the Kringelwert benchmark
mails to its collector, through a delivery pipe from exim4 or postfix or
by importing a Maildir or mbox, checks and decodes each one, and keeps
every mail with its verdict in SQLite or PostgreSQL. It lists the best
result per sender as a table, CSV, JSON or a self-contained HTML page.
.
The package creates the system user kwsammler with its state folder
/var/lib/kringelwert-sammler, where that user's database lives, and a
systemd timer that rewrites the ranking page
/var/cache/kringelwert-sammler/index.html every ten minutes. The mail
system's pipe is set up by the operator, as kringelwert-sammler(1) shows.")
# ---- end of kringelwert-sammler --------------------------------------------------------

include(CPack)
