#!/usr/bin/env python3
"""Fails when a catalogue no longer matches the sources: a text of the
sources that a catalogue lacks or has not finished translating, an entry
whose text is gone from the sources, or a translation whose arguments
(%1, %2..., %n) are not those of its source text.

    check_catalogues.py LUPDATE SOURCE_DIR
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ARGUMENT = re.compile(r"%(?:\d+|n)")
SOURCES = ["app", "grid", "playback", "documents", "song", "notation"]


def refreshed(lupdate, source_dir, language, folder):
    """The catalogue as lupdate leaves it once it has read the sources."""
    copy = os.path.join(folder, f"kantilo_{language}.ts")
    shutil.copy(os.path.join(source_dir, "translations", f"kantilo_{language}.ts"), copy)
    # The interface's own messages are French, and so are their plural forms.
    extra = ["-pluralonly"] if language == "mg" else []
    target = "fr" if language == "mg" else language
    subprocess.run([lupdate, "-silent", "-locations", "none", "-I", source_dir, "-source-language", "mg",
                    "-target-language", target, *extra, "-extensions", "cpp,h",
                    *[os.path.join(source_dir, s) for s in SOURCES], "-ts", copy],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return ET.parse(copy)


def faults(tree, language):
    for context in tree.getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            where = f"kantilo_{language}.ts [{name}] {source!r}"
            translation = message.find("translation")
            kind = translation.get("type", "")
            if kind in ("vanished", "obsolete"):
                yield f"{where}: no longer in the sources"
                continue
            forms = [f.text or "" for f in translation.iter("numerusform")] \
                if message.get("numerus") == "yes" else [translation.text or ""]
            if kind == "unfinished" or not all(forms):
                yield f"{where}: not translated"
                continue
            wanted = set(ARGUMENT.findall(source))
            for form in forms:
                found = set(ARGUMENT.findall(form))
                # A singular form may write the number out ("one song").
                if found != wanted and not (len(forms) > 1 and found == wanted - {"%n"}):
                    yield f"{where}: arguments {sorted(found)} in {form!r}, {sorted(wanted)} in the source"


def main():
    lupdate, source_dir = sys.argv[1], sys.argv[2]
    found = []
    with tempfile.TemporaryDirectory() as folder:
        for ts in sorted(glob.glob(os.path.join(source_dir, "translations", "kantilo_*.ts"))):
            language = os.path.basename(ts)[len("kantilo_"):-len(".ts")]
            found += list(faults(refreshed(lupdate, source_dir, language, folder), language))
    for fault in found:
        print(fault)
    if found:
        print(f"{len(found)} fault(s): run tools/update_translations.sh and translate what it marks")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
