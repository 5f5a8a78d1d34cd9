"""Pictures as the tests see them, and the one comparison of two of them.

A Picture is 8-bit RGB rows, from a PPM (parse_ppm: the screenshots) or any
file or bytes ImageMagick reads (read_picture: PNG, the film's frames).
compare(a, b, levels) counts the pixels where some channel differs by more
than `levels` and finds the largest difference of a channel; each check
decides from those figures what it lets through.
"""

import collections
import struct
import subprocess
import zlib

from waiting import check


class Picture:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def matches(self, x, y, colour, tolerance=24, reach=1):
        """Whether a pixel within `reach` of (x, y) has the colour."""
        for dy in range(-reach, reach + 1):
            for dx in range(-reach, reach + 1):
                got = self.at(x + dx, y + dy)
                if all(abs(g - c) <= tolerance for g, c in zip(got, colour)):
                    return True
        return False

    def pixels_like(self, colour, box, tolerance=40):
        """The pixels of colour in box (x0, y0, x1, y1), end exclusive."""
        x0, y0, x1, y1 = box
        found = []
        for y in range(y0, y1):
            for x in range(x0, x1):
                got = self.at(x, y)
                if all(abs(g - c) <= tolerance for g, c in zip(got, colour)):
                    found.append((x, y))
        return found

    def save_png(self, path):
        raw = b"".join(b"\0" + self.rgb[y * self.width * 3:(y + 1) * self.width * 3]
                       for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                      chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def parse_ppm(data):
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    check(fields[0] == b"P6" and fields[3] == b"255", "unexpected screenshot format")
    width, height = int(fields[1]), int(fields[2])
    return Picture(width, height, data[pos + 1:pos + 1 + width * height * 3])


def read_picture(source):
    """A picture file (a path) or its bytes, through ImageMagick (which
    install-deps brings)."""
    command = ["convert", str(source) if not isinstance(source, bytes) else "-", "-depth", "8",
               "ppm:-"]
    done = subprocess.run(command, input=source if isinstance(source, bytes) else None,
                          capture_output=True, check=True, timeout=60)
    return parse_ppm(done.stdout)


# differing: pixels where some channel differs by more than the levels let
# through; share: their part of all the pixels; largest: the largest
# difference of any channel. Pictures of two sizes differ everywhere.
Difference = collections.namedtuple("Difference", "differing share largest")


def compare(a, b, levels=0):
    """How far picture b is from picture a."""
    if (a.width, a.height) != (b.width, b.height):
        return Difference(max(a.width * a.height, b.width * b.height), 1.0, 255)
    differing, largest = 0, 0
    ra, rb = a.rgb, b.rgb
    for i in range(0, len(ra), 3):
        worst = max(abs(ra[i] - rb[i]), abs(ra[i + 1] - rb[i + 1]), abs(ra[i + 2] - rb[i + 2]))
        if worst > levels:
            differing += 1
        if worst > largest:
            largest = worst
    return Difference(differing, differing / (a.width * a.height), largest)
