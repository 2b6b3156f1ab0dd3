// Itaú CNAB 400 remittance in the layout of January 2000; with layout "CNAB 444" every line
// has 444 characters, each title carrying its electronic-invoice key and the header the
// parent company when the account names one. Line numbers from the query.
#include "Cnab400Layouts.h"
#include "ItauJan00Layouts.h"
#include "UnitsFurtherBanks.h"

#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco Itaú");

void GeraRemessaCobrancaItauVersaoJan00(WriterRun& run) {
    using namespace itaujan00;
    if (run.Form().rgLayout.ItemIndex == 2)
        cnab400::HeaderDetailsTrailer(run, Header444(), Detalhe444(), Trailer444());
    else
        cnab400::HeaderDetailsTrailer(run, Header(), Detalhe(), Trailer());
}

} // namespace

WriterDescription GeraRemessaCobrancaItauVersaoJan00Writer() {
    using namespace itaujan00;
    return {QStringLiteral("ex_gera_remessa_cobranca_itau_jan00"), QStringLiteral("U_GeraRemessaCobrancaItauVersaoJan00"),
            QStringLiteral("GeraRemessaCobrancaItauVersaoJan00"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1, 2}, LineNumbers::Query,
            {&Header(), &Detalhe(), &Trailer(), &Header444(), &Detalhe444(), &Trailer444()},
            GeraRemessaCobrancaItauVersaoJan00};
}

} // namespace praxo::remessa
