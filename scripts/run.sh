#!/usr/bin/env bash
# Installs the dependencies, builds Spindo and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPINDO_TESTS=OFF
cmake --build build -j "$(nproc)"
if [ -x build/app/spindo ]; then
    exec build/app/spindo
fi
echo "Built the libraries; the program itself is not there yet."
