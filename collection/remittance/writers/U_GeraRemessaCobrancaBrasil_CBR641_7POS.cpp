// Banco do Brasil CNAB 400 remittance in the CBR641 layout, for seven-digit agreements:
// header "0", one detail "7" per instruction, a fine record "5" after every registration,
// trailer "9"; lines numbered by the writer's own counter.
#include "BrasilLayouts.h"
#include "CommonRules.h"

#include "UnitsBrasilCnab240Banks.h"

#include "platform/Dataset.h"

namespace praxo::remessa {
namespace {

const QString kSubject = QStringLiteral("o Banco do Brasil");

bool registro(const Row& row) {
    return CompletaZerosEsquerda(row.Text(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")), 2) == QLatin1String("01");
}

void GeraRemessaCobrancaBrasil_CBR641_7POS(WriterRun& run) {
    brasil::ExigeConvenioDeSeteDigitos(run);
    Dataset& query = run.Query();
    run.Write(brasil::Header());
    run.Line = 2;
    for (; !query.Eof(); query.Next()) {
        if (brasil::DiasProtestoRecusados(run.Current()))
            brasil::RecusaDiasProtesto(run);
        run.WriteCounted(brasil::Detalhe7Cbr641());
        if (registro(run.Current()))
            run.WriteCounted(brasil::Multa());
    }
    query.First();
    run.WriteCounted(brasil::Trailer());
}

} // namespace

WriterDescription GeraRemessaCobrancaBrasil_CBR641_7POSWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_brasil_cbr641_7pos"),
            QStringLiteral("U_GeraRemessaCobrancaBrasil_CBR641_7POS"),
            QStringLiteral("GeraRemessaCobrancaBrasil_CBR641_7POS"),
            Cnab240Message(kSubject),
            LayoutMessage(kSubject),
            {1},
            LineNumbers::Counter,
            {&brasil::Header(), &brasil::Detalhe7Cbr641(), &brasil::Multa(), &brasil::Trailer()},
            GeraRemessaCobrancaBrasil_CBR641_7POS};
}

} // namespace praxo::remessa
