"""Loudness of a sound, after ITU-R BS.1770: the K-weighted mean square over
gated 400 ms blocks (75 % overlap), in LUFS. A sound shorter than one block is
measured as one block. Used by render.py and make-question-sounds.sh to level
the game's sounds, so that none jumps out over the others."""
import math

ABSOLUTE_GATE = -70.0
RELATIVE_GATE = -10.0


def _biquad(samples, b, a):
    out = [0.0] * len(samples)
    x1 = x2 = y1 = y2 = 0.0
    b0, b1, b2 = b
    _, a1, a2 = a
    for i, x in enumerate(samples):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def _k_weighting(rate):
    # The two stages of BS.1770 (a high shelf, then a high pass), designed for `rate`.
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ([(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
             [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    highpass = ([1, -2, 1], [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    return shelf, highpass


def integrated(samples, rate):
    """LUFS of 16-bit mono samples (a sequence of ints); -inf for silence."""
    x = [s / 32768.0 for s in samples]
    for b, a in _k_weighting(rate):
        x = _biquad(x, b, a)
    block, step = int(0.4 * rate), int(0.1 * rate)
    if len(x) <= block:
        powers = [sum(v * v for v in x) / max(1, len(x))]
    else:
        powers = [sum(v * v for v in x[i:i + block]) / block for i in range(0, len(x) - block + 1, step)]

    def lufs(p):
        return -0.691 + 10 * math.log10(p) if p > 0 else float("-inf")

    kept = [p for p in powers if lufs(p) > ABSOLUTE_GATE]
    if not kept:
        return float("-inf")
    threshold = lufs(sum(kept) / len(kept)) + RELATIVE_GATE
    kept = [p for p in kept if lufs(p) > threshold]
    return lufs(sum(kept) / len(kept)) if kept else float("-inf")


def peak_dbfs(samples):
    peak = max((abs(s) for s in samples), default=0)
    return 20 * math.log10(peak / 32768.0) if peak else float("-inf")


def gain_to(samples, rate, target, ceiling=-1.0):
    """The gain (dB) that brings the samples to `target` LUFS without a peak above `ceiling` dBFS."""
    measured = integrated(samples, rate)
    if measured == float("-inf"):
        return 0.0
    return min(target - measured, ceiling - peak_dbfs(samples))


def read_wav(path):
    """(samples folded to mono, rate) of a 16-bit WAV file."""
    import array
    import wave
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise ValueError(f"{path}: not 16-bit")
        rate, channels, frames = w.getframerate(), w.getnchannels(), w.readframes(w.getnframes())
    data = array.array("h", frames)
    if channels == 2:
        data = array.array("h", ((data[i] + data[i + 1]) // 2 for i in range(0, len(data) - 1, 2)))
    return data, rate


def check_levels(folders, low, high):
    """Decodes every .ogg under the folders (oggdec) and lists those outside low..high LUFS."""
    import os
    import subprocess
    import tempfile
    problems, count = [], 0
    with tempfile.TemporaryDirectory() as work:
        for folder in folders:
            for root, _, files in os.walk(folder):
                for name in sorted(files):
                    if not name.endswith(".ogg"):
                        continue
                    path = os.path.join(root, name)
                    wav = os.path.join(work, "decoded.wav")
                    subprocess.run(["oggdec", "-Q", "-b", "16", "-o", wav, path], check=True)
                    value = integrated(*read_wav(wav))
                    count += 1
                    if not low <= value <= high:
                        problems.append(f"{path}: {value:.1f} LUFS, outside {low:g} .. {high:g}")
    return problems, count


if __name__ == "__main__":
    # loudness.py FILE.wav [TARGET]: prints the file's loudness, or with a target the gain (dB) to reach it.
    # loudness.py --check LOW HIGH FOLDER...: fails when a sound under the folders is outside LOW..HIGH LUFS.
    import sys
    if sys.argv[1] == "--check":
        found, checked = check_levels(sys.argv[4:], float(sys.argv[2]), float(sys.argv[3]))
        for line in found:
            print("loudness: " + line, file=sys.stderr)
        if not checked:
            sys.exit("loudness: no sounds found")
        if not found:
            print(f"loudness: all {checked} sounds are levelled")
        sys.exit(1 if found else 0)
    samples, sample_rate = read_wav(sys.argv[1])
    if len(sys.argv) > 2:
        print(f"{gain_to(samples, sample_rate, float(sys.argv[2])):.2f}")
    else:
        print(f"{integrated(samples, sample_rate):.1f}")
