#!/usr/bin/env python3
"""Loudness of the game's sounds, so that no sound jumps out of the others.

Loudness is measured as ITU-R BS.1770 integrated loudness (K-weighted mean
square over 400 ms blocks with 75 % overlap, absolute gate at -70 LUFS,
relative gate 10 LU under the ungated level). A sound shorter than one block
is measured as a single block over its whole length.

  loudness.py <file> ...                  print loudness, peak and lead-in of each
                                          file (.wav, .ogg or .mp3; decoded first)
  loudness.py --normalise LUFS in.wav out.wav
                                          write in.wav scaled to the loudness
                                          (never past PEAK dBFS)
  loudness.py --check <asset folder>      every shipped sound at its level (within
                                          1 LU) and starting within 10 ms

The levels the game uses are below: the themes play under the effects, the
key press sits under the other effects since it sounds at every tap.
"""
import argparse
import array
import glob
import math
import os
import subprocess
import sys
import tempfile
import wave

MUSIC_LUFS = -20.0       # the looping themes
EFFECT_LUFS = -18.0      # the short sounds and the questions' sounds
KEY_PRESS_LUFS = -24.0   # the tap of a keyboard key, at every tap (its peak allows no more)
PEAK_DBFS = -1.0         # no sound is raised past this peak
ONSET_DBFS = -50.0       # a sample louder than this starts the sound
TOLERANCE_LU = 1.0
MAX_LEAD_IN_S = 0.010


def target_for(path):
    """The level a shipped sound file is made at."""
    name = os.path.splitext(os.path.basename(path))[0]
    if name.startswith("theme"):
        return MUSIC_LUFS
    if name == "keyPress":
        return KEY_PRESS_LUFS
    return EFFECT_LUFS


def _biquad(x, b, a):
    b0, b1, b2 = b
    a1, a2 = a
    y = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y[i] = out
    return y


def _k_weighting(rate):
    """The two BS.1770 filters (high shelf, then high pass) for a sample rate."""
    f0, gain_db, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain_db / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0), \
            (2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    highpass = (1.0, -2.0, 1.0), (2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    return shelf, highpass


def integrated_loudness(samples, rate):
    """BS.1770 integrated loudness in LUFS of mono samples in -1..1 (-inf if silent)."""
    if not samples:
        return float("-inf")
    shelf, highpass = _k_weighting(rate)
    y = _biquad(_biquad(samples, *shelf), *highpass)
    squares = [v * v for v in y]
    block, step = int(0.4 * rate), int(0.1 * rate)
    if len(squares) <= block:
        powers = [sum(squares) / len(squares)]
    else:
        prefix = [0.0]
        for s in squares:
            prefix.append(prefix[-1] + s)
        powers = [(prefix[i + block] - prefix[i]) / block for i in range(0, len(squares) - block + 1, step)]

    def lufs(p):
        return -0.691 + 10 * math.log10(p) if p > 0 else float("-inf")

    gated = [p for p in powers if lufs(p) > -70]
    if not gated:
        return float("-inf")
    relative = lufs(sum(gated) / len(gated)) - 10
    gated = [p for p in gated if lufs(p) > relative]
    return lufs(sum(gated) / len(gated))


def read_wav(path):
    """Mono float samples and the rate of a 16-bit WAV file (channels averaged)."""
    with wave.open(path, "rb") as w:
        channels, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
        frames = w.readframes(w.getnframes())
    if width != 2:
        raise ValueError(f"{path}: not 16-bit")
    raw = array.array("h", frames)
    if channels > 1:
        raw = [sum(raw[i:i + channels]) / channels for i in range(0, len(raw), channels)]
    return [v / 32768.0 for v in raw], rate


def decode(path, work):
    """The samples of a .wav, .ogg or .mp3 file."""
    if path.endswith(".wav"):
        return read_wav(path)
    wav = os.path.join(work, "decoded.wav")
    command = ["oggdec", "-Q", "-o", wav, path] if path.endswith(".ogg") else ["lame", "--quiet", "--decode", path, wav]
    result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        raise ValueError(f"{path}: {command[0]} failed: {result.stderr.strip()[-200:]}")
    return read_wav(wav)


def peak_dbfs(samples):
    peak = max((abs(v) for v in samples), default=0.0)
    return 20 * math.log10(peak) if peak > 0 else float("-inf")


def lead_in(samples, rate):
    """Seconds before the first sample louder than ONSET_DBFS."""
    limit = 10 ** (ONSET_DBFS / 20)
    for i, v in enumerate(samples):
        if abs(v) > limit:
            return i / rate
    return len(samples) / rate


def normalised_gain(samples, rate, lufs):
    """The factor that brings the samples to the loudness, held to PEAK_DBFS."""
    level = integrated_loudness(samples, rate)
    if level == float("-inf"):
        return 1.0
    gain = 10 ** ((lufs - level) / 20)
    peak = max(abs(v) for v in samples)
    ceiling = 10 ** (PEAK_DBFS / 20)
    return min(gain, ceiling / peak) if peak > 0 else gain


def normalise_file(lufs, source, target):
    samples, rate = read_wav(source)
    gain = normalised_gain(samples, rate, lufs)
    out = array.array("h", (max(-32768, min(32767, int(round(v * gain * 32768)))) for v in samples))
    with wave.open(target, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(out.tobytes())


def shipped_sounds(root):
    files = glob.glob(os.path.join(root, "app assets", "audios", "*.*"))
    files += glob.glob(os.path.join(root, "my assets", "audios", "*.*"))
    files += glob.glob(os.path.join(root, "host assets", "sounds", "**", "*.*"), recursive=True)
    return sorted(f for f in files if os.path.splitext(f)[1] in (".ogg", ".mp3", ".wav"))


def calibration_fault():
    """"" when the meter reads the reference tone right: a 1 kHz sine of peak -20 dBFS is -23.0 LUFS
    at every rate."""
    for rate, frequency, expected in ((48000, 1000.0, -23.0), (44100, 1000.0, -23.0), (22050, 1000.0, -23.0)):
        tone = [0.1 * math.sin(2 * math.pi * frequency * i / rate) for i in range(rate * 2)]
        level = integrated_loudness(tone, rate)
        if abs(level - expected) > 0.15:
            return f"the meter reads a {frequency:.0f} Hz tone at {rate} Hz as {level:.2f} LUFS, not {expected}"
    return ""


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--normalise", type=float, metavar="LUFS")
    parser.add_argument("--check", metavar="ASSETS")
    parser.add_argument("files", nargs="*")
    opts = parser.parse_args()
    if opts.normalise is not None:
        if len(opts.files) != 2:
            parser.error("--normalise takes an input and an output file")
        normalise_file(opts.normalise, *opts.files)
        return 0
    files = shipped_sounds(opts.check) if opts.check else opts.files
    if opts.check and not files:
        print(f"loudness: no sounds under {opts.check}", file=sys.stderr)
        return 1
    failures = []
    if opts.check and calibration_fault():
        failures.append(calibration_fault())
    with tempfile.TemporaryDirectory() as work:
        for path in files:
            try:
                samples, rate = decode(path, work)
            except (OSError, ValueError, wave.Error) as e:
                failures.append(str(e))
                continue
            level, start = integrated_loudness(samples, rate), lead_in(samples, rate)
            name = os.path.relpath(path, opts.check) if opts.check else path
            if not opts.check:
                print(f"{name}: {level:6.1f} LUFS, peak {peak_dbfs(samples):5.1f} dBFS, starts at {start * 1000:5.1f} ms")
                continue
            if path.endswith(".mp3"):
                failures.append(f"{name}: MP3 starts with encoder padding; ship .ogg or .wav")
            if abs(level - target_for(path)) > TOLERANCE_LU:
                failures.append(f"{name}: {level:.1f} LUFS, made at {target_for(path):.0f} (within {TOLERANCE_LU:.0f} LU)")
            if start > MAX_LEAD_IN_S:
                failures.append(f"{name}: silent for its first {start * 1000:.0f} ms")
    for f in failures:
        print("loudness: " + f, file=sys.stderr)
    if opts.check and not failures:
        print(f"loudness: all {len(files)} sounds at their level and starting at once")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
