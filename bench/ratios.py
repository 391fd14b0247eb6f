#!/usr/bin/env python3
"""Prints each benchmark's time and its ratio to a baseline from one Google Benchmark run.

    build/release/bench/imaging_bench --benchmark_format=json | bench/ratios.py [BASELINE]

BASELINE is the name of the baseline benchmark (default: the first one whose name contains
"Memcpy"). Times are the real time per iteration in nanoseconds; with --benchmark_repetitions
the medians are used, which stand up better on a busy machine.
"""
import json
import sys


def main():
    results = json.load(sys.stdin)["benchmarks"]
    medians = [b for b in results if b.get("aggregate_name") == "median"]
    runs = medians or [b for b in results if b.get("run_type") != "aggregate"]
    wanted = sys.argv[1] if len(sys.argv) > 1 else None
    base = next(b for b in runs
                if (b["run_name"] == wanted if wanted else "Memcpy" in b["run_name"]))
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
    ns = lambda b: b["real_time"] * scale[b["time_unit"]]
    print(f"| operation | ns | ratio to {base['run_name']} |")
    print("|---|---:|---:|")
    for b in runs:
        print(f"| {b['run_name']} | {ns(b):.0f} | {ns(b) / ns(base):.2f} |")


if __name__ == "__main__":
    main()
