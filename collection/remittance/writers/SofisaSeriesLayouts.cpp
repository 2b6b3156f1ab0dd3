/*
 * Derives the second Sofisa series from the first by overlay and adds the drawer record.
 * detalheBase() holds what the details of the series share; the V2 form changes only the
 * inscription at 4-17, and comChave() lengthens either form to 444. Escreve() passes the chosen
 * tables with their conditions to CountedTitles(), which does the loop and the line numbering.
 */
#include "SofisaSeriesLayouts.h"

#include "BradescoLayouts.h"
#include "Cnab400Layouts.h"
#include "SofisaLayouts.h"

namespace praxo::remessa::sofisa2 {

using namespace rules;
using namespace cnab400;

namespace {

// Empty means no text at all: a text of blanks counts as filled.
QString nomeBanco(const Row& row) {
    // The correspondent's name comes first, then the bank's own. The last resort is a literal of
    // 18 characters, the full width of 77-94, that begins with the bank number; a name taken from
    // a column is written without any number added here.
    for (const char* column : {"DESC_BANCO_CORRESPONDENTE", "DESC_BANCO"}) {
        const QString text = row.Text(QString::fromLatin1(column));
        if (!text.isEmpty())
            return text;
    }
    return QStringLiteral("637BANCO SOFISA SA");
}

QString inscricaoV2(const Row& row) {
    return row.Text(choices::ImprimeSacador(row) ? QStringLiteral("CPF_CNPJ_AVALISTA") : QStringLiteral("INSCRICAO_EMPRESA"));
}

// Eleven zeros for a null column, the width of 63-73; the first series has eight here.
QString nossoNumeroCorrespondente(const Row& row) {
    return row.IsNull(QStringLiteral("NOSSO_NUMERO_BCOCORRESPONDENTE")) ? QString(11, u'0')
                                                                        : row.Text(QStringLiteral("NOSSO_NUMERO_BCOCORRESPONDENTE"));
}

// Titles at Itaú carry "341" in place of the number: the bank's stored number goes instead.
QString nossoNumero(const Row& row) {
    const QString numero = row.Text(QStringLiteral("NOSSO_NUMERO"));
    return TrimControl(numero) == QLatin1String("341") ? row.Text(QStringLiteral("NUMERO_TITULO_BANCO")) : numero;
}

// The test reads PORCENTAGEM_MULTA but the text comes from PORCENTAGEM_MULTA_4C, so both columns
// must be in the query. The thirteen zeros fill 91-103.
QString percentualMulta(const Row& row) {
    return choices::TemMulta(row) ? row.Text(QStringLiteral("PORCENTAGEM_MULTA_4C")) : QString(13, u'0');
}

QString logradouro(const Row& row) { return sofisa::Alfanumerico(row, QStringLiteral("LOGRADOURO_SACADOR"), 40); }
QString bairro(const Row& row) { return sofisa::Alfanumerico(row, QStringLiteral("BAIRRO_SACADOR"), 12); }
QString cidade(const Row& row) { return sofisa::Alfanumerico(row, QStringLiteral("CIDADE_SACADOR"), 15); }

// The exact opposite of the key's condition, so each title gets one detail, either the 400 or the
// 444 form, and never both.
bool semChave(const Row& row) { return !bradesco::ComChaveNfe(row); }

// The first Sofisa detail with the correspondent's number, the number and the fine block.
const RecordLayout& detalheBase() {
    // The correspondent's number grows from eight to eleven positions, which moves the title's
    // number from 71-83 to 74-86. The entries cross the old boundaries, so 63-107 is replaced as
    // one block and has to stay complete.
    static const RecordLayout layout = Overlay(sofisa::Detalhe(), {
        {63, 73, Choice("NOSSO_NUMERO_BCOCORRESPONDENTE", nossoNumeroCorrespondente), FirstUpperZeros},
        {74, 86, Choice("NOSSO_NUMERO", nossoNumero), FirstUpperZeros},
        {87, 89, Blanks()},
        {90, 90, Choice("indicador de multa", choices::IndicadorMulta)},
        {91, 103, Choice("PORCENTAGEM_MULTA_4C", percentualMulta), FirstUpperZeros},
        {104, 105, Choice("prazo da multa", choices::PrazoMulta)},
        {106, 107, Blanks()},
    });
    return layout;
}

// Returns a new layout by value; the callers keep it in a static, so the references they hand out
// stay valid.
RecordLayout comChave(const RecordLayout& detalhe) {
    return Extend(detalhe, 444, {{401, 444, Col("CHAVE_ACESSO_NFE"), ZerosLeft}},
                  QStringLiteral("registro 1 (detalhe com chave NF-e)"));
}

} // namespace

const RecordLayout& HeaderV3() {
    static const RecordLayout layout =
        Overlay(sofisa::Header(), {{77, 94, Choice("DESC_BANCO_CORRESPONDENTE", nomeBanco), BlanksRight}});
    return layout;
}

const RecordLayout& DetalheV2() {
    static const RecordLayout layout =
        Overlay(detalheBase(), {{4, 17, Choice("CPF_CNPJ_AVALISTA", inscricaoV2), BlanksRight}});
    return layout;
}

// Needs no overlay, because the first series' detail already writes INSCRICAO_EMPRESA at 4-17.
const RecordLayout& DetalheSacador() { return detalheBase(); }

const RecordLayout& DetalheV2Nfe() {
    static const RecordLayout layout = comChave(DetalheV2());
    return layout;
}

const RecordLayout& DetalheSacadorNfe() {
    static const RecordLayout layout = comChave(DetalheSacador());
    return layout;
}

// Street, district and city have no rules here, since sofisa::Alfanumerico() already returns them
// at 40, 12 and 15 characters, the widths of their fields.
const RecordLayout& Registro5() {
    static const RecordLayout layout{QStringLiteral("registro 5 (sacador)"), 400, true, {
        {1, 1, Lit("5")},
        {2, 121, Blanks()},
        {122, 123, Col("TIPO_INSCRICAO_SAC_AVALISTA637"), ZerosLeft},
        {124, 137, Col("CPF_CNPJ_AVALISTA"), BlanksRight},
        {138, 177, Choice("LOGRADOURO_SACADOR", logradouro)},
        {178, 189, Choice("BAIRRO_SACADOR", bairro)},
        {190, 197, Col("CEP_SACADOR"), ZerosLeft},
        {198, 212, Choice("CIDADE_SACADOR", cidade)},
        {213, 214, Col("ESTADO_SACADOR"), FirstUpperBlanksNormalised},
        {215, 394, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

void Escreve(WriterRun& run, const RecordLayout& header, const RecordLayout& detalhe, const RecordLayout& detalheNfe,
             bool comRegistro5) {
    // The order of the list is the order of the lines within a title, so record 5 follows the
    // detail it belongs to.
    if (comRegistro5)
        CountedTitles(run, header,
                      {{&detalhe, semChave}, {&detalheNfe, bradesco::ComChaveNfe}, {&Registro5(), choices::ImprimeSacador}},
                      sofisa::Trailer());
    else
        CountedTitles(run, header, {{&detalhe, semChave}, {&detalheNfe, bradesco::ComChaveNfe}}, sofisa::Trailer());
}

} // namespace praxo::remessa::sofisa2
