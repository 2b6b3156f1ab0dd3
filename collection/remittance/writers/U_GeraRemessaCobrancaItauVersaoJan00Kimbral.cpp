// Itaú CNAB 400 remittance in the layout of January 2000, as the Kimbral accounts send it:
// with layout "CNAB 400" the Itaú file followed by 43 blanks and no line end; with "CNAB 444"
// only the details have 444 characters, the electronic-invoice key after their line number,
// while header and trailer keep 400. Line numbers from the query.
#include "Cnab400Layouts.h"
#include "ItauJan00Layouts.h"
#include "UnitsMidsizeBanks.h"

#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"

namespace praxo::remessa {
namespace {

using namespace rules;

const QString kSubject = QStringLiteral("o Banco Itaú");

QString nomeEmpresaOuMae(const Row& row) {
    return row.IsNull(QStringLiteral("NOME_EMPRESA_MAE")) ? row.Text(QStringLiteral("NOME_EMPRESA"))
                                                          : row.Text(QStringLiteral("NOME_EMPRESA_MAE"));
}

const RecordLayout& header444() {
    static const RecordLayout layout = Overlay(itaujan00::Header(), {
        {47, 76, Choice("NOME_EMPRESA_MAE", nomeEmpresaOuMae), FirstBlanks},
        {101, 108, Blanks()},
        {109, 110, Lit("MX")},
        {111, 117, Col("NUMERO_REMESSA"), FN},
        {118, 394, Blanks()},
    });
    return layout;
}

const RecordLayout& detalhe444() {
    static const RecordLayout layout = Extend(itaujan00::Detalhe(), 444, {{401, 444, Col("CHAVE_ACESSO_NFE"), BlanksRight}},
                                              QStringLiteral("registro 1 (detalhe com chave NF-e)"));
    return layout;
}

void GeraRemessaCobrancaItauVersaoJan00Kimbral(WriterRun& run) {
    using namespace itaujan00;
    if (run.Form().rgLayout.ItemIndex == 2) {
        cnab400::HeaderDetailsTrailer(run, header444(), detalhe444(), Trailer());
        return;
    }
    cnab400::HeaderDetailsTrailer(run, Header(), Detalhe(), Trailer());
    run.WriteText(QString(43, u' '));
}

} // namespace

WriterDescription GeraRemessaCobrancaItauVersaoJan00KimbralWriter() {
    using namespace itaujan00;
    return {QStringLiteral("ex_gera_remessa_cobranca_itau_jan00Kimbral"),
            QStringLiteral("U_GeraRemessaCobrancaItauVersaoJan00Kimbral"),
            QStringLiteral("GeraRemessaCobrancaItauVersaoJan00Kimbral"), Cnab240Message(kSubject),
            LayoutMessage(kSubject), {1, 2}, LineNumbers::Query,
            {&Header(), &Detalhe(), &Trailer(), &header444(), &detalhe444()}, GeraRemessaCobrancaItauVersaoJan00Kimbral};
}

} // namespace praxo::remessa
