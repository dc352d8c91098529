#!/usr/bin/env python3
"""Renders the game's music and sounds from the scores in tools/music/scores.

Each score (*.score, described in docs/assets.md) becomes a standard MIDI file,
is played through fluidsynth with the General MIDI sound font of
fluid-soundfont-gm, and is brought to its loudness (loudness.py: the themes under the effects, the key
press under the other effects) and encoded as Ogg Vorbis (oggenc). Vorbis, unlike
MP3, starts with the first sample and ends with the last, so a theme loops
without a gap and an effect sounds the moment it is played.
A looping score has the sound that rings on past its last beat folded back
onto its start, so the end runs into the beginning without a click or a cut.

  render.py --out <asset folder> [score ...]       render into the asset folder
  render.py --check <asset folder> [score ...]     render into a scratch folder and
                                                   compare with the committed files

The encoders are not guaranteed to write the same bytes on every machine, so the
check decodes both files and compares the samples: their difference must stay
at least 30 dB below the music (and the lengths within 50 ms).
"""
import argparse
import array
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import loudness  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SCORES = os.path.join(HERE, "scores")
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
TICKS = 480  # per quarter note
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
DRUMS = {"kick": 36, "rim": 37, "snare": 38, "clap": 39, "hat": 42, "openhat": 46, "tom": 45,
         "crash": 49, "ride": 51, "tamb": 54, "cowbell": 56, "shaker": 70, "block": 76, "triangle": 81}


class ScoreError(Exception):
    pass


def note_number(token, where):
    if token in DRUMS:
        return DRUMS[token]
    if token.isdigit():
        return int(token)
    m = re.fullmatch(r"([A-G])([#b]?)(-?\d)", token)
    if not m:
        raise ScoreError(f"{where}: '{token}' is not a note")
    n = NOTE_NAMES[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)] + 12 * (int(m.group(3)) + 1)
    if not 0 <= n <= 127:
        raise ScoreError(f"{where}: '{token}' is out of range")
    return n


def expand_repeats(text, where):
    """'[ a b ]*3' -> 'a b a b a b' (not nested)."""
    def repl(m):
        return " ".join([m.group(1)] * int(m.group(2)))
    out = re.sub(r"\[([^\[\]]*)\]\*(\d+)", repl, text)
    if "[" in out or "]" in out:
        raise ScoreError(f"{where}: unmatched or nested repeat brackets")
    return out


class Voice:
    def __init__(self, name, channel, program, volume, pan):
        self.name, self.channel, self.program, self.volume, self.pan = name, channel, program, volume, pan
        self.notes = []  # (start beat, length beats, note, velocity)
        self.time = 0.0


class Score:
    def __init__(self, path):
        self.path = path
        self.name = os.path.splitext(os.path.basename(path))[0]
        self.output = None
        self.format = "ogg"
        self.tempo = 120.0
        self.loop = False
        self.length = None
        self.gain = 0.5
        self.voices = {}
        self.parse()

    def parse(self):
        with open(self.path, encoding="utf-8") as f:
            lines = f.readlines()
        for number, raw in enumerate(lines, 1):
            where = f"{self.path}:{number}"
            line = re.split(r"(?:^|\s)#", raw, maxsplit=1)[0].strip()  # "#" after a space starts a comment; G#5 is a note
            if not line:
                continue
            if ":" in line and line.split(":", 1)[0].strip() in self.voices:
                name, events = line.split(":", 1)
                self.add_events(self.voices[name.strip()], events, where)
                continue
            words = line.split()
            key, args = words[0], words[1:]
            if key == "output" and args:
                self.output = line.split(None, 1)[1]  # a path under the asset folder; may hold spaces
            elif key == "format" and args == ["ogg"]:
                self.format = args[0]
            elif key == "tempo" and len(args) == 1:
                self.tempo = float(args[0])
            elif key == "loop" and args in (["yes"], ["no"]):
                self.loop = args[0] == "yes"
            elif key == "length" and len(args) == 1:
                self.length = float(args[0])
            elif key == "gain" and len(args) == 1:
                self.gain = float(args[0])
            elif key == "voice" and args:
                opts = dict(a.split("=", 1) for a in args[1:] if "=" in a)
                channel = int(opts.get("channel", len(self.voices)))
                if not 0 <= channel <= 15:
                    raise ScoreError(f"{where}: channel {channel} is not 0..15")
                self.voices[args[0]] = Voice(args[0], channel, int(opts.get("program", 0)),
                                             int(opts.get("volume", 100)), int(opts.get("pan", 64)))
            else:
                raise ScoreError(f"{where}: cannot read '{line}'")
        if not self.output:
            raise ScoreError(f"{self.path}: no 'output' line")
        if self.tempo <= 0:
            raise ScoreError(f"{self.path}: the tempo must be positive")

    def add_events(self, voice, text, where):
        for token in expand_repeats(text, where).split():
            if token == "|":
                continue
            m = re.fullmatch(r"([^:@]+):([0-9.]+)(?:@(\d+))?", token)
            if not m:
                raise ScoreError(f"{where}: '{token}' is not note:beats[@velocity]")
            beats = float(m.group(2))
            velocity = int(m.group(3) or 96)
            if m.group(1) != "r":
                for part in m.group(1).split("+"):
                    voice.notes.append((voice.time, beats, note_number(part, where), min(velocity, 127)))
            voice.time += beats

    def beats(self):
        return self.length or max((v.time for v in self.voices.values()), default=0.0)

    def seconds(self):
        return self.beats() * 60.0 / self.tempo


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def midi_bytes(score):
    tracks = []
    tempo = int(round(60_000_000 / score.tempo))
    tracks.append(b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big") + b"\x00\xff\x2f\x00")
    for voice in score.voices.values():
        ch = voice.channel
        events = [(0, 0, bytes([0xB0 | ch, 7, voice.volume])), (0, 0, bytes([0xB0 | ch, 10, voice.pan]))]
        if ch != 9:
            events.append((0, 0, bytes([0xC0 | ch, voice.program])))
        for start, length, note, velocity in voice.notes:
            on = int(round(start * TICKS))
            off = int(round((start + length) * TICKS)) - 1 if ch != 9 else on + TICKS // 8
            events.append((on, 2, bytes([0x90 | ch, note, velocity])))
            events.append((max(off, on + 1), 1, bytes([0x80 | ch, note, 0])))
        events.sort(key=lambda e: (e[0], e[1]))
        data, now = bytearray(), 0
        for tick, _, message in events:
            data += vlq(tick - now) + message
            now = tick
        data += b"\x00\xff\x2f\x00"
        tracks.append(bytes(data))
    out = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS)
    for t in tracks:
        out += b"MTrk" + struct.pack(">I", len(t)) + t
    return out


def run(args):
    result = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        raise ScoreError(f"{args[0]} failed ({result.returncode}): {result.stderr.strip()[-400:]}")


def read_wav(path):
    with wave.open(path, "rb") as w:
        channels, width, frames = w.getnchannels(), w.getsampwidth(), w.readframes(w.getnframes())
    if width != 2:
        raise ScoreError(f"{path}: not 16-bit")
    samples = array.array("h", frames)
    if channels == 2:  # fold to mono
        samples = array.array("h", ((samples[i] + samples[i + 1]) // 2 for i in range(0, len(samples) - 1, 2)))
    return samples


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(samples.tobytes())


def render(score, out_root, work):
    for tool in ("fluidsynth", "oggenc"):
        if not shutil.which(tool):
            raise ScoreError(f"{tool} is needed (Debian packages fluidsynth, vorbis-tools)")
    if not os.path.isfile(SOUND_FONT):
        raise ScoreError(f"{SOUND_FONT} is needed (Debian package fluid-soundfont-gm)")
    mid = os.path.join(work, score.name + ".mid")
    with open(mid, "wb") as f:
        f.write(midi_bytes(score))
    raw = os.path.join(work, score.name + "-raw.wav")
    run(["fluidsynth", "-n", "-i", "-q", "-g", str(score.gain), "-r", str(RATE), "-o", "synth.cpu-cores=1",
         "-F", raw, SOUND_FONT, mid])
    samples = read_wav(raw)
    length = int(round(score.seconds() * RATE))
    if score.loop:
        # Whatever rings past the loop's end is added to its start.
        looped = array.array("h", samples[:length]) + array.array("h", [0] * max(0, length - len(samples)))
        for i in range(length, len(samples)):
            j = (i - length) % length
            looped[j] = max(-32768, min(32767, looped[j] + samples[i]))
        samples = looped
    else:
        # Keep the sound's own ring-out up to a second, cut at the first 50 ms of near silence, faded
        # over its last 100 ms when it had to be cut short.
        limit = min(len(samples), length + RATE)
        end, quiet = limit, 0
        for i in range(length, limit):
            quiet = quiet + 1 if abs(samples[i]) < 16 else 0
            if quiet > RATE // 20:
                end = i
                break
        samples = array.array("h", samples[:end])
        if end == limit:
            fade = min(len(samples), RATE // 10)
            for k in range(fade):
                i = len(samples) - fade + k
                samples[i] = int(samples[i] * (fade - k) / fade)
    target = os.path.join(out_root, score.output + "." + score.format)
    floats = [v / 32768.0 for v in samples]
    gain = loudness.normalised_gain(floats, RATE, loudness.target_for(target))
    samples = array.array("h", (max(-32768, min(32767, int(round(v * gain * 32768)))) for v in floats))
    wav = os.path.join(work, score.name + ".wav")
    write_wav(wav, samples)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    run(["oggenc", "-Q", "-q", "2", "-o", target, wav])
    return target


def decode(path, work):
    wav = os.path.join(work, "decoded-" + os.path.basename(path) + ".wav")
    run(["oggdec", "-Q", "-o", wav, path])
    return read_wav(wav)


def compare(made, committed, work):
    a, b = decode(made, work), decode(committed, work)
    if abs(len(a) - len(b)) > RATE // 20:
        return f"lengths differ: {len(a) / RATE:.3f} s made, {len(b) / RATE:.3f} s committed"
    n = min(len(a), len(b))
    signal = sum(x * x for x in b[:n]) or 1
    noise = sum((a[i] - b[i]) ** 2 for i in range(n))
    if noise == 0:
        return ""
    db = 10 * math.log10(signal / noise)
    return "" if db >= 30 else f"samples differ ({db:.1f} dB below the music, 30 needed)"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--out")
    group.add_argument("--check")
    parser.add_argument("scores", nargs="*")
    opts = parser.parse_args()
    paths = opts.scores or sorted(os.path.join(SCORES, f) for f in os.listdir(SCORES) if f.endswith(".score"))
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for path in paths:
            try:
                score = Score(path)
                if opts.out:
                    target = render(score, opts.out, work)
                    print(f"render: {target} ({score.seconds():.1f} s{', loops' if score.loop else ''})")
                else:
                    made = render(score, os.path.join(work, "made"), work)
                    committed = os.path.join(opts.check, score.output + "." + score.format)
                    if not os.path.isfile(committed):
                        failures.append(f"{committed}: missing")
                        continue
                    problem = compare(made, committed, work)
                    if problem:
                        failures.append(f"{committed}: {problem}")
            except (ScoreError, OSError, ValueError) as e:
                failures.append(str(e))
    for f in failures:
        print("render: " + f, file=sys.stderr)
    if opts.check and not failures:
        print(f"render: all {len(paths)} rendered sounds match the committed files")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
