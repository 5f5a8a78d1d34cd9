#!/usr/bin/env bash
# glidrax-level.exe under Wine: --help lists the same commands as the Linux
# tool's; every command works with folder and file names in other scripts;
# preview draws every shipped level as the Linux tool does; with no display to draw on,
# preview says so in one line and exits 3.
#   tests/wine/tool_checks.sh TOOL.exe LINUX_TOOL   (WINEPREFIX and DISPLAY set)
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tool="$(realpath "$1")"
reference="$(realpath "$2")"
status=0

commands() { sed -n '/^Subcommands:/,$s/^  \([a-z]\+\) .*/\1/p'; }
windows="$("$here/glidrax_wine.sh" "$tool" --help | tr -d '\r' | commands | tr '\n' ' ')"
linux="$("$reference" --help | commands | tr '\n' ' ')"
if [ -n "$windows" ] && [ "$windows" = "$linux" ]; then
  echo "PASS --help lists the commands $windows"
else
  echo "FAIL --help lists \"$windows\" on Windows, \"$linux\" on Linux"
  status=1
fi

python3 "$here/../tools/unicode_paths_test.py" --reference "$reference" "$here/../.." \
  "$here/glidrax_wine.sh" "$tool" || status=1
python3 "$here/previews_against_linux.py" "$here/../.." "$reference" \
  "$here/glidrax_wine.sh" "$tool" || status=1

scratch="$(mktemp -d /tmp/glidrax-nodisplay.XXXXXX)"
cp "$here/../../data/level1.level" "$here/../../data/ship.model" "$scratch/"
(cd "$scratch" && env -u DISPLAY "$here/glidrax_wine.sh" "$tool" preview level1.level -o l1.png \
  >stdout 2>stderr)
code=$?
lines="$(tr -d '\r' <"$scratch/stderr" | grep -c .)"
if [ "$code" -eq 3 ] && [ "$lines" -eq 1 ] && [ ! -e "$scratch/l1.png" ]; then
  echo "PASS with no display, preview exits 3: $(cat "$scratch/stderr")"
else
  echo "FAIL with no display, preview exited $code, wrote $lines lines: $(cat "$scratch/stderr")"
  status=1
fi
rm -rf "$scratch"
exit $status
