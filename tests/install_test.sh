#!/bin/sh
# Installs the build into a temporary prefix, as a packager would, and checks what lands
# there: the program answers from its bin/ and starts with the installed data, and the
# desktop entry and the metainfo validate.
#   install_test.sh BUILD_DIR VERSION
set -eu
build=$1
version=$2
app_id=com.corvalunegames.quillmoor
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

answer=$("$prefix/bin/quillmoor" --version)
[ "$answer" = "Quillmoor $version" ] || { echo "--version said: $answer"; exit 1; }

desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net --strict "$prefix/share/metainfo/$app_id.metainfo.xml"
for size in 48 128 256; do
    test -s "$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png"
done
test -s "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg"
test -s "$prefix/share/man/man6/quillmoor.6"

if [ -z "${DISPLAY:-}" ]; then
    echo "no X display: the installed game was not started (the suite runs under xvfb-run)"
    exit 0
fi
# The game ends cleanly on SIGTERM, as when the session closes.
user="$prefix/player"
timeout --preserve-status -s TERM 4 "$prefix/bin/quillmoor" --windowed --user-dir "$user"
log="$user/Corvalune Games/Quillmoor/log.txt"
grep -q "Data: $prefix/share/quillmoor/data/\$" "$log" || { cat "$log"; exit 1; }
grep -q "Screen: window opened" "$log" || { cat "$log"; exit 1; }
echo "installed into $prefix and started from there"
