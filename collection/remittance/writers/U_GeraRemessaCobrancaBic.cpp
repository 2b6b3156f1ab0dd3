// BIC's CNAB 400 remittance (bank 320): header with the recording density, each title's
// detail with a daily fine worked out from the fine's value and the fine block at 353-372,
// followed by a record "2" that repeats its identification; lines numbered by the writer's
// own counter.
#include "Cnab400Layouts.h"
#include "TitleChoices.h"
#include "TitleRecords.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace cnab400;

const QString kSubject = QStringLiteral("o Banco BIC");

// The bank's layout has three positions for the agency: its first three.
QString prefixoAgencia(const Row& row) {
    // The cut comes before the filling: "1234" gives "123" and "12" gives "012".
    return CompletaZerosEsquerda(row.Text(QStringLiteral("PREFIXO_AGENCIA")).left(3), 3);
}

// Both conditions must hold for "00900". The portfolio is compared as text, so "9" without its
// zero gives "00000"; either result fills 143-147.
QString carteira09(const Row& row) {
    return row.Number(QStringLiteral("IMPRIME_BOLETO")) == 1 &&
                   row.Text(QStringLiteral("CARTEIRA_IMPRESSAO")) == QLatin1String("09")
               ? QStringLiteral("00900")
               : QStringLiteral("00000");
}

// Only a null kind becomes "01"; any other text is passed on as it stands for the field's own rule
// to fit.
QString especie(const Row& row) {
    return row.IsNull(QStringLiteral("ESPECIE_BOLETO")) ? QStringLiteral("01") : row.Text(QStringLiteral("ESPECIE_BOLETO"));
}

// A fine in money is sent as its thirtieth part per day, in cents.
QString moraOuMultaDiaria(const Row& row) {
    // Positions 161-173 hold one amount, so a fine in money takes the place of the daily interest
    // and the two are never added. A fine of 45.00 is divided by 30 to 1.50 and sent as 150 cents,
    // which the field fills with zeros to 13 digits. With a fine of zero or less, the text of
    // VALOR_MORA_DIARIA goes out instead.
    const double multa = row.Number(QStringLiteral("VALOR_MULTA"));
    return multa > 0 ? choices::CentavosDigitos(multa / 30) : row.Text(QStringLiteral("VALOR_MORA_DIARIA"));
}

// This function and the two below share choices::TemMulta, so the block at 353-372 stays
// consistent: "2" with the due date and the percentage, or "3" with zeros in both. Changing the
// test in one of them alone would send a code that contradicts its date or percentage.
QString codigoMulta(const Row& row) { return choices::TemMulta(row) ? QStringLiteral("2") : QStringLiteral("3"); }
// The fine is dated from the due date itself; six zeros stand for no date.
QString dataMulta(const Row& row) {
    return choices::TemMulta(row) ? row.Text(QStringLiteral("DATA_VENCIMENTO")) : QStringLiteral("000000");
}
// Thirteen zeros match the width of 360-372.
QString percentualMulta(const Row& row) {
    return choices::TemMulta(row) ? row.Text(QStringLiteral("PORCENTAGEM_MULTA_CHAR")) : QString(13, u'0');
}

// The company's identification takes only 27-36, and the agency's three digits close the block at
// 44-46 after seven blanks. Positions left out here, such as 101-108, keep what HeaderBpi() puts
// there.
const RecordLayout& header() {
    static const RecordLayout layout = Overlay(cnab400::HeaderBpi(), {
        {10, 11, Lit("02")},
        {12, 26, Lit("COBRANCA       ")},
        {27, 36, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), ZerosLeft},
        {37, 43, Blanks()},
        {44, 46, Choice("PREFIXO_AGENCIA", prefixoAgencia)},
        {47, 76, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {77, 79, Lit("320")},
        {80, 94, Lit("BICBANCO"), BlanksRight},
        {109, 115, Col("NUMERO_REMESSA"), ZerosLeft},
        {116, 394, Blanks()},
    });
    return layout;
}

// The fields cover 1 to 400 without a gap, and no shared layout stands behind them. The payer's
// tax number has 15 positions, 221-235, so the name, address, postal code, city and state that
// follow end at 352, and the fine block starts right after them at 353. Widening any of these
// moves the fine block too.
const RecordLayout& detalhe() {
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Col("TIPO_INSCRICAO_EMPRESA"), ZerosLeft},
        {4, 18, Col("INSCRICAO_EMPRESA"), ZerosLeft},
        {19, 28, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), ZerosLeft},
        {29, 37, Blanks()},
        {38, 62, Col("SEU_NUMERO"), FirstUpperBlanks},
        {63, 70, Col("NOSSO_NUMERO"), FirstUpperZeros},
        {71, 107, Blanks()},
        {108, 108, Col("TIPO_COBRANCA"), BlanksRight},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), ZerosLeft},
        {111, 120, Col("NUMERO_TITULO"), FirstUpperZeros},
        {121, 126, Col("DATA_VENCIMENTO"), ZerosLeft},
        {127, 139, Col("VALOR"), ZerosLeft},
        {140, 142, Lit("320")},
        {143, 147, Choice("CARTEIRA_IMPRESSAO", carteira09)},
        {148, 149, Choice("ESPECIE_BOLETO", especie), FA},
        {150, 150, Choice("aceite", choices::AceiteExato)},
        {151, 156, Col("DATA_EMISSAO"), ZerosLeft},
        {157, 158, Col("INSTRUCAO_1"), FN},
        {159, 160, Col("INSTRUCAO_2"), FN},
        {161, 173, Choice("VALOR_MULTA", moraOuMultaDiaria), ZerosLeft},
        {174, 179, Col("DATA_DESCONTO"), ZerosLeft},
        {180, 192, Col("VALOR_DESCONTO"), ZerosLeft},
        {193, 205, Zeros()},
        {206, 218, Col("VALOR_ABATIMENTO"), ZerosLeft},
        {219, 220, Col("TIPO_INSCRICAO_CLIENTE"), ZerosLeft},
        {221, 235, Col("CPF_CNPJ_CLIENTE"), ZerosLeft},
        {236, 275, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {276, 315, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {316, 327, Col("BAIRRO_CLIENTE"), FirstUpperBlanksNormalised},
        {328, 335, Col("CEP_CLIENTE"), ZerosLeft},
        {336, 350, Col("CIDADE_CLIENTE"), FirstUpperBlanksNormalised},
        {351, 352, Col("UF_CLIENTE"), FirstUpperBlanksNormalised},
        {353, 353, Choice("código da multa", codigoMulta)},
        {354, 359, Choice("DATA_VENCIMENTO", dataMulta), ZerosLeft},
        {360, 372, Choice("PORCENTAGEM_MULTA_CHAR", percentualMulta), ZerosLeft},
        {373, 391, Blanks()},
        {392, 393, Col("DIAS_PROTESTO"), ZerosLeft},
        {394, 394, Col("MOEDA"), ZerosLeft},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

// Positions 4-70 use the same columns and filling rules as the detail, which ties this record to
// its title. A change to one of those fields must be made in both layouts, or the pair will no
// longer match.
const RecordLayout& registro2() {
    static const RecordLayout layout{QStringLiteral("registro 2 (identificação)"), 400, true, {
        {1, 1, Lit("2")},
        {2, 3, Col("TIPO_INSCRICAO_CLIENTE"), FN},
        {4, 18, Col("INSCRICAO_EMPRESA"), ZerosLeft},
        {19, 28, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), ZerosLeft},
        {29, 37, Blanks()},
        {38, 62, Col("SEU_NUMERO"), FirstUpperBlanks},
        {63, 70, Col("NOSSO_NUMERO"), FirstUpperZeros},
        {71, 147, Blanks()},
        {148, 164, Zeros()},
        {165, 394, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

// Neither record has a condition, so each title takes exactly two lines, the detail first. Ten
// titles give the header, 20 title lines and the trailer, 22 in all.
void GeraRemessaCobrancaBic(WriterRun& run) { CountedTitles(run, header(), {{&detalhe()}, {&registro2()}}, TrailerCounter()); }

} // namespace

// Counter goes with the LineNumber() fields of both title records, and the list names the four
// layouts that CountedTitles is given.
WriterDescription GeraRemessaCobrancaBicWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_bic"), QStringLiteral("U_GeraRemessaCobrancaBic"),
            QStringLiteral("GeraRemessaCobrancaBic"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Counter, {&header(), &detalhe(), &registro2(), &TrailerCounter()}, GeraRemessaCobrancaBic};
}

} // namespace praxo::remessa
