// Sifra through Bradesco: Bradesco's records with the fund's bank number, the invoice number
// and a joined payer address, an invoice record "4" after each title that has an invoice,
// and lines numbered by the writer's own counter.
#include "BradescoLayouts.h"
#include "Units.h"

#include "platform/Dataset.h"

namespace praxo::remessa {

// Writes Bradesco's records in a loop of its own, because one title can take one line or two.
// After the header, each row stores its bank number in run.Values, then writes a detail with or
// without the invoice key, and a record "4" if an invoice number is present without that key. The
// run's counter numbers every line after the header, trailer included.
const RecordLayout& BradescoDetalheAntigo();

namespace {

using namespace rules;
using namespace bradesco;

const QString kSubject = QStringLiteral("o Banco Bradesco");

// The parts fill 275-314 exactly: 26 + 1 + 10 + 1 + 2 = 40. Short parts are not padded, so a short
// street moves the city and state to the left.
QString enderecoCidadeUf(const Row& row) {
    return row.Text(QStringLiteral("ENDERECO_CLIENTE")).left(26) + u' ' + row.Text(QStringLiteral("CIDADE_CLIENTE")).left(10) +
           u' ' + row.Text(QStringLiteral("UF_CLIENTE")).left(2);
}

const RecordLayout& detalhe() {
    static const RecordLayout layout = Overlay(BradescoDetalheAntigo(), {
        {95, 104, Col("NOTA_SAIDA"), FirstBlanks},
        {275, 314, Choice("endereço, cidade e UF do sacado", enderecoCidadeUf), UpperFANormalised},
        {395, 400, LineNumber(), FN},
    });
    return layout;
}

const RecordLayout& detalheNfe() {
    // Starts from the finished detail, so a change to the ranges above reaches both variants.
    static const RecordLayout layout = WithInvoiceKey(detalhe());
    return layout;
}

const RecordLayout& notaFiscal() {
    // Made from nothing rather than overlaid, so its ranges must cover 1-400 between them without
    // a gap.
    static const RecordLayout layout{QStringLiteral("registro 4 (nota fiscal)"), 400, true, {
        {1, 1, Lit("4")},
        {2, 45, Col("CHAVE_ACESSO_NFE"), BlanksRight},
        {46, 47, Lit("01")},
        {48, 49, Lit("01")},
        {50, 394, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

void GeraRemessaCobrancaSifraBradesco(WriterRun& run) {
    Dataset& query = run.Query();
    run.Values.insert(kBeneficiario, IdentificacaoBeneficiario(run.Current(), 4));
    run.Write(Header());
    run.Line = 2;
    for (; !query.Eof(); query.Next()) {
        const Row& row = run.Current();
        // Must be renewed before the row's detail is written, or the previous title's number would
        // still be in run.Values.
        run.Values.insert(kNossoNumero, choices::NossoNumeroBradesco(row.Text(QStringLiteral("NOSSO_NUMERO_BRADESCO"))));
        const bool nfe = ComChaveNfe(row);
        run.WriteCounted(nfe ? detalheNfe() : detalhe());
        if (!row.IsNull(QStringLiteral("NOTA_SAIDA")) && !nfe)
            run.WriteCounted(notaFiscal());
    }
    // The loop leaves the query past its last row; going back to the first gives the trailer a row
    // to read.
    query.First();
    run.WriteCounted(TrailerCounter());
}

} // namespace

WriterDescription GeraRemessaCobrancaSifraBradescoWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_sifra_bradesco"), QStringLiteral("U_GeraRemessaCobrancaSifraBradesco"),
            QStringLiteral("GeraRemessaCobrancaSifraBradesco"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1, 2}, LineNumbers::Counter, {&Header(), &detalhe(), &detalheNfe(), &notaFiscal(), &TrailerCounter()},
            GeraRemessaCobrancaSifraBradesco};
}

} // namespace praxo::remessa
