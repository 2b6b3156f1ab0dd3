#include "FibraLayouts.h"

#include "Cnab400Layouts.h"

namespace praxo::remessa::fibra {

using namespace rules;
using namespace cnab400;

const RecordLayout& Header() {
    static const RecordLayout layout = Overlay(cnab400::Header(), {
        {27, 38, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), ZerosLeft},
        {39, 46, Blanks()},
        {47, 76, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {77, 94, Lit("224BANCO FIBRA S/A")},
    });
    return layout;
}

const RecordLayout& Detalhe() {
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Col("TIPO_INSCRICAO_EMPRESA"), ZerosLeft},
        {4, 17, Col("INSCRICAO_EMPRESA"), BlanksRight},
        {18, 29, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), ZerosLeft},
        {30, 37, Blanks()},
        {38, 62, Col("SEU_NUMERO"), FirstUpperBlanks},
        {63, 74, Col("NOSSO_NUMERO"), FirstUpperZeros},
        {75, 83, Zeros()},
        {84, 107, Blanks()},
        // Padded, not cut: the query gives one character ("6" for titles at Bradesco).
        {108, 108, Col("CARTEIRA_IMPRESSAO"), BlanksRight},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), ZerosLeft},
        {111, 120, Col("NUMERO_TITULO"), FirstUpperBlanks},
        {121, 126, Col("DATA_VENCIMENTO"), ZerosLeft},
        {127, 139, Col("VALOR"), ZerosLeft},
        {140, 142, Lit("224")},
        {143, 147, Lit("00000")},
        {148, 149, Col("ESPECIE_BOLETO"), BlanksRight},
        {150, 150, Choice("aceite", choices::AceiteExato)},
        {151, 156, Col("DATA_EMISSAO"), ZerosLeft},
        {157, 158, Col("INSTRUCAO_1"), FirstZeros},
        {159, 160, Col("INSTRUCAO_2"), FirstZeros},
        {161, 173, Col("VALOR_MORA_DIARIA"), ZerosLeft},
        {174, 179, Col("DATA_DESCONTO"), ZerosLeft},
        {180, 192, Col("VALOR_DESCONTO"), ZerosLeft},
        {193, 205, Zeros()},
        {206, 218, Col("VALOR_ABATIMENTO"), ZerosLeft},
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
        {382, 391, Blanks()},
        {392, 393, Col("DIAS_PROTESTO"), ZerosLeft},
        {394, 394, Lit("0")},
        {395, 400, Col("SEQUENCIAL_LINHA"), ZerosLeft},
    }};
    return layout;
}

const RecordLayout& Trailer() { return TrailerQuery(); }

} // namespace praxo::remessa::fibra
