// Bradesco CNAB 400 remittance: header, one detail per instruction (444 characters with the
// electronic-invoice key when the account's layout is 2), trailer; line numbers from the
// query (SEQUENCIAL_LINHA, TOTAL_LINHAS).
#include "BradescoLayouts.h"
#include "Units.h"

#include "platform/Dataset.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace bradesco;

const QString kSubject = QStringLiteral("o Banco Bradesco");

// The older Bradesco detail: the payer's street, city and state apart, the guarantor only
// when the account prints one.
const RecordLayout& detalhe() {
    static const RecordLayout layout = Overlay(Detail(), {
        {275, 299, Col("ENDERECO_CLIENTE"), UpperFANormalised},
        {300, 312, Col("CIDADE_CLIENTE"), UpperFANormalised},
        {313, 314, Col("UF_CLIENTE"), UpperFANormalised},
        {335, 394, Choice("SACADOR_AVALISTA", SacadorImpresso), UpperFANormalised},
        {395, 400, Col("SEQUENCIAL_LINHA"), FN},
    });
    return layout;
}

const RecordLayout& detalheNfe() {
    static const RecordLayout layout = WithInvoiceKey(detalhe());
    return layout;
}

void GeraRemessaCobrancaBradesco(WriterRun& run) {
    Dataset& query = run.Query();
    run.Values.insert(kBeneficiario, IdentificacaoBeneficiario(run.Current(), 4));
    run.Write(Header());
    for (; !query.Eof(); query.Next()) {
        run.Values.insert(kNossoNumero, choices::NossoNumeroBradesco(run.Current().Text(QStringLiteral("NOSSO_NUMERO"))));
        run.Write(ComChaveNfe(run.Current()) ? detalheNfe() : detalhe());
    }
    query.First();
    run.Write(TrailerQuery());
}

} // namespace

// Shared with the Sifra Bradesco writer, which numbers its own lines.
const RecordLayout& BradescoDetalheAntigo() { return detalhe(); }

WriterDescription GeraRemessaCobrancaBradescoWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_bradesco"),
            QStringLiteral("U_GeraRemessaCobrancaBradesco"),
            QStringLiteral("GeraRemessaCobrancaBradesco"),
            Cnab240Message(kSubject),
            LayoutMessage(kSubject),
            {1, 2},
            LineNumbers::Query,
            {&Header(), &detalhe(), &detalheNfe(), &TrailerQuery()},
            GeraRemessaCobrancaBradesco};
}

} // namespace praxo::remessa
