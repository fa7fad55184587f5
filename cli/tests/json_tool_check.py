#!/usr/bin/env python3
"""Every --json verb of lunisol, piped into `python3 -m json.tool`: the
output is one JSON document that Python's parser reads, with the members
each verb has always had, in that order. The verbs that take --json are read
from the tool's own help; each needs a sample here.

Usage: json_tool_check.py LUNISOL
"""
import json
import re
import subprocess
import sys

SAMPLES = {
    "day": (["day", "2025-01-29", "--time", "12:00", "--json"],
            ["date", "time", "weekday", "lunar", "canChi", "truc", "mansion", "hoangDao", "lucNham",
             "terms", "sun", "moon", "place"]),
    "phases": (["phases", "2027", "--json"], ["year", "tz", "phases"]),
    "sky": (["sky", "2007-01", "--json", "--lat", "10.8"], ["month", "place", "days", "events"]),
    "tuvi": (["tuvi", "2000-08-17", "14:30", "nam", "--name", "Lê \"<B>\" & C", "--year", "2026", "--json"],
             ["name", "sex", "birth", "age", "viewYear", "menh", "than", "cuc", "tuan", "triet", "palaces"]),
}


def main():
    tool = sys.argv[1]
    help_text = subprocess.run([tool, "--help"], capture_output=True, text=True, check=True).stdout
    json_verbs = set(re.findall(r"^  lunisol (\w+) .*--json", help_text, re.M))
    if json_verbs != set(SAMPLES):
        print(f"FAIL: --json verbs in the help {sorted(json_verbs)}, samples for {sorted(SAMPLES)}")
        return 1
    status = 0
    for verb, (args, members) in sorted(SAMPLES.items()):
        tool_run = subprocess.Popen([tool] + args, stdout=subprocess.PIPE)
        checked = subprocess.run([sys.executable, "-m", "json.tool"], stdin=tool_run.stdout,
                                 capture_output=True, text=True)
        tool_run.stdout.close()
        if tool_run.wait() != 0 or checked.returncode != 0:
            print(f"FAIL: lunisol {' '.join(args)} | python3 -m json.tool: {checked.stderr.strip()}")
            status = 1
            continue
        document = json.loads(checked.stdout)
        if list(document) != members:
            print(f"FAIL: lunisol {verb}: members {list(document)}, expected {members}")
            status = 1
            continue
        print(f"ok: lunisol {' '.join(args)} | python3 -m json.tool ({len(checked.stdout.splitlines())} lines)")
    return status


if __name__ == "__main__":
    sys.exit(main())
