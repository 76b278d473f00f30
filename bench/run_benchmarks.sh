#!/bin/sh
# Runs every benchmark of a Release build: run_benchmarks.sh BUILD
set -eu
build=$1
"$build/bench/editor_runs" "$build/movra" ed 3
for bench in "$build"/bench/*_bench; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=0.2
done
# Needs Xvfb, xdotool and ImageMagick; skipped without them.
"$(dirname "$0")/idle_cpu.sh" "$build/movra" || echo "idle CPU: skipped"
