#!/bin/sh
# Runs every benchmark of a Release build: run_benchmarks.sh BUILD
set -eu
build=$1
"$build/bench/editor_runs" "$build/movra" ed 3
for bench in "$build"/bench/*_bench; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    case $bench in
    # The window's presents, in a private Xvfb where there is one.
    *sdl_window_bench)
        if command -v xvfb-run >/dev/null 2>&1; then
            xvfb-run -a -s "-screen 0 1400x900x24 -nolisten tcp" "$bench" --benchmark_min_time=0.2
        else
            "$bench" --benchmark_min_time=0.2
        fi
        ;;
    *) "$bench" --benchmark_min_time=0.2 ;;
    esac
done
# Needs Xvfb, xdotool and ImageMagick; skipped without them.
"$(dirname "$0")/idle_cpu.sh" "$build/movra" || echo "idle CPU: skipped"
