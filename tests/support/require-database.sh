#!/usr/bin/env bash
# The test command says the cluster must be there (PRAXO_TEST_REQUIRE_DB): a case that needs
# it then fails when it is missing or cannot be reached, where a developer's run without a
# cluster skips it. Runs one database case of the given suite binary three ways.
set -uo pipefail
bin="$1" filter="$2"
status=0

run() {  # expected (fails|skips), what, environment...
    local expected="$1" what="$2"; shift 2
    local out rc
    out="$(env -u PRAXO_TEST_PGHOST -u PRAXO_TEST_PGPORT -u PRAXO_TEST_REQUIRE_DB "$@" \
        "$bin" --gtest_filter="$filter" 2>&1)"
    rc=$?
    if [[ "$expected" == fails ]]; then
        if [[ $rc -eq 0 ]] || ! grep -q '^\[  FAILED  \]' <<<"$out" || grep -q '^\[  SKIPPED \]' <<<"$out"; then
            echo "FAULT: $what: the case did not fail (exit $rc)"; echo "$out"; status=1; return
        fi
    else
        if [[ $rc -ne 0 ]] || ! grep -q '^\[  SKIPPED \]' <<<"$out"; then
            echo "FAULT: $what: the case did not skip (exit $rc)"; echo "$out"; status=1; return
        fi
    fi
    echo "$what: $expected as it should (exit $rc)"
}

run fails "required, no cluster set" PRAXO_TEST_REQUIRE_DB=1
run fails "required, cluster unreachable" PRAXO_TEST_REQUIRE_DB=1 PRAXO_TEST_PGHOST=/nonexistent-praxo-socket \
    PRAXO_TEST_PGPORT=1 PRAXO_TEST_SUPERUSER=nobody PRAXO_TEST_TEMPLATE=praxo_template
run skips "not required, no cluster set"
exit "$status"
