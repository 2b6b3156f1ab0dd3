#!/usr/bin/env bash
# Runs every benchmark twice in one session: built from an earlier commit (the baseline,
# checked out beside this tree) and from this tree, one after the other on the same core,
# so that each figure has its "before" measured under the same load.
#
#   scripts/bench-compare.sh [BASE_COMMIT] [benchmark args...]
#
# BASE_COMMIT defaults to the parent of HEAD. The baseline tree and its build live in
# $PRAXO_BENCH_BASE (default /tmp/praxo-bench-base); only the benchmark targets are built,
# from this tree's benchmark sources on both sides.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"
base_commit="${1:-HEAD~1}"
[ $# -gt 0 ] && shift
base="${PRAXO_BENCH_BASE:-/tmp/praxo-bench-base}"
jobs="${PRAXO_JOBS:-$(nproc)}"

source "$repo/scripts/bench-base.sh"
bench_base_tree "$base" "$base_commit"
# Both sides run this tree's benchmark programs, so that they measure the same thing.
cp bench/*.cpp bench/*.h bench/CMakeLists.txt "$base/bench/"
benches=(boleto_bench boleto_pdf_bench dataset_fetch_bench readers_bench remittance_bench)
PRAXO_BUILD_DIR="$base/build" bash "$base/scripts/build.sh" "${benches[@]/#/--target=}" >/dev/null 2>&1 ||
  PRAXO_BUILD_DIR="$base/build" bash "$base/scripts/build.sh" >/dev/null
bash scripts/build.sh "${benches[@]/#/--target=}" >/dev/null

bash scripts/db.sh start >/dev/null
psql_has_db() { bash scripts/db.sh psql postgres -Atc "select 1 from pg_database where datname = 'praxo_dev'" | grep -q 1; }
psql_has_db || bash scripts/db.sh create praxo_dev --demo >/dev/null
eval "$(bash scripts/db.sh env)"
export PRAXO_DB_NAME=praxo_dev

for name in "${benches[@]}"; do
  for side in base new; do
    if [ "$side" = base ]; then dir="$base/build"; else dir="$repo/build"; fi
    bin="$(ls "$dir"/bench/"$name" "$dir"/bin/"$name" 2>/dev/null | head -1 || true)"
    [ -x "$bin" ] || continue
    echo "== $name ($side: $([ "$side" = base ] && git -C "$base" rev-parse --short HEAD || git rev-parse --short HEAD))"
    taskset -c 0 "$bin" "$@"
  done
done
