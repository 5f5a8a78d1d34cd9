#!/usr/bin/env python3
"""Every link between the README and docs/ leads somewhere: a file of the
repository, and for a link with #section a heading of that file.

Usage: doc_links.py ROOT; prints each broken link as file:line: what is
wrong, and exits 1 when there is one."""
import pathlib
import re
import sys

LINK = re.compile(r"\]\(([^)\s]+)\)|(?:href|src)=\"([^\"]+)\"")
HEADING = re.compile(r"^#{1,6}\s+(.*?)\s*#*$")
FENCE = re.compile(r"^\s*```")


def lines_outside_code(text):
    inside = False
    for number, line in enumerate(text.splitlines(), 1):
        if FENCE.match(line):
            inside = not inside
        elif not inside and not line.startswith("    "):
            yield number, line


def anchor(heading):
    """A heading's anchor as GitHub makes it."""
    words = re.sub(r"[^\w\- ]", "", heading.replace("`", "").lower())
    return words.replace(" ", "-")


def anchors(path):
    return {anchor(m.group(1)) for _, line in lines_outside_code(path.read_text(encoding="utf-8"))
            if (m := HEADING.match(line))}


def broken(root, page):
    for number, line in lines_outside_code(page.read_text(encoding="utf-8")):
        for match in LINK.finditer(line):
            target = match.group(1) or match.group(2)
            if re.match(r"^[a-z]+:", target):  # http:, https:, mailto:, data:
                continue
            name, _, section = target.partition("#")
            path = (page.parent / name).resolve() if name else page
            where = f"{page.relative_to(root)}:{number}"
            if not path.exists():
                yield f"{where}: {target}: no such file"
            elif section and path.suffix == ".md" and section not in anchors(path):
                yield f"{where}: {target}: no heading #{section} in {path.relative_to(root)}"


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    pages = [root / "README.md", *sorted((root / "docs").glob("*.md"))]
    faults = [fault for page in pages for fault in broken(root, page)]
    for fault in faults:
        print(fault)
    print(f"{len(faults)} broken link(s) in {len(pages)} pages" if faults else
          f"every link of {len(pages)} pages leads somewhere")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
