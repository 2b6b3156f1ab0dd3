#!/usr/bin/env bash
# Runs a fuzz target built by the instrumented tree (scripts/build.sh --sanitize) for a
# bounded time over a corpus seeded with the sample files its inputs look like.
#
#   tests/fuzz/run-fuzz.sh NAME BINARY WORK_DIR [SECONDS]
#
# NAME is reader_fuzz, cobranca_fuzz, payment_return_fuzz, soap_reader_fuzz or
# filter_criterion_fuzz. Exit 0: no finding; else a finding, whose input libFuzzer leaves in WORK_DIR.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd -P)"
[ $# -ge 3 ] || { echo "run-fuzz: usage: run-fuzz.sh NAME BINARY WORK_DIR [SECONDS]" >&2; exit 2; }
name="$1" binary="$2" work_dir="$3" max_time="${4:-20}"
[ -x "$binary" ] || { echo "run-fuzz: $binary not found; run scripts/build.sh --sanitize" >&2; exit 2; }
corpus="$work_dir/corpus"
mkdir -p "$corpus"

# A seed is a first byte that picks the reader, then the start of a sample file.
seed() {  # seed NAME PICK FILE
  [ -f "$corpus/$1" ] && return
  local byte
  printf -v byte '\\0%03o' "$2"
  { printf '%b' "$byte"; head -c 4096 "$3"; } > "$corpus/$1"
}

case "$name" in
  reader_fuzz)
    # Every reader with the layout item "CNAB 400" (5 * reader + 2), and the first readers
    # with "CNAB240" and "CNAB 444".
    picks="1 3 6 8"
    for reader in $(seq 0 50); do picks="$picks $((5 * reader + 2))"; done
    for f in "$repo"/tests/data/returns/*.ret; do
      base="${f##*/}"; base="${base%.ret}"
      for pick in $picks; do seed "seed-$base-$pick" "$pick" "$f"; done
    done ;;
  cobranca_fuzz)
    # The first byte picks bank 341 (0) or 104 (2).
    seed itau 0 "$repo/tests/data/cobranca/341_retorno.txt"
    seed caixa240 2 "$repo/tests/data/cobranca/104_retorno_240.txt"
    seed caixa400 2 "$repo/tests/data/cobranca/104_retorno_400.txt" ;;
  payment_return_fuzz)
    # The first byte picks one of the ten processors.
    for i in 0 1 2 3 4 5 6 7 8 9; do
      for f in "$repo"/tests/data/payments/returns/*.ret; do seed "seed-$i-$(basename "$f" .ret)" "$i" "$f"; done
    done ;;
  soap_reader_fuzz)
    # Two bytes pick the class and the reading; the rest is a contract document.
    dc="http://schemas.datacontract.org/2004/07"
    soap_seed() { [ -f "$corpus/$1" ] || printf '%b' "$2" > "$corpus/$1"; }
    soap_seed carga '\x00\x00<CargaIntegracao xmlns="'"$dc"'/Dominio.ObjetosDeValor.WebService.Carga"><NumeroCarga>1</NumeroCarga><Motoristas><Motorista><Nome>A</Nome></Motorista></Motoristas><ProtocoloCotacao>4294967296</ProtocoloCotacao><TipoPagamento>A_Pagar</TipoPagamento><PesoBruto>1.50</PesoBruto></CargaIntegracao>'
    soap_seed booking '\x01\x02<Booking xmlns="'"$dc"'/Dominio.ObjetosDeValor.WebService.Carga" xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><ProtocolReferenceIntegration i:nil="true"/><ModeOfTransport>1</ModeOfTransport><Status><ShipmentStatus>2</ShipmentStatus></Status></Booking>'
    soap_seed centro '\x05\x09<CentroResultado xmlns="'"$dc"'/Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil"><CodigoIntegracao>X</CodigoIntegracao><Valor>10</Valor></CentroResultado>' ;;
  filter_criterion_fuzz)
    # Criteria as a clerk writes them: captions, operators, connectors, values, parentheses.
    text_seed() { [ -f "$corpus/$1" ] || printf '%s' "$2" > "$corpus/$1"; }
    text_seed simples 'Nome = "Hara ""Jr"""'
    text_seed entre 'Vencimento entre 01/02/2027 e 28/02/2027 E Valor >= 1.234,50'
    text_seed padroes '( Nome iniciado por "A" OU "DATA_VENCIMENTO" <> 15/03/2027 ) E Nome fantasia contendo abc'
    text_seed fundo '((((((((((Valor < 2000)))))))))) OU Nome finalizado por "z"' ;;
  *) echo "run-fuzz: unknown target $name" >&2; exit 2 ;;
esac

cd "$work_dir"
# A finding exits 1: libFuzzer's own exit code could read as a skip.
"$binary" -max_total_time="$max_time" -max_len=4096 -rss_limit_mb=2048 -timeout=10 -error_exitcode=1 \
  -print_final_stats=1 corpus
