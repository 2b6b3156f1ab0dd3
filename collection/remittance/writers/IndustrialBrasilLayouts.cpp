/*
 * Builds the bank's tables and writes its file. Header and detail are overlays on the shared CNAB
 * 400 tables, while record 5 is spelled out in full. The writer takes the detail as a parameter,
 * so another detail table can go with the same header, record 5 and trailer.
 */
#include "IndustrialBrasilLayouts.h"

#include "Cnab400Layouts.h"

namespace praxo::remessa::industrialbrasil {

using namespace rules;
using namespace cnab400;

namespace {

// Trimming comes before the cut so that blanks around the value do not use up the field, which is
// a single position at 108.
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
    // Numbered by the counter, since a title with record 5 takes two line numbers and one without
    // it takes one.
    static const RecordLayout layout = Overlay(DetailWithGuarantor(), {
        {2, 3, Col("TIPO_INSCRICAO_SACADOR"), FirstZeros},
        {4, 17, Col("INSCRICAO_EMPRESA"), FirstZeros},
        {18, 31, Col("CODIGO_EMPRESA_BANCO"), FirstZeros},
        {32, 37, Blanks()},
        {63, 70, Col("NOSSO_NUMERO"), FirstUpperZeros},
        {71, 107, Blanks()},
        {108, 108, Col("CARTEIRA_IMPRESSAO"), TrimFirstBlanks},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), FirstZeros},
        {111, 120, Col("NUMERO_TITULO"), ZerosLeft},
        {140, 142, Lit("604")},
        {143, 147, Zeros()},
        {150, 150, Choice("aceite", AceitePrimeiraLetra)},
        {395, 400, LineNumber(), ZerosLeft},
    });
    return layout;
}

const RecordLayout& Registro5() {
    // The fields run from 1 to 400 with no gap or overlap; resizing one means adjusting its
    // neighbours, such as the blanks at 215-394.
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
    // Record 5 stands after the detail in the list because it completes the title just written.
    CountedTitles(run, Header(), {{&detalhe}, {&Registro5(), choices::ImprimeSacador}}, Trailer());
}

} // namespace praxo::remessa::industrialbrasil
