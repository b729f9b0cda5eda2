#!/usr/bin/env python3
"""The DAW test's material: a stereo bass line over a quiet stereo pink-noise bed (so that every
band carries something) and a kick every 0.5 s, 48 kHz, 10 s, float WAV.

usage: make-signals.py OUT_DIR [--rate 48000] [--seconds 10]
"""
import argparse
import os

import numpy as np
from scipy.io import wavfile
from scipy.signal import lfilter

parser = argparse.ArgumentParser()
parser.add_argument("out_dir")
parser.add_argument("--rate", type=int, default=48000)
parser.add_argument("--seconds", type=float, default=10.0)
args = parser.parse_args()
rate, n = args.rate, int(args.rate * args.seconds)
rng = np.random.default_rng(1234)

# Bass: a two-bar riff of eighth notes (0.25 s), band-limited saw-like tones up to 2.5 kHz.
notes_hz = [41.2, 41.2, 55.0, 41.2, 49.0, 41.2, 61.7, 55.0]  # E1 E1 A1 E1 G1 E1 B1 A1
step = int(0.25 * rate)
bass = np.zeros(n)
phase = 0.0
for start in range(0, n, step):
    f = notes_hz[(start // step) % len(notes_hz)]
    m = min(step, n - start)
    t = np.arange(m) / rate
    ph = phase + 2 * np.pi * f * t
    phase = ph[-1] + 2 * np.pi * f / rate
    tone = np.zeros(m)
    for k in range(1, 40):
        if f * k > 2500:
            break
        tone += np.sin(k * ph) / k
    envelope = np.minimum(1.0, t / 0.005) * (0.6 + 0.4 * np.exp(-t / 0.15))
    bass[start:start + m] = tone * envelope
bass *= 0.35 / np.max(np.abs(bass))


def pink(count):
    white = rng.standard_normal(count)
    b = [0.049922035, -0.095993537, 0.050612699, -0.004408786]
    a = [1, -2.494956002, 2.017265875, -0.522189400]
    return lfilter(b, a, white)


left, right = pink(n), pink(n)
left *= 0.02 / np.std(left)
right *= 0.02 / np.std(right)
# Slightly different channels, so that Mid and Side have something to work on.
bass_stereo = np.stack([bass + left, 0.9 * bass + right], axis=1).astype(np.float32)

# Kick: a sine gliding from 150 Hz to 45 Hz with a 45 ms decay, 250 ms long, so its energy sits
# below about 200 Hz and it has died away well before the next hit, leaving kick-free gaps.
kick = np.zeros(n)
length = int(0.25 * rate)
t = np.arange(length) / rate
glide = 45 + 105 * np.exp(-t / 0.025)
hit = np.sin(2 * np.pi * np.cumsum(glide) / rate) * np.exp(-t / 0.045)
ramp = int(0.002 * rate)
hit[:ramp] *= 0.5 - 0.5 * np.cos(np.pi * np.arange(ramp) / ramp)
hit[-ramp:] *= 0.5 + 0.5 * np.cos(np.pi * np.arange(ramp) / ramp)
hit *= 0.8 / np.max(np.abs(hit))
for start in range(0, n, int(0.5 * rate)):
    m = min(length, n - start)
    kick[start:start + m] += hit[:m]
kick_stereo = np.stack([kick, kick], axis=1).astype(np.float32)

os.makedirs(args.out_dir, exist_ok=True)
wavfile.write(os.path.join(args.out_dir, "bass.wav"), rate, bass_stereo)
wavfile.write(os.path.join(args.out_dir, "kick.wav"), rate, kick_stereo)
print("wrote bass.wav and kick.wav,", n, "frames at", rate, "Hz, into", args.out_dir)
