#!/usr/bin/env bash
# Refreshes the catalogues from the sources: new texts come in unfinished,
# texts gone from the sources are dropped. Run it after adding or changing a
# user-visible text, then translate what is unfinished (Qt Linguist, or any
# editor: the .ts files are XML).
#   tools/update_translations.sh [LANGUAGE...]   default: every catalogue
# A language without a catalogue gets a new one, every text unfinished.
set -euo pipefail
cd "$(dirname "$0")/.."
LUPDATE=$(command -v lupdate || echo /usr/lib/qt5/bin/lupdate)
SOURCES=(app grid playback documents song notation)
languages=("$@")
if [ ${#languages[@]} -eq 0 ]; then
  for ts in translations/kantilo_*.ts; do
    languages+=("$(basename "$ts" .ts | sed 's/^kantilo_//')")
  done
fi
for language in "${languages[@]}"; do
  extra=()
  target=$language
  # The interface's own language needs only its plural forms, which follow
  # French: its messages are French.
  [ "$language" = mg ] && extra=(-pluralonly) && target=fr
  "$LUPDATE" -silent -locations none -no-obsolete -I . -source-language mg -target-language "$target" \
    "${extra[@]}" -extensions cpp,h "${SOURCES[@]}" -ts "translations/kantilo_$language.ts"
done
