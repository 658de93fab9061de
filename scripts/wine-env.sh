# Shared by test-win.sh and run.sh: a private X display, a Wine prefix inside
# the build tree, and the clean-up of both. Source it; it defines functions only.

WINE64=/usr/lib/wine/wine64

# First display number from 90 up that nobody holds.
wine_free_display() {
  n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do
    n=$((n + 1))
  done
  echo "$n"
}

# Starts Xvfb on a free display; sets DISPLAY and XVFB_PID. Another script
# may take the same number at the same moment, so retry on failure.
wine_start_xvfb() {
  for _try in 1 2 3 4 5; do
    _n=$(wine_free_display)
    Xvfb ":$_n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    _i=0
    while [ $_i -lt 50 ]; do
      if [ -e "/tmp/.X11-unix/X$_n" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
        DISPLAY=":$_n"
        export DISPLAY
        return 0
      fi
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.1
      _i=$((_i + 1))
    done
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
  done
  echo "could not start Xvfb" >&2
  return 1
}

# Environment of every Wine call; never run Wine without WINEPREFIX.
wine_environment() {
  WINEPREFIX="$1"
  WINEARCH=win64
  WINEDEBUG=-all
  WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  export WINEPREFIX WINEARCH WINEDEBUG WINEDLLOVERRIDES
}

# Builds a prefix at $WINEPREFIX: fonts, virtual desktop, font replacements,
# and the drive letters n: (network) and r: (CD-ROM) on folders beside it.
wine_make_prefix() {
  _drives="$(dirname "$WINEPREFIX")/drives"
  mkdir -p "$WINEPREFIX" "$_drives/network" "$_drives/cdrom"
  timeout 120 "$WINE64" wineboot -i >/dev/null 2>&1 || return 1
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  ln -sfn "$_drives/network" "$WINEPREFIX/dosdevices/n:"
  ln -sfn "$_drives/cdrom" "$WINEPREFIX/dosdevices/r:"
  _reg="$WINEPREFIX/korvane.reg"
  cat > "$_reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1280x1024"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Courier New"="Liberation Mono"
"Arial"="Liberation Sans"
"Times New Roman"="Liberation Serif"

[HKEY_LOCAL_MACHINE\Software\Wine\Drives]
"n:"="network"
"r:"="cdrom"
REG
  timeout 60 "$WINE64" regedit /S "$_reg" >/dev/null 2>&1 || return 1
  # The mount manager and the desktop read these keys only after a restart.
  timeout 30 wineserver -k 2>/dev/null
  return 0
}

wine_cleanup() {
  if [ -n "$WINEPREFIX" ]; then
    timeout 30 wineserver -k 2>/dev/null
  fi
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
  fi
}
