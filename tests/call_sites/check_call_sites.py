#!/usr/bin/env python3
"""Checks that every failing call of the program names a site of its own.

The program's table of call sites (src/state/call_sites.h) gives each site the address its error
report shows. The compiler already refuses a failing console operation called without a site;
this check adds what it cannot see:

  - every site of the table is named by a call of src/;
  - no site is named by two calls: all the uses of one site stand in one statement of one file
    (the two failing operations of one formula share its site);
  - no declaration gives a site parameter a default, which would let a call name none.

    check_call_sites.py [--src DIR]

Exits 1 and names each fault otherwise.
"""

import argparse
import pathlib
import re
import sys

TABLE = "state/call_sites.h"
ROW = re.compile(r"^\s*SITE\((\w+),\s*0x[0-9A-F]{4},\s*0x[0-9A-F]{4}\)", re.MULTILINE)
USE = re.compile(r"\bcall_sites::(\w+)")
DEFAULTED = re.compile(r"\bCallSite\s*&\s*\w*\s*=")
COMMENT = re.compile(r"//[^\n]*")


def line_of(text, position):
    return text.count("\n", 0, position) + 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    top = pathlib.Path(__file__).resolve().parent.parent.parent
    parser.add_argument("--src", type=pathlib.Path, default=top / "src")
    src = parser.parse_args().src.resolve()

    problems = []
    sites = ROW.findall((src / TABLE).read_text(encoding="utf-8"))
    if not sites:
        problems.append("%s: no sites found" % TABLE)
    uses = {site: [] for site in sites}  # site -> [(file, position, text)]
    for path in sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp") and p.is_file()):
        relative = path.relative_to(src).as_posix()
        if relative == TABLE:
            continue
        # Comments blanked to the same length, so positions and lines stay as they are.
        text = COMMENT.sub(lambda m: " " * len(m.group(0)),
                           path.read_text(encoding="utf-8", errors="replace"))
        for match in DEFAULTED.finditer(text):
            problems.append("%s:%d: a site parameter with a default: every failing call names "
                            "its own site" % (relative, line_of(text, match.start())))
        for match in USE.finditer(text):
            if match.group(1) in uses:
                uses[match.group(1)].append((relative, match.start(), text))

    for site in sites:
        named = uses[site]
        if not named:
            problems.append("the site %s is named by no call" % site)
            continue
        first_file, first, text = named[0]
        last_file, last, _ = named[-1]
        if last_file != first_file or ";" in text[first:last]:
            places = ", ".join("%s:%d" % (f, line_of(t, p)) for f, p, t in named)
            problems.append("the site %s is named by more than one call: %s" % (site, places))

    if problems:
        for problem in problems:
            print("check_call_sites: " + problem, file=sys.stderr)
        return 1
    print("each of the %d call sites is named by one call of the program" % len(sites))
    return 0


if __name__ == "__main__":
    sys.exit(main())
