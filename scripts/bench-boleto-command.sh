#!/usr/bin/env bash
# "praxo-host boleto" end to end over 100,000 titles given as JSON: microseconds per title and
# peak memory, built from an earlier commit (the baseline) and from this tree, run one after
# the other, three times each, so that each figure has its "before" under the same load. The
# two answers must be the same bytes, or the run fails.
#
#   scripts/bench-boleto-command.sh [BASE_COMMIT]     (default: main)
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"
base_commit="${1:-main}"
base="${PRAXO_BENCH_BASE:-/tmp/praxo-bench-boleto-base}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

source "$repo/scripts/bench-base.sh"
bench_base_tree "$base" "$base_commit"
PRAXO_BUILD_DIR="$base/build" bash "$base/scripts/build.sh" --target praxo-host >/dev/null
bash scripts/build.sh --target praxo-host >/dev/null

titles=100000
python3 - "$work/titulos.json" "$titles" <<'PY'
import json, sys
path, n = sys.argv[1], int(sys.argv[2])
bancos = ["341", "237", "001", "104", "033", "756"]
with open(path, "w") as f:
    f.write("[")
    for i in range(n):
        if i: f.write(",")
        json.dump({"NossoNumero": "%07d" % (i + 1), "Carteira": "109", "DataVencimento": "10/05/2026",
                   "ValorDocumento": 1234.56, "EspecieDocumento": "edDuplicataMercantil",
                   "Cedente": {"Nome": "Beneficiária", "CodigoCedente": "12345", "DigitoCodigoCedente": "6",
                               "CodigoConvenio": "1234567",
                               "ContaBancaria": {"Banco": {"Codigo": bancos[i % len(bancos)]}, "CodigoAgencia": "0057",
                                                 "NumeroConta": "12345", "DigitoConta": "1"}},
                   "Sacado": {"Nome": "Pagador %d" % i, "TipoInscricao": "tiPessoaJuridica",
                              "Endereco": {"Cidade": "São Paulo", "Estado": "SP", "CEP": "01310100"}},
                   "Instrucoes": ["Não receber após o vencimento"]}, f, ensure_ascii=False)
    f.write("]")
PY

declare -A seconds cpu kb
for round in 1 2 3; do
  for side in base new; do
    if [ "$side" = base ]; then bin="$base/build/bin/praxo-host"; else bin="$repo/build/bin/praxo-host"; fi
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$bin" boleto "$work/titulos.json" >"$work/$side.json" || [ $? -eq 1 ]
    read -r s u k m <"$work/time"
    seconds[$side]+="$s "
    cpu[$side]+="$(echo "$u + $k" | bc -l) "
    kb[$side]+="$m "
  done
  cmp -s "$work/base.json" "$work/new.json" || { echo "bench: the answers differ from the baseline's" >&2; exit 1; }
done
grep -q '"linhaDigitavel"' "$work/new.json" || { echo "bench: no typeable line in the answer" >&2; exit 1; }
echo "boleto over $titles titles, medians of 3 ($(uptime | sed 's/.*load/load/'))"
for side in base new; do
  s="$(median ${seconds[$side]})"
  c="$(median ${cpu[$side]})"
  printf '  %-4s %s  %6.2f us/title (wall)  %6.2f us/title (cpu)  %6.1f MB peak\n' "$side" \
    "$([ "$side" = base ] && git -C "$base" rev-parse --short HEAD || git rev-parse --short HEAD)" \
    "$(echo "$s * 1000000 / $titles" | bc -l)" "$(echo "$c * 1000000 / $titles" | bc -l)" \
    "$(echo "$(median ${kb[$side]}) / 1024" | bc -l)"
done
