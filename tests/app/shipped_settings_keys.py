#!/usr/bin/env python3
"""Fails when the program reads a key of brenvat.conf that the shipped file does not hold.

Usage: shipped_settings_keys.py <source folder>. The reads are the calls that name their section and key as
literals: installSettings().value(u"Section", u"Key"...), installValue(u"Section", u"Key"...) and
settings.value(u"Section", u"Key"...)."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
read = re.compile(r'(?:installSettings\(\)\.value|installValue|settings\.value)\(\s*u"(\w+)"\s*,\s*'
                  r'(?:QStringView\()?u"(\w+)"')
wanted = {}
for source in sorted((root / "src").rglob("*.cpp")):
    for match in read.finditer(source.read_text(encoding="utf-8", errors="replace")):
        wanted.setdefault((match.group(1).lower(), match.group(2).lower()),
                          (match.group(1), match.group(2), source.relative_to(root)))

shipped = set()
section = None
for line in (root / "resources" / "brenvat.conf").read_text(encoding="utf-8").splitlines():
    line = line.strip()
    if line.startswith("[") and line.endswith("]"):
        section = line[1:-1].strip().lower()
    elif "=" in line and not line.startswith(";") and section is not None:
        shipped.add((section, line.split("=", 1)[0].strip().lower()))

if len(wanted) < 10:
    sys.exit("too few reads found: the pattern no longer matches the code")
missing = [wanted[key] for key in sorted(wanted) if key not in shipped]
for section_name, key, source in missing:
    print(f"[{section_name}] {key} (read in {source}) is not in resources/brenvat.conf")
sys.exit(1 if missing else 0)
