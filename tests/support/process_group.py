"""Child processes started as a group of their own and stopped as one, so
that nothing a test started (a game and what it spawned, an X server, Wine's
server) outlives it, whatever happens."""

import os
import signal
import subprocess


def start_group(command, **popen):
    """Starts `command` in a session of its own: stop_group reaches
    everything it starts in turn."""
    return subprocess.Popen(command, start_new_session=True, **popen)


def _signal_group(process, number, grace):
    """Sends the group `number` and waits up to `grace` seconds for its leader."""
    try:
        os.killpg(process.pid, number)
    except (ProcessLookupError, PermissionError):
        pass
    try:
        process.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        pass


def stop_group(process, grace=3):
    """Stops a process started in its own session, and everything it started:
    SIGTERM first, SIGKILL after `grace` seconds for whatever is left."""
    if process.poll() is None:
        _signal_group(process, signal.SIGTERM, grace)
    _signal_group(process, signal.SIGKILL, grace)
