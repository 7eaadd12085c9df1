#!/usr/bin/env bash
# Two headless runs with the same arguments and seed print the same log, and bad
# usage exits 2.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf 'at 10 touch down 1 100 100\nat 20 touch move 1 300 120\nat 30 touch up 1 300 120\n' >"$work/input.txt"
for run in 1 2; do
  "$game" --headless --frames 600 --seed 7 --input "$work/input.txt" \
    --data-dir "$work/data$run" >"$work/log$run.txt" 2>&1
done
diff "$work/log1.txt" "$work/log2.txt"
grep -q "stopped after 600 frames" "$work/log1.txt"
set +e
"$game" --headless --frames nope >/dev/null 2>&1
status=$?
set -e
[ "$status" -eq 2 ] || { echo "bad usage exited $status, expected 2"; exit 1; }
printf 'at 1 fly away\n' >"$work/bad.txt"
set +e
"$game" --headless --input "$work/bad.txt" >/dev/null 2>&1
status=$?
set -e
[ "$status" -eq 2 ] || { echo "bad input script exited $status, expected 2"; exit 1; }
