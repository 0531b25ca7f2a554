#!/usr/bin/env bash
# The catalogue is complete: every file with a marked text is extracted, every extracted text
# is in each language's po file, translated and not fuzzy, and no po file holds a text that no
# longer exists; msgfmt --check accepts each po file (header, formats such as Qt's %1).
# tests/po/catalogue_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
root=$1
work=$2
mkdir -p "$work"
cd "$root"
failed=0

# Files that mark a literal for the catalogue but are not listed for extraction.
listed=$(grep -v -e '^#' -e '^[[:space:]]*$' po/POTFILES.in | sort)
marked=$( (grep -rlE '(\bN_|\bTr)\("' --include='*.cc' --include='*.h' \
            model raster field draw words window state desktop web tools
          grep -rlE "\\btr\\('" --include='*.js' web) | sort)
unlisted=$(comm -13 <(echo "$listed") <(echo "$marked"))
if [ -n "$unlisted" ]; then
  echo "error: these files mark texts but are not in po/POTFILES.in:" >&2
  echo "$unlisted" >&2
  failed=1
fi

po/extract "$work/ferrodyn.pot"
mapfile -t languages < <(grep -v '^#' po/LINGUAS | tr -s ' \t' '\n' | grep .)
for language in "${languages[@]}"; do
  po=po/$language.po
  if ! statistics=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1); then
    echo "$statistics" >&2
    failed=1
  elif [[ $statistics == *fuzzy* || $statistics == *untranslated* ]]; then
    echo "error: $po: $statistics" >&2
    failed=1
  fi
  # Every text of the sources in the po file, translated and not fuzzy ...
  if ! msgcmp "$po" "$work/ferrodyn.pot"; then
    echo "error: $po lacks the texts above, or leaves them untranslated or fuzzy (po/update)" >&2
    failed=1
  fi
  # ... and nothing else.
  if ! msgcmp --use-untranslated "$work/ferrodyn.pot" "$po"; then
    echo "error: $po holds the texts above, which the sources no longer have (po/update)" >&2
    failed=1
  fi
done
exit $failed
