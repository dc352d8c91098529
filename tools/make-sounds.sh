#!/bin/sh
# Synthesises the game's short sound effects with sox and encodes them as
# mono MP3 with lame, into "assets/app assets/audios/":
#   keyPress.mp3  a soft click for a keyboard key
#   congrats.mp3  a rising four-note chime for a right answer
#   wrong.mp3     two falling low tones for a wrong answer
# Usage: tools/make-sounds.sh [asset folder]   (default: the assets/ beside tools/)
# Needs the Debian packages sox and lame. The MP3 files are not byte-for-byte
# reproducible (the encoder writes its own header); commit what this makes.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
assets=${1:-"$here/../assets"}
mkdir -p "$assets" && assets=$(cd "$assets" && pwd)
out="$assets/app assets/audios"
for tool in sox lame; do
  command -v "$tool" >/dev/null 2>&1 || { echo "make-sounds: $tool is needed (apt-get install $tool)" >&2; exit 1; }
done
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

rate=44100
tone() {  # tone <file> <seconds> <wave> <frequency> <volume>
  sox -D -n -r "$rate" -c 1 -b 16 "$work/$1" synth "$2" "$3" "$4" vol "$5" fade q 0.005 "$2" 0.04
}

# keyPress: 50 ms of a high sine that dies away fast.
sox -D -n -r "$rate" -c 1 -b 16 "$work/keyPress.wav" synth 0.05 sine 1400 vol 0.5 fade q 0.002 0.05 0.045

# congrats: C5 E5 G5 and a longer C6.
tone c1.wav 0.11 sine 523.25 0.5
tone c2.wav 0.11 sine 659.25 0.5
tone c3.wav 0.11 sine 783.99 0.5
tone c4.wav 0.35 sine 1046.5 0.5
sox -D "$work/c1.wav" "$work/c2.wav" "$work/c3.wav" "$work/c4.wav" "$work/congrats.wav"

# wrong: two soft square-wave tones going down.
tone w1.wav 0.16 square 233.08 0.25
tone w2.wav 0.32 square 164.81 0.25
sox -D "$work/w1.wav" "$work/w2.wav" "$work/wrong.wav"

for name in keyPress congrats wrong; do
  lame --quiet -m m -b 96 --noreplaygain "$work/$name.wav" "$out/$name.mp3"
  echo "make-sounds: wrote $out/$name.mp3"
done
