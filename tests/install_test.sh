#!/usr/bin/env bash
# Installs into a scratch prefix and builds the Debian package, then checks what they hold.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A PNG's width and height, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }

cmake --install "$build" --prefix "$scratch/usr" >/dev/null
cd "$scratch/usr"
[ -x bin/polvenka ] || fail "no program"
desktop=share/applications/org.example.Polvenka.desktop
metainfo=share/metainfo/org.example.Polvenka.metainfo.xml
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$metainfo" ] || fail "no metainfo"
[ "$(png_size share/icons/hicolor/32x32/apps/org.example.Polvenka.png)" = 32x32 ] || fail "icon 32"
[ "$(png_size share/icons/hicolor/128x128/apps/org.example.Polvenka.png)" = 128x128 ] || fail "icon 128"

grep -qx 'Name=Polvenka' "$desktop" || fail "desktop name"
grep -qx 'Comment=借入額から返済額を、返済額から借入額を、交互にシミュレーションします。' "$desktop" ||
    fail "desktop comment"
grep -qx 'Categories=Office;Finance;' "$desktop" || fail "desktop categories"
grep -qx 'Icon=org.example.Polvenka' "$desktop" || fail "desktop icon"
grep -q '<release version="1.00"' "$metainfo" || fail "metainfo version"
desktop-file-validate "$desktop"
appstreamcli validate --no-net --pedantic "$metainfo"

cd "$build"
cpack -G DEB -B "$scratch/package" >/dev/null
deb=$(ls "$scratch"/package/polvenka_1.00_*.deb)
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/polvenka ./usr/share/applications/org.example.Polvenka.desktop \
    ./usr/share/metainfo/org.example.Polvenka.metainfo.xml \
    ./usr/share/icons/hicolor/32x32/apps/org.example.Polvenka.png \
    ./usr/share/icons/hicolor/128x128/apps/org.example.Polvenka.png; do
    grep -q " $path\$" <<<"$contents" || fail "package lacks $path"
done
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 libcanberra0 qt6-qpa-plugins \
    fonts-ipafont-gothic; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "package does not depend on $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = 1.00 ] || fail "package version"
echo "installed files, metadata and package checked"
