#!/usr/bin/env bash
# Instructions from exec to the window's map request, to its first frame and to its last frame
# before it goes quiet, counted by callgrind under Xvfb: figures that a loaded machine does not
# disturb, for Polvenka against the bare Qt window and the one with a Japanese caption.
# Usage: startup_instructions.sh BUILD_DIR [QUIET_S]
set -euo pipefail
build=$(cd "$1" && pwd)
quiet=${2:-3}
if [ -z "${POLVENKA_IN_XVFB:-}" ]; then
    POLVENKA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
names=("bare Qt" "+caption" "Polvenka")
commands=("$build/bench/bare_window" "$build/bench/bare_window --caption" "$build/bin/polvenka")

# The counts are dumped and reset after every request to map a window and after every flush of
# a window's drawing to the screen; the dumps add up to the counts from exec.
count() {  # name command...
    local file=$out/$1
    shift
    valgrind --tool=callgrind --callgrind-out-file="$file" --dump-after='xcb_map_window*' \
        --dump-after='QBackingStore::flush*' "$@" >/dev/null 2>&1 &
    local pid=$! last=-1 seen=0 ticks=0
    # Quiet: no new dump for QUIET_S seconds after the first frame.
    while :; do
        sleep 0.5
        seen=$(find "$out" -name "$(basename "$file").*" | wc -l)
        if [ "$seen" != "$last" ]; then
            last=$seen ticks=0
        elif [ "$seen" -gt 1 ]; then
            ticks=$((ticks + 1))
            [ $((ticks / 2)) -ge "$quiet" ] && break
        fi
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    for ((i = 1; i <= seen; i++)); do
        awk '/^desc: Trigger:/ {t = ($0 ~ /xcb_map_window/) ? "map" : "frame"}
             /^summary:/ {print t, $2}' "$file.$i"
    done | awk '{sum += $2}
        $1 == "map" && !map {map = sum}
        $1 == "frame" {if (!first) first = sum; last = sum; frames++}
        END {print map, first, last, frames}'
}

results=()
for ((k = 0; k < ${#commands[@]}; k++)); do
    # shellcheck disable=SC2086  # the command's words
    results+=("$(count "k$k" ${commands[k]})")
done
printf '%-24s %12s %12s %12s %7s %12s %12s\n' "instructions from exec" "map" "first frame" \
    "last frame" "frames" "map +" "frame +"
read -r base_map base_first _ <<<"${results[1]}"
for ((k = 0; k < ${#commands[@]}; k++)); do
    read -r map first last frames <<<"${results[k]}"
    awk -v n="${names[k]}" -v m="$map" -v f="$first" -v l="$last" -v c="$frames" \
        -v bm="$base_map" -v bf="$base_first" 'BEGIN {
        printf "%-24s %11.2fM %11.2fM %11.2fM %7d %+11.2fM %+11.2fM\n", n, m / 1e6, f / 1e6,
            l / 1e6, c, (m - bm) / 1e6, (f - bf) / 1e6
    }'
done
echo "(+: against the window with the Japanese caption)"
