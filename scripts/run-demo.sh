#!/usr/bin/env bash
# The main job: installs what is missing, builds, starts the local database cluster with
# the schema and demo data, and runs praxo-host against it.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$repo"

bash scripts/setup.sh
bash scripts/build.sh

bash scripts/db.sh start
bash scripts/db.sh create praxo_dev --demo
eval "$(bash scripts/db.sh env)"
export PRAXO_DB_NAME=praxo_dev

./build/bin/praxo-host session

# The boletos of the demo titles 8201 and 8202: numbered, drawn by the boleto engine, stored
# with each title in TITULO_RECEBER_BOLETO and merged into one PDF.
./build/bin/praxo-host boletos --titulos 8201,8202

# One collection remittance file per open demo remittance, through the writer each account
# names (libTolvane_2.so), into .praxo/out.
mkdir -p .praxo/out
./build/bin/praxo-host remessa --listar | while read -r _ conta _ banco _ remessa _; do
  saida=".praxo/out/remessa-${banco}-${conta}-${remessa}.rem"
  ./build/bin/praxo-host remessa --conta "$conta" --banco "$banco" --remessa "$remessa" --saida "$saida"
done

# The supplier payment file of each pending demo payment (Bradesco PAGFOR, Banco do Brasil,
# the generic CNAB 240 at Banrisul, Itaú, HSBC, Safra, Citibank, Banco Real, Santander and Unibanco),
# through the generator each bank names (libTolvane.so), into the database's own payment
# folder (.praxo/pg/demo/praxo_dev/out/pagamentos; db.sh create moved an earlier run's files
# aside). The Bradesco account 6205 sends its payment in Bradesco's CNAB 240 layout instead
# of its bank's PAGFOR.
./build/bin/praxo-host pagamento --pagamento 6205 --gerador ex_gera_pagamento_eletronico_bradescocnab240 \
  --leiaute "CNAB 240"
./build/bin/praxo-host pagamento --listar | while read -r _ pagamento _; do
  ./build/bin/praxo-host pagamento --pagamento "$pagamento"
done

# The supplier payment return of each demo bank (tests/data/payments/returns), read by the
# processor the bank names in libTolvane.so; the processors only read.
while read -r banco arquivo; do
  ./build/bin/praxo-host retorno-pagamento --banco "$banco" --arquivo "tests/data/payments/returns/$arquivo"
done <<'RETORNOS'
1 brasil-cnab240.ret
41 generico-cnab240.ret
237 bradesco-pagfor.ret
341 itau.ret
356 real.ret
33 santander.ret
399 hsbc.ret
409 unibanco.ret
422 safra.ret
RETORNOS

# A Bradesco return file read through the reader the account names, as a simulation:
# the lines are shown and nothing is kept.
./build/bin/praxo-host retorno --conta 12345 --banco 237 \
  --arquivo tests/data/returns/bradesco-400-two-titles.ret --simular

# The return of each further demo bank account (database/schema/demo/500_*.sql), read by the
# reader the account names, as simulations.
while read -r conta banco arquivo; do
  ./build/bin/praxo-host retorno --conta "$conta" --banco "$banco" --arquivo "tests/data/returns/$arquivo" --simular
done <<'CONTAS'
40901 409 unibanco-400-two-titles.ret
45301 453 rural-400-two-titles.ret
39901 399 hsbc-400-two-titles.ret
42201 422 safra-400-two-titles.ret
42202 422 safrav1-400-two-titles.ret
74501 745 citibank-400-three-records.ret
65301 653 voiter-400-two-titles.ret
64301 643 pine-400-two-titles.ret
22901 229 cruzeirodosul-400-two-titles.ret
20801 208 ubspactual-400-two-titles.ret
23700 237 factoring-na-400-two-titles.ret
CONTAS

# The whole collection cycle on the demo data: the Bradesco remittance of account 12345 written
# above goes to the "bank", which answers with a return paying every title; the return is
# imported through the account's reader and processed: the titles are settled, the file is
# kept in the return and renamed to .BAK, and the summary shows what each line settled.
rm -f .praxo/out/CB*.RET .praxo/out/CB*.BAK
retorno=".praxo/out/CB$(date +%d%m)01.RET"
./build/bin/praxo-host retorno-de-remessa --arquivo .praxo/out/remessa-237-12345-1.rem --saida "$retorno"
./build/bin/praxo-host retorno --conta 12345 --banco 237 --arquivo "$retorno" --processar

# The demo cheques of Bradesco account 12345 (database/schema/demo/744_cheques.sql), printed
# and numbered from the account's next number, with backs, copies, the issued-cheque
# listing and the receipts, into .praxo/out/cheques.pdf (and -relacao.pdf, -recibos.pdf).
./build/bin/praxo-host cheques --banco 237 --agencia 01234 --conta 12345 --verso --copias 1 --relacao --recibos \
  --saida .praxo/out/cheques.pdf
