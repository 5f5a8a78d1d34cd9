#!/usr/bin/env bash
# The tree's layout and its shell scripts: every C++ file as clang-format
# lays it out (.clang-format), every shell script clean under shellcheck
# (warnings and errors). Exits non-zero, naming the files, when one is not.
. "$(dirname "$0")/lib.sh"

mapfile -t cxx < <(git ls-files '*.cpp' '*.h')
mapfile -t shells < <(git ls-files '*.sh' '*.sh.in')

status=0
clang-format --dry-run -Werror "${cxx[@]}" || status=1
shellcheck -x -S warning "${shells[@]}" || status=1
[ $status -eq 0 ] && echo "lint: ${#cxx[@]} C++ files laid out, ${#shells[@]} shell scripts clean"
exit $status
