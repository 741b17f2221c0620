#!/usr/bin/env bash
# Damages copies of content/ one way at a time and checks the game refuses each in one line or
# reads it soundly, never crashing or hanging. ./test.sh runs a short sample; the full run is
# scripts/mutate-content.sh 360. Usage: scripts/mutate-content.sh [COUNT] [--seed S] [--binary B]
set -euo pipefail
exec python3 "$(dirname "$0")/mutate-content.py" "$@"
