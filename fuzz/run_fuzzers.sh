#!/bin/sh
# Runs every fuzz target for SECONDS seconds each: run_fuzzers.sh BUILD SECONDS
set -eu
build=$(cd "$1" && pwd)
seconds=${2:-60}
status=0
for target in "$build"/fuzz/*_fuzzer; do
    [ -f "$target" ] && [ -x "$target" ] || continue # not the corpus-* folders beside them
    name=$(basename "$target")
    corpus="$build/fuzz/corpus-$name"
    mkdir -p "$corpus"
    seeds="$(cd "$(dirname "$0")" && pwd)/seeds/$name"
    echo "fuzzing $name for ${seconds}s"
    if [ -d "$seeds" ]; then
        "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/fuzz/" "$corpus" "$seeds" || status=1
    else
        "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/fuzz/" "$corpus" || status=1
    fi
done
exit $status
