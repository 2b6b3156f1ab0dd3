#!/usr/bin/env bash
# The database paths at a company's scale, in one run: the demo database plus 1,000,000
# receivable titles of the demo's Bradesco account (900,000 of them settled; with --open, a
# database of its own where all 1,000,000 are open), and for each
# praxo-host given (say a build of an earlier commit beside this one) the wall time and peak
# memory of
#   - retorno --simular of returns of 100, 10,000 and 100,000 lines, of 100 and 100,000
#     with a few lines that name no title (key 0 and a nosso número no title has),
#   - remessa of 100,000 titles among the 1,000,000, and of all 1,000,000,
#   - boleto over 100,000 titles given as JSON,
#   - retorno --processar of the 100,000-line return, on a copy of the database made for
#     each host (the run settles the titles),
# each command's exit code and output checked (the line that says it did its work; the
# remittance of more titles than its 6-digit line counter numbers is refused as it should,
# writing no file), beside the baselines measured in the same run: a plain SELECT of the
# titles a return names,
# a bare COPY of 100,000 return lines, the set-based settlement of the processing's lines
# (every row kind it writes, committed), a plain SELECT of the columns the remittance writer
# reads (with the server's JIT on and off), and node-boleto's script over the same titles
# when node and node-boleto are at hand (NODE_BOLETO_DIR: a folder where `npm install
# node-boleto` was run).
#
#   scripts/bench-scale.sh [--root DIR] [--host NAME=PATH[@SQL]]... [--skip-million] [--repeat N]
#                          [--open] [--returns-only] [--titles N]
#
# A host given with @SQL (a file of SQL statements: the functions of the commit the host was
# built from, where they differ from this tree's) has the file run on each copy of the
# database its retorno --processar runs on, before the run, so that a build of another
# commit settles with its own functions over the same rows.
#
# --titles N fills a database of its own (the name ends in _N) with N generated titles
# instead of 1,000,000: those the returns name first (titles 900,001 on), and below them
# when N is over 100,000.
#
# --returns-only runs the returns alone: the import cases and retorno --processar of a
# 10,000-line return (each on its own copy, right after its set-based baseline, --repeat
# times with the medians), beside their baselines. Every file the run
# writes is checked: the returns it generates and the remittances the hosts write (each line
# 400 or 444 characters and CR LF, numbered 1..n in 395-400, header first, trailer last with
# n, one detail per title of the remittance).
#
# and, with the first host's build, the receivable- and payable-title lists (lists_bench:
# the time to the first rows, to the next ones, to every row, beside reading every row at
# once).
#
# Without --host it runs build/bin/praxo-host; --root is the cluster's folder (scripts/db.sh). The database (PRAXO_SCALE_DB, default
# praxo_scale) is made once and kept; the 1,000,000-title cases run once each.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"

hosts=()
million=1
repeat=1
open=0
returns_only=0
titles=1000000
root=()
while [ $# -gt 0 ]; do
  case "$1" in
    --root) root=(--root "$2"); shift 2 ;;
    --host) hosts+=("$2"); shift 2 ;;
    --skip-million) million=0; shift ;;
    --repeat) repeat="$2"; shift 2 ;;
    --open) open=1; shift ;;
    --returns-only) returns_only=1; shift ;;
    --titles) titles="$2"; shift 2 ;;
    *) echo "bench-scale: unknown option $1" >&2; exit 2 ;;
  esac
done
[ ${#hosts[@]} -gt 0 ] || hosts=("this=$repo/build/bin/praxo-host")
case "$repeat" in ''|*[!0-9]*|0) echo "bench-scale: --repeat takes a whole number of runs, 1 or more" >&2; exit 2 ;; esac
case "$titles" in ''|*[!0-9]*) titles=0 ;; esac
if [ "$titles" -lt 10000 ] || [ "$titles" -gt 1000000 ]; then
  echo "bench-scale: --titles takes a number of titles from 10000 to 1000000" >&2; exit 2
fi

# The remittance of every title is refused when its lines (a header, a line a title, a
# trailer) pass the 999,999 its counter numbers.
refused_all=0
[ $((titles + 2)) -gt 999999 ] && refused_all=1

source "$repo/scripts/bench-base.sh"
bench_cluster
if [ "$open" = 1 ]; then db="${PRAXO_SCALE_OPEN_DB:-praxo_scale_open}"; else db="${PRAXO_SCALE_DB:-praxo_scale}"; fi
[ "$titles" = 1000000 ] || db="${db}_$titles"
# The generated titles are n = first .. first + titles - 1 (keys 10,000,000 + n): the returns
# name n = 900,001 .. 1,000,000.
first=$((900001 - (titles > 100000 ? titles - 100000 : 0)))
last=$((first + titles - 1))
# The last title settled: none in the all-open database.
settled=900000
[ "$open" = 1 ] && settled=0
psql_su() { dbsh psql "$db" -v ON_ERROR_STOP=1 -q "$@"; }

if ! bench_has_db "$db"; then
  dbsh create "$db" --demo >/dev/null
  echo "bench-scale: filling $db with $titles titles" >&2
  psql_su -v settled="$settled" -v first="$first" -v last="$last" <<'SQL'
-- The rows are known good: the foreign keys are not checked row by row while filling, and
-- each title is written once with the species, commitment and currency the list joins (those
-- of the demo's title 7001).
SET session_replication_role = replica;
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento, valor, id_especie_cobranca, codigo_banco,
    sequencial_conta_corrente, numero_titulo_banco, data_baixa, valor_recebido, codigo_empenho, sequencial_especie_titulo,
    codigo_indice)
  SELECT 10000000 + n, 1, 1, 'G' || n, 1, 1, DATE '2020-01-01' + n / 1000, DATE '2020-02-01' + n / 1000, 1000.00, 1,
         237, 5, (20000000 + n)::text,
         CASE WHEN n <= :settled THEN DATE '2020-03-01' + n / 1000 END, CASE WHEN n <= :settled THEN 1000.00 ELSE 0 END,
         '3101', 7001, 1
    FROM generate_series(:first, :last) n;
INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, data, valor_bruto)
  SELECT 10000000 + n, 10000000 + n, DATE '2020-03-01' + n / 1000, 1000.00 FROM generate_series(:first, :settled) n;
-- As many payable titles copied from the demo's title 7201, those up to :settled settled:
-- each column the copy does not change is the demo title's own.
SELECT set_config('fill.first', :'first', false), set_config('fill.last', :'last', false),
       set_config('fill.settled', :'settled', false) \gset
DO $$
DECLARE
  v_colunas text;
  v_valores text;
BEGIN
  SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum),
         string_agg(CASE a.attname
                      WHEN 'sequencial_titulo_pagar' THEN '10000000 + g'
                      WHEN 'numero_titulo' THEN '''G-'' || g'
                      WHEN 'data_vencimento' THEN 'DATE ''2020-02-01'' + g / 1000'
                      WHEN 'data_baixa' THEN
                        'CASE WHEN g <= current_setting(''fill.settled'')::integer THEN DATE ''2020-03-01'' + g / 1000 END'
                      ELSE 't.' || quote_ident(a.attname) END, ', ' ORDER BY a.attnum)
    INTO v_colunas, v_valores
    FROM pg_attribute a
   WHERE a.attrelid = 'praxo_fin.titulo_pagar'::regclass AND a.attnum > 0 AND NOT a.attisdropped AND a.attgenerated = '';
  EXECUTE format('INSERT INTO praxo_fin.titulo_pagar (%s) SELECT %s FROM praxo_fin.titulo_pagar t,'
                 ' generate_series(current_setting(''fill.first'')::integer, current_setting(''fill.last'')::integer) g'
                 ' WHERE t.sequencial_titulo_pagar = 7201', v_colunas, v_valores);
END $$;
-- Remittance 9001: the titles the returns name; 9002: every title.
INSERT INTO praxo_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, sequencial_conta_corrente, numero_remessa)
  VALUES (9001, 1, 237, 5, 9001), (9002, 1, 237, 5, 9002);
INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
    data, observacao, sequencial_remessa, situacao_aprovacao)
  SELECT 10000000 + n, 10000000 + n, 1, TIMESTAMP '2026-01-05 09:00', 'REGISTRO', 9001, 'A'
    FROM generate_series(900001, :last) n
  UNION ALL
  SELECT 20000000 + n, 10000000 + n, 1, TIMESTAMP '2026-01-05 09:00', 'REGISTRO', 9002, 'A'
    FROM generate_series(:first, :last) n;
SET session_replication_role = origin;
VACUUM ANALYZE;
SQL
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Bradesco CNAB 400 returns of the last 100,000 titles (open in both databases): odd lines
# name the title's key, even lines only its number; in the files "with lines that name no
# title", an even line every `missing_every` carries key 0 and a number no title has.
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
def line(fields):
    b = bytearray(b' ' * 400)
    for start, value in fields:
        b[start - 1:start - 1 + len(value)] = value
    return bytes(b)
def write(name, count, missing_every=1000):
    with open(f"{work}/{name}", "wb") as f:
        f.write(line([(1, b"02RETORNO01COBRANCA"), (27, b"00000000000004781234"), (380, b"150126"), (395, b"000001")]) + b"\r\n")
        for i in range(1, count + 1):
            n = 900000 + (i - 1) % 100000 + 1
            missing = missing_every and i % missing_every == 0
            key = 10000000 + n if i % 2 else 0
            nosso = 90000000 + i if missing else 20000000 + n
            f.write(line([(1, b"1"), (21, b"00090123400123456"), (38, b"%010d%015d" % (5, key)),
                          (71, b"%011d" % nosso), (109, b"06"), (111, b"140126"), (176, b"%013d" % 250),
                          (254, b"%013d" % 100000), (296, b"150126"), (395, b"%06d" % ((i + 1) % 1000000))]) + b"\r\n")
        f.write(line([(1, b"9201237"), (395, b"%06d" % ((count + 2) % 1000000))]) + b"\r\n")
write("CB0100.RET", 100, missing_every=0)
write("CB0103.RET", 100, missing_every=20)
write("CB0104.RET", 10000, missing_every=0)
write("CB0105.RET", 100000, missing_every=0)
write("CB0101.RET", 100000)
# For the processing, every line names a title: a line naming none stops the run and nothing
# is kept.
write("CB0102.RET", 100000, missing_every=0)
write("CB0106.RET", 10000, missing_every=0)
# 100,000 titles for the boleto command, and the same for node-boleto's script.
import json
with open(f"{work}/titulos.json", "w") as f:
    f.write("[")
    for i in range(100000):
        if i: f.write(",")
        json.dump({"NossoNumero": "%08d" % (i + 1), "Carteira": "109", "DataVencimento": "10/05/2026",
                   "ValorDocumento": 1234.56, "EspecieDocumento": "edDuplicataMercantil",
                   "Cedente": {"Nome": "Beneficiária", "CodigoCedente": "12345", "DigitoCodigoCedente": "6",
                               "ContaBancaria": {"Banco": {"Codigo": "341"}, "CodigoAgencia": "0057", "NumeroConta": "12345"}},
                   "Sacado": {"Nome": "Pagador %d" % i, "TipoInscricao": "tiPessoaJuridica",
                              "Endereco": {"Cidade": "São Paulo", "Estado": "SP", "CEP": "01310100"}},
                   "Instrucoes": ["Não receber após o vencimento"]}, f, ensure_ascii=False)
    f.write("]")
with open(f"{work}/node.json", "w") as f:
    json.dump([{"banco": "bradesco", "data_emissao": "2026-04-10", "data_vencimento": "2026-05-10", "valor": 123456,
                "nosso_numero": "%011d" % (i + 1), "numero_documento": str(i + 1), "cedente": "Beneficiária",
                "cedente_cnpj": "18727053000174", "agencia": "0057", "codigo_cedente": "1234567", "carteira": "09"}
               for i in range(100000)], f)
PY

# Checks a fixed-width bank file: every line `widths` characters and CR LF, numbered 1..n in
# 395-400 (first line "0", last "9" carrying n), and `details` lines between them.
check_file() {
  python3 - "$@" <<'PY'
import sys
path, details = sys.argv[1], int(sys.argv[2])
data = open(path, "rb").read()
problems = []
if not data.endswith(b"\r\n"):
    problems.append("does not end in CR LF")
lines = data.split(b"\r\n")[:-1]
for i, l in enumerate(lines, 1):
    if len(l) not in (400, 444):
        problems.append("line %d has %d characters" % (i, len(l)))
    elif l[394:400] != b"%06d" % i:
        problems.append("line %d is numbered %r" % (i, l[394:400].decode("latin-1")))
    if len(problems) > 5:
        break
if lines and (lines[0][:1] != b"0" or lines[-1][:1] != b"9"):
    problems.append("no header first or no trailer last")
if len(lines) != details + 2:
    problems.append("%d lines, %d expected" % (len(lines), details + 2))
if problems:
    print("bench-scale: %s: %s" % (path.rsplit("/", 1)[-1], "; ".join(problems)), file=sys.stderr)
    sys.exit(1)
PY
}
checked=0
for f in CB0100:100 CB0103:100 CB0104:10000 CB0105:100000 CB0101:100000 CB0102:100000 CB0106:10000; do
  check_file "$work/${f%%:*}.RET" "${f#*:}" || checked=1
done

# "case host seconds peak-MB" for one command. What it printed is checked: with `want` set
# (an extended regular expression) its output or its messages must hold a line that matches,
# and it must end with the exit code `want_rc` (0 unless set); a row that does not is
# reported and fails the run. Both go back to their defaults after each row.
want="" want_rc=0 failed=0
measure() {
  local label="$1" who="$2"; shift 2
  local rc=0
  /usr/bin/time -o "$work/time" -f "%e %M" "$@" >"$work/out" 2>"$work/err" || rc=$?
  if [ "$rc" != "$want_rc" ]; then
    echo "bench-scale: $label ($who) ended with $rc, $want_rc expected: $(tail -3 "$work/err")" >&2; failed=1
  elif [ -n "$want" ] && ! grep -Eq -- "$want" "$work/out" "$work/err"; then
    echo "bench-scale: $label ($who) did not print /$want/: $(tail -2 "$work/out") $(tail -2 "$work/err")" >&2; failed=1
  fi
  want="" want_rc=0
  local wall kb
  read -r wall kb < <(grep -E '^[0-9.]+ [0-9]+$' "$work/time" | tail -1 || echo "0 0")
  printf '%-58s %-8s %8.2f s %8d MB\n' "$label" "$who" "$wall" "$((kb / 1024))"
  last_wall="$wall" last_mb="$((kb / 1024))"
}
# A statement's own time, as the server's client reports it (psql's \timing), summed over
# the statements of the text; in the database given third, else in the scale database.
sql_time() {
  local label="$1" sql="$2" in="${3:-$db}"
  local ms
  ms=$(dbsh psql "$in" -v ON_ERROR_STOP=1 -q -c '\timing on' -c "$sql" | awk '/^Time: / { t += $2 } END { printf "%.3f", t / 1000 }')
  printf '%-58s %-8s %8.2f s\n' "$label" "baseline" "$ms"
  last_wall="$ms"
}
export PRAXO_DB_HOST="$PGHOST" PRAXO_DB_PORT="$PGPORT" PRAXO_DB_NAME="$db" PRAXO_COMPANY=1
echo "case                                                       host         wall      peak"
# Baselines.
sql_time "lookup of the 100 titles a return names" \
  "SELECT t.* FROM praxo_fin.titulo_receber t WHERE t.sequencial_titulo_receber BETWEEN 10900001 AND 10900100"
# The baselines that write go each to a fresh copy of the database, dropped after: a write
# rolled back leaves its dead rows behind, and every later run (and the hosts' copies for the
# processing) would read past them.
baseline_copy() {
  dbsh psql postgres -qc "DROP DATABASE IF EXISTS ${db}_baseline" -c "CREATE DATABASE ${db}_baseline TEMPLATE $db STRATEGY FILE_COPY" >/dev/null
}
baseline_copy
for lines in 100 10000 100000; do
  sql_time "bare COPY of $(printf "%'d" "$lines") return lines" \
    "BEGIN; INSERT INTO praxo_fin.retorno (sequencial_retorno, codigo_banco, codigo_empresa, data) VALUES (999999, 237, 1, now());
     COPY praxo_fin.arquivo_retorno (id_arquivo_retorno, sequencial_retorno, linha, nosso_numero, sequencial_titulo_receber, valor_pago)
       FROM PROGRAM 'seq 1 $lines | awk ''{printf \"%d\\t999999\\t%d\\t%011d\\t%d\\t1000.00\\n\", 50000000+\$1, \$1, 20900000+\$1, 10900000+\$1}''';
     ROLLBACK" "${db}_baseline"
done
dbsh psql postgres -qc "DROP DATABASE ${db}_baseline" >/dev/null
for jit in on off; do
  [ "$returns_only" = 1 ] && break
  sql_time "plain SELECT of the remittance (jit $jit)" \
    "SET jit = $jit; COPY (SELECT * FROM praxo_fin.instrucao_titulo it
       JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = it.sequencial_titulo_receber
       JOIN praxo_fin.cliente c ON c.codigo_cliente = t.codigo_cliente WHERE it.sequencial_remessa = 9001) TO '/dev/null'"
done
if [ "$returns_only" = 0 ] && [ -n "${NODE_BOLETO_DIR:-}" ] && [ -d "$NODE_BOLETO_DIR/node_modules/node-boleto" ] && command -v node >/dev/null; then
  measure "boleto over 100,000 titles (node-boleto)" "node" \
    env NODE_PATH="$NODE_BOLETO_DIR/node_modules" node "$repo/bench/node_boleto_baseline.js" "$work/node.json"
fi

# A remittance leaves out an instruction already sent in another one, and 9002 holds every
# title of 9001: before each remittance run both go back to unsent, so that every host writes
# the same lines whatever ran before it.
unsend_remittances() {
  psql_su -c "UPDATE praxo_fin.remessa SET data_envio = NULL WHERE sequencial_remessa IN (9001, 9002)"
}
# retorno --processar of the return `file` of `lines` lines by each host entry given after
# them (NAME=PATH[@SQL]), each run right after the set-based baseline of the same lines,
# --repeat times with the medians; the hosts take turns in every round, so that a load that
# changes during the run weighs on each of them alike. The processing settles the titles:
# each run gets its own copy of the database and of the file (renamed .BAK when the run ends),
# and so does the baseline; a run past PRAXO_BENCH_LIMIT seconds (default 900) is stopped and
# reported as failed.
processing_runs() {
  local lines="$1" file="$2" count entry
  shift 2
  count="$(printf "%'d" "$lines")"
  local -A setbased=() processing=() peaks=()
  for run in $(seq 1 "$repeat"); do
   for entry in "$@"; do
    host_entry "$entry"
    baseline_copy
    # Every row kind the processing writes (the lines, the file's parts, bank movements,
    # receipts, returned instructions, the log and its items, the title and line updates),
    # committed as the processing commits; the copy is dropped after.
    sql_time "set-based COPY and settlement of $count lines" \
      "BEGIN; INSERT INTO praxo_fin.retorno (sequencial_retorno, codigo_banco, codigo_empresa, data) VALUES (999998, 237, 1, now());
       COPY praxo_fin.arquivo_retorno (id_arquivo_retorno, sequencial_retorno, linha, nosso_numero, sequencial_titulo_receber, valor_pago, data_credito)
         FROM PROGRAM 'seq 1 $lines | awk ''{printf \"%d\\t999998\\t%d\\t%011d\\t%d\\t1000.00\\t2026-01-15\\n\", 50000000+\$1, \$1, 20900000+\$1, 10900000+\$1}''';
       INSERT INTO praxo_fin.retorno_arquivo_parte (sequencial_retorno, parte, dados)
         SELECT 999998, p, convert_to(repeat(rpad('1', 400, ' ') || chr(13) || chr(10), least(10000, $lines - (p - 1) * 10000)), 'LATIN1')
           FROM generate_series(1, ($lines + 9999) / 10000) p;
       CREATE TEMP TABLE pago ON COMMIT DROP AS
         SELECT a.id_arquivo_retorno AS id, a.sequencial_titulo_receber AS titulo, a.valor_pago AS pago, a.data_credito AS data,
                nextval('praxo_fin.sq_movimento_bancario') AS movimento
           FROM praxo_fin.arquivo_retorno a WHERE a.sequencial_retorno = 999998;
       INSERT INTO praxo_fin.movimento_bancario (sequencial_movimento_bancario, origem, codigo_historico, valor,
           sequencial_conta_corrente, data, documento, codigo_especie_movimento, codigo_empresa)
         SELECT movimento, 'R', 10, pago, 5, data, titulo::text, 'CR', 1 FROM pago;
       INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber,
           sequencial_movimento_bancario, codigo_tipo_baixa, data, valor_bruto, valor_liquido)
         SELECT nextval('praxo_fin.sq_recebimento_titulo'), titulo, movimento, 1, data, pago, pago FROM pago;
       INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
           data, sequencial_retorno, complemento)
         SELECT nextval('praxo_fin.sq_instrucao_titulo'), titulo, 1, current_date, 999998, '-' FROM pago;
       INSERT INTO praxo_fin.log_retorno (id_log_retorno, sequencial_retorno, data, arquivo, registros, importados, processado)
         VALUES (999998, 999998, now(), 'CB0102.RET', $lines, $lines, 1);
       INSERT INTO praxo_fin.log_retorno_item (id_log_retorno_item, id_log_retorno, sequencial_titulo_receber, codigo_ocorrencia,
           data_liquidacao, valor_titulo, valor_pago, motivo, liquidado)
         SELECT nextval('praxo_fin.sq_log_retorno_item'), 999998, titulo, 6, data, pago, pago, 'Liquidação', 1 FROM pago;
       UPDATE praxo_fin.titulo_receber t SET data_baixa = p.data, valor_recebido = p.pago
         FROM pago p WHERE t.sequencial_titulo_receber = p.titulo;
       UPDATE praxo_fin.arquivo_retorno a SET processado = 1, situacao = 'O' FROM pago p WHERE a.id_arquivo_retorno = p.id;
       COMMIT" "${db}_baseline"
    setbased[$who]+=" $last_wall"
    dbsh psql postgres -qc "DROP DATABASE ${db}_baseline" -c "DROP DATABASE IF EXISTS ${db}_processa" \
      -c "CREATE DATABASE ${db}_processa TEMPLATE $db STRATEGY FILE_COPY" >/dev/null
    [ -z "$functions" ] || dbsh psql "${db}_processa" -v ON_ERROR_STOP=1 -q -f "$functions" >/dev/null
    cp "$work/$file.RET" "$work/$file-$who.RET"
    want="Processadas: $lines "
    PRAXO_DB_NAME="${db}_processa" measure "retorno --processar, $count lines" "$who" \
      timeout "${PRAXO_BENCH_LIMIT:-900}" "$host" --yes retorno --conta 12345 --banco 237 --arquivo "$work/$file-$who.RET" --processar
    processing[$who]+=" $last_wall" peaks[$who]+=" $last_mb"
    rm -f "$work/$file-$who.RET" "$work/$file-$who.BAK"
    dbsh psql postgres -qc "DROP DATABASE ${db}_processa" >/dev/null
   done
  done
  [ "$repeat" -gt 1 ] || return 0
  for entry in "$@"; do
    host_entry "$entry"
    # shellcheck disable=SC2086 # the lists are of numbers
    printf '%-58s %-8s %8.2f s\n' "median of $repeat: set-based settlement of $count lines" "baseline" \
      "$(median ${setbased[$who]})"
    # shellcheck disable=SC2086
    printf '%-58s %-8s %8.2f s %8d MB\n' "median of $repeat: retorno --processar, $count lines" "$who" \
      "$(median ${processing[$who]})" "$(median ${peaks[$who]})"
  done
}
# Sets who, host and functions (the SQL file of a host given with @SQL, else empty) from a
# host entry.
host_entry() {
  who="${1%%=*}" host="${1#*=}" functions=""
  if [[ "$host" == *@* ]]; then
    functions="${host##*@}" host="${host%@*}"
    [ -f "$functions" ] || { echo "bench-scale: no file $functions for host $who" >&2; exit 2; }
  fi
}
for entry in "${hosts[@]}"; do
  host_entry "$entry"
  for f in "CB0100:100 lines" "CB0103:100 lines, a few name no title" "CB0104:10,000 lines" \
           "CB0105:100,000 lines" "CB0101:100,000 lines, a few name no title"; do
    want="Simulação: nada foi gravado\."
    measure "retorno --simular, ${f#*:}" "$who" \
      "$host" retorno --conta 12345 --banco 237 --arquivo "$work/${f%%:*}.RET" --simular
  done
  # The processing of 10,000 lines (see processing_runs).
  processing_runs 10000 CB0106 "$entry"
  [ "$returns_only" = 1 ] && continue
  unsend_remittances
  want="gravada em"
  measure "remessa, $(printf "%'d" $((last - 900000))) titles" "$who" \
    "$host" remessa --conta 12345 --banco 237 --remessa 9001 --saida "$work/rem-$who-1.rem" --reenviar
  if [ "$million" = 1 ]; then
    unsend_remittances
    # A file of more lines than its 6-digit counter numbers is refused, and none is written.
    if [ "$refused_all" = 1 ]; then want_rc=1 want="no máximo 999\.999 linhas"; else want="gravada em"; fi
    measure "remessa, $(printf "%'d" "$titles") titles" "$who" \
      "$host" remessa --conta 12345 --banco 237 --remessa 9002 --saida "$work/rem-$who-2.rem" --reenviar
  fi
  want='"linhaDigitavel"'
  measure "boleto over 100,000 titles" "$who" "$host" boleto "$work/titulos.json"
  boletos="$(grep -c '"linhaDigitavel"' "$work/out" || true)"
  [ "$boletos" = 100000 ] || { echo "bench-scale: boleto ($who) printed $boletos boletos, 100000 expected" >&2; failed=1; }
done
# The processing of 100,000 lines, the hosts taking turns. The rows the remittance runs wrote
# again are vacuumed first, so that every copy holds the same rows and no dead ones.
if [ "$returns_only" = 0 ]; then
  psql_su -c "VACUUM"
  processing_runs 100000 CB0102 "${hosts[@]}"
fi
# The lists, as built beside the first host.
first_host="${hosts[0]#*=}" first_host="${first_host%@*}"
lists_bench="$(dirname "$first_host")/lists_bench"
# A list that brings a wrong result (no rows, a window not painted) fails the run.
lists_ok=1
if [ "$returns_only" = 0 ] && [ -x "$lists_bench" ]; then
  lists_out="$(PRAXO_DB_NAME="$db" "$lists_bench" --benchmark_counters_tabular=true 2>&1)" || lists_ok=0
  grep -E '^BM_|^Benchmark' <<<"$lists_out" || true
  if [ "$lists_ok" = 0 ] || grep -q 'ERROR OCCURRED' <<<"$lists_out"; then
    echo "bench-scale: lists_bench failed: $(grep -m1 -E 'ERROR OCCURRED|rror' <<<"$lists_out" || true)" >&2
    lists_ok=0
  fi
fi
# The files each host wrote must be the same bytes; a host that left no file at the name it
# was given is reported, not passed over, and a refused remittance must have left none.
first=""
for n in 1 2; do
  [ "$returns_only" = 1 ] && break
  [ "$n" = 2 ] && [ "$million" = 0 ] && continue
  ref=""
  for entry in "${hosts[@]}"; do
    f="$work/rem-${entry%%=*}-$n.rem"
    if [ "$n" = 2 ] && [ "$refused_all" = 1 ]; then
      [ ! -e "$f" ] || { echo "bench-scale: ${entry%%=*} wrote $(basename "$f") though it refused it" >&2; first=1; }
      continue
    fi
    if [ ! -f "$f" ]; then
      echo "bench-scale: ${entry%%=*} wrote no $(basename "$f")" >&2; first=1; continue
    fi
    # Remittance 9001 holds the titles the returns name, 9002 every one.
    check_file "$f" "$([ "$n" = 1 ] && echo $((last - 900000)) || echo "$titles")" || checked=1
    [ -n "$ref" ] || { ref="$f"; continue; }
    cmp -s "$f" "$ref" || { echo "bench-scale: $(basename "$f") differs from $(basename "$ref")" >&2; first=1; }
  done
done
[ "$returns_only" = 1 ] || [ -n "$first" ] || echo "remittance files: the same bytes from every host"
[ "$checked" = 0 ] && echo "files checked: widths, line numbers and counts as written" || echo "bench-scale: a file failed its check" >&2
[ "$failed" = 0 ] || echo "bench-scale: a command did not end or print as it should" >&2
[ "$checked" = 0 ] && [ -z "$first" ] && [ "$lists_ok" = 1 ] && [ "$failed" = 0 ]
