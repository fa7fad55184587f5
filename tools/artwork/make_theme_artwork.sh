#!/bin/bash
# Draws the twelve Today theme pictures with ImageMagick, one per earthly
# branch, from the colours and the motif of each data/themes/NN.theme.
# The upper half, where the Today items stand, stays a quiet wash of the
# theme's deep background, dark enough for white text (the items' default
# colour); the motif fills the lower half.
#
# Usage: make_theme_artwork.sh SOURCES OUTDIR
# Writes OUTDIR/NN.ppm (240x320, binary PPM) for NN = 00 ... 11.
set -euo pipefail
sources=$1 out=$2
mkdir -p "$out"
convert=${CONVERT:-convert}
W=240 H=320

# value KEY FILE: the value of a "key<TAB>value" line.
value() { awk -F'\t' -v k="$1" '$1 == k { print $2 }' "$2"; }

# tint HEX PERCENT: the colour mixed with white, PERCENT of the colour kept.
tint() {
    local hex=${1#\#} p=$2 r g b
    r=$((16#${hex:0:2})) g=$((16#${hex:2:2})) b=$((16#${hex:4:2}))
    printf '#%02x%02x%02x' $(((r * p + 255 * (100 - p)) / 100)) $(((g * p + 255 * (100 - p)) / 100)) \
        $(((b * p + 255 * (100 - p)) / 100))
}

# mix HEX1 HEX2 PERCENT: PERCENT of the way from the first colour to the second.
mix() {
    local a=${1#\#} b=${2#\#} p=$3 i out="#"
    for i in 0 2 4; do
        out+=$(printf '%02x' $(((16#${a:$i:2} * (100 - p) + 16#${b:$i:2} * p) / 100)))
    done
    echo "$out"
}

# Each motif appends ImageMagick drawing options for accent colour $1 to args.
motif_moon() {
    local a=$1 x y cmd=""
    args+=(-fill "$(tint "$a" 85)" -draw "rectangle 0,230 $W,$H")
    args+=(-fill "#fdf6d8" -draw "circle 176,200 176,172")
    # The sky's own colour where the moon is cut: the gradient at y = 190.
    args+=(-fill "$(mix "$background" "$bottom" 59)" -draw "circle 162,192 162,166")
    for p in 40,180 70,205 110,172 30,218 215,178 90,190 130,214; do
        x=${p%,*} y=${p#*,}
        cmd+="polygon $x,$((y - 5)) $((x + 2)),$((y - 1)) $((x + 6)),$y $((x + 2)),$((y + 1)) $x,$((y + 5)) $((x - 2)),$((y + 1)) $((x - 6)),$y $((x - 2)),$((y - 1)) "
    done
    args+=(-fill "#fdf6d8" -draw "$cmd")
    cmd=""
    for ((y = 245; y < H; y += 14)); do
        for ((x = -10; x < W; x += 40)); do
            cmd+="bezier $x,$y $((x + 10)),$((y - 6)) $((x + 20)),$((y + 6)) $((x + 30)),$y "
        done
    done
    args+=(-fill none -stroke "$(tint "$a" 45)" -strokewidth 2 -draw "$cmd" -stroke none)
}

motif_fields() {
    local a=$1 i y
    for i in 0 1 2 3 4; do
        y=$((190 + i * 26))
        args+=(-fill "$(tint "$a" $((35 + i * 15)))" \
            -draw "path 'M 0,$y Q 60,$((y - 18)) 120,$((y - 4)) T $W,$((y - 10)) L $W,$H L 0,$H Z'")
    done
    args+=(-fill none -stroke "$(tint "$a" 25)" -strokewidth 1)
    for i in 0 1 2 3 4; do
        y=$((200 + i * 26))
        args+=(-draw "line 0,$y $W,$((y - 6))")
    done
    args+=(-stroke none -fill "#fff4c8" -draw "circle 50,182 50,168")
}

motif_stripes() {
    local a=$1 i x
    args+=(-fill "$(tint "$a" 30)" -draw "rectangle 0,200 $W,$H")
    for i in 0 1 2 3 4 5 6; do
        x=$((i * 45 - 40))
        args+=(-fill "$(tint "$a" 95)" \
            -draw "path 'M $x,$H C $((x + 20)),270 $((x + 10)),230 $((x + 50)),190 C $((x + 30)),240 $((x + 40)),280 $((x + 26)),$H Z'")
    done
}

motif_blossoms() {
    local a=$1 p x y r cmd=""
    args+=(-fill none -stroke "#a07a5a" -strokewidth 5 \
        -draw "path 'M 0,305 C 60,275 90,265 140,235 S 210,200 240,185'" -strokewidth 3 \
        -draw "path 'M 120,246 C 130,265 150,275 175,282'" -stroke none)
    for p in 60,278,11 100,258,13 150,228,12 190,208,10 225,190,9 172,280,11 135,246,8; do
        IFS=, read -r x y r <<<"$p"
        for d in "0 -1" "1 0" "0 1" "-1 0"; do
            set -- $d
            cmd+="circle $((x + $1 * r * 2 / 3)),$((y + $2 * r * 2 / 3)) $((x + $1 * r * 2 / 3 + r * 2 / 3)),$((y + $2 * r * 2 / 3)) "
        done
        args+=(-fill "$(tint "$a" 70)" -draw "$cmd" -fill "#fff1a8" -draw "circle $x,$y $((x + r / 3)),$y")
        cmd=""
    done
}

motif_dragon() {
    local a=$1 x cmd=""
    args+=(-fill "$(tint "$a" 18)" -draw "ellipse 50,210 50,18 0,360 ellipse 190,270 60,20 0,360 ellipse 120,300 70,16 0,360")
    args+=(-fill none -stroke "$a" -strokewidth 12 -draw "path 'M 10,250 C 50,190 90,310 130,250 S 200,190 235,235'")
    args+=(-stroke "$(tint "$a" 50)" -strokewidth 3 -draw "path 'M 10,250 C 50,190 90,310 130,250 S 200,190 235,235'" -stroke none)
    for x in 40 70 100 150 180 210; do cmd+="polygon $x,232 $((x + 6)),218 $((x + 12)),232 "; done
    args+=(-fill "$(tint "$a" 80)" -draw "$cmd")
    args+=(-fill "$a" -draw "circle 232,233 232,223" -fill "#fff7d0" -draw "circle 234,230 234,227")
}

motif_diamonds() {
    local a=$1 x y cmd="" cmd2=""
    for ((y = 210; y < H + 20; y += 30)); do
        for ((x = 0; x < W + 30; x += 30)); do
            local ox=$(( (y / 30) % 2 * 15 ))
            cmd+="polygon $((x + ox)),$((y - 14)) $((x + ox + 14)),$y $((x + ox)),$((y + 14)) $((x + ox - 14)),$y "
            cmd2+="polygon $((x + ox)),$((y - 6)) $((x + ox + 6)),$y $((x + ox)),$((y + 6)) $((x + ox - 6)),$y "
        done
    done
    args+=(-fill "$(tint "$a" 20)" -draw "rectangle 0,196 $W,$H")
    args+=(-fill "$(tint "$a" 60)" -draw "$cmd" -fill "$(tint "$a" 95)" -draw "$cmd2")
}

motif_sun() {
    local a=$1 i cmd=""
    for i in 0 1 2 3 4 5 6 7 8 9 10 11; do
        local t=$((i * 30))
        cmd+="path 'M 120,250 L $(awk -v t=$t 'BEGIN{pi=3.14159265; printf "%d,%d L %d,%d", 120+88*cos((t-6)*pi/180), 250+88*sin((t-6)*pi/180), 120+88*cos((t+6)*pi/180), 250+88*sin((t+6)*pi/180)}') Z' "
    done
    args+=(-fill "$(tint "$a" 25)" -draw "$cmd")
    args+=(-fill "$(tint "$a" 60)" -draw "circle 120,250 120,192" -fill "$a" -draw "circle 120,250 120,205")
}

motif_mountains() {
    local a=$1
    args+=(-fill "$(tint "$a" 40)" -draw "polygon 0,$H 0,250 70,170 130,240 180,190 $W,245 $W,$H")
    args+=(-fill "$(tint "$a" 85)" -draw "polygon 0,$H 0,280 50,230 110,280 170,215 $W,275 $W,$H")
    args+=(-fill "#ffffff" -draw "polygon 70,170 84,186 76,184 66,192 58,184" -draw "polygon 180,190 192,202 185,201 176,208 170,200")
    args+=(-fill "$(tint "$a" 20)" -draw "circle 196,186 196,170")
}

motif_bamboo() {
    local a=$1 x cmd="" leaves=""
    for x in 30 80 150 205; do
        cmd+="rectangle $x,170 $((x + 9)),$H "
        for y in 200 240 280; do cmd+="rectangle $((x - 1)),$y $((x + 10)),$((y + 3)) "; done
        leaves+="ellipse $((x + 24)),$((x % 3 * 15 + 185)) 20,5 330,390 "
        leaves+="ellipse $((x - 14)),$((x % 4 * 12 + 215)) 18,4 0,360 "
    done
    args+=(-fill "$(tint "$a" 75)" -draw "$cmd" -fill "$a" -draw "$leaves")
    args+=(-fill "$(tint "$a" 20)" -draw "rectangle 0,300 $W,$H")
}

motif_sunrise() {
    local a=$1 i cmd=""
    for i in 1 2 3 4 5 6 7; do
        local t=$((180 + i * 22))
        cmd+="line 120,260 $(awk -v t=$t 'BEGIN{pi=3.14159265; printf "%d,%d", 120+95*cos(t*pi/180), 260+95*sin(t*pi/180)}') "
    done
    args+=(-fill none -stroke "$(tint "$a" 35)" -strokewidth 4 -draw "$cmd" -stroke none)
    args+=(-fill "$(tint "$a" 75)" -draw "circle 120,260 120,215")
    args+=(-fill "$(tint "$a" 30)" -draw "rectangle 0,260 $W,$H")
    args+=(-fill none -stroke "$(tint "$a" 55)" -strokewidth 2 -draw "line 40,275 200,275 line 70,290 170,290 line 95,305 145,305" -stroke none)
}

motif_leaves() {
    local a=$1 p x y r
    for p in 30,200,20 90,230,35 160,210,-25 210,250,10 60,280,-40 130,290,15 200,300,30 110,180,50 20,300,5; do
        IFS=, read -r x y r <<<"$p"
        args+=(-fill "$(tint "$a" $((55 + (x % 4) * 12)))" -draw "translate $x,$y rotate $r ellipse 0,0 18,8 0,360")
        args+=(-fill none -stroke "$(tint "$a" 30)" -strokewidth 1 -draw "translate $x,$y rotate $r line -16,0 16,0" -stroke none)
    done
}

motif_lotus() {
    local a=$1 g="#3f8f6f"
    args+=(-fill "$(tint "$g" 20)" -draw "rectangle 0,230 $W,$H")
    args+=(-fill "$(tint "$g" 65)" -draw "ellipse 50,270 38,12 0,360 ellipse 190,295 44,13 0,360 ellipse 110,312 30,8 0,360")
    args+=(-fill none -stroke "$g" -strokewidth 3 -draw "line 140,280 150,220" -stroke none)
    args+=(-fill "$(tint "$a" 70)" -draw "path 'M 150,222 C 130,210 132,185 150,170 C 168,185 170,210 150,222 Z'")
    args+=(-fill "$(tint "$a" 95)" -draw "path 'M 150,222 C 124,220 118,198 124,186 C 138,196 146,208 150,222 Z'" \
        -draw "path 'M 150,222 C 176,220 182,198 176,186 C 162,196 154,208 150,222 Z'")
}

for ((n = 0; n < 12; n++)); do
    nn=$(printf '%02d' $n)
    src="$sources/$nn.theme"
    background=$(value background "$src")
    accent=$(value accent "$src")
    motif=$(value motif "$src")
    declare -F "motif_$motif" >/dev/null || { echo "make_theme_artwork.sh: $src: unknown motif '$motif'" >&2; exit 1; }
    bottom=$(mix "$background" "$accent" 30)
    args=()
    "motif_$motif" "$accent"
    "$convert" -size "${W}x${H}" "gradient:${background}-${bottom}" "${args[@]}" -depth 8 "ppm:$out/$nn.ppm"
done
