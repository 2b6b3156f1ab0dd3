// The FEBRABAN CNAB 240 collection records of one lot: file header "0", lot header "1",
// segments P, Q and R ("3"), lot trailer "5" and file trailer "9". One set of tables per
// form: the account block by agency and account (layout choice 0) or by the company's
// identification at the bank (choice 1), and the fields that banks 1, 341 and 756 keep in
// their own way. Sicoob's writer changes the bank-756 set by overlay.
#pragma once

#include "collection/remittance/WriterFrame.h"

#include <vector>

namespace praxo::remessa::cnab240 {

// The banks whose records differ from the FEBRABAN form; any other bank is Outro.
enum class Banco { Outro, Brasil, Itau, Sicoob };
Banco BancoDoCodigo(qint64 codigo);

struct Tabelas {
    RecordLayout fileHeader;
    RecordLayout lotHeader;
    RecordLayout segmentP;
    RecordLayout segmentQ;
    RecordLayout segmentR;
    RecordLayout lotTrailer;
    RecordLayout fileTrailer;
};

// The tables of a file for that bank; `porIdentificacao` for layout choice 1.
const Tabelas& TabelasDe(Banco banco, bool porIdentificacao);
// Every set, for the table checks.
std::vector<const RecordLayout*> TodasAsTabelas();

// The base changed field by field (Overlay with a list built at run time).
RecordLayout Sobrepoe(const RecordLayout& base, const std::vector<FieldSpec>& changes, const QString& name = {});

// The segments P, Q and R each row puts in the lot.
constexpr int kSegmentosPorTitulo = 3;

// Writes the file: header, lot header, P, Q and R per row numbered in the lot, the lot
// trailer with `lotCount(rows)` records and the file trailer with every line.
void EscreveLote(WriterRun& run, const Tabelas& t, int (*lotCount)(int rows));

// The writer whose `lotLayouts` each write one lot of EscreveLote: a count of the remittance's
// rows refuses a lot its counters cannot number before the remittance query formats a row.
WriterDescription ComLote(WriterDescription writer, std::vector<int> lotLayouts);

// The second character of a column ("02" gives "2"), empty when it has none.
QString SegundoCaractere(const Row& row, const char* column);

} // namespace praxo::remessa::cnab240
