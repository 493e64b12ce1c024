#!/usr/bin/env python3
"""Runs two builds of tavo_bench in turn, one group of figures at a time (landed, new, landed,
new, ...), and prints their figures side by side, each the best of its runs (the least disturbed
by other work on the machine), with the ratio new/landed.

    bench/compare.py <landed tavo_bench> <new tavo_bench> [runs] [-- bench arguments]

Shared machines vary by tens of percent over minutes, so only figures from one interleaved run
compare."""
import re
import statistics
import subprocess
import sys

args = sys.argv[1:]
benchArgs = ["--quick"]
if "--" in args:
    benchArgs = args[args.index("--") + 1:]
    args = args[:args.index("--")]
landed, new = args[0], args[1]
runs = int(args[2]) if len(args) > 2 else 3

figure = re.compile(r"^(\S.*?)\s+(\d+\.\d+) x realtime")
silence = re.compile(r"^(\S.*?)\s+loud noise\s+(\d+\.\d+) x, silence after it\s+(\d+\.\d+) x, silence/noise cost (\d+\.\d+)")
expensive = re.compile(r"^\s+most expensive (\d): (.*?)\s+(\d+\.\d+) x realtime")

def parse(text):
    values, names = {}, {}
    for line in text.splitlines():
        if m := expensive.match(line):
            key = "most expensive " + m.group(1)
            values[key] = [float(m.group(3))]
            names[key] = m.group(2)
        elif m := silence.match(line):
            values[m.group(1)] = [float(m.group(2)), float(m.group(3)), float(m.group(4))]
        elif m := figure.match(line):
            values[m.group(1)] = [float(m.group(2))]
    return values, names

results = {landed: [], new: []}
names = {landed: {}, new: {}}
order = []
groups = ["init", "programs", "worst", "silence", "neutral"]
for run in range(runs):
    for group in groups:
        for binary in (landed, new):
            out = subprocess.run([binary] + benchArgs + ["--only", group], capture_output=True, text=True,
                                 check=True).stdout
            values, n = parse(out)
            results[binary].append(values)
            names[binary].update(n)
            for key in values:
                if key not in order:
                    order.append(key)
        print(f"run {run + 1} of {runs}: {group} done", file=sys.stderr, flush=True)

def median(binary, key, index):
    xs = [r[key][index] for r in results[binary] if key in r]
    if not xs:
        return float("nan")
    # Cost ratios: the median; realtime factors: the best run.
    return statistics.median(xs) if index == 2 else max(xs)

print(f"{'x realtime (best of %d runs)' % runs:44} {'landed':>9} {'new':>9} {'new/landed':>11}")
for key in order:
    count = len(next(r[key] for r in results[new] + results[landed] if key in r))
    labels = [key] if count == 1 else [key + ", noise", key + ", silence", key + ", silence/noise cost"]
    for index, label in enumerate(labels):
        a, b = median(landed, key, index), median(new, key, index)
        ratio = b / a if a > 0 else float("nan")
        if count == 3 and index == 2:
            ratio = float("nan")
        print(f"{label:44} {a:9.2f} {b:9.2f} {ratio:11.2f}")
    if key.startswith("most expensive"):
        print(f"{'':44} {names[landed].get(key, '')[:22]:>22} | {names[new].get(key, '')[:22]}")
