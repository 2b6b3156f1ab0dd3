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

# One collection remittance file per open demo remittance, through the writer each account
# names (libTolvane_2.so), into .praxo/out.
mkdir -p .praxo/out
./build/bin/praxo-host remessa --listar | while read -r _ conta _ banco _ remessa; do
  saida=".praxo/out/remessa-${banco}-${conta}-${remessa}.rem"
  ./build/bin/praxo-host remessa --conta "$conta" --banco "$banco" --remessa "$remessa" --saida "$saida"
  echo "written: $saida"
done

# A Bradesco return file read through the reader the account names, as a simulation:
# the lines are shown and nothing is kept.
./build/bin/praxo-host retorno --conta 12345 --banco 237 \
  --arquivo tests/data/returns/bradesco-400-two-titles.ret --simular
