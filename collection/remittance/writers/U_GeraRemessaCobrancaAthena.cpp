// Athena fund in Bradesco's layout: the fund's header bank text, no beneficiary
// identification, the fund's bank number, the drawer's tax number and name on every detail;
// lines numbered by the writer's own counter.
#include "BradescoLayouts.h"
#include "Units.h"

#include "platform/Dataset.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace bradesco;

const QString kSubject = QStringLiteral("o Banco Athena");

const RecordLayout& cabecalho() {
    static const RecordLayout layout = HeaderWithBank("000ATHENABANCO");
    return layout;
}

const RecordLayout& detalhe() {
    static const RecordLayout layout = Overlay(Detail(), {{21, 37, Zeros()}});
    return layout;
}

const RecordLayout& detalheNfe() {
    static const RecordLayout layout = WithInvoiceKey(detalhe());
    return layout;
}

void GeraRemessaCobrancaAthena(WriterRun& run) {
    Dataset& query = run.Query();
    run.Write(cabecalho());
    run.Line = 2;
    for (; !query.Eof(); query.Next()) {
        const Row& row = run.Current();
        run.Values.insert(kNossoNumero, choices::NossoNumeroBradesco(row.Text(QStringLiteral("NOSSO_NUMERO_BRADESCO"))));
        run.WriteCounted(ComChaveNfe(row) ? detalheNfe() : detalhe());
    }
    query.First();
    run.WriteCounted(TrailerCounter());
}

} // namespace

WriterDescription GeraRemessaCobrancaAthenaWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_athena"), QStringLiteral("U_GeraRemessaCobrancaAthena"),
            QStringLiteral("GeraRemessaCobrancaAthena"), Cnab240Message(kSubject), LayoutMessage(kSubject), {1, 2},
            LineNumbers::Counter, {&cabecalho(), &detalhe(), &detalheNfe(), &TrailerCounter()},
            GeraRemessaCobrancaAthena};
}

} // namespace praxo::remessa
