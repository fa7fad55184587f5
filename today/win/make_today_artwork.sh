#!/bin/bash
# Draws the Today item's two icons with ImageMagick: the item icon (a small
# calendar leaf with a crescent) and the arrow of the colour buttons.
# Usage: make_today_artwork.sh OUTDIR  (writes today_item.ico, color_arrow.ico)
set -euo pipefail
out=$1
mkdir -p "$out"
convert=${CONVERT:-convert}
"$convert" -size 32x32 xc:none -fill "#b3261e" -draw "roundrectangle 1,3 30,30 4,4" \
    -fill white -draw "rectangle 4,10 27,27" -fill "#e0a800" -draw "circle 16,18 16,11" \
    -fill white -draw "circle 19,16 19,10" \( +clone -resize 16x16 \) "$out/today_item.ico"
"$convert" -size 16x16 xc:none -fill "#333333" -draw "polygon 2,5 13,5 8,11" \
    \( +clone -resize 8x8 \) "$out/color_arrow.ico"
