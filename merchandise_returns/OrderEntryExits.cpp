// The header exits of the return-order entry: each looks up what its code stands for and
// refuses a code the order may not use. Exits other than the company's and the payment
// condition's run only when the header really changed.
#include "TF_DevolucaoDigitacaoPedido.h"

#include "TF_DevolucaoMercadoriaAssistente.h"

#include "database/Session.h"
#include "forms/base/DataControls.h"
#include "platform/Errors.h"

#include <QToolButton>

namespace praxo {

namespace {

// A code counts as empty when it is null, blank or exactly "0", so a numeric 0 in the header also
// means that nothing was chosen. The comparison with "0" is on the text as it stands: "00" or
// "0,00" would still be looked up.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty() || v.toString() == QLatin1String("0"); }

} // namespace

// Has no early return: the company name is looked up again on each exit. A code with no matching
// row is not refused; it leaves RAZAO_SOCIAL null, so an old name never stands beside a new code.
void TF_DevolucaoDigitacaoPedido::EmpresaExit() {
    defineCab(QStringLiteral("RAZAO_SOCIAL"),
              session_.SelectValue(QStringLiteral("SELECT razao_social FROM praxo_fis.empresa WHERE codigo_empresa = :e"),
                                   {{QStringLiteral("e"), cab(QStringLiteral("CODIGO_EMPRESA"))}}));
}

// A user who may not see every region keeps to his own; another code is taken back quietly.
void TF_DevolucaoDigitacaoPedido::RegiaoExit() {
    const QVariant regiao = cab(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"));
    // Any value but 0 lets the user name any region. The lookup then skips the user link, and an
    // unknown code just blanks the name.
    if (visualizarPedidos != 0) {
        defineCab(QStringLiteral("REGIAO_VENDA"),
                  session_.SelectValue(QStringLiteral("SELECT nome FROM praxo_fin.regiao_venda WHERE sequencial_regiao_venda = :r"),
                                       {{QStringLiteral("r"), regiao}}));
        return;
    }
    // Clearing the code must clear the name too, or the header would go on showing the previous
    // region.
    if (vazio(regiao)) {
        defineCab(QStringLiteral("REGIAO_VENDA"), QVariant());
        return;
    }
    // The join on regiao_usuario makes the lookup itself the permission check: a region that
    // exists but is not linked to session_user gives null, just like one that does not exist. It
    // depends on each person having a database login of their own.
    const QVariant nome = session_.SelectValue(
        QStringLiteral("SELECT r.nome FROM praxo_fin.regiao_venda r JOIN praxo_fin.regiao_usuario u ON u.sequencial_regiao_venda "
                       "= r.sequencial_regiao_venda WHERE r.sequencial_regiao_venda = :r AND u.usuario = session_user"),
        {{QStringLiteral("r"), regiao}});
    defineCab(QStringLiteral("REGIAO_VENDA"), nome);
    // The name is already blank here, and the code stays in the header for the user to correct.
    // Focus moves only on a visible form, so the exit can also run while the form is hidden.
    if (nome.isNull() && isVisible())
        DBEdit7->setFocus();
}

// The test here is for null or blank only, not vazio(), so a team code of "0" is looked up like
// any other. Nothing is refused: a team that is unknown or not the user's ends with both its
// description and its id cleared.
void TF_DevolucaoDigitacaoPedido::EquipeVendaExit() {
    const QVariant equipe = cab(QStringLiteral("CODIGO_EQUIPE_VENDA"));
    if (equipe.isNull() || equipe.toString().trimmed().isEmpty() || !cabecalhoAlterado())
        return;
    Dataset ev;
    // The stored code is cast to text and compared with the trimmed input, so letters typed into
    // the field find no row instead of failing a number conversion. The match is therefore
    // textual: "07" does not find a team whose code is 7.
    session_.Select(ev,
                    QStringLiteral("SELECT ev.id_equipe_venda, ev.descricao FROM praxo_ven.equipe_venda ev JOIN "
                                   "praxo_ven.equipe_venda_usuario u ON u.id_equipe_venda = ev.id_equipe_venda WHERE "
                                   "CAST(ev.codigo_equipe_venda AS text) = :equipe AND u.username = session_user LIMIT 1"),
                    {{QStringLiteral("equipe"), equipe.toString().trimmed()}});
    // Description and internal id are written as a pair, also when no team was found. Clearing
    // only one would leave the id of the previous team under the new code.
    defineCab(QStringLiteral("DESCRICAO_EQUIPE_VENDA"), ev.IsEmpty() ? QVariant() : ev.FieldByName(QStringLiteral("DESCRICAO")).Value());
    defineCab(QStringLiteral("ID_EQUIPE_VENDA"), ev.IsEmpty() ? QVariant() : ev.FieldByName(QStringLiteral("ID_EQUIPE_VENDA")).Value());
}

// A section of the client brings the price table agreed for it.
void TF_DevolucaoDigitacaoPedido::SecaoExit() {
    // A section is valid only in combination with a client, so CODIGO_CLIENTE must already be in
    // the header; with a null client the query matches nothing and the exit changes nothing.
    const QVariant secao = cab(QStringLiteral("ID_SECAO_COMERCIAL"));
    if (secao.isNull() || secao.toString().trimmed().isEmpty() || !cabecalhoAlterado())
        return;
    Dataset s;
    // The join to secao_comercial_cliente is an inner one and ties the section to this client,
    // while the price table comes through a LEFT JOIN. A section with no table agreed therefore
    // still returns its row, with the two table columns null.
    session_.Select(s,
                    QStringLiteral("SELECT sc.descricao, t.numero_tabela, t.descricao AS descricao_tabela FROM "
                                   "praxo_ven.secao_comercial sc JOIN praxo_ven.secao_comercial_cliente c ON "
                                   "c.id_secao_comercial = sc.id_secao_comercial LEFT JOIN praxo_ven.tabela_preco t ON "
                                   "t.sequencial_tabela_preco = c.sequencial_tabela_preco WHERE sc.id_secao_comercial = :s "
                                   "AND c.codigo_cliente = :cliente"),
                    {{QStringLiteral("s"), secao}, {QStringLiteral("cliente"), cab(QStringLiteral("CODIGO_CLIENTE"))}});
    if (s.IsEmpty())
        return;
    defineCab(QStringLiteral("DESCRICAO_SECAO_COMERCIAL"), s.FieldByName(QStringLiteral("DESCRICAO")).Value());
    // The table of the section replaces whatever table the header had, including with null when
    // the section has none.
    defineCab(QStringLiteral("NUMERO_TABELA"), s.FieldByName(QStringLiteral("NUMERO_TABELA")).Value());
    defineCab(QStringLiteral("DESCRICAO_TABELA_PRECO"), s.FieldByName(QStringLiteral("DESCRICAO_TABELA")).Value());
}

// The user types the code of the entity, and this exit turns it into CODIGO_REPRESENTANTE, which
// the client, category, price table and payment kind lookups use. It has to run before those exits
// for them to test against the right representative.
void TF_DevolucaoDigitacaoPedido::RepresentanteExit() {
    const QVariant entidade = cab(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"));
    if (vazio(entidade) || !cabecalhoAlterado())
        return;
    // With "E" the representative must be a member of a sales team the user belongs to, and a miss
    // is refused. With "R" any entity is accepted. With another value the representative already
    // in the header is kept, and only the order form below is refreshed.
    if (vFiltro_digitacao_pedido == QLatin1String("E")) {
        const QVariant equipe = cab(QStringLiteral("CODIGO_EQUIPE_VENDA"));
        Params p{{QStringLiteral("entidade"), entidade}};
        QString sql = QStringLiteral(
            "SELECT r.codigo_representante, r.razao_social, e.fantasia AS nome_fantasia FROM praxo_fin.representante r "
            "JOIN praxo_ven.entidade e ON e.id_entidade = r.id_entidade JOIN praxo_ven.equipe_venda_membro m "
            "ON m.codigo_representante = r.codigo_representante JOIN praxo_ven.equipe_venda ev ON ev.id_equipe_venda = "
            "m.id_equipe_venda JOIN praxo_ven.equipe_venda_usuario u ON u.id_equipe_venda = ev.id_equipe_venda "
            "WHERE e.codigo_entidade = :entidade AND u.username = session_user");
        // The team narrows the search only when one was typed; otherwise any team shared by the
        // user and the representative will do. The marker and its value are added together so that
        // the statement and its parameters stay in step.
        if (!vazio(equipe)) {
            sql += QStringLiteral(" AND ev.codigo_equipe_venda = :equipe");  // bound, never quoted into the text
            p.Set(QStringLiteral("equipe"), equipe);
        }
        Dataset rep;
        session_.Select(rep, sql + QStringLiteral(" LIMIT 1"), p);
        // The two assignments after this read the row found, so they rely on recusa() leaving the
        // method when there is none.
        if (rep.IsEmpty())
            recusa(MessageKind::Warning,
                   QStringLiteral("Este representante não existe ou não está relacionado\ncom a Equipe de Venda informada !"),
                   DBEdit1);
        defineCab(QStringLiteral("CODIGO_REPRESENTANTE"), rep.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).Value());
        defineCab(QStringLiteral("NOME_FANTASIA_REPRESENTANTE"), rep.FieldByName(QStringLiteral("NOME_FANTASIA")).Value());
    } else if (vFiltro_digitacao_pedido == QLatin1String("R")) {
        Dataset rep;
        // The LEFT JOIN starts from the entity: one that is not a representative still gives its
        // trade name but a null code, and an unknown entity clears both fields.
        session_.Select(rep,
                        QStringLiteral("SELECT r.codigo_representante, e.fantasia FROM praxo_ven.entidade e LEFT JOIN "
                                       "praxo_fin.representante r ON r.id_entidade = e.id_entidade WHERE e.codigo_entidade = :e"),
                        {{QStringLiteral("e"), entidade}});
        defineCab(QStringLiteral("CODIGO_REPRESENTANTE"),
                  rep.IsEmpty() ? QVariant() : rep.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).Value());
        defineCab(QStringLiteral("NOME_FANTASIA_REPRESENTANTE"),
                  rep.IsEmpty() ? QVariant() : rep.FieldByName(QStringLiteral("FANTASIA")).Value());
    }
    // Reads CODIGO_REPRESENTANTE back from the header, so it must follow the branches above, which
    // may just have replaced it. A null code finds no row and clears FORMA_PEDIDO.
    defineCab(QStringLiteral("FORMA_PEDIDO"),
              session_.SelectValue(QStringLiteral("SELECT venda_padrao FROM praxo_fin.representante WHERE codigo_representante = :r"),
                                   {{QStringLiteral("r"), cab(QStringLiteral("CODIGO_REPRESENTANTE"))}}));
    Visualiza_Descontos();
}

// Runs in two stages: first the checks that can stop the exit, then the client code and the
// defaults that hang on it. A default is filled in only where the header field is still null, so
// what the user or an earlier exit chose is not overwritten.
void TF_DevolucaoDigitacaoPedido::ClienteExit() {
    const QVariant entidade = cab(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"));
    if (entidade.isNull() || entidade.toString().isEmpty() || !cabecalhoAlterado())
        return;
    abreCliente();
    Dataset cli;
    // One query brings the client code, the trade name and the number of commercial sections. That
    // number later decides whether the client's own price table applies.
    session_.Select(cli,
                    QStringLiteral("SELECT c.codigo_cliente, e.fantasia, (SELECT count(*) FROM praxo_ven.secao_comercial_cliente s "
                                   "WHERE s.codigo_cliente = c.codigo_cliente) AS tem_secao FROM praxo_ven.entidade e "
                                   "JOIN praxo_fin.cliente c ON c.id_entidade = e.id_entidade WHERE e.codigo_entidade = :e"),
                    {{QStringLiteral("e"), entidade}});
    // An unknown entity gives a null client here and is not refused at once. In SQL a comparison
    // with null is never true, so the representative check below finds no link and refuses it; the
    // later reads of this row depend on that.
    const QVariant cliente = cli.IsEmpty() ? QVariant() : cli.FieldByName(QStringLiteral("CODIGO_CLIENTE")).Value();
    const Params pc{{QStringLiteral("cliente"), cliente}};
    // An order issued today for the same client is a question, not a refusal: answering no raises
    // Abort, before CODIGO_CLIENTE and the defaults are touched.
    if (!session_.SelectValue(QStringLiteral("SELECT 1 FROM praxo_ven.pedido WHERE codigo_cliente = :cliente AND "
                                             "data_emissao = CAST(now() AS date) LIMIT 1"),
                              pc)
             .isNull() &&
        !Confirm(QStringLiteral("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?")))
        throw Abort();
    // Only the newest history row counts. A client with a "B" on the 1st and another type on the
    // 5th passes, and one with no history passes too, since null turns into an empty text.
    if (session_.SelectValue(QStringLiteral("SELECT tipo FROM praxo_fin.historico_bloqueio_cliente WHERE codigo_cliente = "
                                            ":cliente ORDER BY data DESC LIMIT 1"),
                             pc)
            .toString() == QLatin1String("B"))
        recusa(MessageKind::Error, QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"));
    if (session_.SelectValue(QStringLiteral("SELECT 1 FROM praxo_fin.cliente_representante WHERE codigo_cliente = :cliente "
                                            "AND codigo_representante = :r"),
                             {{QStringLiteral("cliente"), cliente}, {QStringLiteral("r"), cab(QStringLiteral("CODIGO_REPRESENTANTE"))}})
            .isNull())
        recusa(MessageKind::Error, QStringLiteral("Esse Cliente não é desse Representante!"));
    // Written only after all refusals, so a refused client leaves the previous CODIGO_CLIENTE in
    // place. Visualiza_Descontos() and abreCredito() come afterwards, when the header already
    // holds the new client.
    defineCab(QStringLiteral("CODIGO_CLIENTE"), cliente);
    defineCab(QStringLiteral("NOME_FANTASIA_CLIENTE"), cli.FieldByName(QStringLiteral("FANTASIA")).Value());
    Visualiza_Descontos();
    abreCredito();
    // A client with sections gets its table from SecaoExit() instead, so the client's own table is
    // used only when there is no section and no table yet.
    if (cli.FieldByName(QStringLiteral("TEM_SECAO")).AsInteger() == 0 && cab(QStringLiteral("NUMERO_TABELA")).isNull()) {
        Dataset tab;
        session_.Select(tab,
                        QStringLiteral("SELECT t.numero_tabela, t.descricao FROM praxo_fin.cliente c JOIN praxo_ven.tabela_preco t "
                                       "ON t.sequencial_tabela_preco = c.sequencial_tabela_preco WHERE c.codigo_cliente = "
                                       ":cliente AND coalesce(t.cancelado, 0) <> 1"),
                        pc);
        // A client with a valid table of its own is bound to it: the search button is disabled and
        // the field made read-only. Without one both are opened for the user to choose. Cancelled
        // tables do not count; a null in cancelado is read as not cancelled.
        B_TabelaPreco->setEnabled(tab.IsEmpty());
        DBEdit5->setReadOnly(!tab.IsEmpty());
        if (!tab.IsEmpty()) {
            defineCab(QStringLiteral("NUMERO_TABELA"), tab.FieldByName(QStringLiteral("NUMERO_TABELA")).Value());
            defineCab(QStringLiteral("DESCRICAO_TABELA_PRECO"), tab.FieldByName(QStringLiteral("DESCRICAO")).Value());
        }
    }
    if (cab(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO")).isNull()) {
        Dataset cond;
        session_.Select(cond,
                        QStringLiteral("SELECT cp.codigo_condicao_pagamento, cp.descricao FROM praxo_fin.cliente c JOIN "
                                       "praxo_fin.condicao_situacao s ON s.sequencial_situacao_cliente = c.sequencial_situacao_cliente "
                                       "JOIN praxo_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = "
                                       "s.sequencial_condicao_pagamento WHERE c.codigo_cliente = :cliente"),
                        pc);
        // The condition is filled in only when the client's situation allows exactly one. With two
        // or more there is no telling which is meant, so the field stays null for the user.
        if (cond.RecordCount() == 1) {
            defineCab(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), cond.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO")).Value());
            defineCab(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"), cond.FieldByName(QStringLiteral("DESCRICAO")).Value());
        }
    }
    if (cab(QStringLiteral("ID_ESPECIE_COBRANCA")).isNull()) {
        // Records whether the client has payment kinds of its own, 1 or 0. EspecieExit() uses this
        // to choose between the client's list and the representative's. It is worked out only
        // while the header has no payment kind; otherwise the earlier value stands.
        especie_pagamento_cliente =
            session_.SelectValue(QStringLiteral("SELECT 1 FROM praxo_fin.especie_cobranca_cliente WHERE codigo_cliente = :cliente LIMIT 1"),
                                 pc)
                    .isNull()
                ? 0
                : 1;
        // The same flag is kept a second time in estado_, so a change to one has to reach the
        // other.
        estado_.especie_pagamento_cliente = especie_pagamento_cliente;
        if (especie_pagamento_cliente == 1) {
            Dataset esp;
            session_.Select(esp,
                            QStringLiteral("SELECT ec.id_especie_cobranca, e.descricao FROM praxo_fin.especie_cobranca_cliente ec "
                                           "JOIN praxo_fin.especie_cobranca e ON e.id_especie_cobranca = ec.id_especie_cobranca "
                                           "WHERE ec.codigo_cliente = :cliente AND ec.padrao = 1"),
                            pc);
            // Only a single kind marked as default is taken; none or several leave the field for
            // the user.
            if (esp.RecordCount() == 1) {
                defineCab(QStringLiteral("ID_ESPECIE_COBRANCA"), esp.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).Value());
                defineCab(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"), esp.FieldByName(QStringLiteral("DESCRICAO")).Value());
            }
        }
    }
    if (!isVisible())
        return;
    // isHidden() tells whether the panel itself was hidden, whatever its parents do. When the
    // section panel is shown and its field enabled the section comes next, otherwise the category
    // field DBEdit3.
    if (!Panel_Secao->isHidden() && DBEdit9->isEnabled())
        DBEdit9->setFocus();
    else if (DBEdit3->isEnabled())
        DBEdit3->setFocus();
}

void TF_DevolucaoDigitacaoPedido::CategoriaExit() {
    const QVariant categoria = cab(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    if (vazio(categoria) || !cabecalhoAlterado())
        return;
    // Both links are written as EXISTS conditions on c, so they can be combined freely and a
    // category linked several times still gives one row.
    const QString rep = QStringLiteral("EXISTS (SELECT 1 FROM praxo_ven.categoria_pedido_representante r WHERE "
                                       "r.sequencial_categoria_pedido = c.sequencial_categoria_pedido AND r.codigo_representante = :r)");
    const QString cli = QStringLiteral("EXISTS (SELECT 1 FROM praxo_ven.categoria_pedido_cliente k WHERE "
                                       "k.sequencial_categoria_pedido = c.sequencial_categoria_pedido AND k.codigo_cliente = :k)");
    QString vinculo;
    Params p{{QStringLiteral("c"), categoria}};
    // 0 tests the representative's link, 1 the client's, 2 and 3 accept either. Each branch binds
    // just the markers its condition contains.
    if (vFiltroCategoriaVenda == 0) {
        vinculo = rep;
        p.Set(QStringLiteral("r"), cab(QStringLiteral("CODIGO_REPRESENTANTE")));
    } else if (vFiltroCategoriaVenda == 1) {
        vinculo = cli;
        p.Set(QStringLiteral("k"), cab(QStringLiteral("CODIGO_CLIENTE")));
    } else if (vFiltroCategoriaVenda == 2 || vFiltroCategoriaVenda == 3) {
        // The brackets are needed because AND binds tighter than OR: without them the client link
        // alone would satisfy the WHERE for a category other than the one typed.
        vinculo = QLatin1Char('(') + rep + QStringLiteral(" OR ") + cli + QLatin1Char(')');
        p.Set(QStringLiteral("r"), cab(QStringLiteral("CODIGO_REPRESENTANTE")));
        p.Set(QStringLiteral("k"), cab(QStringLiteral("CODIGO_CLIENTE")));
    } else {
        // Any other setting means no check and no lookup, so DESCRICAO_CATEGORIA keeps its old
        // value.
        return;
    }
    const QVariant descricao = session_.SelectValue(
        QStringLiteral("SELECT c.descricao FROM praxo_ven.categoria_pedido c WHERE c.sequencial_categoria_pedido = :c AND ") + vinculo,
        p);
    if (descricao.isNull())
        recusa(MessageKind::Warning, QStringLiteral("Essa Categoria não pertence a este Cliente ou Representante!"), DBEdit3);
    defineCab(QStringLiteral("DESCRICAO_CATEGORIA"), descricao);
}

void TF_DevolucaoDigitacaoPedido::TabelaPrecoExit() {
    const QVariant numero = cab(QStringLiteral("NUMERO_TABELA"));
    if (vazio(numero) || !cabecalhoAlterado())
        return;
    // With 1 the table must belong to the company of the order as well as to the representative.
    // The condition and its :e value are both added under this flag and must stay together.
    const bool daEmpresa = tabela_preco_descentralizada == 1;
    Params p{{QStringLiteral("n"), numero}, {QStringLiteral("r"), cab(QStringLiteral("CODIGO_REPRESENTANTE"))}};
    if (daEmpresa)
        p.Set(QStringLiteral("e"), cab(QStringLiteral("CODIGO_EMPRESA")));
    // The check runs before the description is touched, so a refused table leaves the old
    // description in the header.
    if (session_.SelectValue(QStringLiteral("SELECT 1 FROM praxo_ven.tabela_preco t JOIN praxo_ven.tabela_preco_representante r "
                                            "ON r.sequencial_tabela_preco = t.sequencial_tabela_preco WHERE t.numero_tabela = :n "
                                            "AND r.codigo_representante = :r") +
                                 (daEmpresa ? QStringLiteral(" AND t.codigo_empresa = :e") : QString()),
                             p)
            .isNull())
        recusa(MessageKind::Error, QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"));
    defineCab(QStringLiteral("DESCRICAO_TABELA_PRECO"),
              session_.SelectValue(QStringLiteral("SELECT descricao FROM praxo_ven.tabela_preco WHERE numero_tabela = :n AND "
                                                  "codigo_empresa = :e"),
                                   {{QStringLiteral("n"), numero}, {QStringLiteral("e"), cab(QStringLiteral("CODIGO_EMPRESA"))}}));
}

// Does not ask whether the header changed: a condition already in the header is tested again on
// each exit, against the client the header has by then.
void TF_DevolucaoDigitacaoPedido::CondicaoExit() {
    const QVariant codigo = cab(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"));
    if (vazio(codigo))
        return;
    // The client is not linked to conditions directly: its situation is, and the situation lists
    // the conditions allowed. One query thus gives both the permission and the description, and
    // null means not authorised.
    const QVariant descricao = session_.SelectValue(
        QStringLiteral("SELECT cp.descricao FROM praxo_ven.condicao_pagamento cp JOIN praxo_fin.condicao_situacao s "
                       "ON s.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento JOIN praxo_fin.cliente c "
                       "ON c.sequencial_situacao_cliente = s.sequencial_situacao_cliente WHERE cp.codigo_condicao_pagamento = "
                       ":codigo AND c.codigo_cliente = :cliente"),
        {{QStringLiteral("codigo"), codigo}, {QStringLiteral("cliente"), cab(QStringLiteral("CODIGO_CLIENTE"))}});
    if (descricao.isNull())
        recusa(MessageKind::Error, QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"));
    defineCab(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"), descricao);
}

void TF_DevolucaoDigitacaoPedido::EspecieExit() {
    const QVariant especie = cab(QStringLiteral("ID_ESPECIE_COBRANCA"));
    if (vazio(especie) || !cabecalhoAlterado())
        return;
    // The flag comes from ClienteExit(), so the client has to be settled first. It switches three
    // things that must agree: the link table, the code bound to :dono, and the text of the
    // refusal.
    const bool doCliente = especie_pagamento_cliente == 1;
    const QVariant descricao = session_.SelectValue(
        doCliente ? QStringLiteral("SELECT e.descricao FROM praxo_fin.especie_cobranca e JOIN praxo_fin.especie_cobranca_cliente x "
                                   "ON x.id_especie_cobranca = e.id_especie_cobranca WHERE e.id_especie_cobranca = :s AND "
                                   "x.codigo_cliente = :dono")
                  : QStringLiteral("SELECT e.descricao FROM praxo_fin.especie_cobranca e JOIN praxo_fin.especie_cobranca_repres x "
                                   "ON x.id_especie_cobranca = e.id_especie_cobranca WHERE e.id_especie_cobranca = :s AND "
                                   "x.codigo_representante = :dono"),
        {{QStringLiteral("s"), especie},
         {QStringLiteral("dono"), cab(doCliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_REPRESENTANTE"))}});
    if (descricao.isNull())
        recusa(MessageKind::Error, doCliente ? QStringLiteral("Essa Espécie de Pagamento não é autorizada para este Cliente!")
                                             : QStringLiteral("Essa Espécie de Pagamento não é desse Representante!"));
    defineCab(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"), descricao);
}

} // namespace praxo
