// Banco Daycoval CNAB 400 remittance, v1: the first Daycoval detail without late-payment
// interest and with discount and rebate sent as one amount (the discount date kept as it
// is); an invoice record "4" after each title that has an invoice, lines numbered by the
// writer's own counter.
#include "DaycovalLayouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

using namespace rules;

const QString kSubject = QStringLiteral("o Banco Daycoval");

QString descontoMaisAbatimento(const Row& row) {
    return NumberText(row.Number(QStringLiteral("VALOR_DESCONTO")) + row.Number(QStringLiteral("VALOR_ABATIMENTO")));
}

const RecordLayout& detalhe() {
    static const RecordLayout layout = Overlay(daycoval::Detalhe(), {
        {161, 173, Lit("0000000000000")},
        {180, 192, Choice("VALOR_DESCONTO", descontoMaisAbatimento), ZerosLeft},
        {206, 218, Zeros()},
    });
    return layout;
}

void GeraRemessaCobrancaDaycovalv1(WriterRun& run) { daycoval::Escreve(run, detalhe()); }

} // namespace

WriterDescription GeraRemessaCobrancaDaycovalv1Writer() {
    return {QStringLiteral("ex_gera_remessa_cobranca_daycovalv1"), QStringLiteral("U_GeraRemessaCobrancaDaycovalv1"),
            QStringLiteral("GeraRemessaCobrancaDaycovalv1"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Counter,
            {&daycoval::Header(), &detalhe(), &daycoval::NotaFiscal(), &daycoval::Trailer()},
            GeraRemessaCobrancaDaycovalv1};
}

} // namespace praxo::remessa
