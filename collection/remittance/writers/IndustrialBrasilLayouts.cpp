#include "IndustrialBrasilLayouts.h"

#include "Cnab400Layouts.h"

namespace praxo::remessa::industrialbrasil {

using namespace rules;
using namespace cnab400;

namespace {

inline constexpr Rules TrimFirstBlanks{trim(), cut(), padBlanks()};

} // namespace

const RecordLayout& Header() {
    static const RecordLayout layout = Overlay(cnab400::Header(), {
        {27, 40, Col("CODIGO_EMPRESA_BANCO"), FirstZeros},
        {41, 46, Blanks()},
        {47, 76, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {77, 79, Lit("604")},
        {80, 94, Lit("BCO INDUSTRIAL"), BlanksRight},
    });
    return layout;
}

const RecordLayout& Detalhe() {
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Col("TIPO_INSCRICAO_SACADOR"), FirstZeros},
        {4, 17, Col("INSCRICAO_EMPRESA"), FirstZeros},
        {18, 31, Col("CODIGO_EMPRESA_BANCO"), FirstZeros},
        {32, 37, Blanks()},
        {38, 62, Col("SEU_NUMERO"), FirstUpperBlanks},
        {63, 70, Col("NOSSO_NUMERO"), FirstUpperZeros},
        {71, 107, Blanks()},
        {108, 108, Col("CARTEIRA_IMPRESSAO"), TrimFirstBlanks},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), FirstZeros},
        {111, 120, Col("NUMERO_TITULO"), ZerosLeft},
        {121, 126, Col("DATA_VENCIMENTO"), ZerosLeft},
        {127, 139, Col("VALOR"), ZerosLeft},
        {140, 142, Lit("604")},
        {143, 147, Zeros()},
        {148, 149, Lit("01")},
        {150, 150, Choice("aceite", AceitePrimeiraLetra)},
        {151, 156, Col("DATA_EMISSAO"), ZerosLeft},
        {157, 158, Col("INSTRUCAO_1"), ZerosLeft},
        {159, 160, Col("INSTRUCAO_2"), ZerosLeft},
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
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

const RecordLayout& Registro5() {
    static const RecordLayout layout{QStringLiteral("registro 5 (sacador)"), 400, true, {
        {1, 1, Lit("5")},
        {2, 121, Blanks()},
        {122, 123, Col("TIPO_INSCRICAO_EMPRESA"), FirstZeros},
        {124, 137, Col("INSCRICAO_EMPRESA"), FirstZeros},
        {138, 177, Col("LOGRADOURO_SACADOR"), FirstUpperBlanksNormalised},
        {178, 189, Col("BAIRRO_SACADOR"), FirstUpperBlanksNormalised},
        {190, 197, Col("CEP_SACADOR"), FirstNormalisedZeros},
        {198, 212, Col("CIDADE_SACADOR"), FirstUpperBlanksNormalised},
        {213, 214, Col("ESTADO_SACADOR"), FirstUpperBlanksNormalised},
        {215, 394, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

const RecordLayout& Trailer() { return TrailerCounter(); }

void Escreve(WriterRun& run, const RecordLayout& detalhe) {
    CountedTitles(run, Header(), {{&detalhe}, {&Registro5(), choices::ImprimeSacador}}, Trailer());
}

} // namespace praxo::remessa::industrialbrasil
