"""How far one PNG is from another drawing of the same thing: the share of
pixels that differ at all and the largest difference in any channel. A
Windows picture passes against the Linux one when at most 1% of its pixels
differ, by at most 2 levels of 255."""
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "e2e"))
import e2e_harness  # noqa: E402  (its picture reader)

MOST_DIFFERING = 0.01  # of the pixels
MOST_DIFFERENCE = 2  # levels of 255, in any channel


def pixels(png):
    ppm = subprocess.run(["convert", str(png), "-depth", "8", "ppm:-"], capture_output=True,
                         check=True).stdout
    return e2e_harness.parse_ppm(ppm)


def compare_pictures(picture, reference, label):
    """Prints what was measured; answers the failures, if any."""
    mine, theirs = pixels(picture), pixels(reference)
    if (mine.width, mine.height) != (theirs.width, theirs.height):
        return [f"{label}: {mine.width}x{mine.height}, the reference "
                f"{theirs.width}x{theirs.height}"]
    differing, largest = 0, 0
    for i in range(0, len(mine.rgb), 3):
        channels = [abs(a - b) for a, b in zip(mine.rgb[i:i + 3], theirs.rgb[i:i + 3])]
        if any(channels):
            differing += 1
            largest = max(largest, *channels)
    share = differing / (mine.width * mine.height)
    print(f"  {label} against the reference: {differing} pixels differ ({share:.4%}), "
          f"by at most {largest}")
    if share > MOST_DIFFERING or largest > MOST_DIFFERENCE:
        return [f"{label}: {differing} pixels ({share:.4%}) differ, by up to {largest}"]
    return []
