#!/usr/bin/env bash
# Measures how many realistic bugs the suite catches: every mutant of
# tests/mutation/mutants.txt is built in a copy of the tree (build-mutation/) and tested.
# Not part of .ci/run; docs/development.md ("Mutation check") says when to run it.
#   scripts/mutation-check.sh [--only ID,ID|FOLDER/] [--all-tests] [--no-baseline] [--jobs N]
# Exit 0 when every mutant is killed or explained as equivalent.
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 scripts/mutation_check.py "$@"
