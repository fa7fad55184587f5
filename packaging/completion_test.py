#!/usr/bin/env python3
"""The bash completion of lunisol, loaded into bash and asked as the shell
asks it (COMP_WORDS, COMP_CWORD): verbs, each verb's options, directories
after --data, files for reminders, nothing for an option's value.

Usage: completion_test.py COMPLETION_SCRIPT LUNISOL
"""
import os
import re
import subprocess
import sys
import tempfile


def complete(script, words, cwd):
    """COMPREPLY for the command line `words`, the last one being completed."""
    program = 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _lunisol; printf "%s\\n" "${COMPREPLY[@]}"'
    out = subprocess.run(["bash", "-c", program, "_", script] + words, capture_output=True, text=True,
                         cwd=cwd, check=True).stdout
    return sorted(line for line in out.splitlines() if line)


def main():
    script, tool = sys.argv[1], sys.argv[2]
    help_text = subprocess.run([tool, "--help"], capture_output=True, text=True, check=True).stdout
    verbs = sorted(set(re.findall(r"^  lunisol (\w+)", help_text, re.M)))
    with tempfile.TemporaryDirectory() as work:
        os.mkdir(os.path.join(work, "stars"))
        open(os.path.join(work, "starter.dat"), "w").close()
        cases = [
            (["lunisol", ""], sorted(verbs + ["--help"])),
            (["lunisol", "bi"], ["biorhythm"]),
            (["lunisol", "r"], ["reminders", "report", "riseset"]),
            (["lunisol", "day", "--"], ["--help", "--historical", "--json", "--lat", "--lon", "--time", "--tz"]),
            (["lunisol", "day", "2025-01-01", "--ti"], ["--time"]),
            (["lunisol", "phases", "--t"], ["--tz"]),
            (["lunisol", "cuudieu", "1984", "nu", "--"], ["--age-year", "--data", "--help"]),
            (["lunisol", "day", "--tz", ""], []),
            (["lunisol", "report", "2007-01-10", "--data", "st"], ["stars"]),
            (["lunisol", "reminders", "st"], ["starter.dat", "stars"]),
            (["lunisol", "frob", "--"], []),
        ]
        status = 0
        for words, expected in cases:
            got = complete(script, words, work)
            if got != sorted(expected):
                print(f"FAIL: {' '.join(words)!r}: {got}, expected {expected}")
                status = 1
            else:
                print(f"ok: {' '.join(words)!r} -> {' '.join(got)}")
    return status


if __name__ == "__main__":
    sys.exit(main())
