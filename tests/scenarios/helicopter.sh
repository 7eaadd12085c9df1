#!/usr/bin/env bash
# The bot wins the helicopter extraction on easy and on medium at the frame step
# given: it shoots the walkers from the door, the helicopter lands on the
# hospital roof and the mission after it is unlocked. Each run starts from
# the first-run records (a short boot to the menu) with the difficulty written
# by the save tool.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

prepare() {
  mkdir -p "$work/$1"
  "$game" --headless --frames 400 --data-dir "$work/$1" >/dev/null 2>&1
  echo "<Difficulty>$2</Difficulty>" | "$save_tool" --data-dir "$work/$1" set difficulty -
}

# Bare hands cannot reach walkers 20 m below the door.
prepare probe easy
"$game" --headless --scene 9 --frames 2 --data-dir "$work/probe" >"$work/probe.log" 2>&1 || true
if grep -q "No gun templates in this build" "$work/probe.log"; then
  echo "SKIP: no gun templates are registered in this build"
  exit 77
fi

for difficulty in easy med; do
  won=""
  for seed in 1 2 3; do
    name="$difficulty$seed"
    prepare "$name" "$difficulty"
    play "$name" "" --seed "$seed" --mission 5 --autoplay --until-mission-end --seconds 400
    if [[ "$result" =~ ^result:\ won\ scene=9\  ]]; then
      expect_key "$name" unlockedlevels '<int>5</int>'
      won=yes
      break
    fi
  done
  [ -n "$won" ] || { echo "the bot lost the extraction on $difficulty at $frame_dt s frames"; exit 1; }
done
