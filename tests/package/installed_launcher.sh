#!/usr/bin/env bash
# The glidrax command's cases (launcher_cases.sh) against this build,
# installed into a scratch root, so that the quick test run checks the
# command too and not only the package checks.
#   tests/package/installed_launcher.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(mktemp -d /tmp/glidrax-installed.XXXXXX)"
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$1" --prefix /usr >/dev/null
"$here/launcher_cases.sh" "$root"
