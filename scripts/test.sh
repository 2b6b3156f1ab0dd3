#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away PostgreSQL cluster with the schema
# as a template database, runs every test suite, then the engine suites again under
# AddressSanitizer and UndefinedBehaviorSanitizer with a short run of each fuzz target
# (build/sanitize), and removes the cluster. Arguments go to both ctest runs.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"

bash scripts/setup.sh
bash scripts/build.sh
bash scripts/build.sh --sanitize

root="$(mktemp -d /tmp/praxo-test-pg.XXXXXX)"
chmod 755 "$root"  # the server's user must reach it
cleanup() {
  bash scripts/db.sh --root "$root" stop >/dev/null 2>&1 || true
  rm -rf "$root"
}
trap cleanup EXIT

bash scripts/db.sh --root "$root" start
bash scripts/db.sh --root "$root" template praxo_template
eval "$(bash scripts/db.sh --root "$root" env)"
export PRAXO_TEST_PGHOST="$PGHOST" PRAXO_TEST_PGPORT="$PGPORT" PRAXO_TEST_SUPERUSER="$PRAXO_DB_SUPERUSER"
export PRAXO_TEST_TEMPLATE=praxo_template
# The cluster is there: a case that needs it and cannot reach it fails the run.
export PRAXO_TEST_REQUIRE_DB=1
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$root/xdg"; mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# Both runs go through, so one report shows every failure.
status=0
ctest --test-dir build --output-on-failure --parallel "${PRAXO_JOBS:-$(nproc)}" "$@" || status=$?
ctest --test-dir build/sanitize --output-on-failure --parallel "${PRAXO_JOBS:-$(nproc)}" "$@" || status=$?
exit "$status"
