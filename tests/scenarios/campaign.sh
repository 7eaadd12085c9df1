#!/usr/bin/env bash
# The whole story from an empty data folder, played by the bot through the
# screens: the first-run difficulty chooser, mission select, the loading screen,
# every mission and its summary's Continue (Restart after a death), one settings
# visit and one shop visit on the way. Arguments after the frame step: the
# difficulty and the seeds, one campaign each.
#
# Each campaign must be complete with every mission of this build won and
# unlocked, log no warning on the way, the saved gold and diamonds must be the first-run purse plus what
# the mission summaries deposited minus what the shop took, the bought attachment
# must be fitted in "gundata" and the changed setting saved.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
difficulty="$4"
shift 4

skip_without_guns 6

# The story's missions in this build (scenes 5 to 10 of the scene list).
missions="$("$game" --help | grep -cE '^ +(5|6|7|8|9|10) ' || true)"

# expect_purse NAME GOLD DIAMONDS: the saved currencies equal 100 gold and 10
# diamonds (the first run's) plus each summary's deposit, (gold + kills) / 5 and
# headshots / 10 of its result line, minus the shop's price. The training ends
# through its menu button, without a summary, and deposits nothing.
expect_purse() {
  local log="$work/$1.log"
  local want
  want="$(awk '
    /^result: / && !/ scene=5 / {
      for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
      gold += int((v["gold"] + v["kills"]) / 5); diamonds += int(v["headshots"] / 10)
    }
    /^shop: bought / { if ($NF == "gold") gold -= $(NF - 1); else diamonds -= $(NF - 1) }
    END { printf "gold=%d diamonds=%d", gold + 100, diamonds + 10 }' "$log")"
  [ "$want" = "gold=$2 diamonds=$3" ] || { echo "$1: saved gold=$2 diamonds=$3, summaries and shop give $want"; exit 1; }
}

for seed in "$@"; do
  name="$difficulty$seed"
  play "$name" 0 --seed "$seed" --autoplay --difficulty "$difficulty" --seconds 4000
  line="$(grep '^campaign: ' "$work/$name.log" | tail -n 1)"
  echo "$name: $line"
  pattern="^campaign: complete missions=$missions deaths=[0-9]+ gold=([0-9]+) diamonds=([0-9]+) unlocked=$missions seconds="
  [[ "$line" =~ $pattern ]] || { echo "$name: expected a complete campaign of $missions missions"; exit 1; }
  expect_purse "$name" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
  expect_no_warning "$name"
  expect_key "$name" unlockedlevels "<int>$missions</int>"
  expect_key "$name" gold "<int>${BASH_REMATCH[1]}</int>"
  expect_key "$name" difficulty "$difficulty"
  [ "$(grep -c '^shop: bought ' "$work/$name.log")" -eq 1 ] || { echo "$name: not one purchase in the shop"; exit 1; }
  gundata="$("$save_tool" --data-dir "$work/$name" get gundata)"
  [[ "$gundata" =~ \<isequpped[a-z0-9]+\>true\< ]] || { echo "$name: no attachment fitted in gundata"; exit 1; }
  # The one setting changed: vibration, on by default.
  expect_key "$name" setting '<vibration>false</vibration>'
  for scene in '1 "MainMenu"' '2 "Shop"' '3 "Loading"'; do
    grep -q "MissionOutcome: scene $scene" "$work/$name.log" || { echo "$name: never reached scene $scene"; exit 1; }
  done
done
