// The public peer's end-to-end script for the boleto benchmark (scripts/bench-scale.sh): reads
// a JSON list of titles, computes each one's barcode and typeable line with node-boleto, and
// prints the results as JSON. node-boleto is installed apart (npm install node-boleto moment),
// never kept in this repository.
const fs = require('fs')
const Boleto = require('node-boleto').Boleto

const titulos = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'))
const saida = titulos.map((t) => {
  const b = new Boleto(t)
  return { NossoNumero: t.nosso_numero, DigitoNossoNumero: b.nosso_numero_dv, CodigoBarra: b.barcode_data,
           LinhaDigitavel: b.linha_digitavel }
})
process.stdout.write(JSON.stringify(saida, null, 2) + '\n')
