#!/bin/bash
# The Debian package of lunisol, made by cpack from the build, installed by
# dpkg into an empty scratch root: the tool runs from there and prints what
# the build's tool prints, finds its installed data, its manual page renders
# without a warning, the bash completion loads, and a program builds and
# runs against the installed library through its pkg-config file.
# Usage: package_test.sh BUILD_DIR BUILT_LUNISOL
set -eu
build=$1 built=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack"; }
debs=("$tmp"/out/lunisol_*.deb)
[ -f "${debs[0]}" ] || fail "no lunisol_*.deb in $(ls "$tmp/out")"
deb=${debs[0]}
echo "package: $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Package)" = lunisol ] || fail "package name"
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "Depends names no C library: $(dpkg-deb -f "$deb" Depends)"

# dpkg installs into the scratch root: an empty database of its own.
root=$tmp/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --log=/dev/null --force-not-root --force-depends --force-script-chrootless -i "$deb" \
    >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log"; fail "dpkg -i"; }
dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}\n' lunisol | grep -q 'install ok installed' \
    || fail "dpkg does not list lunisol as installed"
for f in usr/bin/lunisol usr/lib/liblunisol.so usr/include/lunisol/lunisol.h usr/include/lunisol/lunisol_export.h \
         usr/lib/pkgconfig/lunisol.pc usr/share/man/man1/lunisol.1.gz usr/share/bash-completion/completions/lunisol \
         usr/share/lunisol/vansutot.dat usr/share/lunisol/vansuxau.dat usr/share/lunisol/60hoagiap.dat \
         usr/share/lunisol/cuudieu.dat; do
    [ -f "$root/$f" ] || fail "not installed: /$f"
done
tool=$root/usr/bin/lunisol

# The installed tool prints what the build's prints.
for args in "day 2025-01-29 --time 12:00" "day 2033-12-22 --json" "table 2025-01-01 2025-02-28" "napam 2024"; do
    # shellcheck disable=SC2086
    "$tool" $args >"$tmp/installed" 2>"$tmp/installed.err" || fail "installed lunisol $args: $(cat "$tmp/installed.err")"
    # shellcheck disable=SC2086
    "$built" $args >"$tmp/built" 2>/dev/null
    cmp -s "$tmp/installed" "$tmp/built" || fail "installed lunisol $args prints otherwise than the build's"
    [ -s "$tmp/installed.err" ] && fail "installed lunisol $args: $(cat "$tmp/installed.err")"
done
echo "lunisol day from the scratch root: $("$tool" day 2025-01-29 --time 12:00 | sed -n 2p)"
# The report finds both star files in share/lunisol: no warning, and the
# good stars of the day (a star the day's computed ones never give).
"$tool" report 2007-01-10 --text >"$tmp/report" 2>"$tmp/report.err" || fail "report: $(cat "$tmp/report.err")"
[ -s "$tmp/report.err" ] && fail "report warns: $(cat "$tmp/report.err")"
"$built" report 2007-01-10 --text --data "$build/data" >"$tmp/report.built" 2>/dev/null
cmp -s "$tmp/report" "$tmp/report.built" || fail "the installed report differs from the build's with its data"

# The manual page renders, without a warning from groff.
zcat "$root/usr/share/man/man1/lunisol.1.gz" >"$tmp/lunisol.1"
groff -man -Tutf8 -ww -P-cbou "$tmp/lunisol.1" >"$tmp/man.txt" 2>"$tmp/man.err" || fail "groff failed"
[ -s "$tmp/man.err" ] && fail "groff warns: $(head -5 "$tmp/man.err")"
grep -q 'EXIT STATUS' "$tmp/man.txt" || fail "the manual page has no EXIT STATUS"

# The completion loads in bash and completes a verb.
reply=$(bash -c 'source "$1"; COMP_WORDS=(lunisol bio); COMP_CWORD=1; _lunisol; echo "${COMPREPLY[*]}"' _ \
        "$root/usr/share/bash-completion/completions/lunisol")
[ "$reply" = biorhythm ] || fail "completion of 'lunisol bio': '$reply'"

# A program against the installed engine, found through pkg-config.
cat >"$tmp/tet.cpp" <<'CPP'
#include <cstdio>
#include "lunisol.h"
int main() {
    tagLUNISOL r{};
    r.nYear = 2025, r.nMonth = 1, r.nDay = 29, r.nHour = 12, r.dTimeZone = 7.0;
    DoiAmDuong(&r, DA_RECOMPUTE_ALL);
    std::printf("%d/%d\n", r.nLunarDay, r.nLunarMonth);
}
CPP
flags=$(PKG_CONFIG_PATH="$root/usr/lib/pkgconfig" PKG_CONFIG_LIBDIR="" pkg-config --cflags --libs lunisol) \
    || fail "pkg-config does not find lunisol"
case $flags in *"$root"*) ;; *) fail "pkg-config flags are not under the scratch root: $flags" ;; esac
# shellcheck disable=SC2086
g++ -std=c++17 "$tmp/tet.cpp" $flags -o "$tmp/tet" || fail "cannot build against the installed engine"
[ "$(LD_LIBRARY_PATH="$root/usr/lib" "$tmp/tet")" = "1/1" ] || fail "the installed engine does not put Tết 2025 on 1/1"
echo "all checks passed"
