#!/usr/bin/env python3
"""Prints each benchmark's time and its ratio to a baseline from one Google Benchmark run.

    build/release/bench/imaging_bench --benchmark_format=json | bench/ratios.py [BASELINE]

BASELINE is the name of the baseline benchmark (default: the first one whose name contains
"Memcpy"). Times are the real time per iteration in nanoseconds.
"""
import json
import sys


def main():
    runs = [b for b in json.load(sys.stdin)["benchmarks"] if b.get("run_type") != "aggregate"]
    wanted = sys.argv[1] if len(sys.argv) > 1 else None
    base = next(b for b in runs if (b["name"] == wanted if wanted else "Memcpy" in b["name"]))
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
    ns = lambda b: b["real_time"] * scale[b["time_unit"]]
    print(f"| operation | ns | ratio to {base['name']} |")
    print("|---|---:|---:|")
    for b in runs:
        print(f"| {b['name']} | {ns(b):.0f} | {ns(b) / ns(base):.2f} |")


if __name__ == "__main__":
    main()
