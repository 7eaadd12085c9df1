#!/usr/bin/env bash
# From the boot scene with a fresh data folder: the scripted first-run path
# chooses Easy, reaches mission select, starts the training through the loading
# scene, the bot finishes it, and the first-run records, the chosen difficulty,
# the unlocked night city and the chosen scene are saved; nothing on the way logs
# a warning.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
script="$(dirname "${BASH_SOURCE[0]}")/first_run.input"

play first 0 --seed 5 --input "$script" --autoplay --until-mission-end --seconds 120
expect_result '^result: won scene=5 '
expect_no_warning first
for scene in '1 "MainMenu"' '3 "Loading"' '5 "Training"'; do
  grep -q "MissionOutcome: scene $scene" "$work/first.log" || { echo "never reached scene $scene"; exit 1; }
done
expect_key first difficulty easy
expect_key first unlockedlevels '<int>1</int>'
expect_key first gold '<int>100</int>'
expect_key first diamonds '<int>10</int>'
expect_key first survival false
expect_key first gundata Pistol
grep -q 'curlvl 5' "$work/first/prefs.txt" || { echo "curlvl is not 5"; exit 1; }
