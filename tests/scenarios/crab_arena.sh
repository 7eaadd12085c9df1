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
  first_won "$difficulty" 'scene=10 ' --mission 6 --seconds 400
  [ -n "$won" ] || { echo "the bot lost the crab arena on $difficulty at $frame_dt s frames"; exit 1; }
  expect_key "$won" unlockedlevels '<int>6</int>'
done
