#!/usr/bin/env python3
"""Reads lv2lint's report (colours removed) on stdin and prints one line per finding:

    LEVEL SUBJECT TEST: MESSAGE

LEVEL is FAIL, WARN or NOTE; SUBJECT is what lv2lint was looking at (the plug-in's or the UI's
<URI>, a port as {index : symbol}, a parameter's <URI>); TEST is lv2lint's test name; MESSAGE
its text, lines joined with "; ", without its "seeAlso" pointer; a message that lists items gives
one line per item. scripts/validate matches these
lines against scripts/lv2lint-allow.txt.
"""
import re
import sys

subject = "-"
finding = None
findings = []

for raw in sys.stdin:
    line = raw.rstrip("\n")
    if not line.strip():
        continue
    head = re.match(r"^\s*\[(FAIL|WARN|NOTE|PASS)\]\s+(.*\S)\s*$", line)
    if head:
        finding = None
        if head.group(1) != "PASS":
            finding = [head.group(1), subject, head.group(2), []]
            findings.append(finding)
        continue
    target = re.match(r"^\s{0,4}(<[^>]+>|\{[^}]+\})\s*$", line)
    if target:
        subject = target.group(1)
        finding = None
        continue
    if finding is not None and line.startswith("      "):
        text = line.strip()
        if not text.startswith("seeAlso:"):
            finding[3].append(text)

for level, where, test, message in findings:
    # A heading with a list ("non-realtime function called:", "* free", "* pthread_mutex_lock")
    # gives one finding per entry, so that each can be judged on its own.
    entries = [m[2:].strip() for m in message if m.startswith("* ")]
    text = [m for m in message if not m.startswith("* ")]
    if entries and len(text) == 1 and text[0].endswith(":"):
        for entry in entries:
            print(f"{level} {where} {test}: {text[0]} {entry}")
    else:
        print(f"{level} {where} {test}: {'; '.join(message)}")
