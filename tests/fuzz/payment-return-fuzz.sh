#!/usr/bin/env bash
# Builds the supplier payment-return fuzz target with clang (libFuzzer + AddressSanitizer)
# from the return processors, the PAGFOR record they share with the generator, the record
# engine and the text routines, and runs it for a bounded time over a corpus seeded with the
# hand-built returns of tests/data/payments/returns.
#
#   tests/fuzz/payment-return-fuzz.sh --lib-dir DIR [--work-dir DIR] [--max-total-time SECONDS]
#
# DIR holds libpraxo_platform.so and libpraxo_database.so. Exit 0: no crash; 77: clang or its
# fuzzer run-time is missing (skipped); else a finding, whose input libFuzzer leaves in the
# work folder.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd -P)"
lib_dir="$repo/build/bin"
work_dir="$repo/build/payment-return-fuzz"
max_time=20
while [ $# -gt 0 ]; do
  case "$1" in
    --lib-dir) lib_dir="$2"; shift 2 ;;
    --work-dir) work_dir="$2"; shift 2 ;;
    --max-total-time) max_time="$2"; shift 2 ;;
    *) echo "payment-return-fuzz: unknown option $1" >&2; exit 2 ;;
  esac
done

skip() { echo "payment-return-fuzz: skipped: $*"; exit 77; }
command -v clang++ >/dev/null 2>&1 || skip "clang++ not found"
. "$repo/scripts/fuzz-compiler.sh"
[ -f "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a)" ] || skip "libFuzzer run-time not found"
pkg-config --exists Qt6Core || skip "Qt6Core development files not found"
for lib in libpraxo_platform.so libpraxo_database.so; do
  [ -f "$lib_dir/$lib" ] || { echo "payment-return-fuzz: $lib_dir/$lib not found" >&2; exit 2; }
done
lib_dir="$(cd "$lib_dir" && pwd -P)"
mkdir -p "$work_dir/corpus"
work_dir="$(cd "$work_dir" && pwd -P)"
binary="$work_dir/payment_return_fuzz"
folders=("$repo/payments/returns" "$repo/records" "$repo/routines/text")
mapfile -t sources < <(find "${folders[@]}" -maxdepth 1 -name '*.cpp' | LC_ALL=C sort)
sources+=("$repo/payments/files/PagforRecords.cpp" "$repo/tests/fuzz/payment_return_fuzz.cpp")

# Objects are kept between runs: a source is compiled again only when it, or a header of
# the folders it includes from, is newer than its object.
objects="$work_dir/obj"
mkdir -p "$objects"
newest_header="$(find "${folders[@]}" "$repo/payments/files" "$repo/platform" -maxdepth 1 -name '*.h' -printf '%T@ %p\n' | sort -n | tail -1 | cut -d' ' -f2-)"
object_of() { echo "$objects/$(echo "$1" | md5sum | cut -c1-12).o"; }
stale=()
for f in "${sources[@]}"; do
  o="$(object_of "$f")"
  if [ ! -f "$o" ] || [ "$f" -nt "$o" ] || [ "$newest_header" -nt "$o" ]; then stale+=("$f"); fi
done
if [ "${#stale[@]}" -gt 0 ] || [ ! -x "$binary" ]; then
  echo "payment-return-fuzz: building $binary (${#stale[@]} of ${#sources[@]} sources to compile)"
  cflags="-std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address -fno-omit-frame-pointer -I$repo $(pkg-config --cflags Qt6Core) -I$(pg_config --includedir)"
  if [ "${#stale[@]}" -gt 0 ]; then
    # Each object is written aside and moved into place, so a stopped run leaves none half-written.
    printf '%s\n' "${stale[@]}" | xargs -P "${PRAXO_JOBS:-2}" -I{} sh -c \
      'o="'"$objects"'/$(echo "{}" | md5sum | cut -c1-12).o"; '"$fuzz_cxx"' '"$cflags"' -c "{}" -o "$o.tmp" && mv "$o.tmp" "$o"'
  fi
  objs=()
  for f in "${sources[@]}"; do objs+=("$(object_of "$f")"); done
  # shellcheck disable=SC2046
  clang++ -fsanitize=fuzzer,address "${objs[@]}" -L"$lib_dir" -lpraxo_database -lpraxo_platform -Wl,-rpath,"$lib_dir" \
    $(pkg-config --libs Qt6Core) -lpq -o "$binary.tmp"
  mv "$binary.tmp" "$binary"
fi

# Seeds: each hand-built return behind the byte that picks its processor (the order of
# ReturnProcessorNames), and every return behind every processor's byte.
i=0
for name in cnab240 brasil bradescocnab240 unibanco hsbc itau real santander bradesco safra; do
  for f in "$repo"/tests/data/payments/returns/*.ret; do
    seed="$work_dir/corpus/seed-$i-$(basename "$f" .ret)"
    [ -f "$seed" ] || { printf "\\$(printf '%03o' "$i")"; head -c 4096 "$f"; } > "$seed"
  done
  i=$((i + 1))
done

cd "$work_dir"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
"$binary" -max_total_time="$max_time" -max_len=4096 -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 corpus
