// Banco Safra CNAB 400 remittance (bank 422): the remittance number at 392-394 of every
// line, the daily interest and fine share as one charge, a trailer with the number and total
// of the titles; line numbers from the query.
#include "Cnab400Layouts.h"
#include "UnitsOtherBanks.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace cnab400;

// Builds Safra's header, detail and trailer by laying its own column ranges over the shared CNAB
// 400 records, then hands the three to HeaderDetailsTrailer, which writes the file. Values that
// depend on a rule rather than on one column come from the small row functions, which the layouts
// call through Choice. The writer's description points at the same three layout objects that the
// run uses, so a change to a range reaches both.
const QString kSubject = QStringLiteral("o Banco Safra");

// Codes 1 and 4 share the digit "2", and a code outside 0, 1 and 4, such as 3, becomes "0" instead
// of stopping the file.
QString tipoCobranca(const Row& row) {
    switch (row.Integer(QStringLiteral("TIPO_COBRANCA"))) {
    case 0: return QStringLiteral("1");
    case 1: case 4: return QStringLiteral("2");
    default: return QStringLiteral("0");
    }
}

// Tests for non-zero, not for positive. The number of days goes separately to 106-107 from the
// same column, so the instruction and the days must keep reading DIAS_PROTESTO together.
QString instrucaoProtesto(const Row& row) {
    return row.Integer(QStringLiteral("DIAS_PROTESTO")) != 0 ? QStringLiteral("10") : QStringLiteral("00");
}

// Daily interest plus the daily share of the fine, in cents, whatever the machine's locale.
QString encargoDiario(const Row& row) {
    // Interest of 1.50 and a fine share of 0.25 give 1.75, so 175 cents. The width asked for is
    // just 1 because the field at 161-173 fills itself with ZerosLeft.
    return Centavos(row.Number(QStringLiteral("VALOR_MORA_DIARIA_S_FORMATO")) +
                        row.Number(QStringLiteral("VALOR_MULTA_DIARIA")), 1);
}

// The width of 15 matches 377-391 exactly, and that field has no fill rule of its own, so the two
// must change together.
QString totalTitulos(const Row& row) { return Centavos(row.Number(QStringLiteral("VALOR_TOTAL_TITULOS")), 15); }

const RecordLayout& header() {
    static const RecordLayout layout = Overlay(Header(), {
        {27, 40, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), ZerosLeft},
        {41, 46, Blanks()},
        {47, 76, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {77, 90, Lit("422BANCO SAFRA")},
        {91, 94, Blanks()},
        {101, 391, Blanks()},
        {392, 394, Col("NUMERO_REMESSA"), ZerosLeft},
    });
    return layout;
}

const RecordLayout& detalhe() {
    static const RecordLayout layout = Overlay(Detail(), {
        {18, 31, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), ZerosLeft},
        {32, 37, Blanks()},
        {63, 71, Col("NOSSO_NUMERO"), FirstUpperZeros},
        {72, 101, Blanks()},
        {102, 102, Lit("0")},
        {103, 104, Col("MOEDA"), ZerosLeft},
        {105, 105, Blanks()},
        {106, 107, Col("DIAS_PROTESTO"), ZerosLeft},
        {108, 108, Choice("TIPO_COBRANCA", tipoCobranca)},
        {140, 142, Lit("422")},
        {157, 158, Lit("01")},
        {159, 160, Choice("instrução de protesto", instrucaoProtesto)},
        {161, 173, Choice("encargo diário", encargoDiario), ZerosLeft},
        {315, 324, Col("BAIRRO_CLIENTE"), FirstUpperBlanksNormalised},
        {325, 326, Blanks()},
        {352, 381, Blanks()},
        {382, 391, Blanks()},
        {392, 394, Col("NUMERO_REMESSA"), ZerosLeft},
    });
    return layout;
}

const RecordLayout& trailer() {
    // The count and the total are read from query columns; nothing is added up while the details
    // are written.
    static const RecordLayout layout = Overlay(TrailerQuery(), {
        {2, 368, Blanks()},
        {369, 376, Col("QTD_TITULOS"), ZerosLeft},
        {377, 391, Choice("VALOR_TOTAL_TITULOS", totalTitulos)},
        {392, 394, Col("NUMERO_REMESSA"), ZerosLeft},
    });
    return layout;
}

void GeraRemessaCobrancaSafra(WriterRun& run) { HeaderDetailsTrailer(run, header(), detalhe(), trailer()); }

} // namespace

WriterDescription GeraRemessaCobrancaSafraWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_safra"), QStringLiteral("U_GeraRemessaCobrancaSafra"),
            QStringLiteral("GeraRemessaCobrancaSafra"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&header(), &detalhe(), &trailer()}, GeraRemessaCobrancaSafra};
}

} // namespace praxo::remessa
