#!/bin/bash
# Renders the Today item in its four modes (and selected) with the demo
# host under Wine and writes PNGs: today/demo/screenshots.sh BUILD_DIR OUTDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
tools="$here/../../tools"
. "$tools/wine-env.sh"
. "$tools/wine-session.sh"
session_caller=screenshots.sh
start_wine_session
tmp=$(mktemp -d)
wine "$build/bin/today_demo_host.exe" "$(winepath -w "$tmp")" "${WIDTH:-240}"
for f in "$tmp"/*.bmp; do
    convert "$f" "$out/$(basename "${f%.bmp}").png"
done
rm -rf "$tmp"
ls "$out"
