// Prosper fund CNAB 400 remittance: a header without bank name, the fund's agreement code in
// header and details, the due date repeated at 386-391; line numbers from the query.
#include "Cnab400Layouts.h"
#include "UnitsOtherBanks.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace cnab400;

// Lays Prosper's own ranges over the shared CNAB 400 header and detail and leaves the pass over
// the titles to HeaderDetailsTrailer. It keeps no counter and stores nothing in run.Values, since
// the fields set here are constants or columns of the current row.
const QString kSubject = QStringLiteral("o Banco Prosper");

const RecordLayout& header() {
    // Only position 1, the date at 95-100 and the line number at 395-400 remain from the shared
    // header.
    static const RecordLayout layout = Overlay(Header(), {
        {2, 26, Blanks()},
        {27, 38, Col("CODIGO_EMPRESA_BANCO"), ZerosLeft},
        {39, 46, Blanks()},
        {47, 76, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {77, 94, Blanks()},
        {101, 108, Blanks()},
        {109, 110, Col("USO_BANCO_COBRANCA"), ZerosLeft},
        {111, 122, Zeros()},
        {123, 394, Blanks()},
    });
    return layout;
}

const RecordLayout& detalhe() {
    // The agreement code has 12 positions here as in the header, 27-38 there and 18-29 here. Both
    // instruction codes are fixed at "00" and the guarantor's place from 352 is blank, so neither
    // reaches the bank from the title.
    static const RecordLayout layout = Overlay(Detail(), {
        {2, 3, Blanks()},
        {4, 17, Col("INSCRICAO_EMPRESA"), ZerosLeft},
        {18, 29, Col("CODIGO_EMPRESA_BANCO"), ZerosLeft},
        {30, 37, Blanks()},
        {63, 74, Col("NOSSO_NUMERO"), FirstUpperBlanks},
        {75, 82, Blanks()},
        {83, 85, Zeros()},
        {86, 106, Blanks()},
        {107, 108, Col("CARTEIRA_IMPRESSAO"), ZerosLeft},
        {140, 147, Blanks()},
        {150, 150, Col("ACEITE_COBRANCA"), FirstUpperBlanks},
        {157, 158, Lit("00")},
        {159, 160, Lit("00")},
        {193, 205, Blanks()},
        {235, 264, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {265, 274, Blanks()},
        {352, 381, Blanks()},
        {382, 385, Blanks()},
        {386, 391, Col("DATA_VENCIMENTO"), ZerosLeft},
    });
    return layout;
}

// No run.Line is set, which agrees with LineNumbers::Query in the description below; the two have
// to change together.
void GeraRemessaCobrancaProsper(WriterRun& run) { HeaderDetailsTrailer(run, header(), detalhe(), TrailerQuery()); }

} // namespace

WriterDescription GeraRemessaCobrancaProsperWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_prosper"), QStringLiteral("U_GeraRemessaCobrancaProsper"),
            QStringLiteral("GeraRemessaCobrancaProsper"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&header(), &detalhe(), &TrailerQuery()}, GeraRemessaCobrancaProsper};
}

} // namespace praxo::remessa
