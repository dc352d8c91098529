#!/bin/sh
# Instruction counts (callgrind) of the screen rounds: for each screen, the
# instructions of its cold builds, warm builds and bare parses in the same
# run, and the cold build / bare parse ratio against its goal. Counts, unlike
# times, do not move with the load of a shared machine.
#   tools/bench_instructions.sh [build/quiz_bench] [benchmark filter]
set -eu
BENCH=${1:-build/quiz_bench}
FILTER=${2:-BM_HostScreenRound}
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
for screen in play store report; do
  QUIZ_BENCH_ROUNDS=${QUIZ_BENCH_ROUNDS:-20} valgrind --tool=callgrind --callgrind-out-file="$OUT/$screen.out" \
    "$BENCH" --benchmark_filter="$FILTER/$screen/" >/dev/null 2>"$OUT/$screen.log"
  callgrind_annotate --inclusive=yes "$OUT/$screen.out" 2>/dev/null |
    awk -v screen="$screen" '
      function count(s) { gsub(",", "", s); return s + 0 }
      /\(anonymous namespace\)::coldBuild\(/ { cold = count($1) }
      /\(anonymous namespace\)::warmBuild\(/ { warm = count($1) }
      /\(anonymous namespace\)::bareParse\(/ { parse = count($1) }
      END {
        goal = screen == "play" ? 10 : 8
        if (parse == 0) { printf "%-7s no counts (see the log)\n", screen; exit }
        r = cold / parse
        printf "%-7s cold %14.0f  warm %14.0f  parse %13.0f  cold/parse %5.1fx (goal <= %dx: %s)\n",
               screen, cold, warm, parse, r, goal, r <= goal ? "yes" : "NO"
      }'
done
