#!/usr/bin/env bash
# The bot wins the night city's story on easy and on medium, and a survival run
# reaches wave 5. Each run starts from the first-run records (a short boot to
# the menu) with the difficulty or survival flag written by the save tool.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Without guns the player has only bare hands, which cannot hold five waves.
skip_without_guns 6

# The bot wins most medium runs, not all: each difficulty is played with the
# seeds in turn until one is won. A mission that cannot be won fails them all.
for difficulty in easy med; do
  first_won "$difficulty" 'scene=6 wave=5 ' --scene 6 --seconds 900
  [ -n "$won" ] || { echo "the bot lost the night city on $difficulty with every seed"; exit 1; }
  expect_key "$won" unlockedlevels '<int>2</int>'
done

prepare survival easy true
# The run ends in a death or at the time limit; either way past wave 5.
play survival "" --seed 1 --scene 6 --autoplay --until-mission-end --seconds 600
[[ "$result" =~ wave=([0-9]+)\ .*kills=([0-9]+) ]] ||
  { echo "no wave and kills in the result: $result"; exit 1; }
wave="${BASH_REMATCH[1]}" kills="${BASH_REMATCH[2]}"
[ "$wave" -ge 5 ] || { echo "survival ended before wave 5: $result"; exit 1; }
# Every wave before the last one was cleared, and no zombie counts twice: the
# kills lie between the sizes of the cleared waves and those of all waves reached
# (19 in wave 1, wave + 20 from wave 2 on).
wave_size() { if [ "$1" -le 1 ]; then echo 19; else echo $(("$1" + 20)); fi; }
cleared=0
for ((w = 1; w < wave; ++w)); do cleared=$((cleared + $(wave_size "$w"))); done
reached=$((cleared + $(wave_size "$wave")))
[ "$kills" -ge "$cleared" ] && [ "$kills" -le "$reached" ] ||
  { echo "survival kills $kills outside [$cleared, $reached] for wave $wave"; exit 1; }
