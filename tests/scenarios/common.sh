# Shared by the scenario scripts: run the game until the mission ends and check
# the result line and the exit status.
set -euo pipefail
game="$1"
save_tool="$2"
# An optional third argument: the frame step of every run (default: 60 fps).
frame_dt="${3:-0.016667}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# play NAME EXPECTED_STATUS ARGS...: runs the game headless at the frame step
# with its own data folder ($work/NAME) and log ($work/NAME.log); fails unless it exits with
# EXPECTED_STATUS (empty: any status but bad usage). The result line is left
# in $result.
play() {
  local name="$1" expected="$2"
  shift 2
  mkdir -p "$work/$name"
  set +e
  "$game" --headless --frame-dt "$frame_dt" --data-dir "$work/$name" "$@" >"$work/$name.log" 2>&1
  local status=$?
  set -e
  result="$(grep '^result: ' "$work/$name.log" | tail -n 1 || true)"
  echo "$name: status $status, $result"
  if { [ -n "$expected" ] && [ "$status" -ne "$expected" ]; } || [ "$status" -eq 2 ]; then
    echo "$name: expected exit status $expected"
    tail -n 30 "$work/$name.log"
    exit 1
  fi
}

# expect_result PATTERN: the last result line matches the extended regex.
expect_result() {
  [[ "$result" =~ $1 ]] || { echo "result line '$result' does not match '$1'"; exit 1; }
}

# expect_key NAME KEY VALUE: the saved key of run NAME decodes to a value
# containing VALUE.
expect_key() {
  local got
  got="$("$save_tool" --data-dir "$work/$1" get "$2")"
  [[ "$got" == *"$3"* ]] || { echo "$1: saved '$2' is '$got', expected '$3'"; exit 1; }
}

# expect_no_warning NAME: run NAME logged no warning and no error.
expect_no_warning() {
  if grep -E '^\[[^]]*\] (warning|error) ' "$work/$1.log"; then
    echo "$1: the run logged the warnings above"
    exit 1
  fi
}

# prepare NAME DIFFICULTY SURVIVAL: a data folder with the first-run records (a
# short boot to the menu) and the difficulty and survival flag written by the save tool.
prepare() {
  mkdir -p "$work/$1"
  "$game" --headless --frames 400 --data-dir "$work/$1" >/dev/null 2>&1
  echo "<Difficulty>$2</Difficulty>" | "$save_tool" --data-dir "$work/$1" set difficulty -
  echo "<boolean>$3</boolean>" | "$save_tool" --data-dir "$work/$1" set survival -
}

# skip_without_guns SCENE: ends the scenario as skipped (77) when this build has no
# gun templates, since bare hands cannot finish the missions that need them.
skip_without_guns() {
  prepare probe easy false
  "$game" --headless --scene "$1" --frames 2 --data-dir "$work/probe" >"$work/probe.log" 2>&1 || true
  if grep -q "No gun templates in this build" "$work/probe.log"; then
    echo "SKIP: no gun templates are registered in this build"
    exit 77
  fi
}

# first_won DIFFICULTY RESULT_PATTERN ARGS...: plays the mission started by ARGS
# with seeds 1, 2 and 3 in turn, each from first-run records with DIFFICULTY,
# until one ends won with a result line matching "result: won RESULT_PATTERN".
# The bot loses some runs (a ghoul's or the crab's blow, a bad crowd), so a
# mission counts as beatable when one seed wins. $won names the run that won
# (empty when every seed lost); $result is its result line.
first_won() {
  local difficulty="$1" pattern="$2"
  shift 2
  won=""
  for seed in 1 2 3; do
    prepare "$difficulty$seed" "$difficulty" false
    play "$difficulty$seed" "" --seed "$seed" --autoplay --until-mission-end "$@"
    if [[ "$result" =~ ^result:\ won\ $pattern ]]; then
      won="$difficulty$seed"
      return
    fi
  done
}
