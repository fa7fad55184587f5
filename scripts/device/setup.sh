#!/bin/bash
# Creates or updates the device: the Wine prefix with its fonts and settings
# for a screen layout, and the installation of what a build folder holds.
# Idempotent: files are copied only when they differ and the registry is
# written only when the settings changed, so a second run takes a moment.
# Usage: setup.sh --build DIR [--layout portrait|landscape|square|vga]
set -euo pipefail
. "$(dirname "$0")/env.sh"
. "$repo_root/scripts/wine/prefix.sh"
prefix_caller=setup.sh

build="" layout=portrait
while [ $# -gt 0 ]; do
    case $1 in
        --build) build=$2; shift 2 ;;
        --layout) layout=$2; shift 2 ;;
        *) echo "setup.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
[ -n "$build" ] || { echo "setup.sh: --build DIR is needed" >&2; exit 2; }
geometry=$(layout_geometry "$layout") || { echo "setup.sh: unknown layout $layout" >&2; exit 2; }
read -r width height dpi <<<"$geometry"
build=$(cd "$build" && pwd)

if device_running; then
    echo "setup.sh: the device in $WINEPREFIX is running; stop it first (Start, Tắt máy)" >&2
    exit 1
fi
prefix_check_prerequisites
prefix_create
mkdir -p "$device_state"

# Copies SOURCE to DIR when it is missing there or differs; prints it when copied.
install_file() {
    local source=$1 dir=$2 target
    target="$dir/$(basename "$source")"
    mkdir -p "$dir"
    if ! cmp -s "$source" "$target"; then
        cp -f "$source" "$target"
        echo "  installed $(basename "$source") in ${dir#"$WINEPREFIX/"}"
    fi
}

prefix_install_fonts

while read -r pattern destination; do
    case $pattern in ''|'#'*) continue ;; esac
    for source in "$build"/$pattern; do
        [ -f "$source" ] && install_file "$source" "$WINEPREFIX/drive_c/$destination"
    done
done <"$device_scripts/install.list"

# A first-time user's reminder file: the festivals, only when the device has
# no reminder file yet. The user's own file (even an empty one) is never
# replaced; a copy that stopped half-way never takes its name.
starter="$build/starter/lichnhan.dat"
reminders="$WINEPREFIX/drive_c/My Documents/LichVantor/lichnhan.dat"
if [ -f "$starter" ] && [ ! -e "$reminders" ] && [ ! -L "$reminders" ]; then
    mkdir -p "$(dirname "$reminders")"
    cp -f "$starter" "$reminders.setup-$$"
    mv -n "$reminders.setup-$$" "$reminders"
    rm -f "$reminders.setup-$$"
    echo "  installed the starter lichnhan.dat in My Documents/LichVantor"
fi

# The registry: fixed settings, the layout's screen, the program's
# registration and its installation settings, in one import.
settings="$device_state/settings.reg"
{
    cat "$wine_scripts/base.reg"
    echo
    prefix_screen_reg "$width" "$height" "$dpi"
    echo
    echo "[HKEY_CURRENT_USER\\Software\\VantorSoft\\LichVantor]"
    echo "\"InstallDir\"=\"C:\\\\Program Files\\\\LichVantor\""
    tail -n +2 "$device_scripts/install-settings.reg"
    tail -n +2 "$device_scripts/phone-settings.reg"
    if [ -f "$device_windows/VantorToday.dll" ]; then
        echo
        echo "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Today\\Items\\VantorToday]"
        echo "\"DLL\"=\"C:\\\\windows\\\\VantorToday.dll\""
        echo "\"Type\"=dword:00000004"
        echo "\"Enabled\"=dword:00000001"
        echo "\"Options\"=dword:00000001"
    fi
} >"$settings.new"
want=$(cat "$settings.new" "$wine_scripts/prefix.sh" | md5sum | cut -d' ' -f1)
if ! prefix_done "$want"; then
    echo "Writing the device settings (layout $layout: ${width}x${height}, $dpi dpi)"
    mv -f "$settings.new" "$settings"
    prefix_import "$settings" "$want"
else
    rm -f "$settings.new"
fi
echo "$layout" >"$device_state/layout"
