#!/usr/bin/env python3
"""Generates the sound cues S0.wav and S2.wav to S9.wav of the product folder.

Standard library only. Every cue is synthesised from sine partials, a little
two-operator FM for the bell-like ones and seeded noise for the whoosh, so the
output is the same byte for byte on every run.

Format: 16-bit PCM, mono, 22050 Hz. Every cue starts and ends on silence
(raised-cosine attack, closing fade), so nothing clicks when the player cuts in.

Usage: python3 tools/make_sounds.py [output folder]
       (default: assets/product beside this script's parent folder)
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
TWO_PI = 2.0 * math.pi


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(buf, part, at_seconds, gain=1.0):
    """Adds part into buf starting at at_seconds; grows buf when needed."""
    start = int(round(at_seconds * RATE))
    end = start + len(part)
    if end > len(buf):
        buf.extend([0.0] * (end - len(buf)))
    for i, v in enumerate(part):
        buf[start + i] += v * gain


def envelope(n, attack, tau):
    """Raised-cosine attack of `attack` seconds, then exponential decay with time constant tau."""
    out = []
    a = max(1, int(attack * RATE))
    for i in range(n):
        t = i / RATE
        if i < a:
            e = 0.5 - 0.5 * math.cos(math.pi * i / a)
        else:
            e = math.exp(-(t - attack) / tau)
        out.append(e)
    return out


def close_fade(buf, seconds=0.012):
    """Brings the last samples smoothly to zero so the cue ends in silence."""
    n = min(len(buf), int(seconds * RATE))
    for k in range(n):
        i = len(buf) - n + k
        buf[i] *= 0.5 + 0.5 * math.cos(math.pi * (k + 1) / n)
    return buf


def tone(freq, seconds, partials=((1.0, 1.0),), attack=0.005, tau=0.1, partial_tau_scale=None):
    """A note of sine partials (ratio, amplitude); higher partials may decay faster."""
    n = int(round(seconds * RATE))
    out = [0.0] * n
    for idx, (ratio, amp) in enumerate(partials):
        f = freq * ratio
        if f >= RATE / 2 * 0.9:
            continue  # keep clear of the Nyquist limit: no aliasing
        t_c = tau if partial_tau_scale is None else tau * partial_tau_scale[idx]
        env = envelope(n, attack, t_c)
        w = TWO_PI * f / RATE
        for i in range(n):
            out[i] += amp * env[i] * math.sin(w * i)
    return out


def fm_bell(freq, seconds, ratio=1.4, index=1.2, attack=0.003, tau=0.2, index_tau=0.08):
    """Two-operator FM: an inharmonic modulator gives the bell colour; its index dies away
    faster than the note, so the tail turns into a pure sine."""
    n = int(round(seconds * RATE))
    env = envelope(n, attack, tau)
    wc = TWO_PI * freq / RATE
    wm = TWO_PI * freq * ratio / RATE
    # Upper sidebands of high notes would fold back above Nyquist: tame the index there.
    index *= min(1.0, 1200.0 / freq)
    out = []
    for i in range(n):
        t = i / RATE
        idx = index * math.exp(-t / index_tau)
        out.append(env[i] * math.sin(wc * i + idx * math.sin(wm * i)))
    return out


def glide(f0, f1, seconds, partials=((1.0, 1.0),), attack=0.005, tau=0.06):
    """A note whose pitch glides exponentially from f0 to f1 (phase accumulated, so no jumps)."""
    n = int(round(seconds * RATE))
    env = envelope(n, attack, tau)
    out = [0.0] * n
    phases = [0.0] * len(partials)
    for i in range(n):
        f = f0 * (f1 / f0) ** (i / max(1, n - 1))
        s = 0.0
        for k, (ratio, amp) in enumerate(partials):
            phases[k] += TWO_PI * f * ratio / RATE
            s += amp * math.sin(phases[k])
        out[i] = s * env[i]
    return out


class Noise:
    """Small linear congruential generator: reproducible on every platform."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def bandpass_noise(seconds, f_start, f_end, q, seed, shape):
    """Noise through a state-variable band-pass whose centre sweeps f_start -> f_end;
    shape(t_fraction) gives the amplitude envelope."""
    n = int(round(seconds * RATE))
    rng = Noise(seed)
    low = band = 0.0
    damp = 1.0 / q
    out = []
    for i in range(n):
        x = i / max(1, n - 1)
        fc = f_start * (f_end / f_start) ** x
        f = 2.0 * math.sin(math.pi * fc / RATE)
        high = rng.next() - low - damp * band
        band += f * high
        low += f * band
        out.append(band * shape(x))
    return out


def normalise(buf, peak_db):
    peak = max(abs(v) for v in buf)
    g = db_to_gain(peak_db) / peak
    return [v * g for v in buf]


# ---------------------------------------------------------------------------
# The cues

def cue_s0():
    """Agenda page scrolls one row: a very short, soft, high tick."""
    buf = tone(1568.0, 0.08, partials=((1.0, 1.0), (2.0, 0.18)), attack=0.0015, tau=0.018,
               partial_tau_scale=(1.0, 0.5))
    return normalise(close_fade(buf, 0.01), -8.0)


def cue_s2():
    """Options panel / miscellaneous: a soft marimba fifth (A4 + E5)."""
    marimba = ((1.0, 1.0), (3.93, 0.30), (9.2, 0.06))
    scale = (1.0, 0.3, 0.12)
    buf = silence(0.26)
    mix_into(buf, tone(440.0, 0.26, marimba, attack=0.002, tau=0.075, partial_tau_scale=scale), 0.0)
    mix_into(buf, tone(659.26, 0.24, marimba, attack=0.002, tau=0.07, partial_tau_scale=scale), 0.018, 0.7)
    return normalise(close_fade(buf[:int(0.26 * RATE)]), -6.0)


def cue_s3():
    """General confirmation: a gentle two-note "ok", E5 then A5."""
    warm = ((1.0, 1.0), (2.0, 0.2), (3.0, 0.05))
    buf = silence(0.34)
    mix_into(buf, tone(659.26, 0.20, warm, attack=0.006, tau=0.07), 0.0, 0.85)
    mix_into(buf, tone(880.0, 0.23, warm, attack=0.006, tau=0.08), 0.11)
    return normalise(close_fade(buf[:int(0.34 * RATE)], 0.02), -6.0)


def cue_s4():
    """View switch / days cell / sound switch: a short rounded blip gliding upwards."""
    buf = glide(620.0, 940.0, 0.14, partials=((1.0, 1.0), (2.0, 0.22), (3.0, 0.06)),
                attack=0.006, tau=0.05)
    return normalise(close_fade(buf, 0.015), -6.0)


def cue_s5():
    """Help, web page, information: a warm harp-like G major arpeggio (G4 B4 D5)."""
    pluck = tuple((k, 1.0 / k ** 1.6) for k in range(1, 7))
    taus = tuple(1.0 / k ** 0.8 for k in range(1, 7))
    buf = silence(0.46)
    for at, f, g in ((0.0, 392.0, 0.9), (0.035, 493.88, 0.85), (0.07, 587.33, 1.0)):
        mix_into(buf, tone(f, 0.46 - at, pluck, attack=0.004, tau=0.16, partial_tau_scale=taus), at, g)
    return normalise(close_fade(buf[:int(0.46 * RATE)], 0.03), -6.0)


def cue_s6():
    """E-mail to the maker: an airy whoosh that lands on a small chime."""
    def hump(x):
        # Rises and falls smoothly over the first 70 % of the cue, silent afterwards.
        if x >= 0.7:
            return 0.0
        return math.sin(math.pi * x / 0.7) ** 2

    buf = bandpass_noise(0.56, 350.0, 3200.0, q=3.0, seed=20061, shape=hump)
    peak = max(abs(v) for v in buf)
    buf = [v / peak * 0.55 for v in buf]
    mix_into(buf, fm_bell(1318.51, 0.28, ratio=1.4, index=1.0, tau=0.09), 0.28, 0.8)
    mix_into(buf, fm_bell(1975.53, 0.24, ratio=1.4, index=0.8, tau=0.07), 0.32, 0.45)
    return normalise(close_fade(buf[:int(0.58 * RATE)], 0.02), -6.0)


def cue_s7():
    """Opening a window: a bright rising chime, C6 E6 G6 C7."""
    buf = silence(0.56)
    notes = ((0.0, 1046.5, 0.8), (0.045, 1318.51, 0.8), (0.09, 1567.98, 0.85), (0.135, 2093.0, 0.9))
    for at, f, g in notes:
        mix_into(buf, fm_bell(f, 0.56 - at, ratio=2.0, index=1.1, tau=0.13, index_tau=0.05), at, g)
    return normalise(close_fade(buf[:int(0.56 * RATE)], 0.03), -6.0)


def cue_s8():
    """Deleting contacts: a soft falling bell pair, A5 then E5, calm rather than alarming."""
    buf = silence(0.46)
    mix_into(buf, fm_bell(880.0, 0.3, ratio=1.4, index=0.7, tau=0.09), 0.0, 0.8)
    mix_into(buf, fm_bell(659.26, 0.34, ratio=1.4, index=0.7, tau=0.11), 0.12)
    return normalise(close_fade(buf[:int(0.46 * RATE)], 0.03), -6.0)


def cue_s9():
    """Mouse pressed on a menu picture: a soft wooden click."""
    n = int(0.09 * RATE)
    buf = bandpass_noise(0.09, 2600.0, 1800.0, q=4.0, seed=9,
                         shape=lambda x: math.exp(-x * 0.09 / 0.004))
    peak = max(abs(v) for v in buf)
    buf = [v / peak * 0.35 for v in buf]
    mix_into(buf, tone(980.0, 0.09, ((1.0, 1.0), (2.76, 0.25)), attack=0.0012, tau=0.014), 0.0)
    mix_into(buf, tone(210.0, 0.09, attack=0.002, tau=0.02), 0.0, 0.6)
    # The noise starts at full level: ease it in so the very first samples are silent too.
    a = int(0.0012 * RATE)
    for i in range(a):
        buf[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    return normalise(close_fade(buf[:n], 0.015), -7.0)


CUES = {
    "S0.wav": cue_s0,
    "S2.wav": cue_s2,
    "S3.wav": cue_s3,
    "S4.wav": cue_s4,
    "S5.wav": cue_s5,
    "S6.wav": cue_s6,
    "S7.wav": cue_s7,
    "S8.wav": cue_s8,
    "S9.wav": cue_s9,
}


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32768, min(32767, int(round(v * 32767.0)))))
                      for v in samples)
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    os.replace(tmp, path)  # whole-file replace: a half-written cue never ships


def check_wav(path):
    """Re-reads a written cue and returns (seconds, peak dBFS, first/last sample)."""
    with wave.open(path, "rb") as w:
        assert w.getnchannels() == 1 and w.getsampwidth() == 2 and w.getframerate() == RATE, path
        n = w.getnframes()
        data = w.readframes(n)
    values = struct.unpack("<%dh" % n, data)
    peak = max(abs(v) for v in values)
    return n / RATE, 20.0 * math.log10(peak / 32767.0), values[0], values[-1]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "product")
    os.makedirs(out_dir, exist_ok=True)
    for name, make in CUES.items():
        path = os.path.join(out_dir, name)
        write_wav(path, make())
        seconds, peak_db, first, last = check_wav(path)
        if not 0.08 <= seconds <= 0.6:
            raise SystemExit("%s: length %.3f s out of range" % (name, seconds))
        if abs(first) > 64 or abs(last) > 64:
            raise SystemExit("%s: does not start and end in silence (%d, %d)" % (name, first, last))
        print("%s  %.3f s  peak %.1f dBFS" % (name, seconds, peak_db))


if __name__ == "__main__":
    main()
