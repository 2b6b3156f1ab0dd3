/*
 * Lays this bank's header and detail fields over the shared CNAB 400 tables and takes the shared
 * trailer as it is. A position not listed here keeps the shared field, so a change to the base
 * tables reaches this bank too. Both overlays are built on the first call and then returned by
 * reference.
 */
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
    // NOSSO_NUMERO has 12 positions here; V3 redivides the same block 63-83.
    static const RecordLayout layout = Overlay(DetailWithGuarantor(), {
        {18, 29, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), ZerosLeft},
        {30, 37, Blanks()},
        {63, 74, Col("NOSSO_NUMERO"), FirstUpperZeros},
        {75, 83, Zeros()},
        {84, 107, Blanks()},
        // Padded, not cut: the query gives one character ("6" for titles at Bradesco).
        {108, 108, Col("CARTEIRA_IMPRESSAO"), BlanksRight},
        {140, 142, Lit("224")},
        {148, 149, Col("ESPECIE_BOLETO"), BlanksRight},
        {157, 158, Col("INSTRUCAO_1"), FirstZeros},
        {159, 160, Col("INSTRUCAO_2"), FirstZeros},
    });
    return layout;
}

const RecordLayout& Trailer() { return TrailerQuery(); }

} // namespace praxo::remessa::fibra
