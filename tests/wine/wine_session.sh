# shellcheck shell=bash
# Sourced by the Windows checks: a throw-away Wine prefix on the current X
# display, set up so that nothing waits for a person.
#
#   wine_session_start    makes a scratch folder with the prefix and a home
#                         in it, boots the prefix, exports WINEPREFIX, HOME
#                         and the XDG folders
#   wine_session_end      stops its wineserver and removes the scratch folder
#   wine_server_stop [S]  stops the prefix's wineserver, waiting S seconds
#                         (20) at the most, so that the next wine starts on
#                         a display of its own
#
# DISPLAY must already name the Xvfb the checks run in.

# Seconds a single wine command may take before it is given up.
: "${GLIDRAX_WINE_TIMEOUT:=120}"

# No debug channels, no crash dialog, no offer to install Mono or Gecko (the
# game needs neither), and no menu builder: an installer's Start-menu entries
# stay in the prefix, never becoming the desktop's menus, icons and folders.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winedbg.exe=d;mscoree=d;mshtml=d;winemenubuilder.exe=d"
export WINEARCH=win64

wine_session_start() {
  GLIDRAX_WINE_SCRATCH="$(mktemp -d /tmp/glidrax-wine.XXXXXX)"
  WINEPREFIX="$GLIDRAX_WINE_SCRATCH/prefix"
  # What Wine keeps in a home (the user folders it links, caches) stays here.
  HOME="$GLIDRAX_WINE_SCRATCH/home"
  XDG_CONFIG_HOME="$HOME/.config"
  XDG_DATA_HOME="$HOME/.local/share"
  XDG_CACHE_HOME="$HOME/.cache"
  mkdir -p "$WINEPREFIX" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  export GLIDRAX_WINE_SCRATCH WINEPREFIX HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME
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
  case "${GLIDRAX_WINE_SCRATCH:-}" in
    /tmp/glidrax-wine.*) rm -rf "$GLIDRAX_WINE_SCRATCH" ;;
  esac
  unset WINEPREFIX GLIDRAX_WINE_SCRATCH
}
