#!/usr/bin/env bash
# The bot wins the car chase's story on easy and on medium (the car drives itself
# to the checkpoint while the bot works the gun), unlocking mission 4, and a
# survival run lasts a minute and a half. Each run starts from the first-run
# records with the difficulty or survival flag written by the save tool.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

for difficulty in easy med; do
  first_won "$difficulty" 'scene=8 ' --mission 4 --seconds 300
  [ -n "$won" ] || { echo "the bot lost the car chase on $difficulty with every seed"; exit 1; }
  expect_key "$won" unlockedlevels '<int>4</int>'
  # The gun did its work on the way: most of the road's zombies fell.
  [[ "$result" =~ kills=([0-9]+) ]] && [ "${BASH_REMATCH[1]}" -ge 20 ] ||
    { echo "won with too few kills: $result"; exit 1; }
done

# Survival has no finish: the run ends at the time limit (status 4) or in a
# death, which must not come in the first minute.
prepare survival easy true
play survival "" --seed 1 --mission 4 --autoplay --until-mission-end --seconds 90
[[ "$result" =~ ^result:\ (timeout|died)\ scene=8\ .*kills=([0-9]+)\ .*seconds=([0-9]+) ]] ||
  { echo "unexpected survival result: $result"; exit 1; }
[ "${BASH_REMATCH[1]}" = timeout ] || [ "${BASH_REMATCH[3]}" -ge 60 ] ||
  { echo "survival died within a minute: $result"; exit 1; }
[ "${BASH_REMATCH[2]}" -ge 5 ] || { echo "survival kills too few: $result"; exit 1; }
