#!/usr/bin/env bash
# The main job: installs what is missing, builds, starts the local database cluster with
# the schema and demo data, and runs praxo-host against it.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"

bash scripts/setup.sh
bash scripts/build.sh

bash scripts/db.sh start
bash scripts/db.sh create praxo_dev --demo
eval "$(bash scripts/db.sh env)"
export PRAXO_DB_NAME=praxo_dev

./build/bin/praxo-host session
