#!/usr/bin/env python3
"""Generates the two greeting songs of the product folder as Standard MIDI Files.

- Cumple.mid: the traditional birthday melody ("Cumpleaños feliz", public domain),
  twice through in F major, waltz accompaniment; it must end before the main
  program stops it after 30 s.
- Quenoche.mid: "Qué noche", a festive tune written for this product in the
  spirit of a Venezuelan joropo (3/4 with a 6/8 lilt, harp, cuatro-like guitar,
  maracas); about 40 s, well inside the 58 s the program allows.

Standard library only; the MIDI bytes are written here. Both files are format 1,
General MIDI, 480 ticks per quarter note. After writing, each file is read back
chunk by chunk and event by event, and its playing time is computed from its
tempo map and checked against the limit.

Usage: python3 tools/make_songs.py [output folder]
       (default: assets/product beside this script's parent folder)
"""

import os
import struct
import sys

PPQ = 480
EIGHTH = PPQ // 2
BAR34 = 3 * PPQ

# General MIDI programs (0-based) and percussion keys used below.
FLUTE, NYLON_GUITAR, ACOUSTIC_BASS, HARP, PIANO, GLOCKENSPIEL = 73, 24, 32, 46, 0, 9
KICK, CLOSED_HAT, MARACAS, CLAVES, OPEN_TRIANGLE = 36, 42, 70, 75, 81
DRUM_CHANNEL = 9  # channel 10 of General MIDI


# ---------------------------------------------------------------------------
# Writing

def vlq(value):
    """Variable-length quantity of the MIDI file format."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


class Track:
    """Collects timed events and renders one MTrk chunk."""

    def __init__(self, name, channel=None, program=None, volume=100, pan=64, reverb=40):
        self.events = []  # (tick, order, seq, bytes): order puts note-offs before note-ons
        self.seq = 0
        self.channel = channel
        self.meta(0, 0x03, name.encode("ascii"))
        if channel is not None:
            if program is not None:
                self.add(0, 0, bytes([0xC0 | channel, program]))
            self.add(0, 0, bytes([0xB0 | channel, 7, volume]))
            self.add(0, 0, bytes([0xB0 | channel, 10, pan]))
            self.add(0, 0, bytes([0xB0 | channel, 91, reverb]))

    def add(self, tick, order, data):
        self.events.append((tick, order, self.seq, data))
        self.seq += 1

    def meta(self, tick, kind, data):
        self.add(tick, 0, bytes([0xFF, kind]) + vlq(len(data)) + data)

    def note(self, tick, key, length, velocity):
        assert 0 <= key < 128 and 1 <= velocity < 128 and length > 0
        self.add(tick, 2, bytes([0x90 | self.channel, key, velocity]))
        self.add(tick + length, 1, bytes([0x80 | self.channel, key, 0]))

    def last_tick(self):
        return max(e[0] for e in self.events)

    def render(self, end_tick):
        body = bytearray()
        now = 0
        for tick, _order, _seq, data in sorted(self.events):
            body += vlq(tick - now) + data
            now = tick
        body += vlq(max(0, end_tick - now)) + b"\xFF\x2F\x00"
        return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def tempo_data(bpm):
    return struct.pack(">I", int(round(60_000_000 / bpm)))[1:]


def write_midi(path, conductor, tracks):
    end = max(t.last_tick() for t in [conductor] + tracks) + PPQ // 2
    data = b"MThd" + struct.pack(">IHHH", 6, 1, 1 + len(tracks), PPQ)
    for t in [conductor] + tracks:
        data += t.render(end)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)  # whole-file replace


# ---------------------------------------------------------------------------
# Reading back

def read_midi(path):
    """Parses the file fully; returns (format, track count, division, seconds, notes)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"MThd":
        raise ValueError("no MThd chunk")
    hlen, fmt, ntrks, division = struct.unpack(">IHHH", data[4:14])
    if hlen != 6 or fmt not in (0, 1) or division & 0x8000:
        raise ValueError("unexpected header")
    pos = 8 + hlen
    tempos = [(0, 500000)]
    last_tick = 0
    notes = 0
    for _ in range(ntrks):
        if data[pos:pos + 4] != b"MTrk":
            raise ValueError("missing MTrk at %d" % pos)
        (length,) = struct.unpack(">I", data[pos + 4:pos + 8])
        p, end = pos + 8, pos + 8 + length
        if end > len(data):
            raise ValueError("track runs past the end of the file")
        tick, status, sounding, ended = 0, None, {}, False

        def read_vlq():
            nonlocal p
            value = 0
            for _ in range(4):
                b = data[p]
                p += 1
                value = (value << 7) | (b & 0x7F)
                if not b & 0x80:
                    return value
            raise ValueError("bad variable-length quantity")

        while p < end:
            tick += read_vlq()
            b = data[p]
            if b == 0xFF:
                kind = data[p + 1]
                p += 2
                n = read_vlq()
                payload = data[p:p + n]
                p += n
                if kind == 0x51:
                    tempos.append((tick, int.from_bytes(payload, "big")))
                if kind == 0x2F:
                    ended = True
                    if p != end:
                        raise ValueError("data after end of track")
                continue
            if b in (0xF0, 0xF7):
                p += 1
                p += read_vlq()
                continue
            if b & 0x80:
                status = b
                p += 1
            elif status is None:
                raise ValueError("running status without a status byte")
            kind, ch = status & 0xF0, status & 0x0F
            size = 1 if kind in (0xC0, 0xD0) else 2
            args = data[p:p + size]
            p += size
            if any(a & 0x80 for a in args):
                raise ValueError("data byte with the high bit set")
            if kind == 0x90 and args[1] > 0:
                sounding[(ch, args[0])] = sounding.get((ch, args[0]), 0) + 1
                notes += 1
            elif kind == 0x80 or (kind == 0x90 and args[1] == 0):
                if not sounding.get((ch, args[0])):
                    raise ValueError("note-off without note-on")
                sounding[(ch, args[0])] -= 1
        if not ended:
            raise ValueError("track without end-of-track event")
        if any(sounding.values()):
            raise ValueError("notes left sounding")
        last_tick = max(last_tick, tick)
        pos = end
    if pos != len(data):
        raise ValueError("trailing bytes after the last track")
    seconds = 0.0
    # Stable sort on the tick alone: a tempo set at tick 0 replaces the default one.
    tempos.sort(key=lambda e: e[0])
    tempos = [e for i, e in enumerate(tempos) if i + 1 == len(tempos) or tempos[i + 1][0] != e[0]]
    for i, (t, us) in enumerate(tempos):
        t_next = tempos[i + 1][0] if i + 1 < len(tempos) else last_tick
        if t >= last_tick:
            break
        seconds += (min(t_next, last_tick) - t) * us / 1e6 / division
    return fmt, ntrks, division, seconds, notes


# ---------------------------------------------------------------------------
# Music helpers

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def key(name):
    """'F#5' -> MIDI key number (C4 = 60)."""
    pitch = NOTE_NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pitch


def keys(names):
    return [key(n) for n in names.split()]


def play_line(track, start, line, velocity, unit, legato=0.92, transpose=0, accents=None):
    """line: list of (note name or None for a rest, length in units). Returns the end tick."""
    t = start
    for i, (name, length) in enumerate(line):
        ticks = length * unit
        if name is not None:
            v = velocity if accents is None else accents(i, t - start)
            track.note(t, key(name) + transpose, max(1, int(ticks * legato)), v)
        t += ticks
    return t


# ---------------------------------------------------------------------------
# Cumple.mid

# Melody in F major, 3/4; lengths in sixteenths (4 = a quarter note).
CUMPLE_PICKUP = [("C5", 3), ("C5", 1)]
CUMPLE_BARS = [
    [("D5", 4), ("C5", 4), ("F5", 4)],
    [("E5", 8), ("C5", 3), ("C5", 1)],
    [("D5", 4), ("C5", 4), ("G5", 4)],
    [("F5", 8), ("C5", 3), ("C5", 1)],
    [("C6", 4), ("A5", 4), ("F5", 4)],
    [("E5", 4), ("D5", 4), ("Bb5", 3), ("Bb5", 1)],
    [("A5", 4), ("F5", 4), ("G5", 4)],
]
# Chords per bar: (chord, beats).
CUMPLE_CHORDS = [[("F", 3)], [("C7", 3)], [("C7", 3)], [("F", 3)],
                 [("F7", 3)], [("Bb", 3)], [("F", 2), ("C7", 1)], [("F", 3)]]
CUMPLE_VOICING = {  # piano voicing, bass root
    "F": (keys("A3 C4 F4"), key("F2")),
    "F7": (keys("A3 Eb4 F4"), key("F2")),
    "C7": (keys("Bb3 C4 E4"), key("C3")),
    "Bb": (keys("Bb3 D4 F4"), key("Bb2")),
}


def make_cumple(path):
    conductor = Track("Cumple")
    conductor.meta(0, 0x58, bytes([3, 2, 24, 8]))      # 3/4
    conductor.meta(0, 0x59, bytes([0xFF, 0]))           # F major (one flat)
    conductor.meta(0, 0x51, tempo_data(120))

    melody = Track("Melodia", 0, FLUTE, volume=105, pan=64, reverb=50)
    glock = Track("Campanitas", 3, GLOCKENSPIEL, volume=60, pan=80, reverb=60)
    piano = Track("Piano", 1, PIANO, volume=80, pan=50, reverb=45)
    bass = Track("Bajo", 2, ACOUSTIC_BASS, volume=95, pan=64, reverb=20)
    drums = Track("Percusion", DRUM_CHANNEL, None, volume=70, pan=64, reverb=30)
    sixteenth = PPQ // 4

    # Intro bar: a rising F major arpeggio on the piano, then the sung pick-up.
    for i, k in enumerate(keys("F3 A3 C4 F4 A4 C5")):
        piano.note(i * EIGHTH, k, BAR34 - i * EIGHTH, 62 + 3 * i)
    t = BAR34 - PPQ  # the pick-up takes the last beat of the intro bar
    t = play_line(melody, t, CUMPLE_PICKUP, 92, sixteenth)

    bar1 = BAR34
    for rep in range(2):
        first = bar1 + rep * 8 * BAR34
        bars = CUMPLE_BARS + ([[("F5", 8), ("C5", 3), ("C5", 1)]] if rep == 0 else [[("F5", 16)]])
        for b, line in enumerate(bars):
            start = first + b * BAR34
            accent = lambda i, off: 96 if off == 0 else 86
            play_line(melody, start, line, 90, sixteenth, legato=0.9 if rep == 0 else 0.85,
                      accents=accent)
            if rep == 1:
                play_line(glock, start, line, 58, sixteenth, legato=0.5, transpose=12)
            # Waltz accompaniment: bass on the first beat, chords on the other two.
            beat = 0
            for chord, beats in CUMPLE_CHORDS[b]:
                voicing, root = CUMPLE_VOICING[chord]
                for k in range(beats):
                    bt = start + (beat + k) * PPQ
                    last_bar = rep == 1 and b == 7
                    if beat + k == 0:
                        bass.note(bt, root, 3 * PPQ if last_bar else PPQ - 40, 88)
                        if last_bar:
                            for n in voicing:
                                piano.note(bt, n, 4 * PPQ, 70)
                    elif not last_bar:
                        for n in voicing:
                            piano.note(bt, n, PPQ - 120, 60 if beat + k == 1 else 54)
                    if chord == "C7" and beats == 1:
                        bass.note(bt, key("C3"), PPQ - 40, 80)
                beat += beats
            # Light percussion on the second time through only.
            if rep == 1:
                if b < 7:
                    drums.note(start, KICK, 120, 52)
                    drums.note(start + PPQ, CLOSED_HAT, 60, 34)
                    drums.note(start + 2 * PPQ, CLOSED_HAT, 60, 30)
                else:
                    drums.note(start, OPEN_TRIANGLE, 2 * PPQ, 50)

    # A gentle ritardando over the last two bars.
    last_bar_start = bar1 + 15 * BAR34
    conductor.meta(last_bar_start - BAR34, 0x51, tempo_data(108))
    conductor.meta(last_bar_start, 0x51, tempo_data(92))
    write_midi(path, conductor, [melody, glock, piano, bass, drums])


# ---------------------------------------------------------------------------
# Quenoche.mid -- an original tune in D major; lengths in eighth notes (6 per bar).

Q_A = [
    [("A4", 1), ("D5", 1), ("F#5", 2), ("E5", 1), ("D5", 1)],
    [("F#5", 2), ("A5", 2), ("F#5", 1), ("A5", 1)],
    [("B5", 2), ("G5", 1), ("B5", 1), ("D6", 2)],
    [("C#6", 1), ("B5", 1), ("A5", 2), ("G5", 1), ("E5", 1)],
    [("F#5", 1), ("E5", 1), ("D5", 2), ("F#5", 1), ("A5", 1)],
    [("B5", 2), ("A5", 1), ("F#5", 2), ("D5", 1)],
    [("G5", 2), ("E5", 1), ("A5", 2), ("C#5", 1)],
    [("D5", 4), (None, 2)],
]
Q_A_CHORDS = [["D"], ["D"], ["G"], ["A7"], ["D"], ["Bm"], ["Em", "A7"], ["D"]]

Q_B = [
    [("D5", 1), ("G5", 1), ("B5", 2), ("B5", 1), ("A5", 1)],
    [("G5", 1), ("B5", 1), ("D6", 3), ("B5", 1)],
    [("A5", 2), ("F#5", 1), ("A5", 1), ("D6", 2)],
    [("C#6", 1), ("D6", 1), ("A5", 4)],
    [("G5", 1), ("F#5", 1), ("E5", 2), ("G5", 1), ("B5", 1)],
    [("A5", 2), ("G5", 1), ("E5", 1), ("C#6", 2)],
    [("D6", 2), ("A5", 1), ("F#5", 1), ("D5", 2)],
    [("E5", 1), ("F#5", 1), ("G5", 1), ("A5", 1), ("C#6", 1), ("E6", 1)],
]
Q_B_CHORDS = [["G"], ["G"], ["D"], ["D"], ["Em"], ["A7"], ["D"], ["A7"]]

Q_CODA = [
    [("D6", 2), ("B5", 1), ("G5", 2), ("B5", 1)],
    [("C#6", 2), ("B5", 1), ("A5", 2), ("G5", 1)],
    [("F#5", 1), ("A5", 1), ("D6", 4)],
    [("A5", 1), ("F#5", 1), ("A5", 1), ("D6", 2), (None, 1)],
]
Q_CODA_CHORDS = [["G"], ["A7"], ["D"], ["D"]]
Q_INTRO_CHORDS = [["D"], ["G"], ["A7"], ["D"]]

Q_GUITAR = {
    "D": keys("D4 F#4 A4 D5"), "G": keys("D4 G4 B4 D5"), "A7": keys("C#4 E4 G4 A4"),
    "Bm": keys("D4 F#4 B4 D5"), "Em": keys("E4 G4 B4 E5"),
}
Q_BASS = {  # root, fifth below/above
    "D": (key("D2"), key("A2")), "G": (key("G2"), key("D3")), "A7": (key("A2"), key("E2")),
    "Bm": (key("B2"), key("F#2")), "Em": (key("E2"), key("B2")),
}
Q_HARP = {  # arpeggio of six eighths
    "D": keys("D4 F#4 A4 D5 A4 F#4"), "G": keys("G4 B4 D5 G5 D5 B4"),
    "A7": keys("A4 C#5 E5 G5 E5 C#5"), "Bm": keys("B4 D5 F#5 B5 F#5 D5"),
    "Em": keys("E4 G4 B4 E5 B4 G4"),
}


def check_bars(bars, unit_per_bar):
    for i, bar in enumerate(bars):
        if sum(n for _, n in bar) != unit_per_bar:
            raise SystemExit("bar %d does not fill the measure: %r" % (i + 1, bar))


def make_quenoche(path):
    for section in (Q_A, Q_B, Q_CODA):
        check_bars(section, 6)
    conductor = Track("Que noche")
    conductor.meta(0, 0x58, bytes([3, 2, 24, 8]))      # 3/4 with a 6/8 lilt
    conductor.meta(0, 0x59, bytes([2, 0]))              # D major
    conductor.meta(0, 0x51, tempo_data(176))

    melody = Track("Melodia", 0, FLUTE, volume=108, pan=64, reverb=45)
    guitar = Track("Cuatro", 1, NYLON_GUITAR, volume=84, pan=40, reverb=35)
    bass = Track("Bajo", 2, ACOUSTIC_BASS, volume=100, pan=64, reverb=20)
    harp = Track("Arpa", 3, HARP, volume=72, pan=92, reverb=50)
    drums = Track("Maracas", DRUM_CHANNEL, None, volume=72, pan=70, reverb=25)

    # Section plan: (melody bars or None, chords, harp on?, claves on?)
    b_prime = Q_B[:7] + [[("E5", 1), ("G5", 1), ("A5", 1), ("C#6", 1), ("B5", 1), ("A5", 1)]]
    plan = [
        (None, Q_INTRO_CHORDS, True, False),
        (Q_A, Q_A_CHORDS, False, False),
        (Q_B, Q_B_CHORDS, True, True),
        (Q_A, Q_A_CHORDS, True, False),
        (b_prime, Q_B_CHORDS, True, True),
        (Q_CODA, Q_CODA_CHORDS, True, True),
    ]
    bar = 0
    total_bars = sum(len(chords) for _, chords, _, _ in plan)
    for line, chords, with_harp, with_claves in plan:
        for i, bar_chords in enumerate(chords):
            start = bar * BAR34
            final = bar == total_bars - 1
            if line is not None:
                # Accent the first and fourth eighth: the two halves of the 6/8 feel.
                accent = lambda j, off: 100 if off % (3 * EIGHTH) == 0 else 84
                play_line(melody, start, line[i], 90, EIGHTH, legato=0.85, accents=accent)
            if final:
                # "Chan-chan" ending: everybody on the first beat and on the fourth eighth.
                for at, vel, length in ((0, 80, EIGHTH), (3 * EIGHTH, 104, 3 * EIGHTH)):
                    for n in Q_GUITAR["D"]:
                        guitar.note(start + at, n, length, vel)
                    bass.note(start + at, key("D2"), length, vel)
                    drums.note(start + at, MARACAS, 60, vel - 20)
                harp.note(start + 3 * EIGHTH, key("D5"), 3 * EIGHTH, 70)
                harp.note(start + 3 * EIGHTH, key("D4"), 3 * EIGHTH, 70)
                bar += 1
                continue
            half = 6 // len(bar_chords)
            for c, chord in enumerate(bar_chords):
                c0 = start + c * half * EIGHTH
                root, fifth = Q_BASS[chord]
                bass.note(c0, root, 2 * EIGHTH, 92)
                if half == 6:
                    bass.note(c0 + 3 * EIGHTH, fifth, 2 * EIGHTH, 80)
                # Strummed chords on the off-beats, each string a few ticks after the last.
                for e in range(half):
                    if e % 3 == 0:
                        continue
                    vel = 72 if e % 3 == 1 else 58
                    for s, n in enumerate(Q_GUITAR[chord]):
                        guitar.note(c0 + e * EIGHTH + 8 * s, n, EIGHTH - 40, vel)
                if with_harp:
                    pattern = Q_HARP[chord]
                    for e in range(half):
                        harp.note(c0 + e * EIGHTH, pattern[(c * half + e) % 6], 2 * EIGHTH, 56)
            for e in range(6):
                drums.note(start + e * EIGHTH, MARACAS, 60, (66, 36, 46, 60, 36, 46)[e])
            if with_claves:
                drums.note(start, CLAVES, 60, 44)
                drums.note(start + 3 * EIGHTH, CLAVES, 60, 38)
            bar += 1
    write_midi(path, conductor, [melody, guitar, bass, harp, drums])


SONGS = (("Cumple.mid", make_cumple, 29.0), ("Quenoche.mid", make_quenoche, 57.0))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "product")
    os.makedirs(out_dir, exist_ok=True)
    for name, make, limit in SONGS:
        path = os.path.join(out_dir, name)
        make(path)
        fmt, ntrks, division, seconds, notes = read_midi(path)
        if seconds >= limit:
            raise SystemExit("%s lasts %.1f s, over %.0f s" % (name, seconds, limit))
        print("%s  format %d, %d tracks, %d ticks/quarter, %d notes, %.1f s"
              % (name, fmt, ntrks, division, notes, seconds))


if __name__ == "__main__":
    main()
