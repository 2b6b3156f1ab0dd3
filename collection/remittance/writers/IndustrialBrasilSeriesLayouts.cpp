/*
 * Lays V2 over the bank's first detail and V3 over V2, and writes a file in which a title takes
 * from one to three lines. TIPO_CNPJ_REMESSA decides whether the detail identifies the company or
 * the agency, and the type and number functions share that test so that both describe the same
 * party. The invoice tables go the other way round: V3 is the shared record as it stands and V2 is
 * the overlay.
 */
#include "IndustrialBrasilSeriesLayouts.h"

#include "Cnab400Layouts.h"
#include "IndustrialBrasilLayouts.h"

namespace praxo::remessa::industrialbrasil2 {

using namespace rules;
using namespace cnab400;

namespace {

// Has no cut, so it does not shorten a value wider than its field. An empty value becomes all
// zeros, "00" for an instruction.
inline constexpr Rules TrimZeros{trim(), padZeros()};

// Any text other than exactly "E" selects the agency.
bool empresa(const Row& row) { return row.Text(QStringLiteral("TIPO_CNPJ_REMESSA")) == QLatin1String("E"); }

QString tipoInscricaoAgencia(const Row& row) {
    // The field at 2-3 has no fill rule, so the two characters must be made here: "1" goes as
    // "01".
    return CompletaZerosEsquerda(row.Text(QStringLiteral("TIPO_INSCRICAO_AGENCIA")).left(2), 2);
}
// V2 sends a firm as "04" and anyone else as "03" when the company's CNPJ goes.
QString tipoInscricaoV2(const Row& row) {
    // The agency's code is not translated: its "02" stays "02", while a company's "02" becomes
    // "04".
    if (!empresa(row))
        return tipoInscricaoAgencia(row);
    return row.Text(QStringLiteral("TIPO_INSCRICAO_EMPRESA")) == QLatin1String("02") ? QStringLiteral("04")
                                                                                     : QStringLiteral("03");
}
QString tipoInscricaoV3(const Row& row) {
    // V3 drops that translation, so a company's "02" goes as "02".
    return empresa(row) ? CompletaZerosEsquerda(row.Text(QStringLiteral("TIPO_INSCRICAO_EMPRESA")), 2)
                        : tipoInscricaoAgencia(row);
}
QString inscricao(const Row& row) {
    return row.Text(empresa(row) ? QStringLiteral("INSCRICAO_EMPRESA") : QStringLiteral("INSCRICAO_AGENCIA"));
}

// The number goes in two fields of 11 and 13: each takes its first characters.
QString nossoNumeroCarteira6(const Row& row) {
    return choices::CarteiraImpressao6(row) ? row.Text(QStringLiteral("NOSSO_NUMERO")).left(11) : QString(11, u'0');
}
QString nossoNumeroBradesco(const Row& row) {
    // Titles outside Bradesco hand over 13 blanks here, whereas the 11-position field above falls
    // back to zeros.
    return choices::TituloBradesco(row) ? row.Text(QStringLiteral("NOSSO_NUMERO")).left(13) : QString(13, u' ');
}

} // namespace

bool Registro5(const Row& row) {
    return choices::ImprimeSacador(row) && row.Text(QStringLiteral("CARTEIRA_IMPRESSAO")) != QLatin1String("4");
}

const RecordLayout& Header() {
    static const RecordLayout layout = Overlay(industrialbrasil::Header(), {
        {47, 76, Choice("NOME_EMPRESA", choices::NomeConformeCnpjRemessa), FirstUpperBlanksNormalised},
    });
    return layout;
}

const RecordLayout& DetalheV2() {
    static const RecordLayout layout = Overlay(industrialbrasil::Detalhe(), {
        {2, 3, Choice("TIPO_INSCRICAO_EMPRESA", tipoInscricaoV2)},
        {4, 17, Choice("INSCRICAO_EMPRESA", inscricao), FirstZeros},
        {63, 73, Choice("NOSSO_NUMERO", nossoNumeroCarteira6), FirstUpperZeros},
        {74, 86, Choice("NOSSO_NUMERO", nossoNumeroBradesco), FirstUpperZeros},
        {87, 89, Blanks()},
        {90, 90, Choice("indicador de multa", choices::IndicadorMulta)},
        {91, 103, Col("PORCENTAGEM_MULTA_4C"), ZerosLeft},
        {104, 105, Choice("prazo da multa", choices::PrazoMulta)},
        {106, 107, Blanks()},
        {108, 108, Col("CARTEIRA_IMPRESSAO"), BlanksRight},
        // The title's bank as the query gives it: three digits.
        {140, 142, Col("CODIGO_BANCO")},
    });
    return layout;
}

const RecordLayout& DetalheV3() {
    // The title number is now filled with blanks on the right: "123" is followed by seven blanks,
    // where V2 sends "0000000123".
    static const RecordLayout layout = Overlay(DetalheV2(), {
        {2, 3, Choice("TIPO_INSCRICAO_EMPRESA", tipoInscricaoV3)},
        {111, 120, Col("NUMERO_TITULO"), BlanksRight},
        {157, 158, Col("INSTRUCAO_1"), TrimZeros},
        {159, 160, Col("INSTRUCAO_2"), TrimZeros},
        {161, 173, Col("VALOR_MORA_DIARIA"), TrimZeros},
        {174, 179, Col("DATA_DESCONTO"), TrimZeros},
        {180, 192, Col("VALOR_DESCONTO"), TrimZeros},
    });
    return layout;
}

const RecordLayout& NotaFiscalV3() { return InvoiceRecord(); }

const RecordLayout& NotaFiscalV2() {
    // Each blanked pair, 110-161 and 190-241, covers 52 positions, split as 8 and 44.
    static const RecordLayout layout = Overlay(InvoiceRecord(), {
        {110, 117, Blanks()},
        {118, 161, Blanks()},
        {190, 197, Blanks()},
        {198, 241, Blanks()},
    });
    return layout;
}

void Escreve(WriterRun& run, const RecordLayout& detalhe, const RecordLayout& notaFiscal) {
    // The unqualified Registro5 is this namespace's condition, which also excludes portfolio "4";
    // the qualified call returns the record's layout.
    CountedTitles(run, Header(),
                  {{&detalhe}, {&industrialbrasil::Registro5(), Registro5}, {&notaFiscal, choices::TemNotaFiscal}},
                  industrialbrasil::Trailer());
}

} // namespace praxo::remessa::industrialbrasil2
