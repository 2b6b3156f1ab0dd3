// Banco ABC Brasil CNAB 400 remittance, second version: the detail takes the correspondent's
// number at 74-86 and the title's bank always, a drawer record "5" follows it when the
// account prints a guarantor and an invoice record "4" when the title has an invoice; lines
// numbered by the writer's own counter.
#include "AbcBrasilLayouts.h"
#include "UnitsOtherBanks.h"

#include "platform/Dataset.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace cnab400;

// Eleven zeros fill 63-73 unless CarteiraSeis holds and RemessaItau does not. The Itaú test wins
// when both hold, because nossoNumeroBanco then sends the number at 74-86.
QString nossoNumeroCarteira(const Row& row) {
    return !abc::RemessaItau(row) && abc::CarteiraSeis(row) ? abc::NossoNumero(row, 11, 11) : QString(11, u'0');
}

// The cases are tried in order, so a row that meets both RemessaItau and TituloBradesco takes the
// first form. The correspondent's own column is read only when neither holds.
QString nossoNumeroBanco(const Row& row) {
    if (abc::RemessaItau(row))
        return abc::NossoNumero(row, 8, 13);
    if (abc::TituloBradesco(row))
        return abc::NossoNumero(row, 13, 13);
    // A null number is sent as blanks, so this test must come before the zero filling below.
    if (row.IsNull(QStringLiteral("NOSSO_NUMERO_BCOCORRESPONDENTE")))
        return QString(13, u' ');
    // The cut to 13 comes before the filling, so a longer number loses its right-hand characters,
    // while "12345" becomes "0000000012345".
    return CompletaZerosEsquerda(UpperAscii(row.Text(QStringLiteral("NOSSO_NUMERO_BCOCORRESPONDENTE")).left(13)), 13);
}

QString multa(const Row& row) { return abc::TemMulta(row) ? abc::Multa(row) : QString(16, u'0'); }

// Replaces only the listed positions of abc::Detail(); the others keep that layout's fields.
const RecordLayout& detalhe() {
    static const RecordLayout layout = Overlay(abc::Detail(), {
        {63, 73, Choice("NOSSO_NUMERO", nossoNumeroCarteira)},
        {74, 86, Choice("NOSSO_NUMERO_BCOCORRESPONDENTE", nossoNumeroBanco)},
        {87, 89, Blanks()},
        {90, 105, Choice("PORCENTAGEM_MULTA_4C", multa)},
        {106, 107, Blanks()},
        {140, 142, Col("CODIGO_BANCO"), ZerosLeft},
        {157, 158, Col("INSTRUCAO_1"), ZerosLeft},
        {159, 160, Col("INSTRUCAO_2"), ZerosLeft},
        {395, 400, LineNumber(), ZerosLeft},
    });
    return layout;
}

// The drawer (the company itself) and its address.
const RecordLayout& sacador() {
    // The fields run from 1 to 400 without a gap, so a change to one width has to be taken up by a
    // neighbour.
    static const RecordLayout layout{QStringLiteral("registro 5 (sacador)"), 400, true, {
        {1, 1, Lit("5")},
        {2, 121, Blanks()},
        {122, 123, Col("TIPO_INSCRICAO_EMPRESA"), FirstZeros},
        {124, 137, Col("INSCRICAO_EMPRESA"), FirstZeros},
        {138, 177, Col("LOGRADOURO_SACADOR"), FirstUpperBlanksNormalised},
        {178, 189, Col("BAIRRO_SACADOR"), FirstUpperBlanksNormalised},
        {190, 197, Col("CEP_SACADOR"), {cut(), normalise(), padZeros()}},
        {198, 212, Col("CIDADE_SACADOR"), FirstUpperBlanksNormalised},
        {213, 214, Col("ESTADO_SACADOR"), FirstUpperBlanksNormalised},
        {215, 394, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

void GeraRemessaCobrancaABCBrasilV2(WriterRun& run) {
    Dataset& query = run.Query();
    run.Write(abc::Header());
    run.Line = 2;
    for (; !query.Eof(); query.Next()) {
        const Row& row = run.Current();
        run.WriteCounted(detalhe());
        if (row.Integer(QStringLiteral("IMPRIME_SACADOR_AVALISTA")) == 1)
            run.WriteCounted(sacador());
        // Only null suppresses the invoice record; the text itself is not looked at.
        if (!row.IsNull(QStringLiteral("NOTA_SAIDA")))
            run.WriteCounted(InvoiceRecord());
    }
    // The loop leaves the query past its last row, so it goes back to the first before the trailer
    // is written.
    query.First();
    run.WriteCounted(TrailerCounter());
}

} // namespace

// The layout list must name each record the writer can write, the conditional ones included, and
// Counter goes with the LineNumber() fields at 395-400.
WriterDescription GeraRemessaCobrancaABCBrasilV2Writer() {
    return {QStringLiteral("ex_gera_remessa_cobranca_abc_brasilv2"), QStringLiteral("U_GeraRemessaCobrancaABCBrasilV2"),
            QStringLiteral("GeraRemessaCobrancaABCBrasilV2"), Cnab240Message(abc::kSubject), LayoutMessage(abc::kSubject),
            {1}, LineNumbers::Counter, {&abc::Header(), &detalhe(), &sacador(), &InvoiceRecord(), &TrailerCounter()},
            GeraRemessaCobrancaABCBrasilV2};
}

} // namespace praxo::remessa
