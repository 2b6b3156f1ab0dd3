// INTERCAP's CNAB 400 remittance (bank 630): header, one detail per title, trailer, every
// column field formatted and cut to its width; line numbers from the query.
#include "Cnab400Layouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace cnab400;

inline constexpr Rules UpperFNNormalised{upper(), formatN(), cut(), normalise()};

const QString kSubject = QStringLiteral("o Banco INTERCAP");

const RecordLayout& header() {
    static const RecordLayout layout = Overlay(cnab400::Header(), {
        {12, 26, Lit("COBRANCA"), FA},
        {27, 46, Col("CODIGO_EMPRESA_BANCO"), FN},
        {47, 76, Col("NOME_EMPRESA"), UpperNormalisedFA},
        {77, 79, Lit("630"), FN},
        {80, 94, Lit("INTERCAP"), FA},
        {95, 100, Col("DATA_REMESSA"), FN},
    });
    return layout;
}

const RecordLayout& detalhe() {
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Col("TIPO_INSCRICAO_EMPRESA"), FN},
        {4, 17, Col("INSCRICAO_EMPRESA"), FN},
        {18, 37, Col("CODIGO_EMPRESA_BANCO"), FA},
        {38, 62, Blanks()},
        {63, 70, Lit("00000000")},
        {71, 83, Blanks()},
        {84, 86, Blanks()},
        {87, 107, Blanks()},
        {108, 108, Lit("1")},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), FN},
        // The first ten characters of SEU_NUMERO: the account key.
        {111, 120, Col("SEU_NUMERO"), UpperFA},
        {121, 126, Col("DATA_VENCIMENTO"), FN},
        {127, 139, Col("VALOR"), FN},
        {140, 142, Lit("630")},
        {143, 146, Lit("0000")},
        {147, 147, Lit("0")},
        {148, 149, Choice("ESPECIE_BOLETO", choices::EspecieBradesco)},
        {150, 150, Choice("aceite", choices::AceiteExato)},
        {151, 156, Col("DATA_EMISSAO"), FN},
        {157, 158, Col("INSTRUCAO_1"), FN},
        {159, 160, Col("INSTRUCAO_2"), FN},
        {161, 173, Col("VALOR_MORA_DIARIA"), FN},
        {174, 179, Col("DATA_DESCONTO"), FN},
        {180, 192, Col("VALOR_DESCONTO"), FN},
        {193, 205, Zeros()},
        {206, 218, Col("VALOR_ABATIMENTO"), FN},
        {219, 220, Col("TIPO_INSCRICAO_CLIENTE"), FN},
        {221, 234, Col("CPF_CNPJ_CLIENTE"), FN},
        {235, 264, Col("RAZAO_SOCIAL_CLIENTE"), UpperFANormalised},
        {265, 274, Blanks()},
        {275, 314, Col("ENDERECO_CLIENTE"), UpperFANormalised},
        {315, 326, Col("BAIRRO_CLIENTE"), UpperFANormalised},
        {327, 334, Col("CEP_CLIENTE"), UpperFNNormalised},
        {335, 349, Col("CIDADE_CLIENTE"), UpperFANormalised},
        {350, 351, Col("UF_CLIENTE"), UpperFANormalised},
        {352, 381, Choice("SACADOR_AVALISTA", SacadorQuandoImpresso), UpperFANormalised},
        {382, 391, Blanks()},
        {392, 393, Col("DIAS_PROTESTO"), UpperFNNormalised},
        {394, 394, Lit("0")},
        {395, 400, Col("SEQUENCIAL_LINHA"), FN},
    }};
    return layout;
}

const RecordLayout& trailer() {
    static const RecordLayout layout = Overlay(TrailerQuery(), {{395, 400, Col("TOTAL_LINHAS"), FN}});
    return layout;
}

void GeraRemessaCobrancaINTERCAP(WriterRun& run) { HeaderDetailsTrailer(run, header(), detalhe(), trailer()); }

} // namespace

WriterDescription GeraRemessaCobrancaINTERCAPWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_intercap"), QStringLiteral("U_GeraRemessaCobrancaINTERCAP"),
            QStringLiteral("GeraRemessaCobrancaINTERCAP"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&header(), &detalhe(), &trailer()}, GeraRemessaCobrancaINTERCAP};
}

} // namespace praxo::remessa
