#!/bin/sh
# Synthesises the multiplayer game's sounds with sox and encodes them as mono
# MP3 with lame, into "assets/app assets/audios/":
#   countdown.mp3  three short beeps a second apart and a long high one (the 3.5 s start countdown)
#   theme.mp3      a short looping tune for the end of a game
# (the right and wrong answer sounds are the shared congrats.mp3 and wrong.mp3.)
# Usage: tools/make-multiplayer-sounds.sh [asset folder]   (default: the assets/ beside tools/)
# Needs the Debian packages sox and lame. The MP3 files are not byte-for-byte
# reproducible (the encoder writes its own header); commit what this makes.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
assets=${1:-"$here/../assets"}
mkdir -p "$assets" && assets=$(cd "$assets" && pwd)
out="$assets/app assets/audios"
for tool in sox lame; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "make-multiplayer-sounds: $tool is needed (apt-get install $tool)" >&2
    exit 1
  }
done
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

rate=44100
tone() {  # tone <file> <seconds> <wave> <frequency> <volume>
  sox -D -n -r "$rate" -c 1 -b 16 "$work/$1" synth "$2" "$3" "$4" vol "$5" fade q 0.005 "$2" 0.03
}
silence() {  # silence <file> <seconds>
  sox -D -n -r "$rate" -c 1 -b 16 "$work/$1" trim 0 "$2"
}

# countdown: beep at 0, 1 and 2 s, then a long higher one at 3 s.
tone beep.wav 0.15 sine 880 0.5
silence gap.wav 0.85
tone goTone.wav 0.5 sine 1760 0.5
sox -D "$work/beep.wav" "$work/gap.wav" "$work/beep.wav" "$work/gap.wav" "$work/beep.wav" "$work/gap.wav" \
  "$work/goTone.wav" "$work/countdown.wav"

# theme: a bright eight-note phrase (C major), about 2.4 s, that loops cleanly.
set -- 523.25 659.25 783.99 1046.5 783.99 880 698.46 783.99
i=0
parts=""
for f in "$@"; do
  i=$((i + 1))
  tone "t$i.wav" 0.3 triangle "$f" 0.35
  parts="$parts $work/t$i.wav"
done
# shellcheck disable=SC2086
sox -D $parts "$work/theme.wav"

for name in countdown theme; do
  lame --quiet -m m -b 96 --noreplaygain "$work/$name.wav" "$out/$name.mp3"
  echo "make-multiplayer-sounds: wrote $out/$name.mp3"
done
