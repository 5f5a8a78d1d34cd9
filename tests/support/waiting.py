"""How long the tests wait, in one place: a wait is bounded by progress, not
by the wall clock alone, so that a machine busy with other work (a second run
of the suite beside this one) makes a test slower, never red.

A wait fails once `timeout` seconds pass with no progress, or once it has
lasted PROGRESS_LIMIT times its timeout in all (something that keeps moving
but never gets there)."""

import os
import time


class CaseFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise CaseFailed(message)


# How many times its timeout a wait that is still seeing progress may last.
PROGRESS_LIMIT = 4


def wait_for(what, predicate, timeout, interval=0.05, progress=None):
    """Polls predicate() until it answers something true, and answers that.
    With progress(), any change in what it answers restarts the timeout."""
    started = last_change = time.monotonic()
    seen = progress() if progress else None
    while True:
        result = predicate()
        if result:
            return result
        now = time.monotonic()
        if progress:
            value = progress()
            if value != seen:
                seen, last_change = value, now
        if now - last_change > timeout or now - started > PROGRESS_LIMIT * timeout:
            raise CaseFailed("timed out waiting for " + what)
        time.sleep(interval)


def processor_seconds(pid):
    """The processor time a running process has used so far (None once it is gone)."""
    try:
        with open("/proc/%d/stat" % pid, encoding="ascii") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    except (OSError, IndexError, ValueError):
        return None
