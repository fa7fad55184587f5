#!/bin/sh
# CMake's cross-compiling emulator: runs a .exe under Wine with the test prefix.
here=$(cd "$(dirname "$0")" && pwd)
: "${WINEPREFIX:=$here/../build/wineprefix}"
: "${WINEDEBUG:=-all}"
: "${WINEDLLOVERRIDES:=mscoree,mshtml=}"
: "${FONTCONFIG_FILE:=$here/../scripts/wine/fonts.conf}"  # text in plain pixels
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES FONTCONFIG_FILE WINEARCH=win64
# Wine turns the Unix arguments into UTF-16 through the locale: Vietnamese
# arguments need a UTF-8 one (C.UTF-8 is part of every Debian system).
if [ "$(locale charmap 2>/dev/null)" != "UTF-8" ]; then export LC_ALL=C.UTF-8; fi
exec wine "$@"
