#!/bin/sh
# Copies the third-party SVG files the art uses into tools/art/third-party/,
# each set beside its licence. The packages are fetched with `npm pack` at
# the pinned versions below; nothing here runs at build or test time, the
# copied files are committed. Re-run after changing a list or a version and
# update assets/CREDITS.md to match.
#
#   tools/art/import-third-party.sh
set -eu

here=$(cd "$(dirname "$0")" && pwd)
dest="$here/third-party"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

LUCIDE=lucide-static@1.94.0
TWEMOJI=@twemoji/svg@15.0.0
FLAGS=flag-icons@7.6.0

# Line icons (ISC), drawn white on the buttons.
LUCIDE_ICONS="lightbulb skip-forward arrow-left delete shopping-cart volume-2 volume-x play pause square
  menu rotate-ccw users share-2 x check clapperboard headphones clock house repeat settings minus plus"
# Coloured emoji art (graphics CC BY 4.0): heart, broken heart, coin, star, glowing star, locks,
# the three medals, party popper, confetti ball, trophy, hourglass.
TWEMOJI_ART="2764 1f494 1fa99 2b50 1f31f 1f512 1f513 1f947 1f948 1f949 1f389 1f38a 1f3c6 23f3"
# Flags (MIT) of the languages the catalogue offers, 4:3.
FLAG_CODES="us ar es fr ca it pt br"

unpack() {  # unpack <package@version> <folder>
  (cd "$work" && npm pack --silent "$1" >/dev/null)
  mkdir -p "$work/$2"
  tar xzf "$work"/*.tgz -C "$work/$2"
  rm -f "$work"/*.tgz
}

rm -rf "$dest"
mkdir -p "$dest/lucide-static" "$dest/twemoji" "$dest/flag-icons"

unpack "$LUCIDE" lucide
cp "$work/lucide/package/LICENSE" "$dest/lucide-static/LICENSE"
for i in $LUCIDE_ICONS; do cp "$work/lucide/package/icons/$i.svg" "$dest/lucide-static/"; done

unpack "$TWEMOJI" twemoji
cp "$work/twemoji/package/license" "$dest/twemoji/LICENSE-package"
for e in $TWEMOJI_ART; do cp "$work/twemoji/package/$e.svg" "$dest/twemoji/"; done
cat > "$dest/twemoji/LICENSE" <<'TXT'
The graphics in this folder are Twemoji, Copyright 2020 Twitter, Inc and other contributors
(maintained as jdecked/twemoji), licensed under CC BY 4.0:
https://creativecommons.org/licenses/by/4.0/
They were taken unchanged from the npm package @twemoji/svg 15.0.0, whose packaging is under the
MIT licence in LICENSE-package.
TXT

unpack "$FLAGS" flags
cp "$work/flags/package/LICENSE" "$dest/flag-icons/LICENSE"
for c in $FLAG_CODES; do cp "$work/flags/package/flags/4x3/$c.svg" "$dest/flag-icons/"; done

echo "import-third-party: copied into $dest"
