#!/bin/sh
# Makes the short sounds of the sample catalogue's audio questions with sox
# (Debian package sox) into "assets/host assets/sounds/<id>.ogg", where the
# substitute host looks for them. Localised sounds ("audioi18n") also get one
# file per language pack in "<language><country>/<id>.ogg".
#   tools/make-question-sounds.sh [assets folder]
set -eu

assets=${1:-"$(dirname "$0")/../assets"}
out="$assets/host assets/sounds"
here=$(dirname "$0")
command -v sox >/dev/null 2>&1 || { echo "make-question-sounds: sox is not installed (apt-get install sox)" >&2; exit 1; }
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

rate=22050
# tone NAME SECONDS FREQUENCY: a soft-edged sine tone followed by a short pause.
tone() {
    sox -n -r $rate -b 16 -c 1 "$tmp/$1.wav" synth "$2" sine "$3" fade t 0.01 "$2" 0.02 gain -6 pad 0 0.25
}
# join OUTPUT PARTS...: the parts one after the other, at the effects' loudness, as Ogg Vorbis.
join() {
    target=$1
    shift
    files=""
    for p in "$@"; do files="$files $tmp/$p.wav"; done
    # shellcheck disable=SC2086
    sox $files "$tmp/joined.wav"
    python3 "$here/music/loudness.py" --normalise -18 "$tmp/joined.wav" "$tmp/level.wav"
    sox "$tmp/level.wav" -C 3 "$target"
}

tone beep 0.15 880
tone low 0.5 220
tone high 0.5 880
tone c 0.3 523.25
tone e 0.3 659.25
tone g 0.3 783.99
tone c2 0.3 1046.5
sox -n -r $rate -b 16 -c 1 "$tmp/rise.wav" synth 1.2 sine 300-1200 fade t 0.02 1.2 0.05 gain -6

join "$out/301.ogg" beep beep beep                # how many beeps: three
join "$out/302.ogg" rise                          # the tone rises
join "$out/303.ogg" beep beep beep beep beep      # five beeps
join "$out/304.ogg" low high                      # low then high
join "$out/305.ogg" c e g c2                      # four different notes

# 306 (localised): a short tone, then a longer one; each language its own pitch.
make_306() {
    tone "short$2" 0.3 "$2"
    tone "long$2" 1.0 "$2"
    join "$1" "short$2" "long$2"
}
make_306 "$out/306.ogg" 440
for pack in enUS:440 esES:523.25 ptBR:587.33; do
    mkdir -p "$out/${pack%%:*}"
    make_306 "$out/${pack%%:*}/306.ogg" "${pack#*:}"
done
echo "make-question-sounds: sounds written to $out"
