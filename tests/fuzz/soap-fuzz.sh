#!/usr/bin/env bash
# Builds the SOAP contract reader's fuzz target with clang (libFuzzer + AddressSanitizer)
# from services/runtime and the embedded schema of a CMake build, and runs it for a bounded
# time over a corpus seeded with filled examples of contracts.
#
#   tests/fuzz/soap-fuzz.sh --lib-dir DIR --schema-cpp FILE [--work-dir DIR] [--max-total-time SECONDS]
#
# DIR holds libpraxo_platform.so; FILE is the build's generated EmbeddedSchema.cpp.
# Exit 0: no crash; 77: clang, its fuzzer run-time or pugixml is missing (skipped); else a
# finding, whose input libFuzzer leaves in the work folder.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd -P)"
lib_dir="$repo/build/bin"
schema_cpp="$repo/build/services/EmbeddedSchema.cpp"
work_dir="$repo/build/soap-fuzz"
max_time=20
while [ $# -gt 0 ]; do
  case "$1" in
    --lib-dir) lib_dir="$2"; shift 2 ;;
    --schema-cpp) schema_cpp="$2"; shift 2 ;;
    --work-dir) work_dir="$2"; shift 2 ;;
    --max-total-time) max_time="$2"; shift 2 ;;
    *) echo "soap-fuzz: unknown option $1" >&2; exit 2 ;;
  esac
done

skip() { echo "soap-fuzz: skipped: $*"; exit 77; }
command -v clang++ >/dev/null 2>&1 || skip "clang++ not found"
. "$repo/scripts/fuzz-compiler.sh"
[ -f "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a)" ] || skip "libFuzzer run-time not found"
pkg-config --exists Qt6Core pugixml || skip "Qt6Core or pugixml development files not found"
[ -f "$lib_dir/libpraxo_platform.so" ] || { echo "soap-fuzz: $lib_dir/libpraxo_platform.so not found" >&2; exit 2; }
[ -f "$schema_cpp" ] || { echo "soap-fuzz: $schema_cpp not found; build praxo_services first" >&2; exit 2; }
lib_dir="$(cd "$lib_dir" && pwd -P)"
mkdir -p "$work_dir/corpus"
work_dir="$(cd "$work_dir" && pwd -P)"
binary="$work_dir/soap_reader_fuzz"
mapfile -t sources < <(find "$repo/services/runtime" -name '*.cpp' | LC_ALL=C sort)
sources+=("$schema_cpp" "$repo/tests/fuzz/soap_reader_fuzz.cpp")

stale=1
if [ -x "$binary" ]; then
  stale=0
  for f in "${sources[@]}" "$repo"/services/runtime/*.h; do
    if [ "$f" -nt "$binary" ]; then stale=1; break; fi
  done
fi
if [ "$stale" -eq 1 ]; then
  echo "soap-fuzz: building $binary"
  objects="$work_dir/obj"
  rm -rf "$objects"; mkdir -p "$objects"
  cflags="-std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address -fno-omit-frame-pointer -I$repo $(pkg-config --cflags Qt6Core pugixml)"
  printf '%s\n' "${sources[@]}" | xargs -P "${PRAXO_JOBS:-2}" -I{} sh -c \
    "$fuzz_cxx $cflags"' -c "{}" -o "'"$objects"'/$(echo "{}" | md5sum | cut -c1-12).o"'
  # shellcheck disable=SC2046
  clang++ -fsanitize=fuzzer,address "$objects"/*.o -L"$lib_dir" -lpraxo_platform -Wl,-rpath,"$lib_dir" \
    $(pkg-config --libs Qt6Core pugixml) -o "$binary.tmp"
  mv "$binary.tmp" "$binary"
fi

# Seeds: a few contracts, hand-written, behind the two class-picking bytes.
dc="http://schemas.datacontract.org/2004/07"
seed() { [ -f "$work_dir/corpus/$1" ] || printf '%b' "$2" > "$work_dir/corpus/$1"; }
seed carga '\x00\x00<CargaIntegracao xmlns="'"$dc"'/Dominio.ObjetosDeValor.WebService.Carga"><NumeroCarga>1</NumeroCarga><Motoristas><Motorista><Nome>A</Nome></Motorista></Motoristas><ProtocoloCotacao>4294967296</ProtocoloCotacao><TipoPagamento>A_Pagar</TipoPagamento><PesoBruto>1.50</PesoBruto></CargaIntegracao>'
seed booking '\x01\x02<Booking xmlns="'"$dc"'/Dominio.ObjetosDeValor.WebService.Carga" xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><ProtocolReferenceIntegration i:nil="true"/><ModeOfTransport>1</ModeOfTransport><Status><ShipmentStatus>2</ShipmentStatus></Status></Booking>'
seed centro '\x05\x09<CentroResultado xmlns="'"$dc"'/Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil"><CodigoIntegracao>X</CodigoIntegracao><Valor>10</Valor></CentroResultado>'

cd "$work_dir"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
"$binary" -max_total_time="$max_time" -max_len=4096 -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 corpus
