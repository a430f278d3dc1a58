#!/usr/bin/env bash
# check_package.sh -- builds the Debian package and checks it: unpacked into a
# temporary root, its programs run from a folder with no font; the editor
# finds its window module (and the package depends on SDL for it), as an
# editor put in place by cmake --install does; qdrtool runs (and the package
# depends on libdeflate for it); the desktop start makes and keeps the
# user's folder; each icon has its folder's size; desktop-file-validate
# passes the menu entry, lintian finds no error and every man page renders
# without a warning. On CI (as root) it is also installed with apt and removed again.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/setup-common.sh"
EnsurePackages desktop-file-utils lintian man-db

"$QUADERNA_ROOT/tools/make-package.sh" >/dev/null
deb=$(ls "$QUADERNA_ROOT"/dist/quaderna_*.deb)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
bin="$work/root/usr/bin"
fail() { echo "package check: $*" >&2; exit 1; }

echo "== the unpacked editor from a folder with no font"
mkdir "$work/plain"
(cd "$work/plain" &&
    printf 'wait 1\nkey F4\ntype 8\nkey ENTER\ntype 8\nkey ENTER\nwait 1\nclick 378 16\nsnap cell.png\nstate s.json\n' |
        "$bin/quaderna" --script -) || fail "quaderna --script ended with $?"
[ -s "$work/plain/cell.png" ] || fail "no snap"
grep -q '"baseX":8' "$work/plain/s.json" || fail "no 8 x 8 object in the state"

echo "== the window module, loaded from lib/quaderna, and SDL in the package's dependencies"
[ -f "$work/root/usr/lib/quaderna/quaderna-window.so" ] || fail "no window module in /usr/lib/quaderna"
[[ "$(ldd "$bin/quaderna")" != *libSDL2* ]] || fail "the editor itself is linked with SDL"
depends=$(dpkg-deb -f "$deb" Depends)
[[ "$depends" == *libsdl2* ]] || fail "the package does not depend on SDL: $depends"
# With no display the window module is found and loaded, and SDL finds no
# display (the editor ends with status 1).
(cd "$work/plain" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin/quaderna" </dev/null >out 2>err) || true
grep -qx 'quaderna: cannot open the display: no display available' "$work/plain/err" ||
    fail "the unpacked editor's window: $(cat "$work/plain/err")"
# So does an editor installed by cmake --install, wherever it goes.
cmake --install "$QUADERNA_ROOT/build-package" --prefix "$work/installed" >/dev/null
[ -f "$work/installed/lib/quaderna/quaderna-window.so" ] || fail "cmake --install put no window module in lib/quaderna"
(cd "$work/plain" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$work/installed/bin/quaderna" </dev/null \
    >out 2>err) || true
grep -qx 'quaderna: cannot open the display: no display available' "$work/plain/err" ||
    fail "the installed editor's window: $(cat "$work/plain/err")"

echo "== the console programs"
grep -q "QDR Link" <<<"$("$bin/qdrlink" --help)" || fail "qdrlink --help"
grep -q "usage: qdrtool" <<<"$("$bin/qdrtool" --help)" || fail "qdrtool --help"
"$bin/qdrtool" render "$work/root/usr/share/quaderna/DATA/HOUSE.3MP" -o "$work/house.png" || fail "qdrtool render"
# qdrtool compresses its PNGs with libdeflate.
[[ "$depends" == *libdeflate0* ]] || fail "the package does not depend on libdeflate: $depends"

echo "== the desktop start: the user's folder made, and kept"
mkdir -p "$work/home/.local/share/quaderna/DATA"
echo "the user's own house" >"$work/home/.local/share/quaderna/DATA/house.3mp"
printf 'wait 1\nstate desktop.json\n' >"$work/desktop.txt"
HOME="$work/home" XDG_DATA_HOME= "$bin/quaderna" --desktop --script "$work/desktop.txt" >/dev/null ||
    fail "quaderna --desktop ended with $?"
folder="$work/home/.local/share/quaderna"
[ -s "$folder/desktop.json" ] || fail "the editor did not work in $folder"
[ -s "$folder/DATA/CAR.3MP" ] || fail "no sample objects in the user's folder"
[ "$(cat "$folder/DATA/house.3mp")" = "the user's own house" ] || fail "a file of the user's was replaced"
[ ! -e "$folder/DATA/HOUSE.3MP" ] || fail "a sample was copied beside the user's file of that name"

echo "== the icons: the icon theme's sizes, each file of its folder's size"
icons=$(find "$work/root/usr/share/icons/hicolor" -name quaderna.png | sort)
[ -f "$work/root/usr/share/icons/hicolor/256x256/apps/quaderna.png" ] || fail "no icon of 256 x 256: $icons"
for icon in $icons; do
    folder=$(basename "$(dirname "$(dirname "$icon")")")
    # The PNG's width and height, big-endian after its signature and IHDR's head.
    size=$(od -An -tu1 -j16 -N8 "$icon" |
        awk '{ printf "%dx%d", (($1 * 256 + $2) * 256 + $3) * 256 + $4, (($5 * 256 + $6) * 256 + $7) * 256 + $8 }')
    [ "$size" = "$folder" ] || fail "$icon is $size"
done

echo "== desktop-file-validate, lintian, man"
desktop-file-validate "$work/root/usr/share/applications/quaderna.desktop" || fail "the desktop entry"
lintian "$deb" 2>&1 | grep -v "running with root privileges" | tee "$work/lintian.txt" || true
! grep -q '^E:' "$work/lintian.txt" || fail "lintian found errors"
for page in "$work"/root/usr/share/man/man1/*.1.gz; do
    LC_ALL=C.UTF-8 man --warnings -l -Tutf8 "$page" 2>"$work/man.txt" >/dev/null || fail "man -l $page"
    [ ! -s "$work/man.txt" ] || fail "$(basename "$page"): $(cat "$work/man.txt")"
done

if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ]; then
    echo "== apt install and apt remove"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
    quaderna --help >/dev/null && qdrtool --version && man -w quaderna >/dev/null
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quaderna >/dev/null
    [ ! -e /usr/bin/quaderna ] && [ ! -e /usr/share/quaderna ] || fail "quaderna is still there after apt remove"
fi
echo "== the package $(basename "$deb") passes"
