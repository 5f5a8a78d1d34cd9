"""The one runner of glidrax-level's command-line tests: each *_cases.py file
holds a table of Case rows and ends with main(CASES). Every case runs the
built program in a fresh scratch folder of its own holding its files, and checks the
exit code, the lines printed, the files left behind and, for every case,
the convention that each line on standard error starts with
"glidrax-level COMMAND:".

Usage: python3 tests/tools/SOME_cases.py GLIDRAX_LEVEL [--list] [NAME ...]
(tests/support/case_runner.py: the names, the scratch folders, the report)
GLIDRAX_TOOL_RUNNER, split like a shell command line, goes before the
program (tests/wine/glidrax_wine.sh runs the Windows one under Wine, whose
console ends its lines with CR LF).
"""
import dataclasses
import os
import pathlib
import re
import shlex
import signal
import subprocess
import sys
import time
from typing import Callable, Optional

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "support"))
import case_runner  # noqa: E402
from case_runner import Skipped  # noqa: E402
from process_group import start_group, stop_group  # noqa: E402
from shipped_levels import shipped_levels  # noqa: E402,F401  (for the case tables)
from waiting import CaseFailed, processor_seconds, wait_for  # noqa: E402

DATA = ROOT / "data"
FIXTURES = ROOT / "tests" / "fixtures"
SHIP_MODEL = (DATA / "ship.model").read_text()
COMMANDS = ("check", "preview", "film", "fly", "route", "rate")


def e2e_fixture(name):
    """An end-to-end fixture folder's files, with the shared ship model beside
    its levels, as a case's files under `name/`."""
    folder = ROOT / "tests" / "e2e" / "fixtures"
    files = {f"{name}/{entry.name}": entry.read_bytes() for entry in (folder / name).iterdir()}
    files[f"{name}/ship.model"] = (folder / "ship.model").read_bytes()
    return files


# A command before the program (see the usage above), and whether its lines end in CR LF.
RUNNER = shlex.split(os.environ.get("GLIDRAX_TOOL_RUNNER", ""))


def _lines(output):
    return output.replace(b"\r\n", b"\n") if RUNNER else output


@dataclasses.dataclass
class Run:
    """What one run of the program gave, for a case's own checks."""
    folder: pathlib.Path
    code: int
    stdout: bytes
    stderr: bytes
    tool: str = ""  # the program, for a case that runs it again

    @property
    def out(self):
        return _lines(self.stdout).decode("utf-8", "replace")

    @property
    def err(self):
        return _lines(self.stderr).decode("utf-8", "replace")


@dataclasses.dataclass
class Case:
    name: str
    args: list                   # the program's arguments, the command first
    code: int                    # the exit code; -N for death by signal N
    files: dict = dataclasses.field(default_factory=dict)  # name -> text or bytes, in the folder
    stdin: Optional[bytes] = None
    out: list = dataclasses.field(default_factory=list)    # patterns some stdout line matches
    err: list = dataclasses.field(default_factory=list)    # patterns some stderr line matches
    lines: Optional[tuple] = None  # (pattern, [lines]): the stdout lines matching it, exactly
    kept: list = dataclasses.field(default_factory=list)   # files that must be as written
    left: Optional[set] = None   # every name the folder holds afterwards
    setup: Optional[Callable] = None  # setup(folder) -> cleanup() or None, before the run
    check: Optional[Callable] = None  # check(run) -> [failures]
    interrupt: Optional[Callable] = None  # ready(folder): `signal` is sent once it is true
    signal: int = signal.SIGINT
    rlimit_fsize: Optional[int] = None   # a file size limit standing in for a full disk
    rlimit_as: Optional[int] = None      # an address-space limit (prlimit --as), in bytes
    env: dict = dataclasses.field(default_factory=dict)  # set for the run
    timeout: float = 60


def _write(folder, files):
    for name, text in files.items():
        path = folder / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(text if isinstance(text, bytes) else text.encode("utf-8"))


def _limits(case):
    if not case.rlimit_fsize and not case.rlimit_as and not case.interrupt:
        return None

    def apply():
        import resource
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))  # a signal's core stays out of the folder
        if case.interrupt:  # a background start ignores SIGINT and SIGQUIT: the case needs it not
            signal.signal(case.signal, signal.SIG_DFL)
        if case.rlimit_fsize:
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)  # writes past it fail with EFBIG
            resource.setrlimit(resource.RLIMIT_FSIZE, (case.rlimit_fsize, case.rlimit_fsize))
        if case.rlimit_as:
            resource.setrlimit(resource.RLIMIT_AS, (case.rlimit_as, case.rlimit_as))
    return apply


def _run(tool, case, folder, scratch):
    preexec = _limits(case)
    env = scratch.environment({k: v for k, v in os.environ.items() if k != "DISPLAY"}, **case.env)
    process = start_group([*RUNNER, tool, *map(str, case.args)], cwd=folder, env=env,
                          stdin=subprocess.PIPE if case.stdin is not None else subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, preexec_fn=preexec)
    if case.interrupt:
        deadline = time.monotonic() + case.timeout
        while not case.interrupt(folder) and process.poll() is None and time.monotonic() < deadline:
            time.sleep(0.002)
        process.send_signal(case.signal)
    answer, given = {}, {"input": case.stdin}

    def finished():
        try:  # the input goes with the first call; later ones go on reading
            answer["out"] = process.communicate(given.pop("input", None), timeout=0.05)
        except subprocess.TimeoutExpired:
            return False
        return True

    # A hang is no answer and no processor time used for case.timeout
    # seconds: a busy machine only makes the program slower.
    try:
        wait_for("an answer", finished, case.timeout, interval=0,
                 progress=lambda: processor_seconds(process.pid))
    except CaseFailed:
        stop_group(process)
        stdout, stderr = process.communicate()
        return Run(folder, None, stdout, stderr, tool)
    stdout, stderr = answer["out"]
    return Run(folder, process.returncode, stdout, stderr, tool)


def _convention(case, run):
    """Each line on standard error starts "glidrax-level COMMAND:"."""
    command = next((a for a in map(str, case.args) if a in COMMANDS), None)
    prefix = f"glidrax-level {command}: " if command else "glidrax-level: "
    bad = [line for line in run.err.splitlines() if not line.startswith(prefix)]
    if re.search(rb"[\x00-\x08\x0b-\x1f\x7f]", _lines(run.stderr)):
        bad.append("raw control bytes: " + repr(run.stderr[:200]))
    return [f"stderr line not in the convention ({prefix!r}): {line!r}" for line in bad[:3]]


def run_case(tool, case, scratch):
    """Runs one row in the scratch folder: answers its failures."""
    failures = []
    folder = pathlib.Path(scratch.folder)
    _write(folder, case.files)
    cleanup = case.setup(folder) if case.setup else None
    try:
        run = _run(tool, case, folder, scratch)
    finally:
        if cleanup:
            cleanup()
    said = f"\n  stdout: {run.out[:2000]!r}\n  stderr: {run.err[:2000]!r}"
    if case.rlimit_as and b"ReserveShadowMemoryRange failed" in run.stderr:
        raise Skipped("a sanitizer build cannot start under an address-space limit")
    if run.code is None:
        return [f"no answer and no progress within {case.timeout} s (a hang){said}"]
    if run.code != case.code:
        failures.append(f"exit {run.code}, expected {case.code}")
    for pattern in case.out:
        if not re.search(pattern, run.out, re.MULTILINE):
            failures.append(f"no stdout line matching {pattern!r}")
    for pattern in case.err:
        if not re.search(pattern, run.err, re.MULTILINE):
            failures.append(f"no stderr line matching {pattern!r}")
    if case.lines is not None:
        pattern, expected = case.lines
        got = [line for line in run.out.splitlines() if re.match(pattern, line)]
        if got != expected:
            failures.append(f"lines\n    got:      {got}\n    expected: {expected}")
    for name in case.kept:
        text = case.files[name]
        text = text if isinstance(text, bytes) else text.encode("utf-8")
        if not (folder / name).is_file() or (folder / name).read_bytes() != text:
            failures.append(f"{name} was changed or lost")
    if case.left is not None:
        left = {p.name for p in folder.iterdir()}
        if left != case.left:
            failures.append(f"the folder holds {sorted(left)}, expected {sorted(case.left)}")
    failures += _convention(case, run)
    if case.check:
        failures += case.check(run)
    if failures:
        failures[-1] += said
        failures.insert(0, " ".join(map(str, case.args)))
    return failures


def main(cases):
    """The command line: GLIDRAX_LEVEL [--list] [NAME ...] (see case_runner)."""
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    tool = os.path.abspath(sys.argv[1])
    case_runner.main([(case.name, case) for case in cases],
                     lambda name, case, scratch: run_case(tool, case, scratch), sys.argv[2:],
                     runner="tool")


def progress_on_a_terminal(args, stage):
    """A check: run again with standard error on a terminal of its own, the
    command shows `stage` on one line of it and wipes the line at the end;
    in the pipe of the case's own run it showed nothing of it."""
    def check(run):
        import pty
        command = str(args[0])
        line = f"glidrax-level {command}: {stage} "
        failures = [f"the pipe got the progress line: {run.err!r}"] if line in run.err else []
        terminal, tool_side = pty.openpty()
        process = subprocess.Popen([run.tool, *map(str, args)], cwd=run.folder,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=tool_side)
        os.close(tool_side)
        seen = b""
        while True:
            try:
                chunk = os.read(terminal, 4096)
            except OSError:  # the program has closed its side
                break
            if not chunk:
                break
            seen += chunk
        os.close(terminal)
        out = process.stdout.read().decode("utf-8", "replace")
        process.wait(timeout=60)
        shown = seen.decode("utf-8", "replace")
        if "\r" + line not in shown or not re.search(r"\r +\r$", shown):
            failures.append(f"on a terminal, no progress line wiped at the end: {shown!r}")
        if out != run.out:
            failures.append(f"on a terminal, stdout differs: {out!r}")
        return failures
    return check


def scaled_files(level_text, factor):
    """x.level and ship.model with the level's scale, every coordinate and
    the ship's scale multiplied by `factor`: the same level and ship in
    world units, with far larger numbers in the files and in what is printed."""
    scale, rest = SHIP_MODEL.split("\n", 1)
    return {"x.level": scaled_level(level_text, factor),
            "ship.model": repr(float(scale) * factor) + "\n" + rest}


def scaled_level(text, factor):
    words = text.split()
    count = int(words[3])
    numbers = words[:3] + words[4:4 + 4 * count] + words[5 + 4 * count:9 + 4 * count]
    scaled = [repr(float(w) * factor) for w in numbers]
    walls = [" ".join(scaled[3 + 4 * i:7 + 4 * i]) for i in range(count)]
    return "\n".join([scaled[0], " ".join(scaled[1:3]), str(count), *walls,
                      words[4 + 4 * count], " ".join(scaled[-4:])]) + "\n"
