#!/usr/bin/env python3
"""Prints the Voren parameter values that an Ardour session stores, that is, what reopening it
restores.

usage: saved-state.py SESSION_DIR
LV2: plugins/<id>/state*/state.ttl holds the plug-in's state string (JUCE's MemoryBlock base-64);
VST3: the .ardour file holds the plug-in's state in base 64 in <vst3><chunk>. Either way the
state is JUCE's binary XML: the magic 'VC2!', a 32-bit size, the XML text.
"""
import base64
import glob
import os
import re
import sys
import xml.etree.ElementTree as ET

JUCE_BASE64 = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"


def juce_base64(s):
    size, _, data = s.partition(".")
    value = 0
    for k, ch in enumerate(data):
        value |= JUCE_BASE64.index(ch) << (6 * k)
    return value.to_bytes(int(size) + 8, "little")[: int(size)]


def show(blob, where):
    start = blob.find(b"<?xml")
    if start < 0:
        start = blob.find(b"<")
    end = blob.rfind(b">")
    if start < 0 or end < 0:
        print(f"{where}: no XML in the state ({len(blob)} bytes)")
        return
    root = ET.fromstring(blob[start:end + 1].decode("utf-8", "replace"))
    print(f"{where}: <{root.tag} " + " ".join(f"{k}={v!r}" for k, v in root.attrib.items()) + ">")
    for p in root.iter("PARAM"):
        print(f"  saved {p.get('id'):<10} = {p.get('value')}")


session = sys.argv[1]
states = sorted(glob.glob(os.path.join(session, "plugins", "*", "state*", "state.ttl")), key=os.path.getmtime)
for path in states[-1:]:
    match = re.search(r'"(\d+\.[A-Za-z0-9.+]+)"', open(path).read())
    if match:
        show(juce_base64(match.group(1)), os.path.relpath(path, session))
    else:
        print(f"{path}: no state string")
for path in glob.glob(os.path.join(session, "*.ardour")):
    for node in ET.parse(path).getroot().iter("vst3"):
        for chunk in node.iter("chunk"):
            if chunk.text and chunk.text.strip():
                show(base64.b64decode(chunk.text.strip()), f"{os.path.basename(path)} <vst3><chunk>")
