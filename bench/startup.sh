#!/usr/bin/env bash
# Start-up time and memory of Polvenka against two bare Qt windows, measured from outside under
# Xvfb: an empty window, and the same window showing one Japanese caption in IPA P Gothic, the
# floor for any program with a Japanese UI and the baseline of the ratios.
# Usage: startup.sh BUILD_DIR [ROUNDS]
# Columns: map = the window mapped; frame = the last drawing on it before it goes quiet (its
# first frame finished); RSS once quiet. Fastest round and median of ROUNDS alternating rounds;
# "per round" is the median of the ratios within each round, with a 95 % interval.
set -euo pipefail
build=$(cd "$1" && pwd)
rounds=${2:-20}
if [ -z "${POLVENKA_IN_XVFB:-}" ]; then
    POLVENKA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

probe="$build/bench/startup_probe"
quiet=300
names=("bare Qt" "+caption" "Polvenka")
commands=("$build/bench/bare_window" "$build/bench/bare_window --caption" "$build/bin/polvenka")
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# One warm-up each, so that all start from a warm file cache.
for command in "${commands[@]}"; do "$probe" $quiet $command >/dev/null; done
for ((i = 0; i < rounds; i++)); do
    # Rotate which one goes first.
    for ((j = 0; j < 3; j++)); do
        k=$(((i + j) % 3))
        figures=$("$probe" $quiet ${commands[k]})
        echo "$i $k $figures" >>"$log"
    done
done

# Fastest and median of each figure, and Polvenka's ratio to +caption.
awk -v n="$rounds" '
    function sort(a, m,    i, j, t) {
        for (i = 2; i <= m; i++)
            for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    }
    function median(a, m) { return (m % 2) ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2 }
    # The median of the ratios within rounds, with a 95 % interval from order statistics.
    function perRound(column,    i, q, lo, hi) {
        for (i = 0; i < n; i++) q[i + 1] = value[2, i, column] / value[1, i, column]
        sort(q, n)
        lo = int(n / 2 - 0.98 * sqrt(n) + 0.5); hi = int(n / 2 + 1 + 0.98 * sqrt(n) + 0.5)
        if (lo < 1) lo = 1
        if (hi > n) hi = n
        return sprintf("%.3f (%.3f-%.3f)", median(q, n), q[lo], q[hi])
    }
    function row(title, column, fastest, digits,    k, i, a, shown) {
        for (k = 0; k < 3; k++) {
            for (i = 0; i < n; i++) a[i + 1] = value[k, i, column]
            sort(a, n)
            shown[k] = fastest ? a[1] : median(a, n)
        }
        printf "%-34s %9." digits "f %9." digits "f %9." digits "f %7.3f %22s\n", title,
            shown[0], shown[1], shown[2], shown[2] / shown[1], fastest ? "" : perRound(column)
    }
    { value[$2, $1, "map"] = $3; value[$2, $1, "frame"] = $5; value[$2, $1, "rss"] = $6 }
    END {
        printf "%-34s %9s %9s %9s %7s %22s\n", "start-up, " n " alternating rounds", "bare Qt",
            "+caption", "Polvenka", "ratio", "per round (95 %)"
        row("window mapped, fastest ms", "map", 1, 1)
        row("window mapped, median ms", "map", 0, 1)
        row("first frame drawn, fastest ms", "frame", 1, 1)
        row("first frame drawn, median ms", "frame", 0, 1)
        row("resident memory, median KiB", "rss", 0, 0)
        print "(ratio: Polvenka against +caption, the same window with a Japanese caption)"
    }' "$log"
