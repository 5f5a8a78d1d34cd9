"""The shipped levels, found one way for every Python test and script:
level1.level, level2.level, ... in the data folder, up to the first number
missing (as the game, scripts/lib.sh and the C++ tests count them)."""

import os

DATA = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data"))


def shipped_levels(data=DATA):
    """The numbers 1 to N of the levels in `data`, N the last before a gap."""
    numbers = []
    while os.path.isfile(os.path.join(data, "level%d.level" % (len(numbers) + 1))):
        numbers.append(len(numbers) + 1)
    return numbers


def shipped_level_names(data=DATA):
    """The file names of the shipped levels, level1.level to levelN.level."""
    return ["level%d.level" % n for n in shipped_levels(data)]
