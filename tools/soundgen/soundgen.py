#!/usr/bin/env python3
"""Synthesises the game's sound clips into assets/sounds/NAME.wav (16-bit mono PCM).

One clip per sound kind the game plays, named by the kind. Everything is made from sine waves,
filtered noise and envelopes with a fixed random seed, so a run writes the same bytes every time.
Effects are short and soft; the music is a loop whose last sample runs into its first.

    tools/soundgen/soundgen.py [output-folder]     (default: assets/sounds next to tools/)
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi


def seconds(n):
    return int(round(n * RATE))


def note(name):
    """Frequency of a note such as "C5", "F#4", "Bb3" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semis, rest = semis + 1, rest[1:]
    elif rest[0] == "b":
        semis, rest = semis - 1, rest[1:]
    return 440.0 * 2.0 ** ((semis + 12 * (int(rest) - 4)) / 12.0)


# ---- building blocks ---------------------------------------------------------------------------

def tone(freq, length, decay, partials=((1.0, 1.0),), attack=0.003, sweep_to=None, vibrato=0.0):
    """A decaying tone. partials: (frequency ratio, gain). sweep_to: end frequency of a glide."""
    n = seconds(length)
    out = [0.0] * n
    phases = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        f = freq if sweep_to is None else freq * (sweep_to / freq) ** (t / length)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * 6.0 * t)
        env = min(1.0, t / attack) * math.exp(-t / decay)
        s = 0.0
        for k, (ratio, gain) in enumerate(partials):
            phases[k] += TAU * f * ratio / RATE
            s += gain * math.sin(phases[k])
        out[i] = s * env
    return out


def noise(length, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(seconds(length))]


def lowpass(samples, cutoff):
    a = 1.0 - math.exp(-TAU * cutoff / RATE)
    y, out = 0.0, []
    for x in samples:
        y += a * (x - y)
        out.append(y)
    return out


def bandpass(samples, centre_of_t, q=2.0):
    """State-variable band-pass whose centre frequency follows centre_of_t(seconds)."""
    low = band = 0.0
    out = []
    for i, x in enumerate(samples):
        f = 2.0 * math.sin(math.pi * min(centre_of_t(i / RATE), RATE / 6.0) / RATE)
        high = x - low - band / q
        band += f * high
        low += f * band
        out.append(band)
    return out


def envelope(samples, shape):
    n = len(samples)
    return [s * shape(i / RATE, n / RATE) for i, s in enumerate(samples)]


def mix(length, *parts):
    """parts: (start seconds, samples, gain)."""
    out = [0.0] * seconds(length)
    for start, samples, gain in parts:
        offset = seconds(start)
        for i, s in enumerate(samples):
            if offset + i < len(out):
                out[offset + i] += s * gain
    return out


def finish(samples, peak, fade=0.004):
    """Scales to `peak` and fades both ends so no clip starts or stops with a click."""
    top = max(abs(s) for s in samples) or 1.0
    n, f = len(samples), seconds(fade)
    out = []
    for i, s in enumerate(samples):
        g = min(1.0, i / f, (n - 1 - i) / f) if f else 1.0
        out.append(s / top * peak * g)
    return out


# ---- the effects -------------------------------------------------------------------------------

def box_add():
    # A box leaves the pile: a quick falling pop.
    body = tone(760, 0.11, 0.028, ((1, 1.0), (2, 0.18)), sweep_to=430)
    return finish(body, 0.5)


def box_add2():
    # A box lands on the pile: a rounder, rising wooden pop.
    body = tone(420, 0.12, 0.035, ((1, 1.0), (2.01, 0.25), (3.0, 0.08)), sweep_to=640)
    knock = lowpass(envelope(noise(0.02, 2), lambda t, d: math.exp(-t / 0.004)), 1800)
    return finish(mix(0.12, (0, body, 1.0), (0, knock, 0.35)), 0.5)


def click():
    tick = tone(1900, 0.045, 0.007, ((1, 1.0), (1.5, 0.3)))
    thump = tone(260, 0.045, 0.012)
    return finish(mix(0.045, (0, tick, 0.6), (0, thump, 0.5)), 0.42)


def bell(freq, length, decay):
    # A small bell: slightly inharmonic partials that die away faster the higher they are. Partials
    # above 6 kHz are left out: they would only add hiss (and fold back at this sample rate).
    n = seconds(length)
    partials = [p for p in ((1.0, 1.0, 1.0), (2.0, 0.45, 0.6), (2.76, 0.25, 0.4), (5.4, 0.08, 0.25))
                if freq * p[0] < 6000]
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        s = 0.0
        for ratio, gain, speed in partials:
            s += gain * math.sin(TAU * freq * ratio * t) * math.exp(-t / (decay * speed))
        out[i] = s * min(1.0, t / 0.002)
    return out


def cash():
    # The register: a soft mechanical "ka" and two bright bell strikes.
    ka = envelope(bandpass(noise(0.05, 3), lambda t: 2000), lambda t, d: math.exp(-t / 0.012))
    return finish(mix(0.65, (0, ka, 0.6), (0.03, bell(note("E6"), 0.6, 0.22), 0.55),
                      (0.10, bell(note("B6"), 0.55, 0.2), 0.5)), 0.5)


def pluck(freq, length=0.35, decay=0.09):
    return tone(freq, length, decay, ((1, 1.0), (2, 0.3), (3, 0.12)), attack=0.004)


def upgrade():
    # A short success jingle: a quick rising arpeggio that rings on its top note.
    notes = ("C5", "E5", "G5", "C6")
    parts = [(0.075 * k, pluck(note(n), 0.45 if k == 3 else 0.25, 0.16 if k == 3 else 0.07), 0.8)
             for k, n in enumerate(notes)]
    parts.append((0.225, bell(note("C7"), 0.4, 0.12), 0.12))
    return finish(mix(0.7, *parts), 0.5)


def zone_open():
    # A whoosh (noise swept upwards through a band-pass, swelling and fading) and a soft sparkle.
    length = 0.6
    air = bandpass(noise(length, 4), lambda t: 400 + 2600 * (t / length) ** 1.5, q=1.5)
    air = envelope(air, lambda t, d: math.sin(math.pi * min(1.0, t / d)) ** 2)
    sparkle = [(0.42 + 0.05 * k, bell(note(n), 0.45, 0.15), 0.25) for k, n in enumerate(("G5", "C6", "E6"))]
    return finish(mix(0.95, (0, air, 1.0), *sparkle), 0.45)


def client_approach(first, second, vibrato):
    # A customer steps up: a soft two-note bubble.
    a = tone(note(first), 0.14, 0.05, ((1, 1.0), (2, 0.15)), attack=0.01, vibrato=vibrato)
    b = tone(note(second), 0.2, 0.07, ((1, 1.0), (2, 0.15)), attack=0.01, vibrato=vibrato)
    return finish(mix(0.3, (0, a, 0.8), (0.09, b, 0.9)), 0.38)


# ---- the music loop ----------------------------------------------------------------------------

BPM = 96
BEAT = 60.0 / BPM
BARS = 4
CHORDS = (("C3", ("E4", "G4", "B4")),   # Cmaj7
          ("A2", ("E4", "G4", "C5")),   # Am7
          ("F2", ("E4", "A4", "C5")),   # Fmaj7
          ("G2", ("D4", "G4", "B4")))   # G
MELODY = (("G5", 0), ("E5", 1), ("D5", 1.5), ("C5", 2), ("E5", 3),       # bar 1, beats
          ("A5", 4), ("G5", 5), ("E5", 6), ("C5", 7),
          ("C5", 8), ("D5", 8.5), ("E5", 9), ("A5", 10), ("G5", 11),
          ("B4", 12), ("D5", 13), ("G5", 14), ("F5", 15), ("D5", 15.5))


def add_looped(out, start, samples, gain):
    n = len(out)
    offset = seconds(start)
    for i, s in enumerate(samples):
        out[(offset + i) % n] += s * gain


def pad(freq, length):
    # Two slightly detuned sines under a slow swell: a soft organ pad.
    n = seconds(length)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.35) * min(1.0, (length - t) / 0.5)
        out[i] = env * (math.sin(TAU * freq * t) + 0.6 * math.sin(TAU * freq * 1.003 * t)
                        + 0.12 * math.sin(TAU * freq * 2 * t))
    return out


def music():
    total = BARS * 4 * BEAT
    out = [0.0] * seconds(total)
    for bar, (bass, chord) in enumerate(CHORDS):
        start = bar * 4 * BEAT
        for n in chord:
            add_looped(out, start, pad(note(n), 4 * BEAT + 0.3), 0.07)
        for beat in (0, 2, 3.5):
            add_looped(out, start + beat * BEAT, tone(note(bass), 0.6, 0.22, ((1, 1.0), (2, 0.25))), 0.32)
        for beat in (1, 3):  # a soft shaker on the off-beats
            shaker = envelope(bandpass(noise(0.08, 10 + bar * 4 + beat), lambda t: 6000, q=1.0),
                              lambda t, d: math.exp(-t / 0.02))
            add_looped(out, start + beat * BEAT, shaker, 0.05)
    for n, beat in MELODY:
        add_looped(out, beat * BEAT, tone(note(n), 0.6, 0.18, ((1, 1.0), (3, 0.06), (4, 0.1))), 0.16)
    # No fades: the loop's end runs straight into its start.
    top = max(abs(s) for s in out)
    return [s / top * 0.32 for s in out]


CLIPS = {
    "BoxAdd": box_add,
    "BoxAdd2": box_add2,
    "ZoneOpen": zone_open,
    "Upgrade": upgrade,
    "Click": click,
    "Cash": cash,
    "ClientApproach1": lambda: client_approach("G5", "C6", 0.0),
    "ClientApproach2": lambda: client_approach("E5", "A5", 0.0),
    "ClientApproach3": lambda: client_approach("A5", "D6", 0.012),
    "BackgroundMusic": music,
}


def write(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, make in CLIPS.items():
        samples = make()
        write(os.path.join(folder, name + ".wav"), samples)
        print(f"{name}.wav  {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
