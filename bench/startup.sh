#!/usr/bin/env bash
# Start-up time and memory of Polvenka against a bare Qt window, measured from outside under Xvfb.
# Usage: startup.sh BUILD_DIR [ROUNDS]
set -euo pipefail
build=$(cd "$1" && pwd)
rounds=${2:-20}
if [ -z "${POLVENKA_IN_XVFB:-}" ]; then
    POLVENKA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

probe="$build/bench/startup_probe"
bare="$build/bench/bare_window"
app="$build/app/polvenka"
settle=500
# One warm-up each, so both start from a warm file cache.
"$probe" $settle "$bare" >/dev/null
"$probe" $settle "$app" >/dev/null

bare_runs=() app_runs=()
for ((i = 0; i < rounds; i++)); do
    # Alternate which one goes first.
    if ((i % 2 == 0)); then
        bare_runs+=("$("$probe" $settle "$bare")")
        app_runs+=("$("$probe" $settle "$app")")
    else
        app_runs+=("$("$probe" $settle "$app")")
        bare_runs+=("$("$probe" $settle "$bare")")
    fi
done

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
bare_ms=$(printf '%s\n' "${bare_runs[@]}" | awk '{print $1}' | median)
app_ms=$(printf '%s\n' "${app_runs[@]}" | awk '{print $1}' | median)
bare_kb=$(printf '%s\n' "${bare_runs[@]}" | awk '{print $2}' | median)
app_kb=$(printf '%s\n' "${app_runs[@]}" | awk '{print $2}' | median)
awk -v n="$rounds" -v bm="$bare_ms" -v am="$app_ms" -v bk="$bare_kb" -v ak="$app_kb" 'BEGIN {
    printf "%-28s %12s %12s %8s %8s\n", "start-up (median of " n ")", "bare Qt", "Polvenka", "ratio", "target"
    printf "%-28s %12.1f %12.1f %8.3f %8s\n", "exec to window mapped, ms", bm, am, am / bm, "1.10"
    printf "%-28s %12d %12d %8.3f %8s\n", "resident memory, KiB", bk, ak, ak / bk, "1.15"
}'
