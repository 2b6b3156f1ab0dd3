# Sourced by the benchmarks: the cluster they measure on, and the earlier commit some of
# them measure beside this tree.
#
# dbsh runs scripts/db.sh on the cluster of the script's --root (the array `root`, empty for
# the default one); bench_cluster starts that cluster unless it runs and takes its connection
# into the shell; bench_has_db NAME tells whether the cluster has that database.
dbsh() { bash "$repo/scripts/db.sh" "${root[@]}" "$@"; }
bench_cluster() {
  dbsh status >/dev/null 2>&1 || dbsh start >/dev/null
  eval "$(dbsh env)"
}
bench_has_db() { dbsh psql postgres -Atc "select 1 from pg_database where datname = '$1'" | grep -q 1; }

# median VALUE... prints the median of its numbers: the middle one once they are sorted, and
# for an even count the mean of the two middle ones; nothing when there is none.
median() {
  printf '%s\n' "$@" | grep . | sort -g |
    awk '{ v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# bench_base_tree FOLDER COMMIT checks the commit out in FOLDER (a worktree made once and
# kept for its build) and holds the folder for this run until it ends: a second run waits
# for it instead of checking out another commit under the first one's build and binaries.
bench_base_tree() {
  local base="$1" commit="$2"
  mkdir -p -- "$(dirname -- "$base")"
  exec 8>>"$base.lock"
  flock -w 3600 8 || { echo "bench: another run still uses $base" >&2; exit 1; }
  if [ ! -e "$base/.git" ]; then
    git worktree add --detach "$base" "$commit" >/dev/null
  else
    git -C "$base" checkout -f --detach -q "$commit"
  fi
}
