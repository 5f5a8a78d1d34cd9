#!/usr/bin/env bash
# Checks that a built Windows program is of its kind (the game a GUI program,
# the level tool a console one) and needs no DLL beyond those every Windows
# system has (the C and C++ runtimes are linked into it).
#   tests/wine/check_exe.sh build-win/shell/glidrax.exe [gui|console]
set -euo pipefail

exe="$1"
kind="${2:-gui}"
headers="$(x86_64-w64-mingw32-objdump -p "$exe")"

status=0
subsystem="$(grep -E '^Subsystem' <<<"$headers" || true)"
case "$kind" in
  gui) wanted='(Windows GUI)' ;;
  console) wanted='(Windows CUI)' ;;
  *) echo "check_exe.sh: kind $kind is neither gui nor console" >&2; exit 2 ;;
esac
if ! grep -qF "$wanted" <<<"$subsystem"; then
  echo "FAIL $exe is not a $kind program: ${subsystem:-no subsystem}"
  status=1
fi

# Windows' own libraries; msvcrt.dll is the system's C library that
# mingw-w64 builds on, ole32.dll the COM the level tool's PNG encoder
# (the Imaging Component) is made through.
system_dlls=" kernel32.dll user32.dll gdi32.dll opengl32.dll glu32.dll msvcrt.dll advapi32.dll ole32.dll "
while read -r dll; do
  lower="$(tr '[:upper:]' '[:lower:]' <<<"$dll")"
  case "$system_dlls" in
    *" $lower "*) ;;
    *)
      echo "FAIL $exe needs $dll, which Windows does not provide"
      status=1
      ;;
  esac
done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")

if [ "$status" -eq 0 ]; then
  echo "PASS $exe: $kind program, imports $(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | sort | tr '\n' ' ')"
fi
exit "$status"
