#!/bin/bash
# The Today item on a throwaway device, headless: it comes up on the Today
# screen with a reminder of today from the reminder file; a tap on its icon
# starts the program; the reminder deleted in the program's list and the
# list saved leaves the item at once (the list's change notice: the item
# reloads its lines on nothing else but a new day); the day's theme shows
# from the first start, and Down selects the item.
# (A second start only bringing the running program forward is
# program_e2e.sh's.)
# Usage: today_e2e.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
scripts="$here/../../scripts/device"
export LICHVANTOR_DEVICE="$build/today-e2e"
out="$build/today-e2e-out"
rm -rf "$LICHVANTOR_DEVICE" "$out"
mkdir -p "$out"
. "$scripts/env.sh"
. "$scripts/session.sh"
trap stop_device EXIT

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
docs="$WINEPREFIX/drive_c/My Documents/LichVantor"
file="$docs/lichnhan.dat"
list_title="Lịch lễ hội, lịch nhắn"
program_windows() { devctl --list | grep -c ' LICHVANTOR "' || true; }
# The item's reminder band: the lines under its two date lines, left of the
# clock (portrait, 96 dpi: the item starts under the 26-pixel taskbar).
reminder_band() { convert "$1" -crop 150x14+24+52 +repage "$2"; }

"$scripts/setup.sh" --build "$build" --layout portrait >/dev/null
[ -f "$WINEPREFIX/drive_c/windows/VantorToday.dll" ] || { echo "FAIL the Today item is not installed"; exit 1; }
# One reminder: today's date, rung three days before (shown on the item).
mkdir -p "$docs"
"$here/reminder_file.py" write "$file" "1|$(date +%d/%m)|+|3|00:00:00|Họp lớp||"
read -r width height _ <<<"$(layout_geometry portrait)"
start_headless_display "$width" "$height"
start_device_server
start_device_shell
devctl --wait-window VantorTaskBar --timeout 30000 --wait-window VantorDesktop --timeout 30000 --pause 3000 ||
    { echo "FAIL the Today item did not come up"; exit 1; }
shoot_device "$out/before.png" "$width" "$height"
# The item installs the theme of the day while it is created, on the first
# start of the device too: the screen is the theme's, not the plain white.
backdrop=$(convert "$out/before.png" -format '%[pixel:p{120,250}]' info:)
[ "$backdrop" != "white" ] && [ "$backdrop" != "srgb(255,255,255)" ] ||
    fail "the Today screen shows no theme after the first start ($backdrop)"

echo "== the direction pad selects the item"
# (A tap on the empty screen first: in these runs a key sent by a second
# devctl, after the device had settled, reached no window; the cause is not
# known. Through ./run, in one devctl, Down selects the item at once.)
devctl --tap 120,220 --key Down --idle || fail "the Today screen did not take the key"
shoot_device "$out/selected.png" "$width" "$height"
convert "$out/before.png" -crop 150x12+24+28 +repage "$out/date-before.png"
convert "$out/selected.png" -crop 150x12+24+28 +repage "$out/date-selected.png"
changed=$(compare -metric AE "$out/date-before.png" "$out/date-selected.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 500 ] 2>/dev/null || fail "Down did not select the item ($changed pixels changed)"

echo "== a tap on the item's icon starts the program"
devctl --tap 10,36 --wait-window LICHVANTOR --timeout 30000 --idle || fail "the tap did not start the program"
[ "$(program_windows)" -eq 1 ] || fail "$(program_windows) program windows after the tap"

echo "== the reminder deleted in the list, the list saved"
devctl --command 40022 --wait-window "$list_title" --timeout 15000 --idle || fail "the list did not open"
shoot_device "$out/list.png" "$width" "$height"
devctl --key Down --command 40060 --idle || fail "the row was not deleted"
shoot_device "$out/deleted.png" "$width" "$height"
devctl --command 40068 --idle
if devctl --list | grep -q ' #32770 "OK" '; then devctl --wait-window OK --key Return --wait-closed OK --idle; fi
[ ! -s "$file" ] || fail "the file still holds: $("$here/reminder_file.py" dump "$file")"
# The program goes back behind: the list closes, the program ends.
devctl --command 2 --wait-closed "$list_title" --idle --command 40002 --wait-closed LICHVANTOR --timeout 10000 ||
    fail "the program did not end"
# A tap on the empty screen takes the selection the first tap gave the item.
devctl --tap 120,220 --idle || fail "the Today screen did not take the tap"
shoot_device "$out/after.png" "$width" "$height"
reminder_band "$out/before.png" "$out/band-before.png"
reminder_band "$out/after.png" "$out/band-after.png"
changed=$(compare -metric AE "$out/band-before.png" "$out/band-after.png" null: 2>&1 || true)
echo "reminder band: $changed pixels changed"
[ "${changed%% *}" -gt 50 ] 2>/dev/null || fail "the item's reminder lines did not change after the save"

[ "$failures" -eq 0 ] && echo "today on the device: all passed"
exit $((failures > 0))
