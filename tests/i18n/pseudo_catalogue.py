#!/usr/bin/env python3
"""Writes a pseudo-translation of a catalogue: every text becomes its own
source wrapped in « and », so that a test can tell a text that came through
the catalogue from one that did not.

    pseudo_catalogue.py IN.ts OUT.ts
"""
import sys
import xml.etree.ElementTree as ET

tree = ET.parse(sys.argv[1])
for message in tree.getroot().iter("message"):
    source = message.findtext("source") or ""
    translation = message.find("translation")
    for child in list(translation):
        translation.remove(child)
    translation.attrib.pop("type", None)
    pseudo = "«" + source + "»"
    if message.get("numerus") == "yes":
        translation.text = None
        for _ in range(2):
            ET.SubElement(translation, "numerusform").text = pseudo
    else:
        translation.text = pseudo
tree.write(sys.argv[2], encoding="utf-8", xml_declaration=True)
