/*
 * Reads the order in two steps, header then items, and copies each into the form that the return
 * wizard works on. The header query comes before `lista` is touched, which is what leaves the list
 * unchanged for an unknown order. Item rows are appended and their values added to the total;
 * neither is cleared here first.
 */
#include "HostReturnsList.h"

#include "database/Session.h"
#include "merchandise_returns/TF_DevolucaoMercadoria.h"
#include "platform/Dataset.h"

namespace praxo::host {

bool LoadReturnsList(Session& session, qint64 pedido, int tipo, TF_DevolucaoMercadoria& lista) {
    Dataset ordem;
    session.Select(ordem,
                   QStringLiteral("SELECT p.codigo_empresa, p.codigo_cliente, (SELECT min(n.sequencial_nota_saida) FROM "
                                  "praxo_ven.nota_saida n WHERE n.sequencial_pedido = p.sequencial_pedido) AS nota "
                                  "FROM praxo_ven.pedido p WHERE p.sequencial_pedido = :p"),
                   {{QStringLiteral("p"), pedido}});
    if (ordem.IsEmpty())
        return false;
    lista.VeveveRadioGroup1.ItemIndex = tipo;
    lista.DBLookupComboBox1.KeyValue = ordem.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    lista.sequencial_pedido = double(pedido);
    // min() picks one invoice when the order has several: keys 40 and 52 give 40. An order without
    // an invoice yields NULL in this column.
    lista.sequencial_nota_saida = ordem.FieldByName(QStringLiteral("NOTA")).AsFloat();
    lista.codigo_cliente = lista.codigo_cliente_devolucao = ordem.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsFloat();
    // By now the kind, company, customer and invoice are in the form, and no item row has been
    // appended.
    lista.CarregaParametros(session);
    Dataset itens;
    session.Select(itens,
                   QStringLiteral("SELECT sequencial_produto, quantidade, tipo_unidade_medida, valor_unitario FROM "
                                  "praxo_ven.item_pedido WHERE sequencial_pedido = :p ORDER BY sequencial_item_pedido"),
                   {{QStringLiteral("p"), pedido}});
    for (itens.First(); !itens.Eof(); itens.Next()) {
        Dataset& d = lista.Q_WorkItemPedido;
        d.Append();
        d.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).SetValue(itens.Fields(0).Value());
        d.FieldByName(QStringLiteral("QUANTIDADE")).SetValue(itens.Fields(1).Value());
        // Both quantities take the item's own figure, with no conversion by its unit of measure.
        d.FieldByName(QStringLiteral("QUANTIDADE_CAIXAS")).SetValue(itens.Fields(1).Value());
        d.FieldByName(QStringLiteral("DESCONTO")).SetValue(0.0);
        d.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).SetValue(itens.Fields(2).Value());
        d.FieldByName(QStringLiteral("VALOR_UNITARIO")).SetValue(itens.Fields(3).Value());
        d.Post();
        // Gross value, since the discount is zero: 3 at 2.50 and 2 at 10.00 add 7.50 and 20.00.
        lista.valor_devolucao += itens.Fields(1).AsFloat() * itens.Fields(3).AsFloat();
    }
    return true;
}

} // namespace praxo::host
