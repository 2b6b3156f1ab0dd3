#!/usr/bin/env bash
# Builds the collection batch's return-reader fuzz target with clang (libFuzzer +
# AddressSanitizer) from the boleto engine's model, bank, text, barcode and CNAB sources and
# the record engine, and runs it for a bounded time over a corpus seeded with the
# hand-built return files of tests/data/cobranca.
#
#   tests/fuzz/cobranca-fuzz.sh --lib-dir DIR [--work-dir DIR] [--max-total-time SECONDS]
#
# DIR holds libpraxo_platform.so. Exit 0: no crash; 77: clang or its fuzzer run-time is
# missing (skipped); else a finding, whose input libFuzzer leaves in the work folder.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd -P)"
lib_dir="$repo/build/bin"
work_dir="$repo/build/cobranca-fuzz"
max_time=20
while [ $# -gt 0 ]; do
  case "$1" in
    --lib-dir) lib_dir="$2"; shift 2 ;;
    --work-dir) work_dir="$2"; shift 2 ;;
    --max-total-time) max_time="$2"; shift 2 ;;
    *) echo "cobranca-fuzz: unknown option $1" >&2; exit 2 ;;
  esac
done

skip() { echo "cobranca-fuzz: skipped: $*"; exit 77; }
command -v clang++ >/dev/null 2>&1 || skip "clang++ not found"
. "$repo/scripts/fuzz-compiler.sh"
[ -f "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a)" ] || skip "libFuzzer run-time not found"
pkg-config --exists Qt6Core Qt6Gui || skip "Qt6Core or Qt6Gui development files not found"
[ -f "$lib_dir/libpraxo_platform.so" ] || { echo "cobranca-fuzz: $lib_dir/libpraxo_platform.so not found" >&2; exit 2; }
lib_dir="$(cd "$lib_dir" && pwd -P)"
mkdir -p "$work_dir/corpus"
work_dir="$(cd "$work_dir" && pwd -P)"
binary="$work_dir/cobranca_fuzz"
folders=("$repo/boleto/engine/model" "$repo/boleto/engine/banks" "$repo/boleto/engine/text"
         "$repo/boleto/engine/barcode" "$repo/boleto/engine/cnab" "$repo/records" "$repo/routines/text")
mapfile -t sources < <(find "${folders[@]}" -maxdepth 1 -name '*.cpp' | LC_ALL=C sort)
sources+=("$repo/tests/fuzz/cobranca_fuzz.cpp")

# Objects are kept between runs: a source is compiled again only when it, or a header of
# the folders it includes from, is newer than its object.
objects="$work_dir/obj"
mkdir -p "$objects"
newest_header="$(find "${folders[@]}" -maxdepth 1 -name '*.h' -printf '%T@ %p\n' | sort -n | tail -1 | cut -d' ' -f2-)"
object_of() { echo "$objects/$(echo "$1" | md5sum | cut -c1-12).o"; }
stale=()
for f in "${sources[@]}"; do
  o="$(object_of "$f")"
  if [ ! -f "$o" ] || [ "$f" -nt "$o" ] || [ "$newest_header" -nt "$o" ]; then stale+=("$f"); fi
done
if [ "${#stale[@]}" -gt 0 ] || [ ! -x "$binary" ]; then
  echo "cobranca-fuzz: building $binary (${#stale[@]} of ${#sources[@]} sources to compile)"
  cflags="-std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address -fno-omit-frame-pointer -DQT_USE_QSTRINGBUILDER -I$repo $(pkg-config --cflags Qt6Core Qt6Gui)"
  if [ "${#stale[@]}" -gt 0 ]; then
    # Each object is written aside and moved into place, so a stopped run leaves none half-written.
    printf '%s\n' "${stale[@]}" | xargs -P "${PRAXO_JOBS:-2}" -I{} sh -c \
      'o="'"$objects"'/$(echo "{}" | md5sum | cut -c1-12).o"; '"$fuzz_cxx"' '"$cflags"' -c "{}" -o "$o.tmp" && mv "$o.tmp" "$o"'
  fi
  objs=()
  for f in "${sources[@]}"; do objs+=("$(object_of "$f")"); done
  # shellcheck disable=SC2046
  clang++ -fsanitize=fuzzer,address "${objs[@]}" -L"$lib_dir" -lpraxo_platform -Wl,-rpath,"$lib_dir" \
    $(pkg-config --libs Qt6Core Qt6Gui) -o "$binary.tmp"
  mv "$binary.tmp" "$binary"
fi

# Seeds: the hand-built returns behind the reader-picking byte (0: 341, 2: 104).
seed() { [ -f "$work_dir/corpus/$1" ] || { printf '%b' "$2"; cat "$3"; } > "$work_dir/corpus/$1"; }
seed itau '\x00' "$repo/tests/data/cobranca/341_retorno.txt"
seed caixa240 '\x02' "$repo/tests/data/cobranca/104_retorno_240.txt"
seed caixa400 '\x02' "$repo/tests/data/cobranca/104_retorno_400.txt"

cd "$work_dir"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
"$binary" -max_total_time="$max_time" -max_len=4096 -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 corpus
