#!/usr/bin/env bash
# The collection files from the generated database, in one run: the return import (engine
# from memory, end to end, bare COPY) and the remittance (end to end, writer from memory,
# plain SELECT, peak memory at 10,000 and 100,000 titles), each with its ratio, and the
# import and processing of a 10,000-line return, in lines per second.
#
#   scripts/bench-collection.sh [benchmark args...]
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"
bash scripts/build.sh --target=return_import_bench --target=remittance_db_bench --target=return_processing_bench >/dev/null
bash scripts/db.sh start >/dev/null
export PRAXO_BENCH_DB="${PRAXO_BENCH_DB:-praxo_bench}"
if ! bash scripts/db.sh psql postgres -Atc "select 1 from pg_database where datname = '$PRAXO_BENCH_DB'" | grep -q 1; then
  bash scripts/db.sh create "$PRAXO_BENCH_DB" >/dev/null
fi
eval "$(bash scripts/db.sh env)"
for name in return_import_bench remittance_db_bench return_processing_bench; do
  echo "== $name"
  taskset -c 0 "build/bin/$name" "$@"
done
