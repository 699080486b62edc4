#!/usr/bin/env bash
# Fuzzes every target from its seed corpus and prints how many inputs each one ran.
#   campaign.sh BUILD_DIR -max_total_time=15     a brief run, as CI does
#   campaign.sh BUILD_DIR -runs=10000000         a long campaign
# The seeds are copied first, so the run leaves the repository as it was; an input that breaks
# an invariant is kept in fuzz-out/ and the script fails. TARGETS picks some of the targets.
# The timeout is generous: it is wall-clock time, and a loaded machine must not pass for a hang.
set -euo pipefail
build=$(cd "$1" && pwd)
shift
here=$(cd "$(dirname "$0")" && pwd)
out=$(pwd)/fuzz-out
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
for target in ${TARGETS:-number_format_fuzz pages_fuzz entry_fuzz schedule_fuzz plan_fuzz}; do
    mkdir -p "$scratch/$target"
    cp "$here/corpus/$target/"* "$scratch/$target/"
    log="$scratch/$target.log"
    dict=()
    [ -f "$here/$target.dict" ] && dict=(-dict="$here/$target.dict")
    if "$build/tests/fuzz/$target" "${dict[@]}" -timeout=30 -rss_limit_mb=2048 "$@" -print_final_stats=1 \
        -artifact_prefix="$out/$target-" "$scratch/$target" >"$log" 2>&1; then
        runs=$(grep -m1 '^stat::number_of_executed_units' "$log" | awk '{print $2}')
        found=$(($(ls "$scratch/$target" | wc -l) - $(ls "$here/corpus/$target" | wc -l)))
        printf '%-20s %12s executions, %4s new corpus inputs, no failure\n' "$target" "$runs" "$found"
    else
        echo "$target FAILED:"
        grep -E 'invariant broken|runtime error|ERROR|Test unit written' "$log" | head -5
        status=1
    fi
done
exit $status
