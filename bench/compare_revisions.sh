#!/usr/bin/env bash
# bench/compare_revisions.sh BEFORE [AFTER] [ROUNDS]: the Linux build's benchmarks at two
# revisions of this repository (AFTER defaults to HEAD), side by side. Each revision is built in a
# worktree of its own as the test command builds (RelWithDebInfo), then the two sets of benchmark
# programs run by turns, ROUNDS times (default 3), so that whatever else the machine does falls on
# both alike. Identical code measured this way still differs by up to a tenth: take a smaller
# ratio as noise. Prints, for every benchmark both revisions have, the median CPU time of each and
# the ratio after / before; a ratio over 1 is slower. Needs python3.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
before=$(git -C "$root" rev-parse --verify "$1^{commit}")
after=$(git -C "$root" rev-parse --verify "${2:-HEAD}^{commit}")
rounds=${3:-3}
programs=(game_bench imaging_bench opponent_bench)

work=$(mktemp -d)
cleanup() {
    git -C "$root" worktree remove --force "$work/before" >/dev/null 2>&1 || true
    git -C "$root" worktree remove --force "$work/after" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

for which in before after; do
    git -C "$root" worktree add --detach "$work/$which" "${!which}" >/dev/null 2>&1
    (
        cd "$work/$which"
        export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
        cmake --build build --target "${programs[@]}" >/dev/null
    ) || { echo "the benchmarks of $which (${!which}) did not build" >&2; exit 1; }
done

for round in $(seq 1 "$rounds"); do
    # Each round starts with the other revision: whatever the first run of a round meets (a cold
    # cache, a clock still rising) falls on both alike.
    order=(before after)
    (( round % 2 == 0 )) && order=(after before)
    for which in "${order[@]}"; do
        for program in "${programs[@]}"; do
            (cd "$work/$which" && "build/bench/$program" --benchmark_repetitions=3 \
                --benchmark_out="$work/$which-$program-$round.json" --benchmark_out_format=json \
                >/dev/null 2>&1) || { echo "$program of $which failed" >&2; exit 1; }
        done
    done
    echo "round $round of $rounds done" >&2
done

python3 - "$work" "$rounds" "${programs[@]}" <<'EOF'
import json, statistics, sys
work, rounds, programs = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
def times(which):
    found = {}
    for program in programs:
        for round in range(1, rounds + 1):
            with open(f"{work}/{which}-{program}-{round}.json") as f:
                for run in json.load(f)["benchmarks"]:
                    if run.get("run_type") == "iteration":
                        unit = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[run["time_unit"]]
                        found.setdefault((program, run["name"]), []).append(run["cpu_time"] * unit)
    return {key: statistics.median(values) for key, values in found.items()}
before, after = times("before"), times("after")
print(f"| benchmark (CPU time, median of {rounds} x 3) | before | after | after / before |")
print("|---|---|---|---|")
for key in sorted(before.keys() & after.keys()):
    print(f"| `{key[0]}` `{key[1]}` | {before[key]:.1f} µs | {after[key]:.1f} µs | {after[key] / before[key]:.2f} |")
EOF
