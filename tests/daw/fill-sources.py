#!/usr/bin/env python3
"""Writes the channels of a stereo WAV file into the silent mono sources that Ardour bounced for a
track (headless Ardour cannot import files), so that the session plays that file; removes the
stale peak files.

usage: fill-sources.py SESSION_DIR SOURCE_LIST TRACK=FILE.wav [TRACK=FILE.wav ...]
SOURCE_LIST holds the lines "SOURCE <track> <channel> <path>" that ardour-session.lua prints.
"""
import glob
import os
import sys

import numpy as np
from scipy.io import wavfile

session, source_list = sys.argv[1], sys.argv[2]
inputs = dict(a.split("=", 1) for a in sys.argv[3:])
sources = {}
for line in open(source_list):
    fields = line.split(None, 3)
    if len(fields) == 4 and fields[0] == "SOURCE":
        sources[(fields[1], int(fields[2]))] = fields[3].strip()
for track, wav in inputs.items():
    rate, x = wavfile.read(wav)
    if x.dtype.kind in "iu":
        x = x / float(np.iinfo(x.dtype).max)
    x = np.asarray(x, np.float32).reshape(len(x), -1)
    for (name, channel), path in sources.items():
        if name != track:
            continue
        session_rate, old = wavfile.read(path)
        if session_rate != rate:
            sys.exit(f"{wav}: {rate} Hz, the session runs at {session_rate} Hz")
        y = np.zeros(len(old), np.float32)
        column = x[:, min(channel, x.shape[1] - 1)]
        m = min(len(y), len(column))
        y[:m] = column[:m]
        wavfile.write(path, rate, y)
        print(f"filled {path} from {wav}, channel {channel} ({m} frames)")
for peak in glob.glob(os.path.join(session, "peaks", "*")):
    os.remove(peak)
