// Banco Cruzeiro do Sul CNAB 400 remittance: a header without operation, service or bank,
// one detail per title with interest, discount and rebate as whole cents, the due date
// repeated at 386-391; line numbers from the query.
#include "Cnab400Layouts.h"
#include "TitleRecords.h"
#include "UnitsFurtherBanks.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace cnab400;

// Describes the remittance as two position tables, one for the header and one for the detail, and
// lets HeaderDetailsTrailer produce the lines from them and the shared TrailerQuery() table. Plain
// columns pass through a rule named in the table, while interest, discount and rebate go through
// small functions that end in centesimos. The description returned at the bottom hands out the
// same tables with the entry function, and this subject text feeds both of its messages.
const QString kSubject = QStringLiteral("o Banco Cruzeiro do Sul");

// The query gives these amounts in cents already ("0000000000060" is 0,60): the column as a
// number, rounded, at least 13 digits. Scaling it again would send a hundred times the amount.
QString centesimos(const Row& row, const char* column) {
    // A column holding "0000000000060" is read as the number 60 and written again as thirteen
    // digits. That width matches 161-173, 180-192 and 206-218, whose entries name no padding rule,
    // so the text must already fill the field here.
    return choices::PadraoZeros(row.Number(QString::fromLatin1(column)), 13);
}
// The layout table takes a function of the row alone, so each amount has its own wrapper that
// fixes the column name.
QString moraDiaria(const Row& row) { return centesimos(row, "VALOR_MORA_DIARIA"); }
QString desconto(const Row& row) { return centesimos(row, "VALOR_DESCONTO"); }
QString abatimento(const Row& row) { return centesimos(row, "VALOR_ABATIMENTO"); }

// Static because the description keeps this object's address after the call returns. Positions are
// one-based and inclusive: 395-400 holds the six characters of "000001".
const RecordLayout& header() {
    static const RecordLayout layout{QStringLiteral("registro 0 (header)"), 400, false, {
        {1, 1, Lit("0")},
        {2, 26, Blanks()},
        {27, 38, Col("CODIGO_EMPRESA_BANCO"), ZerosLeft},
        {39, 46, Blanks()},
        {47, 76, Col("NOME_EMPRESA"), UpperFirstBlanksNormalised},
        {77, 94, Blanks()},
        {95, 100, Col("DATA_REMESSA"), ZerosLeft},
        {101, 108, Blanks()},
        {109, 120, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), FirstZeros},
        {121, 394, Blanks()},
        {395, 400, Lit("000001")},
    }};
    return layout;
}

// The ranges run from 1 to 400 without a gap, so widening one means moving its neighbours.
// DATA_VENCIMENTO fills both 121-126 and 386-391; a change to how it is written belongs in both
// entries.
const RecordLayout& detalhe() {
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Blanks()},
        {4, 17, Col("INSCRICAO_EMPRESA"), BlanksRight},
        {18, 29, Col("CODIGO_EMPRESA_BANCO"), ZerosLeft},
        {30, 37, Blanks()},
        {38, 62, Col("SEU_NUMERO"), UpperFA},
        {63, 74, Col("NOSSO_NUMERO"), ZerosLeft},
        {75, 82, Blanks()},
        {83, 85, Lit("237")},
        {86, 106, Blanks()},
        {107, 108, Col("CARTEIRA_IMPRESSAO"), FirstZeros},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), ZerosLeft},
        {111, 120, Col("SEQUENCIAL_TITULO_RECEBER"), FirstBlanks},
        {121, 126, Col("DATA_VENCIMENTO"), ZerosLeft},
        {127, 139, Col("VALOR"), FN},
        {140, 147, Blanks()},
        {148, 149, Col("ESPECIE_BOLETO"), FirstZeros},
        {150, 150, Choice("aceite", choices::AceiteExato)},
        {151, 156, Col("DATA_EMISSAO"), ZerosLeft},
        {157, 158, Col("INSTRUCAO_1"), FirstZeros},
        {159, 160, Col("INSTRUCAO_2"), FirstZeros},
        {161, 173, Choice("VALOR_MORA_DIARIA", moraDiaria)},
        {174, 179, Col("DATA_DESCONTO"), ZerosLeft},
        {180, 192, Choice("VALOR_DESCONTO", desconto)},
        {193, 205, Blanks()},
        {206, 218, Choice("VALOR_ABATIMENTO", abatimento)},
        {219, 220, Col("TIPO_INSCRICAO_CLIENTE"), ZerosLeft},
        {221, 234, Col("CPF_CNPJ_CLIENTE"), ZerosLeft},
        {235, 264, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {265, 274, Blanks()},
        {275, 314, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {315, 326, Col("BAIRRO_CLIENTE"), FirstUpperBlanksNormalised},
        {327, 334, Col("CEP_CLIENTE"), ZerosLeft},
        {335, 349, Col("CIDADE_CLIENTE"), FirstUpperBlanksNormalised},
        {350, 351, Col("UF_CLIENTE"), FirstUpperBlanksNormalised},
        {352, 381, Choice("SACADOR_AVALISTA", SacadorQuandoImpresso), FirstUpperBlanksNormalised},
        {382, 385, Blanks()},
        {386, 391, Col("DATA_VENCIMENTO"), ZerosLeft},
        {392, 393, Col("DIAS_PROTESTO"), ZerosLeft},
        {394, 394, Blanks()},
        {395, 400, Col("SEQUENCIAL_LINHA"), ZerosLeft},
    }};
    return layout;
}

void GeraRemessaCobrancaCruzeiroDoSul(WriterRun& run) { HeaderDetailsTrailer(run, header(), detalhe(), TrailerQuery()); }

} // namespace

WriterDescription GeraRemessaCobrancaCruzeiroDoSulWriter() {
    // LineNumbers::Query goes with the detail taking 395-400 from SEQUENCIAL_LINHA.
    return {QStringLiteral("ex_gera_remessa_cobranca_cruzeirodosul"), QStringLiteral("U_GeraRemessaCobrancaCruzeiroDoSul"),
            QStringLiteral("GeraRemessaCobrancaCruzeiroDoSul"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&header(), &detalhe(), &TrailerQuery()}, GeraRemessaCobrancaCruzeiroDoSul};
}

} // namespace praxo::remessa
