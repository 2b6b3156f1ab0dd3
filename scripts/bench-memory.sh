#!/usr/bin/env bash
# Peak memory of the commands that read a whole bank file, on files of a given size made for
# the run from the sample files of tests/data (never kept): for each praxo-host given (say a
# build of an earlier commit beside this one) the peak resident memory and wall time of
#   - cobranca retorno of an Itaú CNAB 400 return, as a table and with --json,
#   - retorno-pagamento --json of a Banco do Brasil CNAB 240 payment return (on the demo
#     database of the cluster under --root, made once as praxo_bench_mem),
# beside the file's own size, measured in the same run: the median of --vezes runs (3 by
# default) of each. A figure over --limite MB (200 by default) is marked and makes the run
# exit 1.
#
#   scripts/bench-memory.sh [--root DIR] [--host NAME=PATH]... [--mb N] [--limite MB] [--vezes N] [--sem-banco]
#
# Without --host it runs build/bin/praxo-host; --sem-banco leaves out retorno-pagamento
# (no cluster is started).
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"

hosts=()
root=()
mb=100
limite=200
vezes=3
banco=1
while [ $# -gt 0 ]; do
  case "$1" in
    --root) root=(--root "$2"); shift 2 ;;
    --host) hosts+=("$2"); shift 2 ;;
    --mb) mb="$2"; shift 2 ;;
    --limite) limite="$2"; shift 2 ;;
    --vezes) vezes="$2"; shift 2 ;;
    --sem-banco) banco=0; shift ;;
    *) echo "bench-memory: unknown option $1" >&2; exit 2 ;;
  esac
done
[ "${#hosts[@]}" -gt 0 ] || hosts=("this=$repo/build/bin/praxo-host")
[ -x /usr/bin/time ] || { echo "bench-memory: /usr/bin/time is missing (Debian package time)" >&2; exit 1; }

work="$(mktemp -d /tmp/praxo-bench-memory.XXXXXX)"
trap 'rm -rf "$work"' EXIT

# A file of about N MB: the sample's first line, its detail lines again and again (each
# numbered in 395-400 for the CNAB 400 return), its last line.
python3 - "$mb" "$work" <<'PY'
import sys
mb, work = int(sys.argv[1]), sys.argv[2]
def lines(path):
    raw = open(path, 'rb').read()
    return [l for l in raw.replace(b'\r\n', b'\n').split(b'\n') if l]
itau = lines('tests/data/cobranca/341_retorno.txt')
detalhes = [l for l in itau[1:-1] if l[:1] == b'1']
n = mb * 1024 * 1024 // 402
with open(work + '/itau.ret', 'wb') as f:
    f.write(itau[0] + b'\r\n')
    for i in range(n):
        f.write(detalhes[i % len(detalhes)][:394] + b'%06d' % ((i + 2) % 1000000) + b'\r\n')
    f.write(itau[-1][:394] + b'%06d' % ((n + 2) % 1000000) + b'\r\n')
pagamento = lines('tests/data/payments/returns/brasil-cnab240.ret')
lote = pagamento[1:4]
n = mb * 1024 * 1024 // (3 * 242)
with open(work + '/pagamento.ret', 'wb') as f:
    f.write(pagamento[0] + b'\r\n')
    for i in range(n):
        for l in lote:
            f.write(l + b'\r\n')
    f.write(pagamento[-1] + b'\r\n')
PY

source "$repo/scripts/bench-base.sh"
if [ "$banco" -eq 1 ]; then
  bench_cluster
  bench_has_db praxo_bench_mem || dbsh create praxo_bench_mem --demo >/dev/null
  export PRAXO_DB_HOST="$PGHOST" PRAXO_DB_PORT="$PGPORT" PRAXO_DB_NAME=praxo_bench_mem
fi

status=0
printf '%-10s %-44s %12s %10s %8s\n' host case "peak (MB)" "file (MB)" "s"
measure() {  # host-name binary case file command...
  local name="$1" bin="$2" case_="$3" file="$4"; shift 4
  local log="$work/time.log" rc=0 peaks="" times="" i
  for ((i = 0; i < vezes; i++)); do
    /usr/bin/time -v "$bin" "$@" >/dev/null 2>"$log" || rc=$?
    peaks+="$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$log")"$'\n'
    # m:ss.cc or h:mm:ss, in seconds
    times+="$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$log" |
              awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; printf "%.2f", s }')"$'\n'
  done
  local kb secs
  kb="$(median $peaks)"
  secs="$(median $times)"
  # An even count's median may end in ".5".
  local peak=$((${kb%.*} / 1024)) size=$(( $(stat -c %s "$file") / 1048576 ))
  local mark=""
  if [ "$rc" -ne 0 ]; then mark="  (exit $rc)"; status=1; fi
  if [ "$peak" -gt "$limite" ]; then mark="$mark  over ${limite} MB"; status=1; fi
  printf '%-10s %-44s %12s %10s %8s%s\n' "$name" "$case_" "$peak" "$size" "$secs" "$mark"
}
for h in "${hosts[@]}"; do
  name="${h%%=*}" bin="${h#*=}"
  measure "$name" "$bin" "cobranca retorno (Itaú CNAB 400)" "$work/itau.ret" cobranca retorno "$work/itau.ret"
  measure "$name" "$bin" "cobranca retorno --json" "$work/itau.ret" cobranca retorno "$work/itau.ret" --json
  if [ "$banco" -eq 1 ]; then
    measure "$name" "$bin" "retorno-pagamento --json (BB CNAB 240)" "$work/pagamento.ret" \
      retorno-pagamento --banco 1 --arquivo "$work/pagamento.ret" --json
  fi
done
exit "$status"
