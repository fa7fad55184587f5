#!/bin/bash
# Installs the Debian packages a task needs, when some are missing.
# Usage: install-deps.sh GROUP...          (groups: build windows test bench fuzz)
#        install-deps.sh --list [GROUP...]  prints the packages (all groups by default)
set -eu
all_groups="build windows test bench fuzz"

packages_of() {
    case $1 in
        build)   echo cmake ninja-build g++ make pkg-config libgtest-dev googletest python3 libcli11-dev nlohmann-json3-dev pandoc groff-base dpkg-dev file ;;
        windows) echo g++-mingw-w64-x86-64-posix wine wine64 fonts-wine xvfb xauth x11-utils imagemagick fonts-dejavu-core fonts-dejavu-extra fonts-noto-core fontconfig-config ;;
        test)    echo python3 python3-icalendar nodejs npm smstools ;;
        bench)   echo libbenchmark-dev nodejs npm ;;
        fuzz)    echo clang libclang-rt-14-dev ;;
        *)       echo "install-deps.sh: unknown group $1" >&2; exit 2 ;;
    esac
}

if [ "${1:-}" = "--list" ]; then
    shift
    for group in ${*:-$all_groups}; do packages_of "$group"; done | tr ' ' '\n' | sort -u
    exit 0
fi

wanted=()
for group in "$@"; do
    for p in $(packages_of "$group"); do wanted+=("$p"); done
done

missing=()
for p in "${wanted[@]}"; do
    # Node.js may come from elsewhere than Debian (npm is then bundled with it).
    case $p in
        nodejs) command -v node >/dev/null 2>&1 && continue ;;
        npm) command -v npm >/dev/null 2>&1 && continue ;;
    esac
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
