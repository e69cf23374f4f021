#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loops as 16-bit mono WAV files.

Run from anywhere: python3 tools/sounds/make_sounds.py
Writes assets/sounds/<name>.wav and assets/music/<name>.wav. The output is the same on
every run (fixed seeds), so regenerating changes nothing unless a recipe changes.
"""

import math
import os
import random
import struct
import wave

RATE = 22050
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def env(n, attack, release_pow=1.0):
    """Fast attack, then a decay to zero at the end."""
    a = max(1, int(attack * RATE))
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        else:
            out.append((1.0 - (i - a) / max(1, n - a)) ** release_pow)
    return out


def noise(n, rng, smooth=0.0):
    """White noise, optionally low-passed (smooth in 0..1, higher is darker)."""
    out, last = [], 0.0
    for _ in range(n):
        last = last * smooth + rng.uniform(-1.0, 1.0) * (1.0 - smooth)
        out.append(last)
    peak = max(1e-9, max(abs(v) for v in out))
    return [v / peak for v in out]


def tone(n, freq, wave_kind="sine", sweep_to=None, vibrato=0.0):
    out, phase = [], 0.0
    for i in range(n):
        f = freq if sweep_to is None else freq + (sweep_to - freq) * i / n
        f *= 1.0 + vibrato * math.sin(2 * math.pi * 6.0 * i / RATE)
        phase += f / RATE
        p = phase % 1.0
        if wave_kind == "sine":
            out.append(math.sin(2 * math.pi * p))
        elif wave_kind == "square":
            out.append(1.0 if p < 0.5 else -1.0)
        elif wave_kind == "saw":
            out.append(2.0 * p - 1.0)
        else:  # triangle
            out.append(4.0 * abs(p - 0.5) - 1.0)
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def mix(*tracks):
    n = max(len(t) for t in tracks)
    out = [0.0] * n
    for t in tracks:
        for i, v in enumerate(t):
            out[i] += v
    return out


def gain(a, g):
    return [x * g for x in a]


def at(track, seconds, total):
    """Places a track at an offset inside a silent track of the given length."""
    out = silence(total)
    start = int(seconds * RATE)
    for i, v in enumerate(track):
        if start + i < len(out):
            out[start + i] += v
    return out


def shot(seconds, rng, smooth, body_freq, body_gain, level=0.8):
    n = int(seconds * RATE)
    crack = mul(noise(n, rng, smooth), env(n, 0.002, 3.0))
    body = mul(tone(n, body_freq, "sine", sweep_to=body_freq * 0.4), env(n, 0.002, 2.0))
    return gain(mix(crack, gain(body, body_gain)), level)


def boom(seconds, rng, level=0.9):
    n = int(seconds * RATE)
    rumble = mul(noise(n, rng, 0.96), env(n, 0.005, 1.6))
    crack = mul(noise(n, rng, 0.5), env(n, 0.001, 8.0))
    thump = mul(tone(n, 70, "sine", sweep_to=30), env(n, 0.003, 2.0))
    return gain(mix(rumble, gain(crack, 0.5), gain(thump, 0.8)), level)


def chime(notes, step, length, kind="triangle", level=0.5):
    total = step * (len(notes) - 1) + length
    parts = []
    for k, f in enumerate(notes):
        n = int(length * RATE)
        parts.append(at(mul(tone(n, f, kind), env(n, 0.005, 2.0)), k * step, total))
    return gain(mix(*parts), level)


def effects():
    rng = random.Random(7)
    s = {}
    s["shoot-01"] = shot(0.22, rng, 0.6, 180, 0.6)
    s["shoot-02"] = shot(0.12, rng, 0.3, 420, 0.3, 0.6)
    n = int(0.3 * RATE)
    s["shoot-08"] = gain(mul(mix(tone(n, 1400, "square", sweep_to=300), gain(noise(n, rng, 0.2), 0.2)),
                             env(n, 0.004, 2.0)), 0.35)
    s["shoot-09"] = shot(0.3, rng, 0.85, 90, 0.9, 0.9)
    s["destroy-01"] = boom(0.8, rng)
    n = int(0.7 * RATE)
    grind = mul(tone(n, 95, "saw", vibrato=0.08), mix(gain(noise(n, rng, 0.7), 0.4), [0.6] * n))
    s["drill"] = gain(mul(grind, env(n, 0.02, 0.7)), 0.5)
    n = int(0.4 * RATE)
    s["laser"] = gain(mul(tone(n, 2200, "saw", sweep_to=600), env(n, 0.003, 1.5)), 0.3)
    s["take"] = chime([660, 880, 1320], 0.06, 0.18, "sine", 0.45)
    n = int(0.7 * RATE)
    whoosh = mul(noise(n, rng, 0.9), [math.sin(math.pi * i / n) ** 0.5 for i in range(n)])
    s["rocket-launch"] = gain(mix(whoosh, gain(mul(tone(n, 120, "saw", sweep_to=60), env(n, 0.01, 2.0)), 0.3)), 0.7)
    n = int(1.2 * RATE)
    s["shield-sound"] = gain(mul(mix(tone(n, 220, "sine", vibrato=0.03), gain(tone(n, 330, "sine"), 0.5)),
                                 env(n, 0.2, 1.2)), 0.4)
    n = int(0.9 * RATE)
    s["slow-area-sound"] = gain(mul(tone(n, 500, "triangle", sweep_to=150), env(n, 0.05, 1.5)), 0.4)
    s["mine-set-sound"] = chime([300, 200], 0.08, 0.12, "square", 0.25)
    n = int(1.2 * RATE)
    s["mine-smoke-sound"] = gain(mul(noise(n, rng, 0.8), env(n, 0.15, 1.3)), 0.5)
    build = [mul(noise(int(0.07 * RATE), rng, 0.5), env(int(0.07 * RATE), 0.001, 3.0)) for _ in range(3)]
    s["build-01"] = gain(mix(*[at(b, k * 0.2, 0.8) for k, b in enumerate(build)],
                             at(chime([523, 784], 0.1, 0.25, "triangle", 1.0), 0.5, 0.8)), 0.5)
    s["quest-new"] = chime([523, 659, 784, 1047], 0.12, 0.4, "triangle", 0.4)
    s["quest-radar-place"] = chime([1200, 1200, 1600], 0.18, 0.2, "sine", 0.35)
    # A seamless loop: whole periods of the engine's firing rate and its rattle.
    n = RATE
    chug = [0.5 + 0.5 * math.sin(2 * math.pi * 24 * i / RATE) for i in range(n)]
    s["motor-sound"] = gain(mul(mix(tone(n, 48, "saw"), gain(noise(n, rng, 0.85), 0.5)), chug), 0.35)
    n = int(0.05 * RATE)
    s["click"] = gain(mul(tone(n, 1800, "sine", sweep_to=900), env(n, 0.001, 4.0)), 0.4)
    return s


NOTE = {name: 440.0 * 2 ** ((i - 9) / 12) for i, name in enumerate(
    ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def note(name, octave):
    return NOTE[name] * 2 ** (octave - 4)


def loop_music(bpm, bars, chords, lead, seed, bass_kind="triangle", lead_kind="square"):
    """Bars of four beats: a bass note per beat, a chord pad per bar, a plucked lead, a soft beat."""
    rng = random.Random(seed)
    beat = 60.0 / bpm
    total = beat * 4 * bars
    n_total = int(total * RATE)
    parts = []
    for b in range(bars):
        root, third, fifth = chords[b % len(chords)]
        pad_n = int(beat * 4 * RATE)
        pad = mix(*[tone(pad_n, note(x, 3), "sine") for x in (root, third, fifth)])
        pad = mul(pad, [0.5 - 0.5 * math.cos(2 * math.pi * i / pad_n) for i in range(pad_n)])
        parts.append(at(gain(pad, 0.12), b * beat * 4, total))
        for k in range(4):
            t = (b * 4 + k) * beat
            bn = int(beat * 0.9 * RATE)
            parts.append(at(gain(mul(tone(bn, note(root, 2), bass_kind), env(bn, 0.01, 1.5)), 0.35), t, total))
            kn = int(0.12 * RATE)
            kick = mul(tone(kn, 110, "sine", sweep_to=40), env(kn, 0.001, 2.0))
            hat = mul(noise(int(0.03 * RATE), rng, 0.0), env(int(0.03 * RATE), 0.001, 3.0))
            parts.append(at(gain(kick if k % 2 == 0 else hat, 0.3 if k % 2 == 0 else 0.08), t, total))
    step = beat / 2
    for i, name in enumerate(lead):
        if name is None:
            continue
        ln = int(step * 0.95 * RATE)
        parts.append(at(gain(mul(tone(ln, note(name, 5), lead_kind), env(ln, 0.005, 2.0)), 0.1), i * step, total))
    out = mix(*parts)[:n_total]
    # A short fade at both ends so the loop point never clicks.
    edge = int(0.01 * RATE)
    for i in range(edge):
        out[i] *= i / edge
        out[-1 - i] *= i / edge
    return out


def music():
    am = [("A", "C", "E"), ("F", "A", "C"), ("C", "E", "G"), ("G", "B", "D")]
    dm = [("D", "F", "A"), ("A#", "D", "F"), ("A", "C#", "E"), ("D", "F", "A")]
    em = [("E", "G", "B"), ("C", "E", "G"), ("D", "F#", "A"), ("B", "D#", "F#")]
    cmaj = [("C", "E", "G"), ("A", "C", "E"), ("F", "A", "C"), ("G", "B", "D")]
    return {
        "mus3": loop_music(96, 2, cmaj, ["E", None, "G", "C", None, "D", "E", None,
                                        "A", None, "G", "F", "E", None, "D", None], 1, lead_kind="triangle"),
        "factory2": loop_music(120, 2, am, ["A", "A", None, "C", "E", None, "D", "C"] * 2, 2),
        "labyrinth": loop_music(84, 2, em, ["E", None, "B", None, "G", None, "F#", None], 3, lead_kind="sine"),
        "labyrinth2": loop_music(100, 2, em, ["B", "G", "E", None, "F#", "A", "B", None] * 2, 4),
        "miniboss": loop_music(140, 2, dm, ["D", "F", "A", "F", "D", "A#", "A", "C#"] * 2, 5, bass_kind="saw"),
        "theend": loop_music(72, 1, am, ["E", None, "D", None, "C", None, "B", None], 6, lead_kind="triangle"),
    }


def write(folder, name, samples):
    path = os.path.join(ROOT, "assets", folder, name + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # Only a mix that would clip is scaled down; quiet recipes stay quiet.
    peak = max(abs(v) for v in samples)
    norm = 1.0 / peak if peak > 1.0 else 1.0
    data = b"".join(struct.pack("<h", int(v * norm * 32767)) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)
    return len(data)


def main():
    total = 0
    for name, samples in effects().items():
        total += write("sounds", name, samples)
    for name, samples in music().items():
        total += write("music", name, samples)
    print("wrote %d KB of sound" % (total // 1024))


if __name__ == "__main__":
    main()
