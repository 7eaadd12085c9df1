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
  first_won "$difficulty" 'scene=9 ' --mission 5 --seconds 400
  [ -n "$won" ] || { echo "the bot lost the extraction on $difficulty at $frame_dt s frames"; exit 1; }
  expect_key "$won" unlockedlevels '<int>5</int>'
done
