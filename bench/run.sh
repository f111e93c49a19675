#!/bin/bash
# The speed figures in one run, each against its floor on this machine:
# every generator against a static C program that writes the same test in
# 128-byte blocks, highways against `cat highways.in`, and highways'
# instructions per input byte (callgrind, start-up included).
#   bench/run.sh [BUILD_DIR] [RUNS]     (default build/release, 300)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/generators.sh" "$@"
echo
bash "$here/solver.sh" "$@"
