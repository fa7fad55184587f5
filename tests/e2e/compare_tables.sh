#!/bin/bash
# The native lunisol and lunisol.exe under Wine must print the same bytes:
# the engine's arithmetic is identical in both builds.
# Usage: compare_tables.sh NATIVE_TOOL WINDOWS_TOOL FROM TO
set -eu
native=$1 exe=$2 from=$3 to=$4
here=$(cd "$(dirname "$0")" && pwd)
run_exe() { "$here/../../tools/wine-run.sh" "$exe" "$@"; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

status=0
compare() {
    local name=$1; shift
    "$native" "$@" >"$tmp/native" || { echo "native $name failed"; status=1; return; }
    run_exe "$@" >"$tmp/windows" || { echo "lunisol.exe $name failed"; status=1; return; }
    if cmp -s "$tmp/native" "$tmp/windows"; then
        echo "same: $name ($(wc -l <"$tmp/native") lines)"
    else
        echo "DIFFERENT: $name"; diff "$tmp/native" "$tmp/windows" | head -10; status=1
    fi
}
compare "table $from $to" table "$from" "$to"
for year in 1900 1999 2025 2033 2100; do compare "terms $year" terms "$year"; done
for day in 2007-01-10 2012-04-28 2025-07-25; do compare "riseset $day" riseset "$day"; done
compare "day" day 2033-12-22 --time 23:30 --json
compare "month" month 2025-07
compare "battrach" battrach 1984 nam
compare "cuudieu" cuudieu 1984 nu --age-year 2024
compare "napam" napam 2024
compare "loban" loban 1250.5 --ruler 2
compare "phases 2027" phases 2027 --json
compare "sky 2007-01" sky 2007-01 --json
compare "table --historical" table --historical 1960-01-01 1970-12-31
compare "biorhythm" biorhythm 1990-05-17 --from 2000-01-01 --days 36600
compare "tuvi" tuvi 2000-08-17 14:30 nam --year 2026 --json
compare "tuvi text" tuvi 1990-01-31 00:10 nu --name "Lê Thị B" --year 2024
exit $status
