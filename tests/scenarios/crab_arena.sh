#!/usr/bin/env bash
# The bot wins the last mission on easy and on medium at the frame step given:
# it walks into the yard, keeps out of the crab's claws while shooting, sets
# off the barrels beside it, and leaves through the gate once the crab is
# dead, which raises "unlockedlevels" to 6. Each run starts from the first-run
# records with the difficulty written by the save tool.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Bare hands cannot bring down an armoured giant.
skip_without_guns 10

for difficulty in easy med; do
  won=""
  for seed in 1 2 3; do
    name="$difficulty$seed"
    prepare "$name" "$difficulty" false
    play "$name" "" --seed "$seed" --mission 6 --autoplay --until-mission-end --seconds 400
    if [[ "$result" =~ ^result:\ won\ scene=10\  ]]; then
      expect_key "$name" unlockedlevels '<int>6</int>'
      won=yes
      break
    fi
  done
  [ -n "$won" ] || { echo "the bot lost the crab arena on $difficulty at $frame_dt s frames"; exit 1; }
done
