/*
 * Turns the editor's situation into lock and button maps by taking the first branch that matches:
 * a new row, consultation mode, origin F or M, origin P or the user's right to change titles, and
 * otherwise a mostly locked set. Each branch fills a fresh value and returns it, so within a
 * branch the last assignment to a key wins. Locks for settled titles are added afterwards,
 * whichever branch was taken.
 */
#include "TitleControlStates.h"
#include "SettledTitleFields.h"

#include <QStringList>

namespace praxo {
namespace {

void set(TitleControlStates& s, const QStringList& fields, FieldLock lock) {
    for (const QString& f : fields)
        s.fields[f] = lock;
}
void buttons(TitleControlStates& s, const QStringList& names, bool enabled) {
    for (const QString& b : names)
        s.buttons[b] = enabled;
}
// Field and button move in opposite senses: with replication on, the company is locked and its
// search button disabled.
void empresaRule(TitleControlStates& s, bool replicacao) {
    s.fields[QStringLiteral("empresa")] = replicacao ? FieldLock::Locked : FieldLock::Editable;
    s.buttons[QStringLiteral("empresa")] = !replicacao;
}

const QStringList kPrevisao = {"especie", "numero", "agente", "empenho", "objeto_custo", "indice",
                               "valor", "mora", "especie_cobranca", "datas"};
const QStringList kPrevisaoButtons = {"especie", "agente", "empenho", "objeto_custo", "indice", "especie_cobranca"};

TitleControlStates regrasPorOrigem(const TitleControlInput& in) {
    TitleControlStates s;
    if (in.inserting) {
        buttons(s, {"banco", "especie_cobranca", "empresa", "especie", "agente", "empenho", "indice", "objeto_custo"}, true);
        set(s, {"especie_cobranca", "banco", "multa", "mora", "desconto", "despesas", "empresa", "especie", "numero",
                "agente", "empenho", "objeto_custo", "valor", "indice", "datas"},
            FieldLock::Editable);
        s.fields[QStringLiteral("cliente")] = in.adiantamentoFornecedor ? FieldLock::Locked : FieldLock::Editable;
        s.buttons[QStringLiteral("cliente")] = !in.adiantamentoFornecedor;
        return s;
    }
    // Both maps stay empty here, so nothing the editor shows is changed. A row being inserted was
    // handled above and never reaches this test.
    if (in.consulta)
        return s;
    // Tested before the user's right, so usuarioPodeAlterar does not open a title of origin F or
    // M.
    if (in.origem == QLatin1String("F") || in.origem == QLatin1String("M")) {
        set(s, {"numero", "agente", "cliente", "empenho", "objeto_custo", "indice", "datas", "valor"}, FieldLock::Locked);
        s.fields[QStringLiteral("banco")] = FieldLock::Editable;
        buttons(s, {"agente", "cliente", "empenho", "indice", "objeto_custo"}, false);
        empresaRule(s, in.replicacaoDados);
        if (!in.especieCobrancaParametro) {
            set(s, {"mora", "especie_cobranca"}, FieldLock::Locked);
            // Undoes part of the locks set above. For an integrated F title, "cliente" goes from
            // Locked to Editable while "numero" and "valor" stay Locked; an M title keeps all of
            // the locks.
            if (in.origem == QLatin1String("F") && in.integrado) {
                set(s, {"cliente", "agente", "especie_cobranca", "mora"}, FieldLock::Editable);
                buttons(s, {"cliente", "agente", "especie_cobranca"}, true);
            }
        }
        return s;
    }
    if (in.origem == QLatin1String("P") || in.usuarioPodeAlterar) {
        set(s, kPrevisao, FieldLock::Editable);
        buttons(s, kPrevisaoButtons, true);
        // A P row gets here even without the user's right, and its client stays closed. Other
        // origins got here by that right and may change the client.
        const bool cliente = in.origem != QLatin1String("P");
        s.fields[QStringLiteral("cliente")] = cliente ? FieldLock::Editable : FieldLock::Locked;
        s.buttons[QStringLiteral("cliente")] = cliente;
        empresaRule(s, in.replicacaoDados);
        return s;
    }
    set(s, {"numero", "agente", "cliente", "empenho", "objeto_custo", "indice", "valor", "mora", "especie_cobranca",
            "datas"},
        FieldLock::Locked);
    buttons(s, {"especie_cobranca", "agente", "cliente", "empenho", "indice", "objeto_custo"}, false);
    empresaRule(s, in.replicacaoDados);
    return s;
}

} // namespace

TitleControlStates RegrasControles(const TitleControlInput& in) {
    // Settlement locks go into `controls`, not `fields`, so they still hold where the origin rule
    // left a field Editable.
    TitleControlStates s = regrasPorOrigem(in);
    // What a settlement used stays as it was settled.
    if (in.liquidado && !in.inserting && !in.consulta)
        for (const CampoLiquidacao& c : CamposLiquidacao())
            if (c.controle)
                s.controls[QLatin1String(c.controle)] = FieldLock::Locked;
    return s;
}

} // namespace praxo
