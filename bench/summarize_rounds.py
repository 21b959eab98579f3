#!/usr/bin/env python3
"""Summarises measurements taken in rounds, each figure beside its floor.

Reads lines "ROUND<TAB>NAME<TAB>FIGURE<TAB>VALUE" (bench/runner/interleaved_runs.cpp,
bench/web_first_frame.mjs and bench/terminal_figures.sh write them: every NAME measured once a
round, the floor among them if there is one) and prints, for each NAME and FIGURE:

    figure NAME FIGURE MEDIAN Q1 Q3 MIN MAX RUNS

and with --floor, for each NAME other than the floor, the ratio to the floor taken round by
round (a run against the floor's run of the same round, so a load that comes and goes falls on
both):

    ratio NAME FIGURE MEDIAN Q1 Q3 RUNS

Q1 and Q3 are the quartiles (inclusive method), the spread the figures in bench/README.md give.

    bench/summarize_rounds.py [--floor NAME] [FILE]
"""

import argparse
import collections
import statistics
import sys


def quartiles(values):
    if len(values) == 1:
        return values[0], values[0], values[0]
    q1, median, q3 = statistics.quantiles(values, n=4, method="inclusive")
    return median, q1, q3


def number(value):
    return f"{value:.4g}" if abs(value) < 1000 else f"{value:.0f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--floor", help="the NAME the others are measured against")
    parser.add_argument("file", nargs="?", type=argparse.FileType("r"), default=sys.stdin)
    arguments = parser.parse_args()

    # runs[(name, figure)][round] = value
    runs = collections.defaultdict(dict)
    for line_number, line in enumerate(arguments.file, 1):
        fields = line.rstrip("\n").split("\t")
        if len(fields) != 4:
            sys.exit(f"summarize_rounds: line {line_number} is not ROUND NAME FIGURE VALUE")
        round_, name, figure, value = fields
        runs[(name, figure)][round_] = float(value)
    if arguments.floor and not any(name == arguments.floor for name, _ in runs):
        sys.exit(f"summarize_rounds: no figures of the floor {arguments.floor}")

    for (name, figure), by_round in runs.items():
        values = sorted(by_round.values())
        median, q1, q3 = quartiles(values)
        print("figure", name, figure, *map(number, (median, q1, q3, values[0], values[-1])),
              len(values))
    for (name, figure), by_round in runs.items():
        floor = runs.get((arguments.floor, figure))
        if floor is None or name == arguments.floor:
            continue
        ratios = sorted(value / floor[round_] for round_, value in by_round.items()
                        if floor.get(round_))
        if ratios:
            median, q1, q3 = quartiles(ratios)
            print("ratio", name, figure, f"{median:.3f}", f"{q1:.3f}", f"{q3:.3f}", len(ratios))


if __name__ == "__main__":
    main()
