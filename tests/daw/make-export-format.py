#!/usr/bin/env python3
"""Writes the export format the DAW test renders with: Ardour's own 32-bit float WAV format, as
Ardour installs it, renamed and given the id our export preset names, with no broadcast chunk
(plain WAV, as the analysis reads it).

    make-export-format.py <Ardour's "BWAV 32float Export.format"> <output .format>
"""
import sys
import xml.etree.ElementTree as ET

FORMAT_ID = "6b7f2a3e-8d1c-4e55-9a0b-1c2d3e4f5a6b"  # the id voren-float.preset refers to

source, output = sys.argv[1], sys.argv[2]
tree = ET.parse(source)
root = tree.getroot()
root.set("name", "Voren DAW test, float WAV")
root.set("id", FORMAT_ID)

encoding = root.find("Encoding")
if encoding is None:
    sys.exit(f"{source}: no Encoding element, not an Ardour export format")
encoding.set("name", "WAV")

options = {o.get("name"): o for o in root.iter("Option")}
for name, value in (("sample-format", "SF_Float"), ("dithering", "D_None"), ("broadcast-info", "false")):
    if name not in options:
        sys.exit(f"{source}: no '{name}' option, not the format this test expects")
    options[name].set("value", value)

tree.write(output, encoding="UTF-8", xml_declaration=True)
