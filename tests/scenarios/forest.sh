#!/usr/bin/env bash
# The bot holds the forest for five minutes on easy and on medium (mission 3),
# which unlocks the car chase, and survives a while in the forest's survival
# mode, which has no timer to win by.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Without guns the player has only bare hands, which cannot hold the clearing.
skip_without_guns 7

# A ghoul's blow kills outright, so the bot loses some runs: each difficulty is
# played with the seeds in turn until one is won. A hold that cannot be won
# fails them all. The hold is about 320 s of game time.
for difficulty in easy med; do
  first_won "$difficulty" 'scene=7 ' --mission 3 --seconds 420
  [ -n "$won" ] || { echo "the bot lost the forest on $difficulty with every seed"; exit 1; }
  expect_key "$won" unlockedlevels '<int>3</int>'
done

# Survival: still alive and fighting after two minutes, and never "won".
prepare survival easy true
play survival 4 --seed 1 --mission 3 --autoplay --until-mission-end --seconds 120
expect_result '^result: timeout scene=7 wave=0 gold=[0-9]+ kills=[1-9][0-9]* '
expect_key survival unlockedlevels '<int>0</int>'
