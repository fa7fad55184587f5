#!/bin/bash
# Starts the device: its screen (Wine's virtual desktop), shell.exe and, when
# it is installed, the program; then carries out the driving actions.
#
# With --screenshot FILE, or without a DISPLAY, the device runs headless
# under an Xvfb of its own: once it has painted (and the actions are done)
# the PNG of exactly the device's screen is written and everything started
# here is stopped again.
# With a DISPLAY and no --screenshot the device opens in a window on that
# display and this script blocks until the device is switched off (Start,
# "Tắt máy"; closing its window; or Ctrl+C here), then stops what is left.
# When the device already runs, the actions and the screenshot go to it.
#
# With --no-program the installed program is not started (the Today screen
# shows). --theme NN|FILE makes a theme the Today screen's: NN (00-11) is the
# installed C:\windows\NN.tsk. --to NAME: the later --command actions go to
# that window, a Today item too.
#
# Usage: start.sh [--layout L] [--screenshot FILE] [--no-program]
#                 [--command ID | --tap X,Y | --key NAME | --theme NN|FILE | --wait-window NAME | --to NAME
#                  | --pause MS]...
# The layout must be the one setup.sh last wrote (default: that one).
set -euo pipefail
. "$(dirname "$0")/env.sh"
. "$device_scripts/session.sh"

layout="" screenshot="" actions=() no_program=0
while [ $# -gt 0 ]; do
    case $1 in
        --layout) layout=$2; shift 2 ;;
        --screenshot) screenshot=$2; shift 2 ;;
        --command|--tap|--key|--wait-window|--to|--pause) actions+=("$1" "$2"); shift 2 ;;
        --theme)
            case $2 in
                [0-9][0-9]) actions+=(--theme "C:\\windows\\$2.tsk") ;;
                *) actions+=(--theme "$2") ;;
            esac
            shift 2 ;;
        --no-program) no_program=1; shift ;;
        *) echo "start.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
[ -f "$device_windows/shell.exe" ] || { echo "start.sh: no device in $WINEPREFIX; run setup.sh first" >&2; exit 1; }
if [ -n "$screenshot" ]; then
    mkdir -p "$(dirname "$screenshot")"
    screenshot="$(cd "$(dirname "$screenshot")" && pwd)/$(basename "$screenshot")"
fi

shoot() {
    shoot_device "$1" "$2" "$3" || { echo "start.sh: no screenshot" >&2; return 1; }
    echo "Screenshot: $1 (${2}x${3})"
}

if device_running; then
    read -r _ running_display running_layout <"$device_record"
    if [ -n "$layout" ] && [ "$layout" != "$running_layout" ]; then
        echo "start.sh: the device runs with layout $running_layout; switch it off first" >&2
        exit 1
    fi
    export DISPLAY=$running_display
    read -r width height _ <<<"$(layout_geometry "$running_layout")"
    devctl --wait-window VantorTaskBar "${actions[@]}" --idle
    [ -z "$screenshot" ] || shoot "$screenshot" "$width" "$height"
    exit 0
fi

installed_layout=$(cat "$device_state/layout" 2>/dev/null || echo portrait)
layout=${layout:-$installed_layout}
if [ "$layout" != "$installed_layout" ]; then
    echo "start.sh: the device is set up for $installed_layout; run setup.sh --layout $layout" >&2
    exit 1
fi
read -r width height _ <<<"$(layout_geometry "$layout")"

headless=0
if [ -n "$screenshot" ] || [ -z "${DISPLAY:-}" ]; then headless=1; fi
if [ $headless = 1 ] && [ -z "$screenshot" ]; then
    echo "start.sh: no DISPLAY: give --screenshot FILE to run the device headless" >&2
    exit 2
fi

trap stop_device EXIT
trap 'exit 130' INT TERM

[ $headless = 0 ] || start_headless_display "$width" "$height"
start_device_server
shell_args=() waits=(--wait-window VantorTaskBar --timeout 30000)
if [ "$no_program" = 0 ] && [ -f "$device_program_dir/LichVantor.exe" ]; then
    shell_args+=(--start-program)
    waits+=(--wait-window LICHVANTOR)
fi
start_device_shell "${shell_args[@]}"
echo "$device_shell_pid $DISPLAY $layout" >"$device_record"

if ! devctl "${waits[@]}" "${actions[@]}" --idle; then
    echo "start.sh: the device did not do what was asked; its log: $device_log" >&2
    exit 1
fi
if [ -n "$screenshot" ]; then
    shoot "$screenshot" "$width" "$height"
fi
if [ $headless = 0 ]; then
    echo "The device runs on $DISPLAY ($layout, ${width}x${height}). Switch it off with Start, \"Tắt máy\","
    echo "by closing its window, or with Ctrl+C here."
    # The shell ends with "Tắt máy" and when the window is closed; should the
    # screen go away some other way, the device is stopped too.
    while kill -0 "$device_shell_pid" 2>/dev/null &&
        xwininfo -display "$DISPLAY" -name "Default - Wine desktop" >/dev/null 2>&1; do
        sleep 1
    done
fi
