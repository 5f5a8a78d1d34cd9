# shellcheck shell=bash
# Sourced by the Windows checks: a throw-away Wine prefix on the current X
# display, set up so that nothing waits for a person.
#
#   wine_session_start    makes and boots the prefix, exports WINEPREFIX
#   wine_session_end      stops its wineserver and removes the prefix
#   wine_server_stop [S]  stops the prefix's wineserver, waiting S seconds
#                         (20) at the most, so that the next wine starts on
#                         a display of its own
#
# DISPLAY must already name the Xvfb the checks run in.

# Seconds a single wine command may take before it is given up.
: "${GLIDRAX_WINE_TIMEOUT:=120}"

# No debug channels, no crash dialog, and no offer to install Mono or Gecko
# (the game needs neither).
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winedbg.exe=d;mscoree=d;mshtml=d"
export WINEARCH=win64

wine_session_start() {
  WINEPREFIX="$(mktemp -d /tmp/glidrax-wine.XXXXXX)"
  export WINEPREFIX
  timeout "$GLIDRAX_WINE_TIMEOUT" wineboot -i >/dev/null 2>&1 || {
    echo "wine: wineboot -i failed in $WINEPREFIX" >&2
    return 1
  }
  # Unmanaged windows: Wine places and decorates them itself, at the asked
  # position, as on a desktop without a window manager.
  wine_reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f || return 1
  # A crash ends the program instead of starting the debugger.
  wine_reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    /v Auto /t REG_SZ /d 0 /f || return 1
  wine_reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    /v Debugger /f >/dev/null 2>&1 || true
  timeout "$GLIDRAX_WINE_TIMEOUT" wineserver -w
}

wine_reg() {
  timeout "$GLIDRAX_WINE_TIMEOUT" wine reg "$@" >/dev/null 2>&1 || {
    echo "wine: reg $* failed" >&2
    return 1
  }
}

wine_server_stop() {
  timeout "${1:-20}" wineserver -k >/dev/null 2>&1 || true
  timeout "${1:-20}" wineserver -w >/dev/null 2>&1 || true
}

wine_session_end() {
  [ -n "${WINEPREFIX:-}" ] || return 0
  wine_server_stop 30
  case "$WINEPREFIX" in
    /tmp/glidrax-wine.*) rm -rf "$WINEPREFIX" ;;
  esac
  unset WINEPREFIX
}
