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
commands=("$bare" "$bare --caption" "$app")
# One warm-up each, so that all start from a warm file cache.
for command in "${commands[@]}"; do "$probe" $settle $command >/dev/null; done

results=("" "" "")
for ((i = 0; i < rounds; i++)); do
    # Rotate which one goes first.
    for ((j = 0; j < 3; j++)); do
        k=$(((i + j) % 3))
        results[k]+="$("$probe" $settle ${commands[k]})"$'\n'
    done
done

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
ms=() kb=()
for ((k = 0; k < 3; k++)); do
    ms+=("$(printf '%s' "${results[k]}" | awk '{print $1}' | median)")
    kb+=("$(printf '%s' "${results[k]}" | awk '{print $2}' | median)")
done
awk -v n="$rounds" -v bm="${ms[0]}" -v cm="${ms[1]}" -v am="${ms[2]}" \
    -v bk="${kb[0]}" -v ck="${kb[1]}" -v ak="${kb[2]}" 'BEGIN {
    printf "%-28s %9s %9s %9s %8s %8s %12s\n", "start-up (median of " n ")", "bare Qt",
        "+caption", "Polvenka", "ratio", "target", "vs +caption"
    printf "%-28s %9.1f %9.1f %9.1f %8.3f %8s %12.3f\n", "exec to window mapped, ms", bm, cm, am,
        am / bm, "1.10", am / cm
    printf "%-28s %9d %9d %9d %8.3f %8s %12.3f\n", "resident memory, KiB", bk, ck, ak, ak / bk,
        "1.15", ak / ck
}'
