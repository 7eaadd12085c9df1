#!/usr/bin/env bash
# Hostile command lines and input scripts end at once with exit 2 and a line saying
# what is wrong; none of them runs forever.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
expect_refused() {  # expect_refused WHAT ARGS...
  local what="$1"
  shift
  set +e
  timeout 20 "$game" --headless --data-dir "$work/data" "$@" >"$work/out.txt" 2>&1
  local status=$?
  set -e
  [ "$status" -eq 2 ] || { echo "$what exited $status, expected 2"; cat "$work/out.txt"; exit 1; }
  grep -q "^outbreak: " "$work/out.txt" || { echo "$what printed no reason"; exit 1; }
}
expect_refused "--seconds nan" --seconds nan
expect_refused "--frame-dt nan" --frame-dt nan --seconds 1
expect_refused "--frame-dt 1e-30" --frame-dt 1e-30 --seconds 1
expect_refused "--seconds inf" --seconds inf
expect_refused "--input on a folder" --input "$work" --frames 1
mkfifo "$work/fifo"
expect_refused "--input on a FIFO" --input "$work/fifo" --frames 1
script_lines=(
  "at 1 device axis Vertical nan"
  "at 1 touch down 1e20 10 10"
  "at 1 touch down 1 1e20 10"
  "at nan key a down"
)
for line in "${script_lines[@]}"; do
  printf '%s\n' "$line" >"$work/script.txt"
  expect_refused "script line '$line'" --input "$work/script.txt" --frames 1
done
