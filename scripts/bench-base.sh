# Sourced by the benchmarks that measure an earlier commit beside this tree.
#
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
