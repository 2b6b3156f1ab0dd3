/*
 * Loads, numbers, checks and saves the header of one order. Abre reads it by key, while a new
 * record receives its number and defaults from novoRegistro. Posting first runs
 * VerificaAntesGravar, whose checks both refuse bad data and turn typed codes into the ids that
 * are stored; a refusal throws Abort, so the post does not go through. ApplyToDatabase later
 * writes the pending rows, using one column list for inserts and another for updates. What the
 * entry form knows reaches the checks through entrada, which may be null.
 */
#include "OrderRecord.h"

#include "TF_DevolucaoMercadoria.h"

#include "database/ClausulaIn.h"
#include "database/LookupRoutines.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QDate>

namespace praxo {

namespace {

// One order with its looked-up descriptions and totals; cancelled orders are never read.
const char* kPedidoSql = R"SQL(SELECT /* PRG #5123 */ x.*,
       sum(x.valor_total) OVER () AS valor_total_geral,
       sum(x.peso) OVER () AS total_peso,
       count(*) OVER () AS total_pedido,
       CASE WHEN x.quantia_itens > 0 AND x.valor_total >= x.pedido_minimo THEN 'C' ELSE 'E' END AS situacao_pedido,
       CASE WHEN x.nota_saida > 0 THEN 'FATURADO' WHEN x.sequencial_romaneio IS NULL THEN 'ABERTO'
            ELSE 'EXPEDIDO' END AS condicao_pedido
  FROM (SELECT p.*,
               p.data_emissao AS emissao,
               rv.nome AS regiao_venda,
               ec.codigo_entidade AS codigo_entidade_cliente, c.cgc AS cgc_cliente,
               coalesce(ec.fantasia, c.nome_fantasia) AS nome_fantasia_cliente, c.razao_social AS razao_social_cliente,
               c.sequencial_situacao_cliente, sc.descricao AS descricao_situacao_cliente,
               c.sequencial_tabela_preco AS tabela_cliente,
               tp.numero_tabela, tp.descricao AS descricao_tabela_preco,
               cp.codigo_condicao_pagamento, cp.descricao AS descricao_condicao_pagamento,
               er.codigo_entidade AS codigo_entidade_representante, r.razao_social AS razao_social_representante,
               er.fantasia AS nome_fantasia_representante,
               ecb.descricao AS descricao_especie_cobranca, cat.descricao AS descricao_categoria,
               coalesce((SELECT sum(i.quantidade * i.valor_unitario *
                                    CASE WHEN i.tipo_unidade_medida = 'U' THEN coalesce(pr.peso_liquido, 0) ELSE 1 END)
                           FROM praxo_ven.item_pedido i LEFT JOIN praxo_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
                          WHERE i.sequencial_pedido = p.sequencial_pedido), 0) AS valor_total,
               coalesce((SELECT er2.pedido_minimo FROM praxo_fin.especie_cobranca_repres er2
                          WHERE er2.codigo_representante = p.codigo_representante
                            AND er2.id_especie_cobranca = p.id_especie_cobranca), 0) AS pedido_minimo,
               (SELECT count(*) FROM praxo_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido) AS quantia_itens,
               (SELECT count(*) FROM praxo_ven.nota_saida n WHERE n.sequencial_pedido = p.sequencial_pedido) AS nota_saida,
               coalesce((SELECT sum(CASE WHEN i.tipo_unidade_medida = 'P' THEN i.quantidade
                                         ELSE coalesce(pr.peso_liquido, 0) * i.quantidade END)
                           FROM praxo_ven.item_pedido i LEFT JOIN praxo_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
                          WHERE i.sequencial_pedido = p.sequencial_pedido), 0) AS peso,
               rom.numero_lacre,
               emp.razao_social,
               sec.descricao AS descricao_secao_comercial,
               r.percentual_limite_pedido,
               ev.codigo_equipe_venda, ev.descricao AS descricao_equipe_venda
          FROM praxo_ven.pedido p
          JOIN praxo_fis.empresa emp ON emp.codigo_empresa = p.codigo_empresa
          LEFT JOIN praxo_fin.regiao_venda rv ON rv.sequencial_regiao_venda = p.sequencial_regiao_venda
          LEFT JOIN praxo_fin.cliente c ON c.codigo_cliente = p.codigo_cliente
          LEFT JOIN praxo_ven.entidade ec ON ec.id_entidade = c.id_entidade
          LEFT JOIN praxo_fin.situacao_cliente sc ON sc.sequencial_situacao_cliente = c.sequencial_situacao_cliente
          LEFT JOIN praxo_ven.tabela_preco tp ON tp.sequencial_tabela_preco = p.sequencial_tabela_preco
          LEFT JOIN praxo_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = p.sequencial_condicao_pagamento
          LEFT JOIN praxo_fin.representante r ON r.codigo_representante = p.codigo_representante
          LEFT JOIN praxo_ven.entidade er ON er.id_entidade = r.id_entidade
          LEFT JOIN praxo_fin.especie_cobranca ecb ON ecb.id_especie_cobranca = p.id_especie_cobranca
          LEFT JOIN praxo_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = p.sequencial_categoria_pedido
          LEFT JOIN praxo_ven.romaneio rom ON rom.sequencial_romaneio = p.sequencial_romaneio
          LEFT JOIN praxo_ven.secao_comercial sec ON sec.id_secao_comercial = p.id_secao_comercial
          LEFT JOIN praxo_ven.equipe_venda ev ON ev.id_equipe_venda = p.id_equipe_venda
         WHERE p.sequencial_pedido = :SEQUENCIAL_PEDIDO AND coalesce(p.situacao, 'A') <> 'C') x)SQL";

// An update writes each of these columns, changed or not. The order number, company, SITUACAO and
// ORDEM_CARREGAMENTO are absent, so editing leaves their stored values alone. Each name serves
// both as dataset field and as table column, so it must exist in both.
const QStringList kModifica = {
    "DATA_EMISSAO", "SEQUENCIAL_CATEGORIA_PEDIDO", "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO",
    "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_REPRESENTANTE", "COMISSAO", "DATA_CHEGADA", "SEQUENCIAL_COTA",
    "SEQUENCIAL_REDESPACHO", "DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO", "DESCONTO_DUPLICATA", "DESCONTO_ESPECIAL",
    "PEDIDO_CLIENTE", "PREFERENCIA_FATURAMENTO", "MERCADO", "OBSERVACAO", "OBSERVACAO_NOTA", "VALOR_FRETE",
    "CODIGO_NATUREZA_OPERACAO", "CODIGO_NATUREZA_REMESSA", "USUARIO_DIGITACAO", "FORMA_PEDIDO", "ID_ESPECIE_COBRANCA",
    "SEQUENCIAL_REGIAO_VENDA", "DATA_CANCELAMENTO", "DATA_ENTREGA", "ID_SECAO_COMERCIAL", "ID_EQUIPE_VENDA"};

// Columns written for a new order. Those listed only for updates, such as COMISSAO and
// VALOR_FRETE, are left to the table's own defaults when the row is created.
const QStringList kInsere = {
    "SEQUENCIAL_PEDIDO", "NUMERO_PEDIDO", "CODIGO_EMPRESA", "DATA_EMISSAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
    "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_REPRESENTANTE",
    "DATA_CHEGADA", "DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO", "DESCONTO_DUPLICATA", "DESCONTO_ESPECIAL",
    "PEDIDO_CLIENTE", "OBSERVACAO", "OBSERVACAO_NOTA", "USUARIO_DIGITACAO", "FORMA_PEDIDO", "ID_ESPECIE_COBRANCA",
    "SITUACAO", "MERCADO", "ORDEM_CARREGAMENTO", "SEQUENCIAL_REGIAO_VENDA", "DATA_CANCELAMENTO", "DATA_ENTREGA",
    "ID_SECAO_COMERCIAL", "ID_EQUIPE_VENDA"};

// Nulls the statements write as a value of their own.
QVariant padrao(const QString& coluna, const QVariant& valor) {
    // Only null is replaced; an empty string or a zero passes unchanged. A null DESCONTO_ESPECIAL
    // is written as 0 and a null PEDIDO_CLIENTE as "S/N", while a null OBSERVACAO stays null.
    if (!valor.isNull())
        return valor;
    if (coluna == QLatin1String("COMISSAO") || coluna.startsWith(QLatin1String("DESCONTO_")))
        return 0;
    if (coluna == QLatin1String("PEDIDO_CLIENTE"))
        return QStringLiteral("S/N");
    if (coluna == QLatin1String("MERCADO"))
        return QStringLiteral("I");
    return valor;
}

// Text made only of spaces counts as missing, but 0 does not, so callers for whom zero means
// "none" test for it separately.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

} // namespace

// The statement joins many tables, so the table and key to write to are named explicitly. The SQL
// is set once here; Abre changes only its parameter.
QPedido::QPedido(Session& session) : TCachedQuery(session, QStringLiteral("Q_Pedido")) {
    SQL = QString::fromUtf8(kPedidoSql);
    UpdateTable = QStringLiteral("praxo_ven.pedido");
    KeyFields = {QStringLiteral("SEQUENCIAL_PEDIDO")};
}

// The callback runs for each pending row and chooses the statement by the row's status. Inserted
// and modified orders go on to the key list at the end; deleted and unchanged ones return before
// it.
void QPedido::ApplyToDatabase() {
    Session& session = DataSession();
    const int chave = FieldIndex(QStringLiteral("SEQUENCIAL_PEDIDO"));
    ApplyUpdates([&](const PendingUpdate& update) {
        Params params;
        // Looks a value up by name in the new row and applies the null replacements, so inserts
        // and updates follow the same rules.
        auto novo = [&](const QString& c) { return padrao(c, (*update.values)[FieldIndex(c)]); };
        if (update.status == UpdateStatus::Inserted) {
            QStringList colunas, valores;
            // Column, placeholder and parameter are produced from the same name in one pass, which
            // keeps them aligned: DATA_ENTREGA gives "data_entrega", ":DATA_ENTREGA" and its
            // value.
            for (const QString& c : kInsere) {
                colunas << c.toLower();
                valores << QLatin1Char(':') + c;
                params.Set(c, novo(c));
            }
            session.Execute(QStringLiteral("INSERT /* PRG #5123 */ INTO praxo_ven.pedido (%1) VALUES (%2)")
                                .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
                            params);
            const QVariant chaveNova = (*update.values)[chave];
            if (gravaOcorrencia) {
                // I_OcorrenciaPedido, in the order's own save: an abandoned order leaves none.
                session.Execute(
                    QStringLiteral("INSERT /* PRG #5123 */ INTO praxo_ven.ocorrencia_pedido (id_ocorrencia_pedido, "
                                   "sequencial_pedido, codigo_empresa, data_ult_alteracao, status_pedido, "
                                   "usuario_ult_alt_pedido, status_faturamento, data_pedido) VALUES "
                                   "(nextval('praxo_ven.sq_ocorrencia_pedido'), :pedido, :empresa, now(), 0, session_user, 0, now())"),
                    {{QStringLiteral("pedido"), chaveNova},
                     {QStringLiteral("empresa"), (*update.values)[FieldIndex(QStringLiteral("CODIGO_EMPRESA"))]}});
                // The flag is lowered only after the occurrence has been written, so it is written
                // once per new order. If the statement throws, the flag stays up and a repeated
                // save tries again.
                gravaOcorrencia = false;
            }
        } else if (update.status == UpdateStatus::Modified) {
            QStringList sets;
            for (const QString& c : kModifica) {
                sets << c.toLower() + QStringLiteral(" = :") + c;
                params.Set(c, novo(c));
            }
            // The row is found by the key it was read with. The key is not among the updated
            // columns, so an edit cannot renumber an order.
            params.Set(QStringLiteral("OLD_SEQUENCIAL_PEDIDO"), (*update.original)[chave]);
            // Only the key is compared, so any count other than 1 means that the expected row was
            // not there. Throwing keeps the user from believing that the changes were stored.
            if (session.Execute(QStringLiteral("UPDATE /* PRG #5123 */ praxo_ven.pedido SET %1 "
                                               "WHERE sequencial_pedido = :OLD_SEQUENCIAL_PEDIDO")
                                    .arg(sets.join(QStringLiteral(", "))),
                                params) != 1)
                throw Error(QStringLiteral("Pedido não encontrado: alterado ou excluído por outro usuário."));
        } else if (update.status == UpdateStatus::Deleted) {
            // The affected count is not checked here: deleting an order that is already gone
            // raises no error.
            session.Execute(QStringLiteral("DELETE /* PRG #5123 */ FROM praxo_ven.pedido WHERE sequencial_pedido = :OLD"),
                            {{QStringLiteral("OLD"), (*update.original)[chave]}});
            return;
        } else {
            return;
        }
        // The saved order joins key list 0 once, for the loading list and the manual export.
        const QVariant key = (*update.values)[chave];
        // The list is searched first because this point is reached on each save; without the
        // search, an order saved three times would be entered three times.
        if (session.SelectValue(QStringLiteral("SELECT 1 FROM praxo.clausula_in WHERE chave = 0 AND numero = :n"),
                                {{QStringLiteral("n"), key}})
                .isNull())
            InsereClausulaIn(session, 0, key.toDouble());
    });
}

// pedido is kept by reference, so the number drawn for a new order appears in the caller's
// variable, which must outlive this object. The handlers capture this, so the object must also
// stay at the same address while Q_Pedido can raise them.
OrderRecord::OrderRecord(Session& session, double& pedido) : Q_Pedido(session), session_(session), pedido_(pedido) {
    Q_Pedido.OnNewRecord = [this](Dataset&) { novoRegistro(); };
    Q_Pedido.BeforePost = [this](Dataset&) { VerificaAntesGravar(); };
}

// The query leaves out cancelled orders, so a cancelled or unknown number gives an empty dataset,
// not an error.
void OrderRecord::Abre(double sequencialPedido) {
    Q_Pedido.Close();
    Q_Pedido.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"), sequencialPedido);
    Q_Pedido.Open();
}

QVariant OrderRecord::valor(const QString& campo) const { return Q_Pedido.FieldByName(campo).Value(); }
void OrderRecord::define(const QString& campo, const QVariant& v) { Q_Pedido.FieldByName(campo).SetValue(v); }

// This method does not return: whichever dialog erro selects, Abort follows. The checks depend on
// that and continue as if the refused case could not reach their next statement.
void OrderRecord::recusa(bool erro, const QString& mensagem) {
    if (erro)
        ShowError(mensagem);
    else
        ShowInformation(mensagem);
    throw Abort();
}

void OrderRecord::novoRegistro() {
    TF_DevolucaoMercadoria* lista = F_DevolucaoMercadoria();
    // The new order belongs to the company selected in the list window or, without that window, to
    // the session's current company.
    const QVariant empresa = lista ? lista->DBLookupComboBox1.KeyValue : QVariant(EmpresaAtual(session_));
    QVariant sequencia = session_.SelectValue(
        QStringLiteral("SELECT sq_pedido FROM praxo_ven.parametros WHERE codigo_empresa = :empresa"),
        {{QStringLiteral("empresa"), empresa}});
    // A company may have its own number sequence. When none is configured, or the setting is
    // blank, the general one is used.
    if (vazio(sequencia))
        sequencia = QStringLiteral("Praxo_Ven.SQ_Pedido");
    // The number is drawn when the record is created, not when it is saved, so the form can show
    // it and the same-day check can exclude this order by it.
    pedido_ = ProximoSequencial(session_, sequencia.toString());
    define(QStringLiteral("SEQUENCIAL_PEDIDO"), qint64(pedido_));
    define(QStringLiteral("CODIGO_EMPRESA"), empresa);
    define(QStringLiteral("USUARIO_DIGITACAO"), UsuarioBanco(session_));
    define(QStringLiteral("MERCADO"), QStringLiteral("I"));
    // The order query drops situation 'C' and treats null as 'A', so an order started with 'A' can
    // be opened again after saving.
    define(QStringLiteral("SITUACAO"), QStringLiteral("A"));
    define(QStringLiteral("DATA_CHEGADA"), QDate::currentDate());
    define(QStringLiteral("DATA_EMISSAO"), QDate::currentDate());
    define(QStringLiteral("PERCENTUAL_FATURAMENTO"), QStringLiteral("0"));
    define(QStringLiteral("PERCENTUAL_RECEBIMENTO"), QStringLiteral("0"));
    // The visible order number starts out equal to the key, and an update does not write it, so
    // the two stay equal in the table unless the field is changed before the first save.
    define(QStringLiteral("NUMERO_PEDIDO"), qint64(pedido_));
    define(QStringLiteral("ORDEM_CARREGAMENTO"), 0);
    v_controla_numeracao_pedido = BuscaConfig(session_, QStringLiteral("controla_numeracao_pedido")).toInt();
    // Set anew for each new record, and lowered by ApplyToDatabase once the occurrence is written.
    // An order created with the setting at any value other than 1 gets no occurrence.
    Q_Pedido.gravaOcorrencia = v_controla_numeracao_pedido == 1;
}

// The sequence matters: verificaRegiao may fill the region that verificaAgenteRegiao tests later.
// The first refusal ends the run, so the user sees one message at a time. FORMA_PEDIDO is taken
// from the agent on each post, replacing whatever the order held.
void OrderRecord::VerificaAntesGravar() {
    define(QStringLiteral("FORMA_PEDIDO"),
           session_.SelectValue(QStringLiteral("SELECT venda_padrao FROM praxo_fin.representante "
                                               "WHERE codigo_representante = :r"),
                                {{QStringLiteral("r"), valor(QStringLiteral("CODIGO_REPRESENTANTE"))}}));
    // The same-day question is asked only for a new order; correcting an existing one does not
    // repeat it.
    if (Q_Pedido.State() == DatasetState::Insert)
        verificaDataMesmoDia();
    verificaBloqueio();
    verificaClienteRepresentante();
    verificaRegiao();
    verificaEquipeVenda();
    verificaCategoria();
    verificaTabelaPreco();
    verificaCondicao();
    verificaEspecie();
    verificaAgenteRegiao();
    verificaClienteAgente();
    verificaSecao();
}

// The order's own number is excluded so that it cannot match itself. This is a question, not a
// rule: accepting it lets the order through, and declining it aborts without a further message.
void OrderRecord::verificaDataMesmoDia() {
    const QVariant existe = session_.SelectValue(
        QStringLiteral("SELECT 1 FROM praxo_ven.pedido WHERE codigo_cliente = :cliente "
                       "AND data_emissao = CAST(now() AS date) AND sequencial_pedido <> :pedido LIMIT 1"),
        {{QStringLiteral("cliente"), valor(QStringLiteral("CODIGO_CLIENTE"))},
         {QStringLiteral("pedido"), valor(QStringLiteral("SEQUENCIAL_PEDIDO"))}});
    if (!existe.isNull() &&
        !Confirm(QStringLiteral("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?")))
        throw Abort();
}

// Only the newest history entry counts. A client with a 'B' entry followed by a later one of
// another type is accepted, and so is a client without any history.
void OrderRecord::verificaBloqueio() {
    const QVariant tipo = session_.SelectValue(
        QStringLiteral("SELECT tipo FROM praxo_fin.historico_bloqueio_cliente WHERE codigo_cliente = :cliente "
                       "ORDER BY data DESC LIMIT 1"),
        {{QStringLiteral("cliente"), valor(QStringLiteral("CODIGO_CLIENTE"))}});
    if (tipo.toString() == QLatin1String("B"))
        recusa(true, QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"));
}

// A null client or agent equals nothing in SQL, so an order lacking either is refused here with
// the same message.
void OrderRecord::verificaClienteRepresentante() {
    const QVariant existe = session_.SelectValue(
        QStringLiteral("SELECT 1 FROM praxo_fin.cliente_representante WHERE codigo_cliente = :cliente "
                       "AND codigo_representante = :representante"),
        {{QStringLiteral("cliente"), valor(QStringLiteral("CODIGO_CLIENTE"))},
         {QStringLiteral("representante"), valor(QStringLiteral("CODIGO_REPRESENTANTE"))}});
    if (existe.isNull())
        recusa(true, QStringLiteral("Esse Cliente não é desse Representante!"));
}

void OrderRecord::verificaRegiao() {
    const QVariant regiao = valor(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"));
    // Null and 0 both mean that no region was chosen. A region already present is kept and is not
    // compared with the client's.
    if (!regiao.isNull() && regiao.toDouble() != 0)
        return;
    const QVariant doCliente = session_.SelectValue(
        QStringLiteral("SELECT sequencial_regiao_venda FROM praxo_fin.cliente WHERE codigo_cliente = :cliente"),
        {{QStringLiteral("cliente"), valor(QStringLiteral("CODIGO_CLIENTE"))}});
    if (doCliente.isNull() || doCliente.toDouble() == 0)
        recusa(false, QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o "
                                     "cliente ou informe uma região \r na tela de seleção de pedidos."));
    // Reached only when the client has a usable region, because recusa throws in the other case.
    define(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), doCliente);
}

// The team is kept only when orders are entered per sales team. In any other mode, or without the
// entry form's state, it is cleared, even if the order already had one.
void OrderRecord::verificaEquipeVenda() {
    if (!entrada || entrada->vFiltro_digitacao_pedido != QLatin1String("E")) {
        define(QStringLiteral("ID_EQUIPE_VENDA"), QVariant());
        return;
    }
    const QString usuario = UsuarioBanco(session_);
    const QString aspas = QLatin1Char('"') + usuario + QLatin1Char('"');
    // Both the form state and its callback may be absent, in which case the message is shown
    // without moving the cursor.
    auto foca = [this] {
        if (entrada && entrada->focaEquipeVenda)
            entrada->focaEquipeVenda();
    };
    const QVariant codigo = valor(QStringLiteral("CODIGO_EQUIPE_VENDA"));
    Dataset equipes;
    // A typed team code takes precedence. The join demands that the team exists and that the user
    // belongs to it, so an empty result has either cause and the message names both.
    if (!vazio(codigo) && codigo.toDouble() != 0) {
        session_.Select(equipes,
                        QStringLiteral("SELECT ev.id_equipe_venda, ev.descricao FROM praxo_ven.equipe_venda ev "
                                       "JOIN praxo_ven.equipe_venda_usuario u ON u.id_equipe_venda = ev.id_equipe_venda "
                                       "WHERE ev.codigo_equipe_venda = :codigo AND u.username = :usuario"),
                        {{QStringLiteral("codigo"), codigo}, {QStringLiteral("usuario"), usuario}});
        if (equipes.IsEmpty()) {
            ShowInformation(QStringLiteral("O usuário ") + aspas + QStringLiteral(" não possui permissão de cadastro de pedidos") +
                            QStringLiteral("\rna Equipe de Venda informada ou a equipe de venda não existe.\r\r"
                                           "Informe uma Equipe de Venda válida!"));
            // recusa is not used here because it throws straight after its message, which would
            // leave no chance to put the cursor in the team field.
            foca();
            throw Abort();
        }
        // The id is set again from the code on each post, so changing the code cannot leave the
        // previous team's id on the order.
        define(QStringLiteral("ID_EQUIPE_VENDA"), equipes.FieldByName(QStringLiteral("ID_EQUIPE_VENDA")).Value());
        define(QStringLiteral("DESCRICAO_EQUIPE_VENDA"), equipes.FieldByName(QStringLiteral("DESCRICAO")).Value());
        return;
    }
    // With no code typed, the user's own teams decide: none is a refusal, one is filled in for
    // him, and two or more send him back to choose.
    session_.Select(equipes,
                    QStringLiteral("SELECT ev.id_equipe_venda, ev.codigo_equipe_venda, ev.descricao, "
                                   "count(*) OVER () AS qtde_eqp FROM praxo_ven.equipe_venda ev "
                                   "JOIN praxo_ven.equipe_venda_usuario u ON u.id_equipe_venda = ev.id_equipe_venda "
                                   "WHERE u.username = :usuario"),
                    {{QStringLiteral("usuario"), usuario}});
    if (equipes.IsEmpty())
        recusa(false, QStringLiteral("O usuário ") + aspas + QStringLiteral(" não possui permissão de cadastro de pedidos") +
                          QStringLiteral("\rem nenhuma Equipe de Venda. Complemente o cadastro de Equipe de Vendas por usuários."));
    if (equipes.RecordCount() > 1) {
        ShowInformation(QStringLiteral("O usuário ") + aspas + QStringLiteral(" possui permissão de cadastro de pedidos ") +
                        QStringLiteral("\rem várias Equipes de Vendas. Informe a Equipe de Vendas para continuar."));
        foca();
        throw Abort();
    }
    define(QStringLiteral("ID_EQUIPE_VENDA"), equipes.FieldByName(QStringLiteral("ID_EQUIPE_VENDA")).Value());
    define(QStringLiteral("CODIGO_EQUIPE_VENDA"), equipes.FieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).Value());
    define(QStringLiteral("DESCRICAO_EQUIPE_VENDA"), equipes.FieldByName(QStringLiteral("DESCRICAO")).Value());
}

void OrderRecord::verificaCategoria() {
    const QVariant empresa = valor(QStringLiteral("CODIGO_EMPRESA"));
    const QVariant filtro = session_.SelectValue(
        QStringLiteral("SELECT filtro_categoria_pedido FROM praxo_ven.parametros WHERE codigo_empresa = :empresa"),
        {{QStringLiteral("empresa"), empresa}});
    // Null must be tested before the conversion, because it would become 0, and 0 is a real filter
    // that demands a link to the agent.
    if (filtro.isNull())
        return;
    const int f = filtro.toInt();
    const QString representante = QStringLiteral(
        "c.sequencial_categoria_pedido IN (SELECT sequencial_categoria_pedido FROM praxo_ven.categoria_pedido_representante "
        "WHERE codigo_representante = :representante)");
    const QString cliente = QStringLiteral(
        "c.sequencial_categoria_pedido IN (SELECT sequencial_categoria_pedido FROM praxo_ven.categoria_pedido_cliente "
        "WHERE codigo_cliente = :cliente)");
    QString vinculo, mensagem;
    switch (f) {
    case 0:
        vinculo = representante;
        mensagem = QStringLiteral("Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!");
        break;
    case 1:
        vinculo = cliente;
        mensagem = QStringLiteral("Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!");
        break;
    case 2:
    case 3:
        // The brackets are essential, since AND binds tighter than OR. Without them, an agent's
        // category would skip the company test and any permitted category of the client would
        // satisfy the query, whichever one the order holds.
        vinculo = QLatin1Char('(') + representante + QStringLiteral(" OR ") + cliente + QLatin1Char(')');
        mensagem = QStringLiteral("Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!");
        break;
    default:
        return;  // no category rule for other filters
    }
    Params params{{QStringLiteral("categoria"), valor(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))},
                  {QStringLiteral("empresa"), empresa}};
    // Each parameter is added only when the chosen condition names it: filter 0 uses the agent,
    // filter 1 the client, and filters 2 and 3 use both.
    if (f != 1)
        params.Set(QStringLiteral("representante"), valor(QStringLiteral("CODIGO_REPRESENTANTE")));
    if (f != 0)
        params.Set(QStringLiteral("cliente"), valor(QStringLiteral("CODIGO_CLIENTE")));
    // The category must also be open to the company. A permissao_empresa of null or 0 admits every
    // company, 1 requires a row for this company, and any other value matches neither branch and
    // is refused.
    const QVariant achou = session_.SelectValue(
        QStringLiteral("SELECT 1 FROM praxo_ven.categoria_pedido c WHERE c.sequencial_categoria_pedido = :categoria AND ") +
            vinculo +
            QStringLiteral(" AND (coalesce(c.permissao_empresa, 0) = 0 OR (c.permissao_empresa = 1 AND EXISTS "
                           "(SELECT 1 FROM praxo_ven.categoria_pedido_empresa e WHERE e.sequencial_categoria_pedido = "
                           "c.sequencial_categoria_pedido AND e.codigo_empresa = :empresa)))"),
        params);
    if (achou.isNull())
        recusa(false, mensagem);
}

// Turns the typed table number into the stored id, then, where the user was free to choose the
// table, checks that it is linked to the agent.
void OrderRecord::verificaTabelaPreco() {
    const QVariant empresa = valor(QStringLiteral("CODIGO_EMPRESA"));
    const bool descentralizada =
        session_.SelectValue(QStringLiteral("SELECT tabela_preco_descentralizada FROM praxo_ven.parametros "
                                            "WHERE codigo_empresa = :empresa"),
                             {{QStringLiteral("empresa"), empresa}})
            .toInt() == 1;
    // With decentralised tables the company becomes part of the search, so table 5 of one company
    // is not taken for table 5 of another. The fragment is reused in both statements, which
    // therefore share the alias t.
    const QString daEmpresa = descentralizada ? QStringLiteral(" AND t.codigo_empresa = :empresa") : QString();
    Params params{{QStringLiteral("numero"), valor(QStringLiteral("NUMERO_TABELA"))}};
    if (descentralizada)
        params.Set(QStringLiteral("empresa"), empresa);
    // If several tables carry the number, the lowest id is taken, which makes the result
    // repeatable.
    define(QStringLiteral("SEQUENCIAL_TABELA_PRECO"),
           session_.SelectValue(QStringLiteral("SELECT t.sequencial_tabela_preco FROM praxo_ven.tabela_preco t "
                                               "WHERE t.numero_tabela = :numero") + daEmpresa +
                                    QStringLiteral(" ORDER BY t.sequencial_tabela_preco LIMIT 1"),
                                params.Only(descentralizada ? QStringList{"numero", "empresa"} : QStringList{"numero"})));
    const bool editando = Q_Pedido.State() == DatasetState::Edit || Q_Pedido.State() == DatasetState::Insert;
    // The link to the agent is checked only when the form left the table button enabled; a table
    // the user could not pick is not tested against the agent.
    if (!entrada || !entrada->tabelaPrecoHabilitada || !editando)
        return;
    // The id is read back from the record, so this tests the table just resolved, not the one the
    // order held before.
    params.Set(QStringLiteral("tabela"), valor(QStringLiteral("SEQUENCIAL_TABELA_PRECO")));
    params.Set(QStringLiteral("representante"), valor(QStringLiteral("CODIGO_REPRESENTANTE")));
    const QVariant achou = session_.SelectValue(
        QStringLiteral("SELECT 1 FROM praxo_ven.tabela_preco t JOIN praxo_ven.tabela_preco_representante r "
                       "ON r.sequencial_tabela_preco = t.sequencial_tabela_preco WHERE t.sequencial_tabela_preco = :tabela "
                       "AND r.codigo_representante = :representante") + daEmpresa,
        params.Only(descentralizada ? QStringList{"tabela", "representante", "empresa"} : QStringList{"tabela", "representante"}));
    if (achou.isNull())
        recusa(true, QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"));
}

// The code is resolved to an id first. An unknown code gives a null id, which matches nothing in
// the next query, so it is refused by the same test as an unauthorised condition.
void OrderRecord::verificaCondicao() {
    define(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
           session_.SelectValue(QStringLiteral("SELECT sequencial_condicao_pagamento FROM praxo_ven.condicao_pagamento "
                                               "WHERE codigo_condicao_pagamento = :codigo ORDER BY 1 LIMIT 1"),
                                {{QStringLiteral("codigo"), valor(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))}}));
    // Permission depends on the client's situation, not on the client himself: changing his
    // situation changes which payment conditions his orders may use.
    const QVariant achou = session_.SelectValue(
        QStringLiteral("SELECT 1 FROM praxo_fin.condicao_situacao s JOIN praxo_fin.cliente c "
                       "ON c.sequencial_situacao_cliente = s.sequencial_situacao_cliente "
                       "WHERE c.codigo_cliente = :cliente AND s.sequencial_condicao_pagamento = :condicao"),
        {{QStringLiteral("cliente"), valor(QStringLiteral("CODIGO_CLIENTE"))},
         {QStringLiteral("condicao"), valor(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))}});
    if (achou.isNull())
        recusa(true, QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"));
}

void OrderRecord::verificaEspecie() {
    // Without the entry form's state, the agent's list is the one consulted. The statement, the
    // owner's code and the message all depend on this flag and must stay in step.
    const bool doCliente = entrada && entrada->especie_pagamento_cliente == 1;
    const QVariant achou = session_.SelectValue(
        doCliente ? QStringLiteral("SELECT 1 FROM praxo_fin.especie_cobranca_cliente WHERE codigo_cliente = :dono "
                                   "AND id_especie_cobranca = :especie")
                  : QStringLiteral("SELECT 1 FROM praxo_fin.especie_cobranca_repres WHERE codigo_representante = :dono "
                                   "AND id_especie_cobranca = :especie"),
        {{QStringLiteral("dono"), valor(doCliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_REPRESENTANTE"))},
         {QStringLiteral("especie"), valor(QStringLiteral("ID_ESPECIE_COBRANCA"))}});
    if (achou.isNull())
        recusa(true, doCliente ? QStringLiteral("Essa Espécie de Pagamento não é autorizada para este Cliente!")
                               : QStringLiteral("Essa Espécie de Pagamento não é desse Representante!"));
}

void OrderRecord::verificaAgenteRegiao() {
    // This check belongs to entry by region, filter "R". Under any other filter the agent's
    // regions are not looked at.
    if (!entrada || entrada->vFiltro_digitacao_pedido != QLatin1String("R"))
        return;
    QString sql = QStringLiteral(
        "SELECT 1 FROM praxo_fin.regiao_representante rr JOIN praxo_fin.representante r "
        "ON r.codigo_representante = rr.codigo_representante JOIN praxo_ven.entidade e ON e.id_entidade = r.id_entidade "
        "WHERE e.codigo_entidade = :entidade AND rr.sequencial_regiao_venda = :regiao "
        "AND EXISTS (SELECT 1 FROM praxo_fin.regiao_usuario u WHERE u.sequencial_regiao_venda = rr.sequencial_regiao_venda");
    // With visualizarPedidos at 0 the region must be assigned to the logged-in user; otherwise it
    // is enough that some user has it. The bracket closing EXISTS is added afterwards so that this
    // condition falls inside the subquery.
    if (entrada->visualizarPedidos == 0)
        sql += QStringLiteral(" AND u.usuario = session_user");
    sql += QLatin1Char(')');
    const QVariant achou =
        session_.SelectValue(sql, {{QStringLiteral("entidade"), valor(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))},
                                   {QStringLiteral("regiao"), valor(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))}});
    if (achou.isNull())
        recusa(false, QStringLiteral("Este não é um agente válido! "));
}

// verificaClienteRepresentante tests the stored client code, while this one starts from the
// client's entity code. Both must lead to the agent, so a row whose two client codes disagree can
// pass one test and fail the other.
void OrderRecord::verificaClienteAgente() {
    const QVariant achou = session_.SelectValue(
        QStringLiteral("SELECT 1 FROM praxo_fin.cliente_representante cr JOIN praxo_fin.cliente c "
                       "ON c.codigo_cliente = cr.codigo_cliente JOIN praxo_ven.entidade e ON e.id_entidade = c.id_entidade "
                       "WHERE e.codigo_entidade = :entidade AND cr.codigo_representante = :representante"),
        {{QStringLiteral("entidade"), valor(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))},
         {QStringLiteral("representante"), valor(QStringLiteral("CODIGO_REPRESENTANTE"))}});
    if (achou.isNull())
        recusa(false, QStringLiteral("Este Cliente não pertence ao Agente informado! "));
}

void OrderRecord::verificaSecao() {
    const Params cliente{{QStringLiteral("cliente"), valor(QStringLiteral("CODIGO_CLIENTE"))}};
    const bool temSecao = !session_.SelectValue(QStringLiteral("SELECT 1 FROM praxo_ven.secao_comercial_cliente "
                                                               "WHERE codigo_cliente = :cliente LIMIT 1"),
                                                cliente)
                               .isNull();
    if (!temSecao) {
        // A client without sections cannot keep one, so a section left from a previously chosen
        // client is cleared without a message.
        define(QStringLiteral("ID_SECAO_COMERCIAL"), QVariant());
        return;
    }
    const QVariant secao = valor(QStringLiteral("ID_SECAO_COMERCIAL"));
    // A client with sections may still have an order that names none; only a section actually
    // chosen has to be one of his.
    if (secao.isNull())
        return;
    const QVariant achou = session_.SelectValue(
        QStringLiteral("SELECT 1 FROM praxo_ven.secao_comercial_cliente WHERE codigo_cliente = :cliente "
                       "AND id_secao_comercial = :secao"),
        {{QStringLiteral("cliente"), valor(QStringLiteral("CODIGO_CLIENTE"))}, {QStringLiteral("secao"), secao}});
    if (achou.isNull())
        recusa(true, QStringLiteral("Seção inválida para o cliente informado !"));
}

} // namespace praxo
