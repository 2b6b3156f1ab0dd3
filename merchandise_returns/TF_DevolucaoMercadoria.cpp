/*
 * Holds the data of one goods return and can fill it from a stored order. The constructor lays out
 * the returned-items dataset and the SQL that lists unpaid titles. DevolveTodoPedido reads the
 * order, sets its company, loads that company's codes through CarregaParametros and copies the
 * items in. The company has to be set before CarregaParametros runs, because its query binds that
 * value. A single static pointer, handed out by reference, gives the screens access to the current
 * return.
 */
#include "TF_DevolucaoMercadoria.h"

#include "database/Session.h"
#include "platform/Field.h"

namespace praxo {

// Returns a reference to the pointer itself, so the same call reads the current return or installs
// another. It starts null, and replacing it deletes nothing.
TF_DevolucaoMercadoria*& F_DevolucaoMercadoria() {
    static TF_DevolucaoMercadoria* current = nullptr;
    return current;
}

TF_DevolucaoMercadoria::TF_DevolucaoMercadoria() : Q_WorkItemPedido(QStringLiteral("Q_WorkItemPedido")) {
    Q_WorkItemPedido.AddField(QStringLiteral("SEQUENCIAL_PRODUTO"), FieldType::Float);
    Q_WorkItemPedido.AddField(QStringLiteral("QUANTIDADE"), FieldType::Float);
    Q_WorkItemPedido.AddField(QStringLiteral("DESCONTO"), FieldType::Float);
    Q_WorkItemPedido.AddField(QStringLiteral("TOTAL_DESCONTO"), FieldType::Float);
    Q_WorkItemPedido.AddField(QStringLiteral("TIPO_UNIDADE_MEDIDA"), FieldType::String, 1);
    Q_WorkItemPedido.AddField(QStringLiteral("QUANTIDADE_CAIXAS"), FieldType::Float);
    Q_WorkItemPedido.AddField(QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO"), FieldType::String, 3);
    Q_WorkItemPedido.AddField(QStringLiteral("VALOR_UNITARIO"), FieldType::Float);
    Q_WorkItemPedido.AddField(QStringLiteral("QUANTIDADE_FATURAMENTO"), FieldType::Float);
    Q_WorkItemPedido.AddField(QStringLiteral("VALOR_UNITARIO_FATURAMENTO"), FieldType::Float);
    Q_WorkItemPedido.AddField(QStringLiteral("VALOR_UNITARIO_TABELA"), FieldType::Float);
    Q_WorkItemPedido.CreateDataSet();
    Q_InstrucaoTitulo = QStringLiteral(
        "SELECT t.sequencial_titulo_receber, t.numero_titulo, t.data_vencimento, t.valor\n"
        "  FROM praxo_fin.titulo_receber t\n"
        "  JOIN praxo_fin.relacionamento_titulo_receber r ON r.sequencial_titulo_receber = t.sequencial_titulo_receber\n"
        " WHERE r.sequencial_pedido = :SEQUENCIAL_PEDIDO AND t.data_baixa IS NULL");
}

// Deletes the record the cursor stands on, so callers position it first; an empty dataset is left
// as it is.
void TF_DevolucaoMercadoria::RemoveItem() {
    if (!Q_WorkItemPedido.IsEmpty())
        Q_WorkItemPedido.Delete();
}

void TF_DevolucaoMercadoria::CarregaParametros(Session& session) {
    Dataset rows;
    session.Select(rows,
                   QStringLiteral("SELECT codigo_instrucao_parcial, codigo_instrucao_integral, codigo_bonificacao, "
                                  "classificacao_sem_envio, devolucao_outra_venda_s_envio FROM praxo_ven.parametros "
                                  "WHERE codigo_empresa = :empresa"),
                   {{QStringLiteral("empresa"), DBLookupComboBox1.KeyValue}});
    // Cleared before the empty check, so a company without a parameter row keeps no codes from the
    // company loaded earlier.
    Q_Parametros.clear();
    if (rows.IsEmpty())
        return;
    // Keys are stored in lower case, because the instruction codes are later looked up by
    // lower-case column name.
    for (int i = 0; i < rows.FieldCount(); ++i)
        Q_Parametros[rows.Fields(i).FieldName().toLower()] = rows.Fields(i).Value();
}

bool TF_DevolucaoMercadoria::DevolveTodoPedido(Session& session, double pedido, int tipo) {
    Dataset ordem;
    // An order can have several invoices; min() takes the one with the lowest key and gives null
    // when there is none.
    session.Select(ordem,
                   QStringLiteral("SELECT p.codigo_empresa, p.codigo_cliente, (SELECT min(n.sequencial_nota_saida) FROM "
                                  "praxo_ven.nota_saida n WHERE n.sequencial_pedido = p.sequencial_pedido) AS nota "
                                  "FROM praxo_ven.pedido p WHERE p.sequencial_pedido = :p"),
                   {{QStringLiteral("p"), pedido}});
    if (ordem.IsEmpty())
        return false;
    VeveveRadioGroup1.ItemIndex = tipo;
    DBLookupComboBox1.KeyValue = ordem.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
    sequencial_pedido = pedido;
    sequencial_nota_saida = ordem.FieldByName(QStringLiteral("NOTA")).AsFloat();
    codigo_cliente = codigo_cliente_devolucao = ordem.FieldByName(QStringLiteral("CODIGO_CLIENTE")).AsFloat();
    CarregaParametros(session);
    Dataset itens;
    session.Select(itens,
                   QStringLiteral("SELECT sequencial_produto, quantidade, tipo_unidade_medida, valor_unitario FROM "
                                  "praxo_ven.item_pedido WHERE sequencial_pedido = :p ORDER BY sequencial_item_pedido"),
                   {{QStringLiteral("p"), pedido}});
    // Items are appended and the total is added to, so the object should start without any. Two
    // lines of 3 at 10.00 and 2 at 5.50 raise valor_devolucao by 30.00 + 11.00 = 41.00.
    for (itens.First(); !itens.Eof(); itens.Next()) {
        Dataset& d = Q_WorkItemPedido;
        d.Append();
        d.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).SetValue(itens.Fields(0).Value());
        d.FieldByName(QStringLiteral("QUANTIDADE")).SetValue(itens.Fields(1).Value());
        d.FieldByName(QStringLiteral("QUANTIDADE_CAIXAS")).SetValue(itens.Fields(1).Value());
        d.FieldByName(QStringLiteral("DESCONTO")).SetValue(0.0);
        d.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).SetValue(itens.Fields(2).Value());
        d.FieldByName(QStringLiteral("VALOR_UNITARIO")).SetValue(itens.Fields(3).Value());
        d.Post();
        valor_devolucao += itens.Fields(1).AsFloat() * itens.Fields(3).AsFloat();
    }
    return true;
}

} // namespace praxo
