#!/bin/sh
# The frame benchmark's table in instructions: bench_frames under callgrind, which counts only
# the timed frames and dumps each one; the dumps are added up by screen here. Callgrind switches
# counting on and off for one thread at a time, so the game's own threads (pictures decoded
# ahead) count from their start, in the frames they run in.
#   bench/frame_cost.sh [build folder] [frames of each still screen]
set -eu
build=${1:-build}
frames=${2:-3}
out=$(mktemp -d)
valgrind --tool=callgrind --collect-atstart=no --toggle-collect='std::thread::_State_impl*' \
    --callgrind-out-file="$out/cg.%p" \
    "$build/bench_frames" --callgrind --frames="$frames" >"$out/table.txt" 2>"$out/valgrind.txt"
for dump in $(ls -v "$out"/cg.*); do
    name=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
    count=$(sed -n 's/^summary: //p;s/^totals: //p' "$dump" | head -n 1)
    [ -n "$name" ] && printf '%s\t%s\n' "$name" "$count"
done >"$out/counts.txt"
awk -F '\t' '
    { n[$1]++; v[$1, n[$1]] = $2; if (!($1 in seen)) { seen[$1] = 1; order[++names] = $1 } }
    function med(k,    i, j, t, m) {
        m = n[k]; for (i = 1; i <= m; i++) a[i] = v[k, i]
        for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        return m % 2 ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2
    }
    function worst(k,    i, w) { w = 0; for (i = 1; i <= n[k]; i++) if (v[k, i] > w) w = v[k, i]; return w }
    END {
        f = med("floor")
        printf "floor: %.1f M instructions a frame (median of %d)\n\n", f / 1e6, n["floor"]
        print "| screen | instructions per frame | / floor | frames |"
        print "|---|---|---|---|"
        for (i = 1; i <= names; i++) {
            k = order[i]; if (k == "floor") continue
            if (n[k] > 1 && worst(k) > 1.5 * med(k))
                printf "| %s | %.1f M median, %.1f M worst | %.1f median, %.1f worst | %d |\n", k, med(k) / 1e6, worst(k) / 1e6, med(k) / f, worst(k) / f, n[k]
            else
                printf "| %s | %.1f M | %.1f | %d |\n", k, med(k) / 1e6, med(k) / f, n[k]
        }
    }' "$out/counts.txt"
rm -rf "$out"
