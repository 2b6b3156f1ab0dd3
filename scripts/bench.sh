#!/usr/bin/env bash
# Builds and runs the benchmarks against the local cluster (started when needed).
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"
bash scripts/build.sh
bash scripts/db.sh start
bash scripts/db.sh status >/dev/null
psql_has_db() { bash scripts/db.sh psql postgres -Atc "select 1 from pg_database where datname = 'praxo_dev'" | grep -q 1; }
psql_has_db || bash scripts/db.sh create praxo_dev --demo
eval "$(bash scripts/db.sh env)"
export PRAXO_DB_NAME=praxo_dev
# Each benchmark checks what it produced: a wrong result is a non-zero exit or a benchmark
# reported with an error, and either fails the run once every benchmark has run.
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
failed=()
for bench in build/bench/*_bench build/bin/*_bench; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  if ! taskset -c 0 "$bench" "$@" | tee "$log" || grep -q 'ERROR OCCURRED' "$log"; then
    failed+=("$(basename "$bench")")
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "bench: wrong results from ${failed[*]}" >&2
  exit 1
fi
