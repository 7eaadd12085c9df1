#!/usr/bin/env bash
# The bot finishes the training mission with two seeds, from fresh data folders
# and without a warning, and the exit statuses
# of an unfinished run: timeout (4) when the time limit comes first.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

for seed in 1 9; do
  play "training$seed" 0 --seed "$seed" --mission 1 --autoplay --until-mission-end --seconds 300
  expect_result '^result: won scene=5 wave=0 gold=[0-9]+ kills=0 headshots=0 seconds=[0-9.]+$'
  # A fresh data folder: the direct start writes the first-run records itself.
  expect_no_warning "training$seed"
done
# The training needs more than two seconds even for the bot.
play short 4 --seed 1 --mission 1 --autoplay --until-mission-end --seconds 2
expect_result '^result: timeout scene=5 '
