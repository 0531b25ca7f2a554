#!/usr/bin/env bash
# An installation as a user makes one: `cmake --install` into a staging prefix, its launcher
# and metadata checked as desktops and software centres check them, its manual pages by groff,
# its copyright file against LICENSE, and the installed programs run from the prefix without a
# display.
# install_test.sh BUILD_FOLDER APP_ID VERSION DESKTOP(ON|OFF)
set -euo pipefail
build=$1 app_id=$2 version=$3 desktop=$4
source_folder=$(cd "$(dirname "$0")/../.." && pwd)

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$stage" >/dev/null

expected=(bin/ferrodyn-export share/man/man1/ferrodyn-export.1.gz
  share/doc/ferrodyn/copyright share/doc/ferrodyn/changelog.gz)
if [ "$desktop" = ON ]; then
  expected+=(bin/ferrodyn share/man/man1/ferrodyn.1.gz
    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml")
  for size in 16 22 24 32 48 64 128; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
  done
fi
installed=$(cd "$stage" && find . -type f | sed 's#^\./##' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$installed" = "$wanted" ] || fail "the installation holds
$installed
instead of
$wanted"
echo "installed: ${#expected[@]} files"

# Compressed as Debian does, by gzip -n: no file name or time in the header (flags and the four
# bytes of the time all zero), so that every build gives the same bytes.
for file in "$stage"/share/man/man1/*.1.gz "$stage"/share/doc/ferrodyn/changelog.gz; do
  [ "$(od -An -tx1 -j3 -N5 "$file" | tr -d ' \n')" = 0000000000 ] ||
    fail "$file holds a file name or time"
done
for page in "$stage"/share/man/man1/*.1.gz; do
  warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || fail "groff warns about $page: $warnings"
done
changelog=$(zcat "$stage/share/doc/ferrodyn/changelog.gz")
[[ $changelog == "ferrodyn ($version) "* ]] || fail "the changelog's newest entry is not for $version"

# The copyright file's terms, unindented, are LICENSE's.
copyright=$stage/share/doc/ferrodyn/copyright
[ "$(head -n 1 "$copyright")" = \
  'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] ||
  fail "the copyright file is not in Debian's machine-readable format"
terms=$(sed -n '/^License: MIT$/,/^$/p' "$copyright" | sed '/^$/d' | tail -n +2 |
  sed 's/^ //; s/^\.$//')
[ "$terms" = "$(sed -n '/^Permission/,$p' "$source_folder/LICENSE")" ] ||
  fail "the copyright file's terms differ from LICENSE's"

out=$(mktemp -d "$stage/out.XXXXXX")
version_text=$("$stage/bin/ferrodyn-export" --version)
[ "${version_text%%$'\n'*}" = "ferrodyn-export $version" ] ||
  fail "the installed exporter's version"
# Whole, then searched: grep -q would close the pipe early, which the exporter reports as a
# failed write.
state=$("$stage/bin/ferrodyn-export" state --position -20)
grep -q '"slip"' <<<"$state" || fail "the installed exporter's state"
"$stage/bin/ferrodyn-export" png --position -20 --out "$out"
[ "$(ls "$out")" = "$(printf '%s\n' chart.png phasor.png power.png section.png window.png)" ] ||
  fail "the installed exporter's pictures"
echo "the installed ferrodyn-export runs from the prefix"

[ "$desktop" = ON ] || exit 0

desktop-file-validate "$stage/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$stage/share/metainfo/$app_id.metainfo.xml"
# With their German translations from the catalogue.
for key in GenericName Comment Keywords; do
  grep -q "^$key\[de\]=." "$stage/share/applications/$app_id.desktop" ||
    fail "the launcher's $key in German"
done
for element in summary p li caption keyword; do
  grep -q "<$element xml:lang=\"de\">" "$stage/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metadata's $element in German"
done
for size in 16 128; do
  file "$stage/share/icons/hicolor/${size}x${size}/apps/$app_id.png" |
    grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "the $size-pixel icon"
done

no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
version_text=$("${no_display[@]}" "$stage/bin/ferrodyn" --version 2>/dev/null)
[ "${version_text%%$'\n'*}" = "ferrodyn $version" ] ||
  fail "the installed program's --version without a display"
help=$("${no_display[@]}" "$stage/bin/ferrodyn" --help 2>/dev/null)
grep -q '^Usage: ' <<<"$help" ||
  fail "the installed program's --help without a display"
echo "the installed ferrodyn answers --help and --version without a display"
