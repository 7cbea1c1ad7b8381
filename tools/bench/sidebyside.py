#!/usr/bin/env python3
"""Runs one bench command in two builds by turns, so that both meet the same load on a
shared machine, and prints the medians side by side.

usage: tools/bench/sidebyside.py BUILD_A BUILD_B [--runs N] COMMAND [ARGS...]
e.g.   tools/bench/sidebyside.py /tmp/old/build/release build/release --runs 7 glide 600
"""
import os
import re
import statistics
import subprocess
import sys

FIGURES = [
    ("main thread CPU ms/frame", r"CPU time per frame: ([\d.]+) ms \(main thread\)"),
    ("all threads CPU ms/frame", r"ms \(main thread\), ([\d.]+) ms \(all threads\)"),
    ("wall ms/frame", r"wall time per frame: ([\d.]+) ms"),
]


def run(build, command):
    output = subprocess.run([f"{build}/bench"] + command, cwd=build, capture_output=True,
                            text=True, check=True).stdout
    return {name: float(m.group(1)) for name, pattern in FIGURES
            if (m := re.search(pattern, output))}


def main():
    args = sys.argv[1:]
    if len(args) < 3:
        sys.exit(__doc__)
    builds, args = [os.path.abspath(b) for b in args[:2]], args[2:]
    runs = 5
    if args[0] == "--runs":
        runs, args = int(args[1]), args[2:]
    results = {build: [] for build in builds}
    for _ in range(runs):
        for build in builds:
            results[build].append(run(build, args))
            if not results[build][-1]:
                sys.exit(f"bench {' '.join(args)} prints no frame figures to compare")
    print(f"bench {' '.join(args)}: medians of {runs} runs, taken by turns")
    print(f"  {'':26} {'A':>9} {'B':>9}   (A {builds[0]}, B {builds[1]})")
    for name, _ in FIGURES:
        medians = [statistics.median(r[name] for r in results[b]) for b in builds]
        print(f"  {name:26} {medians[0]:9.3f} {medians[1]:9.3f}")


if __name__ == "__main__":
    main()
