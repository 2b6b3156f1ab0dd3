// Each settlement road written over a fresh database: what the title shows afterwards, the
// lines and the writes in one transaction (a failing receipt writes nothing and keeps the
// lines), a title settled only once, cheques linked to every receipt, a conversion settling
// the old titles and undone again.
#include "Fixture.h"

#include "receivables/settlement/LiquidacaoDados.h"

#include "platform/Errors.h"

#include <functional>

using namespace praxo;
using namespace praxo::liquidacao;

namespace {

// Writes settlements through LiquidacaoDados and reads the tables back with plain SQL. The path is
// the same for each road: Linhas reads the titles on a base date, turns each into a line and
// stores the lines in the session's work table; a Grava call then turns those lines into receipts,
// and the titles are checked as settled. Lines must therefore be prepared before any Grava call,
// and they keep the amounts of their base date even if the title changes afterwards. Several tests
// also undo the settlement or make it fail, to see that titles and lines return to a consistent
// state.
class LiquidacaoDadosTest : public test::LiquidacaoBase {
protected:
    // Lines of the titles computed on the base date and written to the session's work table.
    void Linhas(const std::vector<qint64>& chaves, int tipo, const QDate& base = QDate(2026, 3, 11)) {
        // Old lines are cleared first, since a Grava call works on what the work table holds and
        // leftovers from an earlier preparation would be settled as well.
        LiquidacaoDados dados(session);
        dados.LimpaLinhas();
        const auto parametros = dados.Parametros(1);
        // A failed ASSERT_TRUE leaves this helper before the parameters are dereferenced, but the
        // calling test carries on.
        ASSERT_TRUE(parametros.has_value());
        std::vector<LinhaLiquidacao> linhas;
        for (const TituloPendente& t : dados.Titulos(chaves, base))
            linhas.push_back(CalculaLinha(t, *parametros, tipo, base));
        dados.GravaLinhas(linhas, 1);
    }
};

TEST_F(LiquidacaoDadosTest, OpenTitleOnABaseDateAndItsLine) {
    LiquidacaoDados dados(session);
    // Both titles are read on the same date: 101 fell due on 2026-03-01 and is 10 days late, while
    // 201 is due on 2026-04-30 and so counts 0 days, not a negative number.
    const auto titulos = dados.Titulos({101, 201}, QDate(2026, 3, 11));
    ASSERT_EQ(titulos.size(), 2u);
    // 100,00 ten days late: fine 2 % = 2,00, interest 10 × 0,50 = 5,00.
    EXPECT_EQ(titulos[0].diasAtraso, 10);
    EXPECT_EQ(titulos[0].valorMulta, 200);
    EXPECT_EQ(titulos[0].valorMora, 500);
    EXPECT_EQ(titulos[0].valorAtualizado, 10700);
    // 333,33 with 1,5 % up to 2026-03-10: a day later, no discount.
    EXPECT_EQ(titulos[1].diasAtraso, 0);
    // The base date goes back one day to the last day of the discount of 201, so one preparation
    // shows an addition on 101 and a discount on 201.
    Linhas({101, 201}, 2, QDate(2026, 3, 10));
    const auto linhas = dados.Linhas();
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].acrescimo1, 650);  // nine days on 2026-03-10: 2,00 + 4,50
    EXPECT_EQ(linhas[0].contaCa1, QStringLiteral("3.1.1"));
    // 1.5 % of 333.33 is 4.99995, rounded to 5.00.
    EXPECT_EQ(linhas[1].desconto1, 500);
    EXPECT_EQ(linhas[1].contaCd1, QStringLiteral("4.1.1"));
    // An account of an amount 0 stays empty in the work table.
    EXPECT_EQ(Valor("SELECT coalesce(conta_acrescimo1::text, 'null') FROM praxo_fin.work_recebimento "
                    "WHERE sequencial_titulo_receber = 201"),
              QStringLiteral("null"));
    // The work table holds the account's key, 41, whereas the line read back above carries its
    // number, 4.1.1.
    EXPECT_EQ(Valor("SELECT conta_desconto1::text FROM praxo_fin.work_recebimento WHERE sequencial_titulo_receber = 201"),
              QStringLiteral("41"));
}

TEST_F(LiquidacaoDadosTest, BankMovementSettlesEveryLineInOneTransaction) {
    // The lines are computed for 2026-03-11 but the movement is dated the 12th. The amounts stay
    // those of the line: 101 is settled at 107.00, not at the 107.50 that an eleventh day of
    // interest would make.
    Linhas({101, 102, 103}, 2);
    LiquidacaoDados dados(session);
    // The movement goes in with 0 in its first field, and the key actually used is the one
    // returned; the queries below rely on it.
    const qint64 chave = dados.GravaMovimento(
        Movimento{0, 10, QDate(2026, 3, 12), 10, QStringLiteral("CR"), QStringLiteral("DIVERSOS")}, false);
    // 107,00 + 50,00 + 25,50 to the cent.
    EXPECT_EQ(Valor(QStringLiteral("SELECT valor::text || ' ' || origem || ' ' || documento || ' ' || codigo_empresa "
                                   "FROM praxo_fin.movimento_bancario WHERE sequencial_movimento_bancario = %1")
                        .arg(chave)),
              QStringLiteral("182.50 R DIVERSOS 1"));
    // The receipts take the movement's date, not the base date of the lines.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM praxo_fin.recebimento_titulo WHERE sequencial_movimento_bancario = %1 "
                                   "AND data = DATE '2026-03-12'")
                        .arg(chave)),
              QStringLiteral("3"));
    EXPECT_EQ(Valor("SELECT string_agg(data_baixa::text || '/' || valor_recebido || '/' || codigo_tipo_baixa, ' ' "
                    "ORDER BY sequencial_titulo_receber) FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber < 200"),
              QStringLiteral("2026-03-12/107.00/2 2026-03-12/50.00/2 2026-03-12/25.50/2"));
    // Of the four titles in the fixture, 201 alone is left open.
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.v_titulo_receber_aberto"), QStringLiteral("1"));
    // After success the three lines remain in the work table and now point to the new movement.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM praxo_fin.work_recebimento WHERE sequencial_movimento_bancario = %1")
                        .arg(chave)),
              QStringLiteral("3"));
}

TEST_F(LiquidacaoDadosTest, FailingThirdReceiptWritesNothingAndKeepsTheLines) {
    // The trigger refuses just the receipt of 103, so the movement and any receipt inserted before
    // it must disappear with the rollback. It is created before the lines are prepared because it
    // acts on receipts, not on the work table.
    db->AdminExec(QStringLiteral(R"SQL(
CREATE FUNCTION public.recusa_103() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.sequencial_titulo_receber = 103 THEN RAISE EXCEPTION 'recebimento recusado'; END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER recusa_103 BEFORE INSERT ON praxo_fin.recebimento_titulo FOR EACH ROW EXECUTE FUNCTION public.recusa_103();
)SQL"));
    Linhas({101, 102, 103}, 2);
    LiquidacaoDados dados(session);
    EXPECT_THROW(dados.GravaMovimento(Movimento{0, 10, QDate(2026, 3, 12), 10, QStringLiteral("CR"), QStringLiteral("X")}, false),
                 std::exception);
    // The failure must also close the transaction, or the session would be stuck in the aborted
    // one and the following queries would fail.
    EXPECT_FALSE(session.InTransaction());
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.movimento_bancario"), QStringLiteral("0"));
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.recebimento_titulo"), QStringLiteral("0"));
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.titulo_receber WHERE data_baixa IS NOT NULL"), QStringLiteral("0"));
    // Keeping the lines lets the clerk try again without selecting the titles anew.
    EXPECT_EQ(dados.Linhas().size(), 3u);
    EXPECT_EQ(Valor("SELECT string_agg(DISTINCT sequencial_movimento_bancario::text, ',') FROM praxo_fin.work_recebimento"),
              QStringLiteral("1"));
}

TEST_F(LiquidacaoDadosTest, ATitleIsSettledOnlyOnce) {
    Linhas({102}, 1);
    LiquidacaoDados dados(session);
    // This road has no bank movement; it stores its receipt in recebimento_fatura with the date of
    // the line, 2026-03-11.
    dados.GravaBaixaUnica(102);
    EXPECT_EQ(Valor("SELECT data_baixa::text || ' ' || valor_recebido FROM praxo_fin.titulo_receber "
                    "WHERE sequencial_titulo_receber = 102"),
              QStringLiteral("2026-03-11 50.00"));
    // The same line written again (a second screen that still lists the title) is refused.
    try {
        // The title is still in the work table, so the refusal has to come from the title's state
        // at the time of writing, not from a missing line.
        dados.GravaBaixaUnica(102);
        FAIL() << "settled twice";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !")))
            << qPrintable(e.message());
    }
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.recebimento_fatura"), QStringLiteral("1"));
    // The bank road refuses the settled title as well, and the movement it would have belonged to
    // is not left behind.
    EXPECT_THROW(dados.GravaMovimento(Movimento{0, 10, QDate(2026, 3, 12), 10, QStringLiteral("CR"), QStringLiteral("X")}, false),
                 Error);
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.movimento_bancario"), QStringLiteral("0"));
    // Deleting the settlement reopens the title.
    session.Execute(QStringLiteral("DELETE FROM praxo_fin.recebimento_fatura"));
    // The row is deleted with plain SQL, so it is the database itself that clears the settlement
    // date and brings the received value back to 0.00.
    EXPECT_EQ(Valor("SELECT coalesce(data_baixa::text, 'aberto') || ' ' || valor_recebido FROM praxo_fin.titulo_receber "
                    "WHERE sequencial_titulo_receber = 102"),
              QStringLiteral("aberto 0.00"));
}

// Lines of titles 102 (50,00) and 103 (25,50) are prepared; then a return books 20,00 of
// 103. The cheque road and the conversion refuse the lines naming what 103 has open now, and
// write nothing; 102 alone still goes.
TEST_F(LiquidacaoDadosTest, ChequesAndConversionRefuseLinesBeyondWhatIsOpenNow) {
    // Builds a cheque that differs in its value alone. Bank 237 with agency 0123, species CH,
    // client 1 and account 11 all exist in the fixture, so a refusal comes from the amounts and
    // not from an unknown reference.
    const auto cheque = [](Centavos valor) {
        Cheque c;
        c.codigoBanco = QStringLiteral("237");
        c.codigoAgencia = QStringLiteral("0123");
        c.numeroCheque = QStringLiteral("000123");
        c.valor = valor;
        c.vencimento = c.vencimentoOriginal = QDate(2026, 4, 1);
        c.codigoEspecie = QStringLiteral("CH");
        c.codigoCliente = 1;
        c.contaCorrente = 11;
        return c;
    };
    // The key is drawn from the sequence, which the fixture sets to 1000, so new titles are
    // numbered above 1000; the state query below recognises them that way.
    const auto novo = [this](Centavos valor) {
        NovoTitulo n;
        n.sequencial = LiquidacaoDados(session).ProximaChave("praxo_fin.sq_titulo_receber");
        n.codigoEmpresa = n.codigoEmpresaLocal = n.codigoCliente = 1;
        n.codigoEspecie = QStringLiteral("NPR");
        n.emissao = QDate(2026, 3, 11);
        n.vencimento = n.vencimentoOriginal = QDate(2026, 5, 5);
        n.valor = valor;
        return std::vector<NovoTitulo>{n};
    };
    // Puts both roads behind one signature, so the same steps and checks run for each; the kind is
    // the one whose type belongs to the road, 3 for cheques and 4 for conversion.
    const struct {
        const char* road;
        int tipo;
        std::function<void(LiquidacaoDados&, Centavos)> grava;
    } roads[] = {
        {"cheque", 3, [&](LiquidacaoDados& d, Centavos v) { d.GravaCheques({cheque(v)}, QDate(2026, 3, 11), 1, 3); }},
        {"conversão", 4, [&](LiquidacaoDados& d, Centavos v) { d.GravaConversao(novo(v), QDate(2026, 3, 11), 1); }},
    };
    // Four counts in one text: cheques, cheque receipts, receipts in recebimento_fatura, and
    // titles that are settled or newly created. "0 0 0 0" means that nothing was written.
    const QString estado = QStringLiteral(
        "SELECT (SELECT count(*) FROM praxo_fin.cheque_pre) || ' ' || (SELECT count(*) FROM praxo_fin.recebimento_titulo_cheque)"
        " || ' ' || (SELECT count(*) FROM praxo_fin.recebimento_fatura) || ' ' || "
        "(SELECT count(*) FROM praxo_fin.titulo_receber WHERE data_baixa IS NOT NULL OR sequencial_titulo_receber > 1000)");
    const QString retorno = QStringLiteral(
        "INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, "
        "codigo_tipo_baixa, data, valor_bruto, valor_liquido) "
        "VALUES (nextval('praxo_fin.sq_recebimento_titulo'), 103, 2, DATE '2026-03-10', 20, 20)");
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        // The order is what makes the case: receipts of the previous round are removed so that 103
        // has 25.50 open again, the lines are computed on that, and then the return takes 20.00
        // and leaves 5.50.
        db->AdminExec(QStringLiteral("DELETE FROM praxo_fin.recebimento_titulo"));
        Linhas({102, 103}, r.tipo);
        db->AdminExec(retorno);
        LiquidacaoDados dados(session);
        try {
            // 7550 is 50.00 + 25.50, the total of the lines, so the sum of the payment agrees and
            // the open amount of 103 is what stops it.
            r.grava(dados, 7550);
            ADD_FAILURE() << "written beyond the open amount";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(
                QStringLiteral("O título A-103 (chave 103) tem agora 5,50 em aberto, e esta baixa liquidaria 25,50")))
                << qPrintable(e.message());
        }
        EXPECT_EQ(Valor(estado), QStringLiteral("0 0 0 0"));
        EXPECT_EQ(dados.Linhas().size(), 2u);  // the lines stay for the clerk
    }
    Linhas({102}, 3);
    LiquidacaoDados dados(session);
    dados.GravaCheques({cheque(5000)}, QDate(2026, 3, 11), 1, 3);
    // One cheque, one cheque receipt and one settled title, 102. Title 103 still has the 20.00
    // booked against it but is not settled.
    EXPECT_EQ(Valor(estado), QStringLiteral("1 1 0 1"));
}

TEST_F(LiquidacaoDadosTest, OneChequePaysTwoTitlesAndIsUndoneWhole) {
    Linhas({102, 103}, 3);
    LiquidacaoDados dados(session);
    Cheque c;
    c.codigoBanco = QStringLiteral("237");
    c.codigoAgencia = QStringLiteral("0123");
    c.numeroConta = QStringLiteral("987654");
    c.numeroCheque = QStringLiteral("000123");
    c.codigoBarra = QStringLiteral("237012340180001236500009876541");
    // One cheque of 75.50 covers exactly the 50.00 and the 25.50 of the two lines.
    c.valor = 7550;
    c.vencimento = c.vencimentoOriginal = QDate(2026, 4, 1);
    c.codigoEspecie = QStringLiteral("CH");
    c.codigoCliente = 1;
    c.contaCorrente = 11;
    dados.GravaCheques({c}, QDate(2026, 3, 11), 1, 3);
    // There is one link for each receipt, so a single cheque can be traced to both titles.
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.link_recebimento_cheque"), QStringLiteral("2"));
    // The cheque was given by codes and is stored by keys: bank 237 with agency 0123 becomes
    // agency 1, and species CH becomes 3.
    EXPECT_EQ(Valor("SELECT sequencial_agencia || ' ' || sequencial_conta_corrente || ' ' || sequencial_especie_titulo "
                    "|| ' ' || valor FROM praxo_fin.cheque_pre"),
              QStringLiteral("1 11 3 75.50"));
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.titulo_receber WHERE data_baixa IS NOT NULL"), QStringLiteral("2"));
    // Empty accounts of the receipts are written as 0.
    EXPECT_EQ(Valor("SELECT DISTINCT conta_acrescimo1 || ' ' || conta_desconto2 FROM praxo_fin.recebimento_titulo_cheque"),
              QStringLiteral("0 0"));
    const QString cheque = Valor("SELECT sequencial_cheque_pre FROM praxo_fin.cheque_pre");
    // The cheque is removed through the database procedure, which has to take its receipts along
    // and reopen both titles; a title left settled would have no payment behind it.
    session.Execute(QStringLiteral("CALL pkg_cheque_pre.excluir(%1)").arg(cheque));
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.titulo_receber WHERE data_baixa IS NOT NULL"), QStringLiteral("0"));
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.recebimento_titulo_cheque"), QStringLiteral("0"));
}

TEST_F(LiquidacaoDadosTest, ConversionSettlesTheOldTitlesAndIsUndone) {
    Linhas({101, 102, 103}, 4);
    LiquidacaoDados dados(session);
    std::vector<NovoTitulo> novos;
    // The new titles total 175.50, the gross of the old ones (100.00 + 50.00 + 25.50). The 7.00 of
    // fine and interest on 101 is not part of this sum.
    for (Centavos valor : {Centavos(10000), Centavos(7550)}) {
        NovoTitulo n;
        // The sequence stands at 1000 in the fixture, so the two titles get 1001 and 1002, the
        // keys expected below.
        n.sequencial = dados.ProximaChave("praxo_fin.sq_titulo_receber");
        n.codigoEmpresa = n.codigoEmpresaLocal = 1;
        n.codigoCliente = 1;
        n.codigoEspecie = QStringLiteral("NPR");
        n.emissao = QDate(2026, 3, 11);
        n.vencimento = n.vencimentoOriginal = QDate(2026, 5, 5);
        n.valor = valor;
        novos.push_back(n);
    }
    const qint64 conversao = dados.GravaConversao(novos, QDate(2026, 3, 11), 1);
    // No title number was filled in above, and the number found is the key itself.
    EXPECT_EQ(Valor("SELECT string_agg(numero_titulo || '=' || sequencial_titulo_receber || ':' || valor, ' ' "
                    "ORDER BY sequencial_titulo_receber) FROM praxo_fin.titulo_receber t JOIN praxo_fin.especie_titulo e "
                    "USING (sequencial_especie_titulo) WHERE e.codigo_especie = 'NPR'"),
              QStringLiteral("1001=1001:100.00 1002=1002:75.50"));
    // Each old title gets its own receipt at its gross value with kind 4, however the new titles
    // divide the total.
    EXPECT_EQ(Valor("SELECT string_agg(sequencial_titulo_receber || ':' || valor_bruto || ':' || codigo_tipo_baixa, ' ' "
                    "ORDER BY sequencial_titulo_receber) FROM praxo_fin.recebimento_fatura"),
              QStringLiteral("101:100.00:4 102:50.00:4 103:25.50:4"));
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.titulo_receber WHERE data_baixa IS NOT NULL"), QStringLiteral("3"));

    // Cancelling is refused once a new title has a receipt of its own.
    session.Execute(QStringLiteral("INSERT INTO praxo_fin.recebimento_fatura (sequencial_titulo_receber, valor_bruto, "
                                   "valor_liquido, data) VALUES (1002, 10, 10, DATE '2026-03-12')"));
    const QString cancela =
        QStringLiteral("DELETE FROM praxo_fin.item_conversao_receber WHERE sequencial_conversao = %1").arg(conversao);
    // The refusal protects the payment already booked on 1002: undoing the conversion would remove
    // the title under it.
    EXPECT_THROW(session.Execute(cancela), Error);
    session.Execute(QStringLiteral("DELETE FROM praxo_fin.recebimento_fatura WHERE sequencial_titulo_receber = 1002"));
    // The items go first, once the receipt is gone, and the conversion they belong to is deleted
    // after them.
    session.Execute(cancela);
    session.Execute(QStringLiteral("DELETE FROM praxo_fin.conversao_titulo_receber WHERE sequencial_conversao = %1").arg(conversao));
    // Undoing removes the new titles and reopens the three old ones; with 201 that makes the four
    // open titles of the start.
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber > 1000"), QStringLiteral("0"));
    EXPECT_EQ(Valor("SELECT count(*) FROM praxo_fin.v_titulo_receber_aberto"), QStringLiteral("4"));
}

TEST_F(LiquidacaoDadosTest, ForbiddenSpeciesAndKindsOfTheUser) {
    // Adds the restrictions under test: titles 102 and 103 get collection species 1, kind 2 is
    // paired with that species, and kind 6 is assigned to another user.
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (1, 'CARTEIRA', 'CA');"
        "UPDATE praxo_fin.titulo_receber SET id_especie_cobranca = 1 WHERE sequencial_titulo_receber IN (102, 103);"
        "INSERT INTO praxo_fin.tipo_baixa_especie_cobranca VALUES (2, 1);"
        "INSERT INTO praxo_fin.tipo_baixa_usuario VALUES (6, 'outro_usuario');"));
    LiquidacaoDados dados(session);
    // A pair in the table forbids the combination, so 102 and 103 are returned by title number.
    // Title 101 has no species and passes, and kind 1, without any pair, forbids nothing.
    EXPECT_EQ(dados.ProibidosPelaEspecie({101, 102, 103}, 2), (QStringList{QStringLiteral("A-102"), QStringLiteral("A-103")}));
    EXPECT_TRUE(dados.ProibidosPelaEspecie({101, 102}, 1).isEmpty());
    // A kind with a user row is hidden from the other users; kind 2 has no such row and stays
    // available.
    EXPECT_FALSE(dados.Tipo(6).has_value());
    ASSERT_TRUE(dados.Tipo(2).has_value());
    EXPECT_EQ(dados.Tipo(2)->numeroConta, QStringLiteral("222"));
    // Accounts with the same number: the first one the kind may use.
    db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.tipo_baixa_conta_corrente VALUES (3, 12);"));
    // Accounts 10 and 12 both have number 222. The new row ties kind 3 to account 12, while kind 2
    // has no row and gets account 10.
    EXPECT_EQ(dados.Conta(QStringLiteral("222"), 3, 1)->sequencial, 12);
    EXPECT_EQ(dados.Conta(QStringLiteral("222"), 2, 1)->sequencial, 10);
    // Number 333 belongs to account 11, which exists, but kind 3 is limited to account 12 and so
    // finds nothing.
    EXPECT_FALSE(dados.Conta(QStringLiteral("333"), 3, 1).has_value());
    // Text that is no number gives an empty result, not a database error.
    EXPECT_FALSE(dados.Conta(QStringLiteral("abc"), 2, 1).has_value());
}

} // namespace

namespace {

// The cancelled value of a title counts the receipts of cancellation kinds only; a
// post-dated cheque settles, it does not cancel.
class ValorCanceladoTest : public test::LiquidacaoBase {};

TEST_F(ValorCanceladoTest, CountsCancellationKindsOnly) {
    // Title 101 gets three receipts of different kinds: 30.00 by cheque (3), 20.00 as cancellation
    // (5) and 5.00 in cash (1). The cancelled value must be 20.00, not the total of 55.00.
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, data,"
        " valor_bruto, codigo_tipo_baixa) VALUES (9001, 101, DATE '2026-03-05', 30.00, 3),"
        " (9002, 101, DATE '2026-03-06', 20.00, 5), (9003, 101, DATE '2026-03-07', 5.00, 1)"));
    EXPECT_EQ(Valor("SELECT pkg_titulo_receber.valor_cancelado(101)::text"), QStringLiteral("20.00"));
    // A title without receipts gives 0, not null, which Valor would show as "<null>".
    EXPECT_EQ(Valor("SELECT pkg_titulo_receber.valor_cancelado(102)::text"), QStringLiteral("0"));
}

} // namespace
