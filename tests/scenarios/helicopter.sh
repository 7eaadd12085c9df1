#!/usr/bin/env bash
# The bot wins the helicopter extraction on easy and on medium at the frame step
# given: it shoots the walkers from the door, the helicopter lands on the
# hospital roof and the mission after it is unlocked. Each run starts from
# the first-run records (a short boot to the menu) with the difficulty written
# by the save tool.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Bare hands cannot reach walkers 20 m below the door.
skip_without_guns 9

for difficulty in easy med; do
  won=""
  for seed in 1 2 3; do
    name="$difficulty$seed"
    prepare "$name" "$difficulty" false
    play "$name" "" --seed "$seed" --mission 5 --autoplay --until-mission-end --seconds 400
    if [[ "$result" =~ ^result:\ won\ scene=9\  ]]; then
      expect_key "$name" unlockedlevels '<int>5</int>'
      won=yes
      break
    fi
  done
  [ -n "$won" ] || { echo "the bot lost the extraction on $difficulty at $frame_dt s frames"; exit 1; }
done
