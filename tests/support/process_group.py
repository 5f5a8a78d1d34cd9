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


def stop_group(process, grace=3):
    """Stops a process started in its own session, and everything it started:
    SIGTERM first, SIGKILL after `grace` seconds."""
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            process.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            pass
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except (ProcessLookupError, PermissionError):
        pass
    try:
        process.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        pass
