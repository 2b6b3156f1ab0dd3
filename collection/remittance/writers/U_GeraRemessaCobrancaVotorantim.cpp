// Banco Votorantim CNAB 400 remittance (bank 655): the bank named in 23 characters so that
// the header's date stands at 100-105, a compact detail with the protest instruction chosen
// by the protest days; line numbers from the query.
#include "Cnab400Layouts.h"
#include "UnitsFurtherBanks.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace cnab400;

// Article and name together, as the shared message builders receive it; both messages of the
// description are made from this one text.
const QString kSubject = QStringLiteral("o Banco Votorantim");

// "81" (protest) when the portfolio has protest days, else "05" again.
QString instrucaoProtesto(const Row& row) {
    // Zero and negative days both give "05". With 5 protest days positions 124-127 read "0581";
    // with 0 they read "0505", because 124-125 is fixed at "05". The days themselves go out
    // separately at 375-376.
    return row.Integer(QStringLiteral("DIAS_PROTESTO")) > 0 ? QStringLiteral("81") : QStringLiteral("05");
}

// The whole record is written out here instead of being laid over a common header, so the ranges
// must go on meeting end to end from 1 to 400. "655BANCO VOTORANTIM S/A" is 3 + 20 = 23 characters
// and fills 77-99 exactly; changing its length means moving the ranges after it. The literal at
// 12-26 carries its seven trailing blanks for the same reason.
const RecordLayout& header() {
    static const RecordLayout layout{QStringLiteral("registro 0 (header)"), 400, false, {
        {1, 1, Lit("0")},
        {2, 2, Lit("1")},
        {3, 9, Lit("REMESSA")},
        {10, 11, Lit("01")},
        {12, 26, Lit("COBRANCA       ")},
        {27, 46, Blanks()},
        {47, 76, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {77, 99, Lit("655BANCO VOTORANTIM S/A")},
        {100, 105, Col("DATA_REMESSA"), ZerosLeft},
        {106, 389, Blanks()},
        {390, 394, Lit("CL001")},
        {395, 400, Lit("000001")},
    }};
    return layout;
}

// This record also covers 1 to 400 without a gap, so widening one field means moving its
// neighbours. The due date is written twice, at 88-93 and at 369-374, from the same column. The
// last six positions take the line number from the query row, which goes with LineNumbers::Query
// in the description, while the header's "000001" is fixed.
const RecordLayout& detalhe() {
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Col("TIPO_INSCRICAO_EMPRESA"), ZerosLeft},
        {4, 17, Col("INSCRICAO_EMPRESA"), BlanksRight},
        {18, 19, Blanks()},
        {20, 29, Blanks()},
        {30, 37, Col("CODIGO_EMPRESA_BANCO"), BlanksRight},
        {38, 62, Col("SEU_NUMERO"), FirstUpperBlanks},
        {63, 72, Col("NOSSO_NUMERO"), FirstUpperZeros},
        {73, 75, Col("CARTEIRA_IMPRESSAO"), ZerosLeft},
        {76, 77, Col("CODIGO_INSTRUCAO_COBRANCA"), ZerosLeft},
        {78, 87, Col("NUMERO_TITULO"), FirstBlanks},
        {88, 93, Col("DATA_VENCIMENTO"), ZerosLeft},
        {94, 106, Col("VALOR"), ZerosLeft},
        {107, 109, Lit("655")},
        {110, 114, Lit("00001")},
        {115, 116, Lit("01")},
        {117, 117, Col("ACEITE_COBRANCA"), FirstUpperBlanks},
        {118, 123, Col("DATA_EMISSAO"), ZerosLeft},
        {124, 125, Lit("05")},
        {126, 127, Choice("instrução de protesto", instrucaoProtesto)},
        {128, 137, Blanks()},
        {138, 150, Col("VALOR_MORA_DIARIA"), ZerosLeft},
        {151, 156, Col("DATA_DESCONTO"), ZerosLeft},
        {157, 169, Col("VALOR_DESCONTO"), ZerosLeft},
        {170, 182, Lit("0000000000000")},
        {183, 195, Col("VALOR_ABATIMENTO"), ZerosLeft},
        {196, 197, Col("TIPO_INSCRICAO_CLIENTE"), ZerosLeft},
        {198, 211, Col("CPF_CNPJ_CLIENTE"), ZerosLeft},
        {212, 251, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {252, 291, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {292, 303, Col("BAIRRO_CLIENTE"), FirstUpperBlanksNormalised},
        {304, 311, Col("CEP_CLIENTE"), ZerosLeft},
        {312, 326, Col("CIDADE_CLIENTE"), FirstUpperBlanksNormalised},
        {327, 328, Col("UF_CLIENTE"), FirstUpperBlanksNormalised},
        {329, 368, Blanks()},
        {369, 374, Col("DATA_VENCIMENTO"), ZerosLeft},
        {375, 376, Col("DIAS_PROTESTO"), ZerosLeft},
        {377, 377, Col("MOEDA"), ZerosLeft},
        {378, 394, Blanks()},
        {395, 400, Col("SEQUENCIAL_LINHA"), ZerosLeft},
    }};
    return layout;
}

// The same two layouts that the description publishes are used for writing, so a change in either
// one reaches both places.
void GeraRemessaCobrancaVotorantim(WriterRun& run) { HeaderDetailsTrailer(run, header(), detalhe(), TrailerQuery()); }

} // namespace

WriterDescription GeraRemessaCobrancaVotorantimWriter() {
    // The braces fill the members by position, so the order here must follow the type's own.
    // Taking the addresses of the layouts builds them on the first call; they are function statics
    // and outlive the description that is returned.
    return {QStringLiteral("ex_gera_remessa_cobranca_votorantim"), QStringLiteral("U_GeraRemessaCobrancaVotorantim"),
            QStringLiteral("GeraRemessaCobrancaVotorantim"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&header(), &detalhe(), &TrailerQuery()}, GeraRemessaCobrancaVotorantim};
}

} // namespace praxo::remessa
