#!/usr/bin/env python3
"""Writes CHANGELOG.md as a Debian changelog, the form /usr/share/doc/voren/changelog.gz takes in a
native package: one entry per "## <version> — <yyyy-mm-dd>" heading, its "- " items as "  * "
items wrapped to 78 columns, signed by the maker on the release date.

    changelog-to-debian.py CHANGELOG.md > changelog

Exit status 1, with a message, for a heading that names no version and date (an "Unreleased"
section has no place in a package) or a release without items."""

import datetime
import re
import sys
import textwrap

MAINTAINER = "Lorvane DSP <support@lorvane.com>"
WIDTH = 78  # lintian's limit for a changelog line is 80 columns
HEADING = re.compile(r"^## (\d+\.\d+\.\d+) \u2014 (\d{4}-\d{2}-\d{2})$")


def fail(message):
    sys.stderr.write(f"changelog-to-debian: {message}\n")
    sys.exit(1)


def entries(lines):
    """(version, date, [item text]) for each release, newest first, as the file lists them."""
    releases = []
    for line in lines:
        if line.startswith("## "):
            match = HEADING.match(line.rstrip())
            if not match:
                fail(f'heading "{line.rstrip()}" is not "## <version> \u2014 <yyyy-mm-dd>"')
            releases.append((match.group(1), datetime.date.fromisoformat(match.group(2)), []))
        elif releases and line.startswith("- "):
            releases[-1][2].append(line[2:].strip())
        elif releases and line.startswith("  ") and line.strip() and releases[-1][2]:
            releases[-1][2][-1] += " " + line.strip()
    return releases


def main():
    if len(sys.argv) != 2:
        fail("usage: changelog-to-debian.py CHANGELOG.md")

    with open(sys.argv[1], encoding="utf-8") as source:
        releases = entries(source.read().splitlines())

    if not releases:
        fail(f"no release heading in {sys.argv[1]}")

    out = []
    for version, date, items in releases:
        if not items:
            fail(f"release {version} lists no change")
        out.append(f"voren ({version}) stable; urgency=medium\n")
        for item in items:
            out.append(textwrap.fill(item, WIDTH, initial_indent="  * ", subsequent_indent="    ",
                                     break_on_hyphens=False, break_long_words=False))
        stamp = datetime.datetime.combine(date, datetime.time(12), datetime.timezone.utc)
        out.append(f"\n -- {MAINTAINER}  {stamp.strftime('%a, %d %b %Y %H:%M:%S +0000')}\n")

    sys.stdout.write("\n".join(out))


if __name__ == "__main__":
    main()
