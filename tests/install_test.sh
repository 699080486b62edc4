#!/usr/bin/env bash
# Installs into a scratch prefix and builds the CPack Debian package, then checks what they hold:
# the program and its command line, licence, manual pages, icons, desktop entry, metadata,
# screenshots, where the program looks for its library, and the package's fields, which come
# from debian/control.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A PNG's width and height, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
# A gzip member's modification time and whether it carries a file name (flag bit 3).
gzip_stamp() { od -An -tu1 -j3 -N5 "$1" | awk '{print (int($1/8)%2) "," $2+$3*256+$4*65536+$5*16777216}'; }

app_id=org.example.Polvenka
version=1.00

# The licence: the GNU GPL version 3, word for word where Debian keeps a copy.
grep -q 'GNU GENERAL PUBLIC LICENSE' "$source_dir/LICENSE" || fail "LICENSE is not the GPL"
grep -q 'Version 3, 29 June 2007' "$source_dir/LICENSE" || fail "LICENSE is not version 3"
if [ -f /usr/share/common-licenses/GPL-3 ]; then
    cmp -s "$source_dir/LICENSE" /usr/share/common-licenses/GPL-3 || fail "LICENSE differs from GPL-3"
fi

cmake --install "$build" --prefix "$scratch/usr" >/dev/null
cd "$scratch/usr"
[ -x bin/polvenka ] || fail "no program"

# The command line: answered with no display at all, never opening a window.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_MESSAGES "$@"; }
set +e
out=$(run LC_ALL=C.UTF-8 bin/polvenka --version 2>"$scratch/err"); status=$?
set -e
[ "$status" = 0 ] || fail "--version exits with $status"
[ "$out" = "Polvenka $version" ] || fail "--version prints '$out'"
[ ! -s "$scratch/err" ] || fail "--version writes to stderr: $(cat "$scratch/err")"
set +e
help=$(run LC_ALL=C.UTF-8 bin/polvenka --help 2>"$scratch/err"); status=$?
set -e
[ "$status" = 0 ] || fail "--help exits with $status"
grep -q '^Usage: polvenka' <<<"$help" || fail "--help in English: $help"
grep -q -- '--version' <<<"$help" || fail "--help does not name --version"
[ ! -s "$scratch/err" ] || fail "--help writes to stderr: $(cat "$scratch/err")"
set +e
help_ja=$(run LC_ALL= LANG=ja_JP.UTF-8 bin/polvenka --help 2>/dev/null); status=$?
set -e
[ "$status" = 0 ] || fail "--help in Japanese exits with $status"
grep -q '^使い方: polvenka' <<<"$help_ja" || fail "--help in a Japanese locale: $help_ja"
for refused in --bogus -x loan.txt --version=2; do
    set +e
    out=$(run LC_ALL=C.UTF-8 bin/polvenka "$refused" 2>"$scratch/err"); status=$?
    set -e
    [ "$status" = 2 ] || fail "$refused exits with $status"
    [ -z "$out" ] || fail "$refused writes to stdout: $out"
    grep -qF -- "$refused" "$scratch/err" || fail "$refused not named: $(cat "$scratch/err")"
    grep -q '^Usage: polvenka' "$scratch/err" || fail "$refused: no usage on stderr"
done
# polvenka calc from the installed program: the page's results, and the schedule's CSV file.
set +e
out=$(run LC_ALL=C.UTF-8 bin/polvenka calc --loan 30,000,000 --years 35 --rate 2.5 \
    --csv "$scratch/schedule.csv" 2>"$scratch/err"); status=$?
set -e
[ "$status" = 0 ] || fail "calc exits with $status: $(cat "$scratch/err")"
[ "$out" = "$(printf '毎月返済額\t107,249\n賞与増額分\t\n返済総額\t45,044,397')" ] || fail "calc prints '$out'"
[ ! -s "$scratch/err" ] || fail "calc writes to stderr: $(cat "$scratch/err")"
[ "$(head -c 3 "$scratch/schedule.csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "calc --csv: no BOM"
# The loan's conditions first, then the table: the titles, 420 instalments and the totals.
[ "$(sed -n '1s/^\xef\xbb\xbf//p' "$scratch/schedule.csv" | cut -d, -f1)" = 計算 ] ||
    fail "calc --csv: does not begin with the conditions"
[ "$(sed -n '/^回,区分,年月,/,$p' "$scratch/schedule.csv" | grep -c $'\r$')" = 422 ] ||
    fail "calc --csv: not 422 CRLF lines from the titles on"
# The installed program finds its installed table of the tax credit's rules: 30,000,000 at the
# end of 2027 (one instalment of 35 years at 1 % paid, balance 29,940,314) credits 209,500, as
# tests/housing_loan_credit_reference.py gives it.
credit=$(run LC_ALL=C.UTF-8 bin/polvenka calc --loan 30,000,000 --years 35 --rate 1 --start 2027-12 \
    --summary --move-in 2027-12 --house new-zeh --household general --price 40,000,000 | grep '^2027年') ||
    fail "calc --move-in: no credit line"
[ "$(cut -f3 <<<"$credit")" = 209,500 ] || fail "calc --move-in: '$credit'"

# The manual pages, English and Japanese: compressed without name or time stamp, and set by man
# without a warning.
for page in share/man/man1/polvenka.1.gz share/man/ja/man1/polvenka.1.gz; do
    [ -f "$page" ] || fail "no $page"
    [ "$(gzip_stamp "$page")" = "0,0" ] || fail "$page carries a name or time stamp"
    if command -v man >/dev/null; then
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$page: $warnings"
        text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
        grep -q -- '--version' <<<"$text" || fail "$page does not document --version"
    fi
done
zgrep -q '^\.SH NAME' share/man/man1/polvenka.1.gz || fail "English manual page"
zgrep -q '^\.SH 名前' share/man/ja/man1/polvenka.1.gz || fail "Japanese manual page"

# Icons: the drawing and every rendered size.
grep -q '<svg' "share/icons/hicolor/scalable/apps/$app_id.svg" || fail "no scalable icon"
for size in 16 24 32 48 64 128 256; do
    icon=share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -f "$icon" ] || fail "no $icon"
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon")"
done

# The desktop entry and the window's identity.
desktop=share/applications/$app_id.desktop
metainfo=share/metainfo/$app_id.metainfo.xml
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$metainfo" ] || fail "no metainfo"
grep -qx 'Name=Polvenka' "$desktop" || fail "desktop name"
grep -q '^Name\[ja\]=.' "$desktop" || fail "desktop Japanese name"
grep -qx 'Comment\[ja\]=借入額から返済額を、返済額から借入額を、交互にシミュレーションします。' \
    "$desktop" || fail "desktop comment"
grep -qx 'Categories=Office;Finance;' "$desktop" || fail "desktop categories"
grep -qx "Icon=$app_id" "$desktop" || fail "desktop icon"
grep -qx 'StartupWMClass=Polvenka' "$desktop" || fail "desktop StartupWMClass"
grep -qx 'Exec=polvenka %f' "$desktop" || fail "desktop Exec takes a file"
grep -qx 'MimeType=application/x-polvenka-plan;' "$desktop" || fail "desktop MIME type"
desktop-file-validate "$desktop"

# The plan file's type: *.polvenka, a kind of JSON, with the program's icon.
mime=share/mime/packages/$app_id.xml
[ -f "$mime" ] || fail "no MIME type of plans"
grep -q '<mime-type type="application/x-polvenka-plan">' "$mime" || fail "MIME type name"
grep -q '<glob pattern="\*.polvenka"/>' "$mime" || fail "MIME glob"
grep -q '<sub-class-of type="application/json"/>' "$mime" || fail "MIME sub-class"
grep -q "<icon name=\"$app_id\"/>" "$mime" || fail "MIME icon"
if command -v xmllint >/dev/null; then xmllint --noout "$mime"; fi
if command -v update-mime-database >/dev/null; then
    mkdir -p "$scratch/mime/packages"
    cp "$mime" "$scratch/mime/packages/"
    update-mime-database "$scratch/mime" || fail "update-mime-database refuses the MIME type"
    grep -q 'application/x-polvenka-plan:\*\.polvenka' "$scratch/mime/globs2" ||
        fail "MIME glob not taken"
fi

# The metadata: licences, addresses, release notes, and every paragraph in both languages.
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "metainfo licence"
grep -q '<url type="homepage">https://' "$metainfo" || fail "metainfo home page"
grep -q '<url type="bugtracker">https://' "$metainfo" || fail "metainfo bug tracker"
grep -q '<name xml:lang="ja">' "$metainfo" || fail "metainfo Japanese name"
grep -q '<summary xml:lang="ja">' "$metainfo" || fail "metainfo Japanese summary"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "metainfo content rating"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo version"
release=$(sed -n '/<releases>/,/<\/releases>/p' "$metainfo")
grep -q '<p>' <<<"$release" && grep -q '<p xml:lang="ja">' <<<"$release" || fail "release notes"
for element in p li; do
    english=$(grep -c "<$element>" "$metainfo")
    japanese=$(grep -c "<$element xml:lang=\"ja\">" "$metainfo")
    [ "$english" -gt 0 ] && [ "$english" = "$japanese" ] ||
        fail "metainfo <$element>: $english in English, $japanese in Japanese"
done
appstreamcli validate --no-net --pedantic "$metainfo"
# Listing the screenshots once the home page hosts them keeps the metadata valid.
cmake -S "$source_dir" -B "$scratch/hosted" -DPOLVENKA_SCREENSHOTS_URL=https://polvenka.example/shots/ \
    >/dev/null
grep -q '<image type="source">https://polvenka.example/shots/loan.png</image>' \
    "$scratch/hosted/share/$app_id.metainfo.xml" || fail "hosted screenshots not listed"
appstreamcli validate --no-net --pedantic "$scratch/hosted/share/$app_id.metainfo.xml"

# The screenshots, made by the build from the window at twice its size.
for shot in loan repayment; do
    [ "$(png_size "share/polvenka/screenshots/$shot.png")" = 976x704 ] ||
        fail "screenshot $shot is $(png_size "share/polvenka/screenshots/$shot.png")"
done

# The Debian package.
cd "$build"
cpack -G DEB -B "$scratch/package" >/dev/null
deb=$(ls "$scratch"/package/polvenka_${version}_*.deb)
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/polvenka ./usr/share/applications/$app_id.desktop \
    ./usr/share/metainfo/$app_id.metainfo.xml ./usr/share/mime/packages/$app_id.xml \
    ./usr/share/icons/hicolor/scalable/apps/$app_id.svg \
    ./usr/share/icons/hicolor/48x48/apps/$app_id.png \
    ./usr/share/man/man1/polvenka.1.gz ./usr/share/man/ja/man1/polvenka.1.gz \
    ./usr/share/doc/polvenka/copyright ./usr/share/doc/polvenka/changelog.gz \
    ./usr/share/polvenka/screenshots/loan.png ./usr/share/polvenka/screenshots/repayment.png \
    ./usr/share/polvenka/housing_loan_credit.tsv ./usr/share/polvenka/stamp_tax_bands.tsv; do
    grep -q " $path\$" <<<"$contents" || fail "package lacks $path"
done
# The schedule, refinancing and comparison windows' private libraries, beside the program's own,
# outside the linker's path.
for window in schedule refinance compare; do
    grep -Eq " \./usr/lib/[a-z0-9_-]+/polvenka/libpolvenka_${window}_window\.so\$" <<<"$contents" ||
        fail "package lacks the $window window's library"
done
dpkg-deb -x "$deb" "$scratch/unpacked"
file "$scratch/unpacked/usr/bin/polvenka" | grep -q ', stripped' || fail "the program is not stripped"
# The schedule window's library is looked for only by a path relative to the program, which
# leads to where the package puts it; no folder of the build machine is written in.
program_strings=$(strings -a "$scratch/unpacked/usr/bin/polvenka")
for folder in "$build" "$source_dir"; do
    if grep -nF "$folder" <<<"$program_strings"; then fail "the program names $folder"; fi
done
relative=$(grep -xE '(\.\./)+lib/([a-z0-9_-]+/)?polvenka' <<<"$program_strings") ||
    fail "the program has no relative path to its library"
for library in schedule refinance compare; do
    [ -f "$scratch/unpacked/usr/bin/$relative/libpolvenka_${library}_window.so" ] ||
        fail "no $library window library at usr/bin/$relative"
done
copyright=$scratch/unpacked/usr/share/doc/polvenka/copyright
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright is not machine-readable"
grep -qx 'License: GPL-3+' "$copyright" || fail "copyright licence"
grep -q '/usr/share/common-licenses/GPL-3' "$copyright" || fail "copyright does not name GPL-3"
changelog=$scratch/unpacked/usr/share/doc/polvenka/changelog.gz
[ "$(gzip_stamp "$changelog")" = "0,0" ] || fail "changelog carries a name or time stamp"
zcat "$changelog" | head -1 | grep -q "^polvenka ($version) " || fail "changelog version"

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 qt6-qpa-plugins \
    'fonts-ipafont-gothic \| fonts-japanese-gothic'; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "package does not depend on $package: $depends"
done
# libcanberra is only opened at run time, for the alert sound.
if grep -qE "(^|, )libcanberra" <<<"$depends"; then fail "package depends on libcanberra: $depends"; fi
recommends=$(dpkg-deb -f "$deb" Recommends)
for package in qt6-translations-l10n libcanberra0; do
    grep -qE "(^|, )$package(,|$)" <<<"$recommends" ||
        fail "package does not recommend $package: $recommends"
done
# The source package says the same as this one, and names the addresses the build defaults to.
control=$source_dir/debian/control
for field in Depends Recommends; do
    fields=$(sed -n "/^Package: polvenka/,\$ { /^$field:/,/^[A-Z]/p }" "$control" |
        grep '^ ' | grep -v '\${' | sed 's/^ *//; s/,$//' | sort | paste -sd,)
    cpack=$(dpkg-deb -f "$deb" "$field" | tr ',' '\n' | sed 's/^ *//' |
        grep -Ev '^lib(qt6|c6|gcc|stdc|gmp|mpfr)' | sort | paste -sd,)
    [ "$fields" = "$cpack" ] || fail "debian/control $field '$fields', CPack '$cpack'"
done
home=$(sed -n 's/.*POLVENKA_HOME_PAGE "\(https:[^"]*\)".*/\1/p' "$source_dir/ui/CMakeLists.txt")
bugs=$(sed -n 's/.*POLVENKA_BUG_TRACKER "\(https:[^"]*\)".*/\1/p' "$source_dir/cmake/install.cmake")
grep -qx "Homepage: $home" "$control" || fail "debian/control's Homepage is not $home"
grep -qx "Source: $home" "$source_dir/debian/copyright" || fail "debian/copyright's Source is not $home"
grep -q "^$home " "$source_dir/debian/watch" || fail "debian/watch does not look at $home"
grep -qx "Bug-Database: $bugs" "$source_dir/debian/upstream/metadata" ||
    fail "debian/upstream/metadata's Bug-Database is not $bugs"
dpkg-deb -f "$deb" Description | awk 'length > 80 { exit 1 }' || fail "description lines over 80"
echo "licence, command line, manual pages, icons, metadata, screenshots and package checked"
