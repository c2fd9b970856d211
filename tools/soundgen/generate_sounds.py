#!/usr/bin/env python3
"""Draws the game's sounds: every slot of the sound registry gets a short synthesised clip, the
merge, ding and footstep lists their series, and the music and ambient beds a seamless loop.

    python3 tools/soundgen/generate_sounds.py [content/Audio]

Writes 16-bit mono WAV files. Only the standard library is used, and a fixed seed, so a run
writes the same bytes every time.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def envelope(n, attack, release):
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        gain = 1.0
        if i < a:
            gain = i / a
        if i > n - r:
            gain = min(gain, max(0.0, (n - i) / r))
        out.append(gain)
    return out


def tone(freq, dur, shape="sine", attack=0.005, release=0.1, decay=0.0, glide=1.0, vol=0.6):
    """One note; `decay` is an exponential fall per second, `glide` the end/start pitch ratio."""
    n = int(dur * RATE)
    env = envelope(n, attack, release)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (glide ** (i / max(1, n - 1)))
        phase += 2 * math.pi * f / RATE
        if shape == "sine":
            v = math.sin(phase)
        elif shape == "tri":
            v = 2 / math.pi * math.asin(math.sin(phase))
        elif shape == "bell":  # a bell: the fundamental and two inharmonic partials
            v = math.sin(phase) + 0.4 * math.sin(2.76 * phase) * math.exp(-6 * t) + 0.2 * math.sin(5.4 * phase) * math.exp(-9 * t)
            v /= 1.6
        elif shape == "pluck":
            v = math.sin(phase) + 0.5 * math.sin(2 * phase) * math.exp(-8 * t) + 0.25 * math.sin(3 * phase) * math.exp(-12 * t)
            v /= 1.75
        else:
            raise ValueError(shape)
        out.append(vol * v * env[i] * math.exp(-decay * t))
    return out


def noise(dur, rng, cutoff=0.2, attack=0.01, release=0.1, sweep=1.0, vol=0.5):
    """Low-passed noise; `sweep` moves the cutoff from start to end by that factor."""
    n = int(dur * RATE)
    env = envelope(n, attack, release)
    out, y = [], 0.0
    for i in range(n):
        c = min(0.99, cutoff * (sweep ** (i / max(1, n - 1))))
        y += c * (rng.uniform(-1, 1) - y)
        out.append(vol * y * env[i] * 2.5)
    return out


def silence(dur):
    return [0.0] * int(dur * RATE)


def mix(*parts, at=None):
    """Lays parts over each other; `at` gives each one's start in seconds."""
    at = at or [0.0] * len(parts)
    length = max(int(s * RATE) + len(p) for p, s in zip(parts, at))
    out = [0.0] * length
    for p, s in zip(parts, at):
        o = int(s * RATE)
        for i, v in enumerate(p):
            out[o + i] += v
    return out


def notes(freqs, step, dur, **kw):
    return mix(*[tone(f, dur, **kw) for f in freqs], at=[i * step for i in range(len(freqs))])


def semis(base, steps):
    return [base * 2 ** (s / 12) for s in steps]


def loop_seamless(samples, fade):
    """Folds the tail into the head so the clip loops without a click."""
    n = int(fade * RATE)
    head, body, tail = samples[:n], samples[n:-n] if n else samples, samples[-n:] if n else []
    joined = [tail[i] * (1 - i / n) + head[i] * (i / n) for i in range(n)] if n else []
    return joined + body


def write(folder, name, samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = 0.89 / peak if peak > 0.89 else 1.0
    data = b"".join(struct.pack("<h", int(max(-1, min(1, v * scale)) * 32767)) for v in samples)
    with wave.open(os.path.join(folder, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def music(rng):
    """Eight bars of a slow, warm chord loop with a plucked melody (C, A minor, F, G)."""
    bar = 1.2
    chords = [semis(261.6, [0, 4, 7]), semis(220.0, [0, 3, 7]), semis(174.6, [0, 4, 7, 12]), semis(196.0, [0, 4, 7])]
    parts, at = [], []
    for b in range(8):
        chord = chords[b % 4]
        for f in chord:
            parts.append(tone(f / 2, bar + 0.4, "tri", attack=0.15, release=0.5, vol=0.12))
            at.append(b * bar)
        melody = [chord[(b + k) % len(chord)] * 2 for k in range(3)]
        for k, f in enumerate(melody):
            parts.append(tone(f, 0.5, "pluck", decay=3, vol=0.18))
            at.append(b * bar + k * bar / 3)
    total = mix(*parts, at=at)
    return loop_seamless(total[: int((8 * bar + 0.4) * RATE)], 0.4)


def ambient(rng):
    """Surf and wind with a few birds, looped."""
    bed = mix(noise(7.0, rng, cutoff=0.02, attack=1, release=1, vol=0.5),
              noise(7.0, rng, cutoff=0.05, sweep=0.5, attack=2, release=2, vol=0.3))
    birds = []
    at = []
    for k in range(5):
        start = 0.6 + k * 1.25 + rng.uniform(0, 0.3)
        f = rng.uniform(2200, 3200)
        birds.append(notes([f, f * 1.2, f], 0.07, 0.07, glide=1.15, vol=0.08))
        at.append(start)
    return loop_seamless(mix(bed, *birds, at=[0.0] + at)[: int(7.0 * RATE)], 1.0)


def sounds():
    rng = random.Random(17)
    c5 = 523.25
    out = {
        "Tada": mix(notes(semis(c5, [0, 4, 7, 12]), 0.06, 0.7, shape="pluck", decay=2), tone(c5 * 2, 0.8, "bell", decay=2, vol=0.3), at=[0, 0.2]),
        "Click": noise(0.03, rng, cutoff=0.7, attack=0.001, release=0.02),
        "Pickup1": tone(660, 0.12, "tri", glide=1.5, release=0.05),
        "Pickup2": tone(880, 0.12, "tri", glide=1.4, release=0.05),
        "TileMove": noise(0.18, rng, cutoff=0.05, sweep=4, attack=0.03, release=0.08, vol=0.4),
        "TilePlace": mix(tone(180, 0.12, glide=0.6, decay=20), noise(0.05, rng, cutoff=0.3, release=0.04, vol=0.2)),
        "TilePickup": tone(420, 0.1, "tri", glide=1.3, decay=10),
        "IslandComplete": mix(notes(semis(c5, [0, 4, 7, 12, 16]), 0.12, 1.0, shape="pluck", decay=1.5), tone(c5 * 2, 1.6, "bell", decay=1.2, vol=0.35), at=[0, 0.6]),
        "Swish": noise(0.25, rng, cutoff=0.04, sweep=8, attack=0.08, release=0.12),
        "Place": mix(tone(140, 0.15, glide=0.7, decay=18), noise(0.06, rng, cutoff=0.25, release=0.05, vol=0.25)),
        "Woosh": noise(0.4, rng, cutoff=0.02, sweep=10, attack=0.15, release=0.2),
        "CollectPop": tone(900, 0.09, glide=0.5, decay=15, attack=0.001),
        "CollectPop2": tone(1200, 0.08, glide=0.55, decay=18, attack=0.001),
        "CurrencySpin": notes(semis(1046.5, [0, 7, 12, 7, 12, 19]), 0.035, 0.12, shape="bell", decay=10, vol=0.35),
        "CurrencyReward": notes([1568, 2093], 0.08, 0.4, shape="bell", decay=6),
        "CurrencyAmbient": mix(*[tone(f, 0.8, "bell", decay=4, vol=0.15) for f in (2093, 2637, 3136)], at=[0, 0.15, 0.3]),
        "Merge": tone(c5, 0.4, "pluck", decay=6),
        "TaskComplete": notes(semis(c5, [0, 4, 7, 12]), 0.0, 0.9, shape="pluck", decay=2.5),
        "BuildingUpgrade": mix(tone(220, 0.7, "tri", glide=4, attack=0.05, release=0.2, vol=0.35), noise(0.7, rng, cutoff=0.03, sweep=6, vol=0.25)),
        "Ding": tone(1760, 0.6, "bell", decay=5),
        "Coins": notes([2637, 3136, 2793], 0.06, 0.2, shape="bell", decay=14, vol=0.4),
        "LevelUp": notes(semis(c5, [0, 4, 7, 12]), 0.09, 0.4, shape="tri", decay=4),
        "LevelUp2": notes(semis(c5, [0, 5, 9, 12, 17]), 0.08, 0.45, shape="pluck", decay=3.5),
        "Cloth": noise(0.22, rng, cutoff=0.12, attack=0.05, release=0.12, vol=0.35),
        "Footstep": noise(0.09, rng, cutoff=0.06, attack=0.002, release=0.07, vol=0.6),
        "HarpFlutter": notes(semis(c5, [0, 2, 4, 7, 9, 12, 14, 16]), 0.04, 0.35, shape="pluck", decay=6, vol=0.35),
        "Switch": mix(noise(0.015, rng, cutoff=0.8, attack=0.001, release=0.01), tone(1400, 0.03, decay=60), at=[0, 0.005]),
        "UnlockTick": tone(2000, 0.04, decay=60, attack=0.001),
        "ShrineTileAnimation": mix(tone(392, 0.9, "bell", decay=3), tone(587, 0.9, "bell", decay=3, vol=0.3), at=[0, 0.1]),
        "ShrineComplete": notes(semis(392, [0, 7, 12, 19]), 0.15, 1.2, shape="bell", decay=2),
        "IslandUnlock": mix(noise(0.9, rng, cutoff=0.02, sweep=12, attack=0.3, release=0.3, vol=0.3), notes(semis(c5, [0, 7, 12]), 0.18, 0.8, shape="bell", decay=2.5), at=[0, 0.5]),
        "OrderComplete": notes(semis(c5, [7, 12, 16]), 0.07, 0.5, shape="pluck", decay=4),
        "ProgressTick": tone(1318.5, 0.05, "tri", decay=40, attack=0.001),
    }
    # The merge series rises with the level merged; dings and footsteps vary a little.
    for i, f in enumerate(semis(c5, [0, 2, 4, 7, 9])):
        out["Merge%d" % (i + 1)] = mix(tone(f, 0.45, "pluck", decay=5), tone(f * 2, 0.3, "bell", decay=9, vol=0.2), at=[0, 0.02])
    for i, f in enumerate([1568, 1760, 2093]):
        out["Ding%d" % (i + 1)] = tone(f, 0.6, "bell", decay=5)
    for i in range(4):
        out["Footstep%d" % (i + 1)] = noise(0.08 + 0.01 * i, rng, cutoff=0.05 + 0.01 * i, attack=0.002, release=0.06, vol=0.6)
    out["MusicLoop"] = music(rng)
    out["AmbientLoop"] = ambient(rng)
    return out


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "Audio")
    os.makedirs(folder, exist_ok=True)
    drawn = sounds()
    for name, samples in drawn.items():
        write(folder, name, samples)
    print("wrote %d sounds to %s" % (len(drawn), os.path.normpath(folder)))


if __name__ == "__main__":
    main()
