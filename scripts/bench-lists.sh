#!/usr/bin/env bash
# The receivable list's actions on every row of a long search, at 100,000 and 1,000,000 open
# titles: marking them all (Selecionar Todos), turning the marks around (Inverter Seleção),
# the comma-separated file (E&xportar), the printed list (its pages, totals, first and last
# page) and scrolling to the end, each beside reading the search's rows once through a
# cursor, measured in the same run: the median of 3 runs of the time and of the peak
# resident memory, each run a process of its own (lists_bench, BM_AcaoTodasLinhas).
#
#   scripts/bench-lists.sh [--root DIR] [--titles N]... [--repeat N] [--acoes 0,1,2,3,4,5] [--lista pagar]
#
# Each size gets a database of its own (praxo_lists_N: the demo plus N open titles), made
# once and kept. Scrolling to the end (acao 5) is Ctrl+End pressed in the grid until the
# current row is the last title, and the end painted.
#
# --lista pagar measures the payables list instead (BM_AcaoPagarTodasLinhas, databases
# praxo_lists_pagar_N: the demo plus N open payables): reading the rows once (0), the printed
# list (4) and scrolling to the end (5), and the same two as the list did while it held every
# row it read (6, 7), in the same run; and "Exclui" pressed on the last payable after
# Ctrl+End (8), until the list stands on its new last row.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"

root=()
sizes=()
repeat=3
acoes=""
lista=receber
while [ $# -gt 0 ]; do
  case "$1" in
    --root) root=(--root "$2"); shift 2 ;;
    --titles) sizes+=("$2"); shift 2 ;;
    --repeat) repeat="$2"; shift 2 ;;
    --acoes) acoes="$2"; shift 2 ;;
    --lista) lista="$2"; shift 2 ;;
    *) echo "bench-lists: unknown option $1" >&2; exit 2 ;;
  esac
done
[ ${#sizes[@]} -gt 0 ] || sizes=(100000 1000000)
for n in "${sizes[@]}" "$repeat"; do
  case "$n" in ''|*[!0-9]*|0) echo "bench-lists: $n is not a whole number above 0" >&2; exit 2 ;; esac
done
bench="$repo/build/bin/lists_bench"
[ -x "$bench" ] || { echo "bench-lists: build lists_bench first (scripts/build.sh --target lists_bench)" >&2; exit 1; }

source "$repo/scripts/bench-base.sh"
bench_cluster
export QT_QPA_PLATFORM=offscreen

case "$lista" in
  receber) case_name=BM_AcaoTodasLinhas db_prefix=praxo_lists_ default_acoes=0,1,2,3,4,5 ;;
  pagar) case_name=BM_AcaoPagarTodasLinhas db_prefix=praxo_lists_pagar_ default_acoes=0,4,5,6,7,8 ;;
  *) echo "bench-lists: --lista is receber or pagar, not $lista" >&2; exit 2 ;;
esac
names=("ler as linhas uma vez (base)" "Selecionar Todos + contagem" "Inverter Seleção + contagem"
       "E&xportar (arquivo de todas)" "&Imprime (páginas, totais)" "rolar até o fim"
       "&Imprime, retendo todas" "rolar até o fim, retendo todas" "Exclui no fim")
status=0
printf '%-10s %-32s %12s %12s %12s\n' titles case "s (median)" "peak MB" "rows"
for n in "${sizes[@]}"; do
  db="$db_prefix$n"
  if [ "$lista" = pagar ] && ! bench_has_db "$db"; then
    dbsh create "$db" --demo >/dev/null
    echo "bench-lists: filling $db with $n open payables" >&2
    # Known-good rows: no foreign key checked row by row; the supplier and species of the
    # demo's payable 7201, due a thousand a day, overdue.
    dbsh psql "$db" -v ON_ERROR_STOP=1 -q -v n="$n" <<'SQL'
SET session_replication_role = replica;
INSERT INTO praxo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
    numero_titulo, sequencial_especie_titulo, origem, codigo_indice, usuario_criacao, situacao_aprovacao,
    data_emissao, data_vencimento_original, data_vencimento, valor, tipo_desconto, numero_titulo_banco)
  SELECT 10000000 + g, 1, 1, 7201, 'L-' || g, 7201, 'D', 1, 'praxo_app', 'N', DATE '2020-01-01' + g / 1000,
         DATE '2020-02-01' + g / 1000, DATE '2020-02-01' + g / 1000, 1000.00 + g % 100, 'P', '.'
    FROM generate_series(1, :n) g;
SET session_replication_role = origin;
VACUUM ANALYZE praxo_fin.titulo_pagar;
SQL
  elif ! bench_has_db "$db"; then
    dbsh create "$db" --demo >/dev/null
    echo "bench-lists: filling $db with $n open titles" >&2
    # Known-good rows: no foreign key checked row by row; the joins of the demo's title 7001.
    dbsh psql "$db" -v ON_ERROR_STOP=1 -q -v n="$n" <<'SQL'
SET session_replication_role = replica;
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento, valor, valor_recebido, id_especie_cobranca, codigo_banco,
    sequencial_conta_corrente, codigo_empenho, sequencial_especie_titulo, codigo_indice)
  SELECT 10000000 + g, 1, 1, 'L' || g, 1, 1, DATE '2020-01-01' + g / 1000, DATE '2020-02-01' + g / 1000, 1000.00, 0, 1,
         237, 5, '3101', 7001, 1
    FROM generate_series(1, :n) g;
SET session_replication_role = origin;
VACUUM ANALYZE praxo_fin.titulo_receber;
SQL
  fi
  list="${acoes:-$default_acoes}"
  for a in ${list//,/ }; do
    secs=() peaks=() rows=""
    for ((r = 1; r <= repeat; r++)); do
      out="$(PRAXO_DB_NAME="$db" "$bench" --benchmark_filter="$case_name/acao:$a/" \
             --benchmark_format=csv 2>/dev/null)" || { echo "bench-lists: lists_bench failed (acao $a)" >&2; status=1; continue; }
      line="$(grep "^\"$case_name/" <<<"$out" || true)"
      if [ -z "$line" ] || grep -q 'true' <<<"$(cut -d, -f9 <<<"$line")"; then
        echo "bench-lists: acao $a at $n: $(grep -o 'the action[^"]*' <<<"$out" || echo "no result")" >&2; status=1; continue
      fi
      # The counters follow the standard columns, in name order: peak_mb, rows, rows_held, s.
      header="$(grep '^name,' <<<"$out" | tr -d '"')"
      col() { awk -F, -v h="$header" -v want="$1" 'BEGIN{n=split(h,hs,",");for(i=1;i<=n;i++)if(hs[i]==want)c=i}{print $c}' <<<"$line"; }
      secs+=("$(col s)") peaks+=("$(col peak_mb)") rows="$(col rows)"
    done
    [ ${#secs[@]} -gt 0 ] || continue
    printf '%-10s %-32s %12.3f %12.1f %12.0f\n' "$n" "${names[$a]}" "$(median "${secs[@]}")" "$(median "${peaks[@]}")" "$rows"
  done
done
exit "$status"
