"""How far one PNG is from another drawing of the same thing: the share of
pixels that differ at all and the largest difference in any channel. A
Windows picture passes against the Linux one when at most 1% of its pixels
differ, by at most 2 levels of 255."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from pictures import compare, read_picture  # noqa: E402

MOST_DIFFERING = 0.01  # of the pixels
MOST_DIFFERENCE = 2  # levels of 255, in any channel


def compare_pictures(picture, reference, label):
    """Prints what was measured; answers the failures, if any."""
    mine, theirs = read_picture(picture), read_picture(reference)
    if (mine.width, mine.height) != (theirs.width, theirs.height):
        return [f"{label}: {mine.width}x{mine.height}, the reference "
                f"{theirs.width}x{theirs.height}"]
    differing, share, largest = compare(mine, theirs)
    print(f"  {label} against the reference: {differing} pixels differ ({share:.4%}), "
          f"by at most {largest}")
    if share > MOST_DIFFERING or largest > MOST_DIFFERENCE:
        return [f"{label}: {differing} pixels ({share:.4%}) differ, by up to {largest}"]
    return []
