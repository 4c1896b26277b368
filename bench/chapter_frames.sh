#!/bin/sh
# The chapter benchmark over every chapter that has a walkthrough, repeated: bench_chapters plays
# each walkthrough drawn the given number of times, and the table gives, for each mode, the
# median over the repetitions of its median and of its worst frame as a multiple of the floor.
#   bench/chapter_frames.sh [build folder] [repetitions]
set -eu
build=${1:-build}
repetitions=${2:-3}
out=$(mktemp -d)
for walk in "$(dirname "$0")"/../tests/walkthroughs/chapter*.txt; do
    chapter=$(basename "$walk" .txt)
    i=0
    while [ "$i" -lt "$repetitions" ]; do
        "$build/bench_chapters" --walkthrough="$walk" >"$out/$chapter.$i.txt"
        i=$((i + 1))
    done
    echo "$chapter, $repetitions runs: / floor, medians of the runs"
    echo
    echo "| mode | median | worst | frames |"
    echo "|---|---|---|---|"
    cat "$out/$chapter".*.txt | awk -F '|' '
        NF == 9 && $2 !~ /mode|---/ && $5 !~ /-/ {
            name = $2; gsub(/^ +| +$/, "", name)
            if (!(name in runs)) order[++names] = name
            runs[name]++; m[name, runs[name]] = $5 + 0; w[name, runs[name]] = $6 + 0; f[name] = $8 + 0
        }
        function med(a, k, n,    i, j, t, v) {
            for (i = 1; i <= n; i++) v[i] = a[k, i]
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
            return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        }
        END {
            for (i = 1; i <= names; i++) {
                k = order[i]
                printf "| %s | %.1f | %.1f | %d |\n", k, med(m, k, runs[k]), med(w, k, runs[k]), f[k]
            }
        }'
    echo
    grep -h "^turned copies\|^frames after the first" "$out/$chapter".*.txt | sort | uniq -c
    echo
done
rm -rf "$out"
