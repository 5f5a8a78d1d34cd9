#!/usr/bin/env bash
# glidrax-level.exe under Wine: the Windows program's own cases
# (windows_tool_cases.py: --help, preview with no display, film with no
# encoder); every command works with folder and file names in other scripts;
# preview draws every shipped level as the Linux tool does.
#   tests/wine/tool_checks.sh TOOL.exe LINUX_TOOL   (WINEPREFIX and DISPLAY set)
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tool="$(realpath "$1")"
reference="$(realpath "$2")"
status=0

GLIDRAX_TOOL_RUNNER="$(printf "%q" "$here/glidrax_wine.sh")" \
  python3 "$here/windows_tool_cases.py" "$tool" "$reference" || status=1
python3 "$here/../tools/unicode_paths_test.py" --reference "$reference" "$here/../.." \
  "$here/glidrax_wine.sh" "$tool" || status=1
python3 "$here/previews_against_linux.py" "$here/../.." "$reference" \
  "$here/glidrax_wine.sh" "$tool" || status=1

exit $status
