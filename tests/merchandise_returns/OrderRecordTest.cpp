// The order record: each check refuses a post with its own message and leaves the row in
// edit; a new order gets its defaults, asks the same-day question, and on its save alone
// writes its occurrence row and joins key list 0.
#include "ReturnFixture.h"

#include "merchandise_returns/OrderRecord.h"

#include "database/Transaction.h"

using namespace praxo;

namespace {

// Tests OrderRecord without its form; what the entry would supply comes from an OrderEntryState
// that the tests set. editaPedido300 opens an order that passes the checks as it stands, a test
// changes something, and then posta tries the post alone while grava also writes it to the
// database.
class OrderRecordTest : public test::ReturnFixture {
public:
    void SetUp() override {
        ReturnFixture::SetUp();
        if (IsSkipped())
            return;
        // The record puts the key of a new order into pedido and reads the entry's state through
        // the pointer, so a test may still change entrada after this.
        registro = std::make_unique<OrderRecord>(session, pedido);
        registro->entrada = &entrada;
    }
    QPedido& q() { return registro->Q_Pedido; }
    void set(const char* campo, const QVariant& v) { q().FieldByName(QString::fromLatin1(campo)).SetValue(v); }
    // Posts the edited row; answers the message that refused it, empty when it passed.
    QString posta() {
        dialogs->ClearShown();
        try {
            q().Post();
        } catch (const Abort&) {
            // A refusal must not drop the row: it stays in edit or insert with its values, so a
            // test can correct a field and post again without calling Edit.
            EXPECT_NE(q().State(), DatasetState::Browse);
            return lastMessage();
        }
        return {};
    }
    void grava() {
        Transaction t(session);
        q().Post();
        q().ApplyToDatabase();
        t.Commit();
        // The pending changes are marked as done once the commit has gone through; an exception
        // earlier would skip this and leave them pending.
        q().CommitUpdates();
    }
    void editaPedido300() {
        registro->Abre(300);
        ASSERT_EQ(q().RecordCount(), 1);
        q().Edit();
    }

    // Declared before registro, as entrada is, so both outlive the record that refers to them.
    double pedido = 0;
    OrderEntryState entrada;
    std::unique_ptr<OrderRecord> registro;
};

TEST_F(OrderRecordTest, AValidOrderPassesAndIsWrittenWithItsDefaults) {
    editaPedido300();
    set("PEDIDO_CLIENTE", QVariant());
    EXPECT_EQ(posta(), QString());
    // A passed post leaves the row in Browse, and grava posts by itself, so the row has to be put
    // in edit again.
    q().Edit();
    grava();
    // Reads as 'S/N', 'NORMAL' and 'I' joined by slashes. A null in one of them would make the
    // whole result null in SQL, so this also shows that the emptied PEDIDO_CLIENTE was filled.
    EXPECT_EQ(stored(QStringLiteral("SELECT pedido_cliente || '/' || forma_pedido || '/' || mercado FROM praxo_ven.pedido "
                                    "WHERE sequencial_pedido = 300")).toString(),
              QStringLiteral("S/N/NORMAL/I"));
}

TEST_F(OrderRecordTest, EachCheckRefusesWithItsMessage) {
    struct Caso {
        const char* nome;
        const char* preparo;  // SQL run before the order is opened
        std::function<void(OrderRecordTest&)> edita;
        QString mensagem;
    };
    // The category cases differ in filtro_categoria_pedido: the fixture's 0 checks the
    // representative, 1 the customer and 3 both, and the message says which. Other cases rely on a
    // missing tie, such as payment condition 60, which exists but is not linked to the customer's
    // situation.
    const std::vector<Caso> casos = {
        {"bloqueado", "INSERT INTO praxo_fin.historico_bloqueio_cliente VALUES (1, 1, now() - interval '2 day', 'D'), "
                      "(2, 1, now() - interval '1 day', 'B')", {},
         QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!")},
        {"outro agente", "", [](OrderRecordTest& t) { t.set("CODIGO_REPRESENTANTE", 2); },
         QStringLiteral("Esse Cliente não é desse Representante!")},
        {"sem região", "UPDATE praxo_fin.cliente SET sequencial_regiao_venda = NULL",
         [](OrderRecordTest& t) { t.set("SEQUENCIAL_REGIAO_VENDA", 0); },
         QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou "
                        "informe uma região \r na tela de seleção de pedidos.")},
        {"categoria do agente", "INSERT INTO praxo_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (3, 'AVULSA')",
         [](OrderRecordTest& t) { t.set("SEQUENCIAL_CATEGORIA_PEDIDO", 3); },
         QStringLiteral("Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!")},
        {"categoria do cliente", "UPDATE praxo_ven.parametros SET filtro_categoria_pedido = 1", {},
         QStringLiteral("Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!")},
        {"categoria de ambos", "UPDATE praxo_ven.parametros SET filtro_categoria_pedido = 3; "
                               "UPDATE praxo_ven.categoria_pedido SET permissao_empresa = 1", {},
         QStringLiteral("Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!")},
        {"tabela", "INSERT INTO praxo_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao) VALUES (2, 20, 'NORTE')",
         [](OrderRecordTest& t) {
             t.entrada.tabelaPrecoHabilitada = true;
             t.set("NUMERO_TABELA", 20);
         },
         QStringLiteral("Essa Tabela de Preço não pertence a este Representante!")},
        {"condição", "", [](OrderRecordTest& t) { t.set("CODIGO_CONDICAO_PAGAMENTO", 60); },
         QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!")},
        {"espécie do agente", "INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (2, 'CARTEIRA', 'CA')",
         [](OrderRecordTest& t) { t.set("ID_ESPECIE_COBRANCA", 2); },
         QStringLiteral("Essa Espécie de Pagamento não é desse Representante!")},
        {"espécie do cliente", "", [](OrderRecordTest& t) { t.entrada.especie_pagamento_cliente = 1; },
         QStringLiteral("Essa Espécie de Pagamento não é autorizada para este Cliente!")},
        {"agente da região", "", [](OrderRecordTest& t) { t.entrada.vFiltro_digitacao_pedido = QStringLiteral("R"); },
         QStringLiteral("Este não é um agente válido! ")},
        {"seção", "INSERT INTO praxo_ven.secao_comercial VALUES (1, 'SUPERMERCADOS'), (2, 'PADARIAS'); "
                  "INSERT INTO praxo_ven.secao_comercial_cliente (id_secao_comercial, codigo_cliente) VALUES (1, 1)",
         [](OrderRecordTest& t) { t.set("ID_SECAO_COMERCIAL", 2); },
         QStringLiteral("Seção inválida para o cliente informado !")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case has its own transaction, rolled back at the end. Otherwise the customer
        // blocked in the first case would stay blocked in the rest, and that refusal could hide
        // the others.
        session.StartTransaction();
        if (*c.preparo)
            sql(QString::fromUtf8(c.preparo));
        // A case may set flags such as tabelaPrecoHabilitada on this shared state, and they would
        // carry over into the next one. The assignment keeps the object itself, so the record's
        // pointer stays valid.
        entrada = {};
        editaPedido300();
        if (c.edita)
            c.edita(*this);
        EXPECT_EQ(posta(), c.mensagem);
        // The refused row is still in edit here and is dropped before the next case opens the
        // order again.
        q().Cancel();
        session.Rollback();
    }
}

// Follows the team rules on one order while the user's teams change: none is refused, one is
// filled in, a team that is not the user's is refused, two without a code ask for a choice, and a
// code among them is accepted.
TEST_F(OrderRecordTest, SalesTeamIsFilledOrRefusedByTheUsersTeams) {
    entrada.vFiltro_digitacao_pedido = QStringLiteral("E");
    bool focou = false;
    entrada.focaEquipeVenda = [&] { focou = true; };
    editaPedido300();
    EXPECT_EQ(posta(), QStringLiteral("O usuário \"praxo_app\" não possui permissão de cadastro de pedidos\rem nenhuma Equipe "
                                      "de Venda. Complemente o cadastro de Equipe de Vendas por usuários."));
    sql(QStringLiteral("INSERT INTO praxo_ven.equipe_venda VALUES (1, 71, 'EQUIPE SUL'), (2, 72, 'EQUIPE NORTE'); "
                                   "INSERT INTO praxo_ven.equipe_venda_usuario VALUES (1, 'praxo_app')"));
    // No Edit is needed, as the refusal above left the row in edit. The user now has team 1 alone,
    // so its id and name are filled in without a code being typed.
    EXPECT_EQ(posta(), QString());
    EXPECT_EQ(q().FieldByName(QStringLiteral("ID_EQUIPE_VENDA")).AsInteger(), 1);
    EXPECT_EQ(q().FieldByName(QStringLiteral("DESCRICAO_EQUIPE_VENDA")).AsString(), QStringLiteral("EQUIPE SUL"));

    q().Edit();
    set("CODIGO_EQUIPE_VENDA", 72);
    EXPECT_EQ(posta(), QStringLiteral("O usuário \"praxo_app\" não possui permissão de cadastro de pedidos\rna Equipe de Venda "
                                      "informada ou a equipe de venda não existe.\r\rInforme uma Equipe de Venda válida!"));
    EXPECT_TRUE(focou);

    session.Execute(QStringLiteral("INSERT INTO praxo_ven.equipe_venda_usuario VALUES (2, 'praxo_app')"));
    set("CODIGO_EQUIPE_VENDA", 0);  // a code of 0 counts as none
    EXPECT_EQ(posta(), QStringLiteral("O usuário \"praxo_app\" possui permissão de cadastro de pedidos \rem várias Equipes "
                                      "de Vendas. Informe a Equipe de Vendas para continuar."));
    set("CODIGO_EQUIPE_VENDA", 72);
    // The code refused earlier now passes because the user was added to that team; code 72 gives
    // id 2.
    EXPECT_EQ(posta(), QString());
    EXPECT_EQ(q().FieldByName(QStringLiteral("ID_EQUIPE_VENDA")).AsInteger(), 2);
}

// entrada is left at its defaults, so the 'E' filter is off, and the post sets the team to null
// even though the stored order already had one.
TEST_F(OrderRecordTest, WithoutTheTeamFilterTheTeamIsCleared) {
    sql(QStringLiteral("INSERT INTO praxo_ven.equipe_venda VALUES (1, 71, 'EQUIPE SUL'); "
                                   "UPDATE praxo_ven.pedido SET id_equipe_venda = 1 WHERE sequencial_pedido = 300"));
    editaPedido300();
    EXPECT_EQ(posta(), QString());
    EXPECT_TRUE(q().FieldByName(QStringLiteral("ID_EQUIPE_VENDA")).IsNull());
}

TEST_F(OrderRecordTest, SameDayQuestionOnlyForNewOrders) {
    session.Execute(QStringLiteral("UPDATE praxo_ven.pedido SET data_emissao = current_date WHERE sequencial_pedido = 300"));
    // Order 300 is now dated today and belongs to the customer, so the question would come up if
    // an edit asked it.
    editaPedido300();
    EXPECT_EQ(posta(), QString());
    EXPECT_FALSE(messages().contains(QStringLiteral("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?")));

    registro->Abre(100);
    q().Append();
    for (const char* c : {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE", "NUMERO_TABELA", "SEQUENCIAL_CATEGORIA_PEDIDO",
                          "ID_ESPECIE_COBRANCA", "SEQUENCIAL_REGIAO_VENDA"})
        set(c, 1);
    set("CODIGO_CONDICAO_PAGAMENTO", 30);
    set("CODIGO_ENTIDADE_CLIENTE", 501);
    // Queued once: the first post gets No and is refused with the question as its message, the
    // second finds the queue empty and gets the fixture's default Yes.
    dialogs->QueueButton(mbNo);
    EXPECT_EQ(posta(), QStringLiteral("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"));
    EXPECT_EQ(posta(), QString());  // Yes this time
}

TEST_F(OrderRecordTest, ANewOrderGetsItsKeyAndOnlyItsSaveWritesOccurrenceAndKeyList) {
    sql(QStringLiteral("UPDATE praxo.config_praxo SET controla_numeracao_pedido = 1; "
                                   "UPDATE praxo_ven.parametros SET sq_pedido = 'praxo_ven.sq_pedido'; "
                                   "SELECT setval('praxo_ven.sq_pedido', 5000)"));
    registro->Abre(100);
    q().Append();
    // The key is there right after Append. NUMERO_PEDIDO shows the same 5001 and the next order
    // gets 5002, so one sequence value serves for both.
    EXPECT_EQ(pedido, 5001);
    EXPECT_EQ(q().FieldByName(QStringLiteral("NUMERO_PEDIDO")).AsInteger(), 5001);
    EXPECT_EQ(q().FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("A"));
    EXPECT_EQ(q().FieldByName(QStringLiteral("USUARIO_DIGITACAO")).AsString(), QStringLiteral("praxo_app"));
    q().Cancel();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.ocorrencia_pedido")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo.clausula_in WHERE chave = 0")), 0);

    // The cancelled 5001 is not given back, as a PostgreSQL sequence does not return drawn values,
    // so this order is 5002.
    q().Append();
    for (const char* c : {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE", "NUMERO_TABELA", "SEQUENCIAL_CATEGORIA_PEDIDO",
                          "ID_ESPECIE_COBRANCA", "SEQUENCIAL_REGIAO_VENDA"})
        set(c, 1);
    set("CODIGO_CONDICAO_PAGAMENTO", 30);
    set("CODIGO_ENTIDADE_CLIENTE", 501);
    grava();
    q().Edit();
    set("OBSERVACAO", QStringLiteral("SEGUNDA GRAVAÇÃO"));
    grava();
    // Shows that the second save did reach the table; without it the two counts of 1 below would
    // not prove that a repeated save adds nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.pedido WHERE sequencial_pedido = 5002 AND observacao IS NOT NULL")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_ven.ocorrencia_pedido WHERE sequencial_pedido = 5002")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo.clausula_in WHERE chave = 0 AND numero = 5002")), 1);
}

} // namespace

// SITUACAO_PEDIDO is not the stored SITUACAO, which is 'F' for order 100. That order's items come
// to 10 x 5 + 4 x 8 = 82, so a minimum of 500 turns 'C' into 'E'. CONDICAO_PEDIDO moves
// separately, from open to the loading list and then the invoice.
TEST_F(OrderRecordTest, TheOrderReadsItsSituationAndCondition) {
    struct Caso {
        double pedido;
        const char* preparo;
        const char* situacao;
        const char* condicao;
    };
    // Each case adds to the ones before it.
    const Caso casos[] = {
        {300, "", "E", "ABERTO"},  // no items
        {100, "", "C", "ABERTO"},
        {100, "INSERT INTO praxo_ven.romaneio (sequencial_romaneio, codigo_empresa) VALUES (7, 1);"
              "UPDATE praxo_ven.pedido SET sequencial_romaneio = 7 WHERE sequencial_pedido = 100", "C", "EXPEDIDO"},
        {100, "INSERT INTO praxo_ven.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota, sequencial_pedido)"
              " VALUES (70, 1, 7001, 100)", "C", "FATURADO"},
        {100, "UPDATE praxo_fin.especie_cobranca_repres SET pedido_minimo = 500", "E", "FATURADO"},  // below the representative's minimum
    };
    for (const Caso& c : casos) {
        if (*c.preparo)
            db->AdminExec(QString::fromUtf8(c.preparo));
        registro->Abre(c.pedido);
        ASSERT_EQ(q().RecordCount(), 1) << c.pedido;
        EXPECT_EQ(q().FieldByName("SITUACAO_PEDIDO").AsString(), QString::fromLatin1(c.situacao)) << c.preparo;
        EXPECT_EQ(q().FieldByName("CONDICAO_PEDIDO").AsString(), QString::fromLatin1(c.condicao)) << c.preparo;
    }
}
