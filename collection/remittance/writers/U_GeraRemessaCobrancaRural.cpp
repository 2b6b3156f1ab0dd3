// Banco Rural CNAB 400 remittance: the company name from the form's company parameters and
// the bank code from its bank row, "9" at position 2 of the header, no date; line numbers
// from the query.
#include "Cnab400Layouts.h"
#include "UnitsOtherBanks.h"

#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace cnab400;

// Copies the company name and bank code from the form's own datasets into run.Values, then lets
// HeaderDetailsTrailer write the records from the shared layouts with Rural's ranges laid over
// them. The small functions turn a title's columns into the codes this bank's detail uses. Both
// stored values serve the whole file, so they must be in place before the header is written.
const QString kSubject = QStringLiteral("o Banco Rural");
// This text and the next are keys that the layouts repeat as literals in Value(), so each pair has
// to stay identical.
const QString kRazaoSocial = QStringLiteral("razão social");
const QString kBanco = QStringLiteral("código do banco");

// The trimmed number's first 8 characters when it has fewer than 9, else its last 8.
QString nossoNumero(const Row& row) {
    // Trimming comes first so that padding does not count towards the length. "123456789" has nine
    // characters and gives "23456789"; "1234" stays whole and the field fills it to "00001234".
    const QString numero = TrimControl(row.Text(QStringLiteral("NOSSO_NUMERO")));
    return UpperAscii(numero.size() < 9 ? numero.left(8) : numero.right(8));
}

QString especie(const Row& row) {
    return row.Integer(QStringLiteral("IMPRIME_BOLETO")) == 1 ? QStringLiteral("01") : QStringLiteral("21");
}

QString aceite(const Row& row) {
    // The comparison is exact: an empty column or a lower-case "s" gives "B".
    return row.Text(QStringLiteral("ACEITE_COBRANCA")) == QLatin1String("S") ? QStringLiteral("A") : QStringLiteral("B");
}

const RecordLayout& header() {
    // The blanks at 95-109 cover the place where the shared header has its date.
    static const RecordLayout layout = Overlay(Header(), {
        {2, 2, Lit("9")},
        {27, 40, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), FirstZeros},
        {41, 46, Blanks()},
        {47, 76, Value("razão social"), FirstUpperBlanksNormalised},
        {77, 79, Value("código do banco"), ZerosLeft},
        {80, 94, Lit("RURAL          ")},
        {95, 109, Blanks()},
        {110, 115, Lit("CD0V01")},
        {116, 394, Blanks()},
    });
    return layout;
}

const RecordLayout& detalhe() {
    // The bank code at 140-142 is the same stored value as in the header, not a column of the
    // title. The instruction codes at 157-160 are fixed zeros, while the protest days travel at
    // 32-33. From 352 on there is a "1" and then blanks, so no guarantor name is sent.
    static const RecordLayout layout = Overlay(Detail(), {
        {2, 17, Blanks()},
        {18, 31, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), FirstZeros},
        {32, 33, Col("DIAS_PROTESTO"), ZerosLeft},
        {34, 35, Col("MOEDA"), ZerosLeft},
        {36, 36, Lit("2")},
        {37, 37, Blanks()},
        {63, 70, Choice("NOSSO_NUMERO", nossoNumero), ZerosLeft},
        {71, 80, Col("CODIGO_EMPRESA_BANCO"), ZerosLeft},
        {81, 82, Blanks()},
        {83, 84, Lit("02")},
        {85, 98, Zeros()},
        {99, 107, Blanks()},
        {108, 108, Col("CARTEIRA_IMPRESSAO"), FirstBlanks},
        {140, 142, Value("código do banco"), ZerosLeft},
        {143, 146, Col("PREFIXO_AGENCIA"), ZerosLeft},
        {147, 147, Blanks()},
        {148, 149, Choice("IMPRIME_BOLETO", especie)},
        {150, 150, Choice("aceite", aceite)},
        {157, 160, Lit("0000")},
        {219, 220, Col("TIPO_INSCRICAO_CLIENTE"), BlanksRight},
        {315, 326, Blanks()},
        {352, 352, Lit("1")},
        {353, 394, Blanks()},
    });
    return layout;
}

void GeraRemessaCobrancaRural(WriterRun& run) {
    TF_ArquivoRemessaDetalhe& form = run.Form();
    // Both values are read from whatever row each form dataset stands on, so these have to be open
    // and positioned before the writer runs.
    run.Values.insert(kRazaoSocial, form.Q_Parametros.FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString());
    run.Values.insert(kBanco, form.Q_Banco.FieldByName(QStringLiteral("CODIGO_BANCO")).AsString());
    HeaderDetailsTrailer(run, header(), detalhe(), TrailerQuery());
}

} // namespace

WriterDescription GeraRemessaCobrancaRuralWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_rural"), QStringLiteral("U_GeraRemessaCobrancaRural"),
            QStringLiteral("GeraRemessaCobrancaRural"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&header(), &detalhe(), &TrailerQuery()}, GeraRemessaCobrancaRural};
}

} // namespace praxo::remessa
