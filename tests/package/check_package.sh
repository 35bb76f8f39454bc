#!/usr/bin/env bash
# Builds the .deb from the build folder and checks it as a player's machine would see it; see
# README.md. Usage: check_package.sh BUILD_DIR VERSION APP_ID
set -uo pipefail
BUILD="$1"; VERSION="$2"; APP_ID="$3"
for tool in cpack dpkg-deb apt-get desktop-file-validate appstreamcli lintian file; do
  command -v "$tool" >/dev/null || { echo "skipped: needs $tool (scripts/install-deps installs it)"; exit 77; }
done
WORK="$(mktemp -d "${TMPDIR:-/tmp}/lt-package-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
ok() { echo "ok: $*"; }

# The package, made in a folder of its own so a `make package` beside it is not disturbed.
(cd "$WORK" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/cpack.log" 2>&1) ||
  { tail -20 "$WORK/cpack.log"; fail "cpack"; }
DEB="$WORK/out/longtoss_${VERSION}_amd64.deb"
[ -f "$DEB" ] || fail "no $DEB: $(ls "$WORK/out")"

# What is in it.
dpkg-deb -c "$DEB" | awk '{print $6}' | sed 's|^\./|/|' >"$WORK/contents"
need() { grep -qx -- "$1" "$WORK/contents" || fail "the package lacks $1"; }
need /usr/games/longtoss
need /usr/lib/games/longtoss/liblt_videodecoder.so
need /usr/share/games/longtoss/settings.json
need /usr/share/games/longtoss/Sounds/SFX/00_bounce.wav
need /usr/share/games/longtoss/DB/dbs.txt
need "/usr/share/applications/$APP_ID.desktop"
need "/usr/share/metainfo/$APP_ID.metainfo.xml"
need /usr/share/man/man6/longtoss.6.gz
need /usr/share/doc/longtoss/copyright
need "/usr/share/icons/hicolor/scalable/apps/$APP_ID.svg"
for px in 16 22 24 32 48 64 128 256 512; do need "/usr/share/icons/hicolor/${px}x${px}/apps/$APP_ID.png"; done
ok "the package holds the program, its data, the menu entry, icons, AppStream data and the manual"

[ "$(dpkg-deb -f "$DEB" Package)" = longtoss ] || fail "package name"
[ "$(dpkg-deb -f "$DEB" Version)" = "$VERSION" ] || fail "package version $(dpkg-deb -f "$DEB" Version), not $VERSION"
depends="$(dpkg-deb -f "$DEB" Depends)"
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libbullet3 libsqlite3-0 libc6 fonts-dejavu-core; do
  grep -q "$lib" <<<"$depends" || fail "Depends has no $lib: $depends"
done
ok "Depends comes from the linked libraries: $depends"
# Debian's names: apt finds every dependency (a simulated install changes nothing).
apt-get -s install "$DEB" >"$WORK/apt.log" 2>&1 || { tail -20 "$WORK/apt.log"; fail "apt cannot install it"; }
grep -q '^Inst longtoss ' "$WORK/apt.log" || { tail -20 "$WORK/apt.log"; fail "apt would not install it"; }
ok "apt resolves the package's dependencies"
# No maintainer scripts: removing the package touches nothing but its own files, so a player's
# folders stay.
dpkg-deb -e "$DEB" "$WORK/control"
[ "$(ls "$WORK/control" | sort | tr '\n' ' ')" = "control md5sums " ] ||
  fail "maintainer files beyond control and md5sums: $(ls "$WORK/control")"
ok "no maintainer scripts"

# Unpacked as dpkg would, then checked by Debian's own tools.
dpkg -x "$DEB" "$WORK/root"
R="$WORK/root"
desktop-file-validate "$R/usr/share/applications/$APP_ID.desktop" || fail "desktop-file-validate"
grep -qx 'Categories=Game;ArcadeGame;' "$R/usr/share/applications/$APP_ID.desktop" || fail "menu categories"
grep -qx "Icon=$APP_ID" "$R/usr/share/applications/$APP_ID.desktop" || fail "menu icon"
appstreamcli validate --no-net "$R/usr/share/metainfo/$APP_ID.metainfo.xml" >"$WORK/appstream.log" 2>&1 ||
  { cat "$WORK/appstream.log"; fail "appstreamcli validate"; }
grep -q "<release version=\"$VERSION\"" "$R/usr/share/metainfo/$APP_ID.metainfo.xml" || fail "metainfo release"
for px in 16 22 24 32 48 64 128 256 512; do
  file "$R/usr/share/icons/hicolor/${px}x${px}/apps/$APP_ID.png" | grep -q "PNG image data, $px x $px, 8-bit/color RGBA" ||
    fail "the ${px}px icon: $(file "$R/usr/share/icons/hicolor/${px}x${px}/apps/$APP_ID.png")"
done
grep -q '<svg' "$R/usr/share/icons/hicolor/scalable/apps/$APP_ID.svg" || fail "the scalable icon"
zcat "$R/usr/share/man/man6/longtoss.6.gz" | grep -q 'XDG_STATE_HOME' || fail "the manual"
ok "desktop-file-validate, appstreamcli validate and the icons' sizes"
lintian --fail-on error --tag-display-limit 0 "$DEB" >"$WORK/lintian.log" 2>&1 ||
  { cat "$WORK/lintian.log"; fail "lintian reports errors"; }
ok "lintian: no errors ($(grep -c '^W:' "$WORK/lintian.log") warnings)"

# The unpacked program on a player's fresh home: no --assets, no --data-dir.
GAME="$R/usr/games/longtoss"
export HOME="$WORK/home"
unset XDG_DATA_HOME XDG_STATE_HOME
mkdir -p "$HOME"
[ "$("$GAME" --version)" = "longtoss $VERSION" ] || "$GAME" --version | grep -q "^longtoss $VERSION (git " ||
  fail "--version said: $("$GAME" --version)"
ok "--version: $("$GAME" --version)"
# A truly first start: the demo closes the day's login popup as a player would, then plays.
CLOCK=2027-03-05T10:00:00
play_demo() {  # [what to run it under]
  "$@" "$GAME" --headless --demo 3 --clock "$CLOCK" >"$WORK/demo.out" 2>"$WORK/demo.err" ||
    { cat "$WORK/demo.err"; fail "--headless --demo 3 on the installed data"; }
  [ "$(grep -c '^throw ' "$WORK/demo.out")" = 3 ] || { cat "$WORK/demo.out"; fail "three throws"; }
}
play_demo
ok "the unpacked program plays --headless --demo 3 on a fresh home, without --assets"
# Where it kept things: the profile in the data folder, the analytics log in the state folder.
[ -f "$HOME/.local/share/longtoss/prefs.sqlite" ] || fail "no profile in ~/.local/share/longtoss"
[ -f "$HOME/.local/state/longtoss/analytics.jsonl" ] || fail "no analytics log in ~/.local/state/longtoss"
[ ! -e "$HOME/.local/share/longtoss/analytics.jsonl" ] || fail "the analytics log is in the data folder"
grep -q "\"name\":\"Initialize\",\"parameters\":{\"appVersion\":\"$VERSION\"}" \
  "$HOME/.local/state/longtoss/analytics.jsonl" || fail "the analytics' app version is not $VERSION"
ok "profile in ~/.local/share/longtoss, analytics (app version $VERSION) in ~/.local/state/longtoss"
# The data the program found is the package's, not a build or source tree's: with every other
# assets folder of this machine hidden it plays the same (needs a mount namespace: root).
if [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then
  SRC="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$BUILD/CMakeCache.txt")"
  mkdir -p "$WORK/empty"
  hide="mount --bind $WORK/empty $BUILD/assets && mount --bind $WORK/empty $SRC/assets"
  unshare -m sh -c "$hide && \"$GAME\" --headless --demo 3 --clock $CLOCK" >"$WORK/demo.out" 2>"$WORK/demo.err" ||
    { cat "$WORK/demo.err"; fail "the demo with the build's and the source tree's assets hidden"; }
  [ "$(grep -c '^throw ' "$WORK/demo.out")" = 3 ] || fail "three throws with the other assets hidden"
  ok "it plays on the package's own data with the build's and the source tree's hidden"
else
  echo "note: not root, the run with the other assets folders hidden is left out"
fi
