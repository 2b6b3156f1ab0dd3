/*
 * Loads the items of one order and writes cached changes back to praxo_ven.item_pedido. The query
 * shows units as "UN" or "KG", and ApplyToDatabase turns them back into the stored letters through
 * UnidadeGravada. Changed rows are updated and deleted rows removed by their original key.
 */
#include "ItemQuery.h"

#include "database/Session.h"
#include "platform/Errors.h"

#include <cfenv>
#include <cmath>

namespace praxo {

namespace {

// An item sold by unit is priced by weight: 10 units of 2 kg at 5.00 make 100.00, while 10 in
// kilos at 5.00 make 50.00. A missing net weight counts as 0. valor_total_geral rounds only after
// summing, so it can differ by cents from the sum of the rounded lines.
const char* kItensSql = R"SQL(SELECT /*PRG #5122*/ i.sequencial_item_pedido, i.sequencial_produto, i.sequencial_pedido,
       i.quantidade, i.valor_unitario, i.valor_unitario_tabela, i.acrescimo_financeiro, i.desconto, i.data_validade,
       i.modo_embarque, i.preco_custo, i.expedido AS expedido_item, i.rotulo, i.quantidade_faturamento,
       i.unidade_medida_faturamento, i.valor_unitario_faturamento, i.peso_minimo_negociado, i.valor_unitario_minimo,
       CASE WHEN i.tipo_unidade_medida = 'U' THEN 'UN' ELSE 'KG' END AS tipo_unidade_medida,
       CASE WHEN i.tipo_unidade_medida = 'U' THEN 'UNIDADE' ELSE 'QUILOS' END AS desc_unidade,
       p.codigo_produto, p.descricao AS nome, p.sequencial_linha, p.peso_bruto,
       round(CASE WHEN i.tipo_unidade_medida = 'U' THEN i.quantidade * coalesce(p.peso_liquido, 0) * i.valor_unitario
                  ELSE i.quantidade * i.valor_unitario END, 2) AS valor_total,
       round(sum(CASE WHEN i.tipo_unidade_medida = 'U' THEN i.quantidade * coalesce(p.peso_liquido, 0) * i.valor_unitario
                      ELSE i.quantidade * i.valor_unitario END) OVER (), 2) AS valor_total_geral,
       (SELECT count(*) FROM praxo_ven.item_pedido_lote l
         WHERE l.sequencial_item_pedido = i.sequencial_item_pedido AND l.sequencial_produto = i.sequencial_produto) AS expedido
  FROM praxo_ven.item_pedido i
  JOIN praxo_ven.produto p ON p.sequencial_produto = i.sequencial_produto
 WHERE i.sequencial_pedido = :SEQUENCIAL_PEDIDO AND i.sequencial_item_pedido > 0
 ORDER BY i.sequencial_item_pedido)SQL";

// Each name serves as field name, parameter name and, in lower case, table column, so an addition
// must exist in the query and in the table.
const QStringList kModifica = {"QUANTIDADE",         "VALOR_UNITARIO",        "VALOR_UNITARIO_TABELA",
                               "PRECO_CUSTO",        "TIPO_UNIDADE_MEDIDA",   "VALOR_UNITARIO_FATURAMENTO",
                               "UNIDADE_MEDIDA_FATURAMENTO", "QUANTIDADE_FATURAMENTO", "PESO_MINIMO_NEGOCIADO",
                               "VALOR_UNITARIO_MINIMO"};

} // namespace

// nearbyint follows the current rounding mode, so the mode is set for the call and then restored
// for the rest of the thread. 0.125 becomes 12.5, then 12, giving 0.12; 0.375 becomes 37.5, then
// 38, giving 0.38.
double Arredonda2(double valor) {
    const int antes = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(valor * 100.0) / 100.0;
    std::fesetround(antes);
    return r;
}

QString UnidadeGravada(const QString& unidade) {
    if (unidade == QLatin1String("KG"))
        return QStringLiteral("P");
    if (unidade == QLatin1String("UN"))
        return QStringLiteral("U");
    return unidade;
}

QItemPedido::QItemPedido(Session& session) : TCachedQuery(session, QStringLiteral("Q_Item_Pedido")) {
    SQL = QString::fromUtf8(kItensSql);
    UpdateTable = QStringLiteral("praxo_ven.item_pedido");
    KeyFields = {QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")};
}

void QItemPedido::ApplyToDatabase() {
    Session& session = DataSession();
    const int chave = FieldIndex(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"));
    ApplyUpdates([&](const PendingUpdate& update) {
        if (update.status == UpdateStatus::Deleted) {
            // The affected row count is not examined, so deleting an item that is already gone
            // passes quietly.
            session.Execute(QStringLiteral("DELETE /*PRG #5122*/ FROM praxo_ven.item_pedido WHERE sequencial_item_pedido = :OLD"),
                            {{QStringLiteral("OLD"), (*update.original)[chave]}});
            return;
        }
        if (update.status != UpdateStatus::Modified)
            return;
        Params params;
        QStringList sets;
        // All listed columns are written, even if only one changed.
        for (const QString& c : kModifica) {
            QVariant v = (*update.values)[FieldIndex(c)];
            if (c == QLatin1String("TIPO_UNIDADE_MEDIDA"))
                v = UnidadeGravada(v.toString());
            sets << c.toLower() + QStringLiteral(" = :") + c;
            params.Set(c, v);
        }
        // The original key finds the row, whatever the current values hold.
        params.Set(QStringLiteral("OLD"), (*update.original)[chave]);
        // Any count other than one raises the error; zero means that no row has this key any more.
        if (session.Execute(QStringLiteral("UPDATE /*PRG #5122*/ praxo_ven.item_pedido SET %1 WHERE sequencial_item_pedido = :OLD")
                                .arg(sets.join(QStringLiteral(", "))),
                            params) != 1)
            throw Error(QStringLiteral("Item do pedido não encontrado: alterado ou excluído por outro usuário."));
    });
}

} // namespace praxo
