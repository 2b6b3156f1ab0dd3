/*
 * Settles a row's situation in one of three ways: refused by its codes, dated and "OK", or lacking
 * a date and warned about. Only the refusal returns true.
 */
#include "ReturnSituation.h"

#include "ReturnRun.h"

namespace praxo::pagamento {

bool Situacao(ReturnRun& run, const ReturnVerdict& v, const DatasDaLinha& d) {
    if (!v.ok) {
        run.Text("SITUACAO", QStringLiteral("REJEITADO"));
        run.Clear("DATA_PAGAMENTO");
        run.Integer("AGENDAMENTO", 0);
        return true;
    }
    run.Integer("AGENDAMENTO", v.scheduled ? 1 : 0);
    QDate data = d.paga;
    // The date asked for stands in only for a schedule or when pagaNaPedida allows it; if that
    // date is invalid too, the row still ends in the warning.
    if (!data.isValid() && (v.scheduled || d.pagaNaPedida))
        data = d.pedida;
    if (data.isValid()) {
        run.Text("SITUACAO", QStringLiteral("OK"));
        run.Date("DATA_PAGAMENTO", data);
        return false;
    }
    run.Text("SITUACAO", kSemDataPagamento);
    run.Clear("DATA_PAGAMENTO");
    const QString oque = v.scheduled ? QStringLiteral("confirma o agendamento") : QStringLiteral("informa o pagamento");
    run.Warn(d.lugar + QStringLiteral("o banco %1 (código %2) sem a data; a linha fica \"%3\": confira com o banco "
                                      "antes de dar baixa no título.")
                           .arg(oque, v.code, kSemDataPagamento));
    return false;
}

} // namespace praxo::pagamento
