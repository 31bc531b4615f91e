#!/usr/bin/env bash
# Refreshes the catalogues from the sources: new texts come in unfinished,
# texts gone from the sources are dropped. Run it after adding or changing a
# user-visible text, then translate what is unfinished (Qt Linguist, or any
# editor: the .ts files are XML).
#   tools/update_translations.sh [LANGUAGE...]   default: every catalogue
set -euo pipefail
cd "$(dirname "$0")/.."
LUPDATE=$(command -v lupdate || echo /usr/lib/qt5/bin/lupdate)
SOURCES=(app grid playback documents song notation)
languages=("$@")
[ ${#languages[@]} -gt 0 ] || languages=(en fr mg)
for language in "${languages[@]}"; do
  extra=()
  # The interface's own language needs only its plural forms.
  [ "$language" = mg ] && extra=(-pluralonly)
  "$LUPDATE" -silent -locations none -no-obsolete -source-language mg -target-language "$language" \
    "${extra[@]}" -extensions cpp,h "${SOURCES[@]}" -ts "translations/kantilo_$language.ts"
done
