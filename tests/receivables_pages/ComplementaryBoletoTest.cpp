// The complementary boleto reached from the editor's boleto page: the title converted into
// a new one, the undo refused once the new title has a boleto and accepted before; the
// instalment number the dialog proposes; the codes filled through their searches (F3) and
// checked on leaving them; the new title's details; and the reprint of its boleto, through
// the boleto web service (a local stand-in) for "PA" accounts.
#include "PagesFixture.h"
#include "ScreenInput.h"

#include "receivables/TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"


#include "platform/HostPaths.h"
#include "platform/Shell.h"
#include "support/ClickMark.h"

#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace praxo;
using namespace praxo::test;

namespace {

// Runs each row through DivideNumeroTitulo and compares the three parts. In "NF-10-3-A" the two
// middle groups are joined as digits, 10 and 3 giving instalment 103, and the prefix keeps its
// separator; with a single separator, as in "123/2", the separator belongs to no part.
TEST(InstalmentNumberTest, TheNumberSplitsIntoPrefixInstalmentAndSuffix) {
    struct Case {
        const char* numero;
        const char* separador;
        const char* prefixo;
        int parcela;
        const char* sufixo;
    };
    // The second row asks for "-" on a number that has only "/", and the split is still expected
    // at the "/".
    const Case cases[] = {
        {"123/2", "/", "123", 2, ""},
        {"123/2", "-", "123", 2, ""},
        {"123", "-", "", 123, ""},  // no separator: the whole number is the instalment
        {"NF-10-3-A", "-", "NF-", 103, "A"},  // three separators: the suffix after the third
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numero);
        const NumeroParcelado p = DivideNumeroTitulo(QString::fromUtf8(c.numero), QString::fromUtf8(c.separador));
        // Converted to std::string, so the parts are compared by content with the C strings of the
        // table.
        EXPECT_EQ(p.prefixo.toStdString(), c.prefixo);
        EXPECT_EQ(p.parcela, c.parcela);
        EXPECT_EQ(p.sufixo.toStdString(), c.sufixo);
    }
}

// Saves and undoes through the same button. Title 101 is worth 1000 and has 400 received, so 600
// is open before the conversion and must be open again after the undo.
TEST_F(PagesTest, AComplementaryBoletoConvertsTheTitleAndIsUndoneOnlyBeforeItsBoleto) {
    // Title 101 has a boleto of its own (row 1) from the start and keeps it while the undo is
    // accepted below: what blocks the undo is a boleto of the new title, not one of the old.
    db->AdminExec(R"SQL(
UPDATE praxo.config_praxo SET calculo_faturamento = 'METODO_A';
INSERT INTO praxo_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo) VALUES (50, 'CONVERSÃO', 'V');
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao) VALUES (9, 'PEDIDO DE BAIXA');
UPDATE praxo_ven.parametros SET codigo_instrucao_cancelamento = 9;
INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca, data)
VALUES (1, 101, 9, localtimestamp);
INSERT INTO praxo_fin.titulo_receber_boleto (sequencial_titulo_receber_boleto, sequencial_titulo_receber, origem, valor_boleto)
VALUES (1, 101, 'M', 1000);
INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, data, valor_bruto, valor_liquido)
VALUES (1, 101, current_date, 400, 400);
)SQL");
    // Declared outside the handler because the checks after the visit need the key. It stays 0 if
    // the dialog never opens, which the assertion after the visit catches.
    double gerado = 0;
    visit(101, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // Must be registered before the click that opens the dialog. The cast is unchecked and
        // relies on the handler's name belonging to this dialog class.
        handlers["F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"] = [&](QDialog& d) {
            auto& c = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar&>(d);
            EXPECT_EQ(c.edtBanco->text(), "237");
            EXPECT_EQ(c.edtContaCorrente->text(), "222");
            EXPECT_TRUE(test::ClickMarkTo(c.rbAberto, true));
            // Cleared just before the click, so that the message read next comes from saving.
            dialogs->ClearShown();
            QTest::mouseClick(c.B_Gravar, Qt::LeftButton);
            gerado = c.TituloGerado();
            // A failed ASSERT here returns from the lambda only, not from the test; that is why
            // the key is asserted again after the visit.
            ASSERT_GT(gerado, 0) << qPrintable(lastMessage());
            EXPECT_EQ(lastMessage(), QStringLiteral("Conversão realizada com sucesso! Gerado a Chave %1").arg(gerado, 0, 'f', 0));
            // The caption tells which action the button will take next: the two clicks that follow
            // are undo attempts, and a successful undo brings "&Gravar" back.
            EXPECT_EQ(c.B_Gravar->text(), "&Desfazer");
            // The new title's boleto was issued: no undo any more.
            session.Execute("INSERT INTO praxo_fin.titulo_receber_boleto (sequencial_titulo_receber_boleto, sequencial_titulo_receber) "
                            "VALUES (2, :t)", {{"t", gerado}});
            QTest::mouseClick(c.B_Gravar, Qt::LeftButton);
            EXPECT_EQ(lastMessage(), "Operação não permitida o boleto já foi impresso!");
            // A refused undo must keep the generated key, since the next click still has to undo
            // that same title.
            EXPECT_EQ(c.TituloGerado(), gerado);
            // Removes only the row added above. Nothing else changes between the refused and the
            // accepted undo, so the boleto alone explains the difference.
            session.Execute("DELETE FROM praxo_fin.titulo_receber_boleto WHERE sequencial_titulo_receber_boleto = 2");
            QTest::mouseClick(c.B_Gravar, Qt::LeftButton);
            EXPECT_EQ(lastMessage(), "Conversão desfeita com sucesso!");
            EXPECT_EQ(c.B_Gravar->text(), "&Gravar");
            EXPECT_EQ(c.TituloGerado(), 0);
        };
        QTest::mouseClick(e.b_complementar_boleto, Qt::LeftButton);
    });
    ASSERT_GT(gerado, 0);
    // The undo deletes the new title's row; it is not enough that the dialog forgets the key.
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = %1").arg(gerado)).toInt(), 0);
    EXPECT_DOUBLE_EQ(stored("SELECT pkg_titulo_receber.valor_aberto(101)").toDouble(), 600);  // reopened
}

// Follows the open value across the conversion: 1000 less the 400 received gives a new title of
// 600, and title 101 is left with 0 open.
TEST_F(PagesTest, AConversionWritesTheNewTitleWithTheOpenValueAndSettlesTheOldOne) {
    db->AdminExec(R"SQL(
INSERT INTO praxo_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo) VALUES (50, 'CONVERSÃO', 'V');
INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, data, valor_bruto, valor_liquido)
VALUES (1, 101, current_date, 400, 400);
)SQL");
    // The dialog is built over the list's query, so the list must be searched and placed on title
    // 101 before the constructor runs.
    list->Pesquisa();
    ASSERT_TRUE(q().Locate("CHAVE", 101));
    // An account number that the bank does not have is refused.
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar outro(session, q());
    outro.show();
    outro.activateWindow();
    (void)QTest::qWaitForWindowActive(&outro);
    // The field opens with the title's account number. Selecting and deleting it first makes the
    // typed 999 the whole content and not an addition to it.
    outro.edtContaCorrente->setFocus();
    outro.edtContaCorrente->selectAll();
    QTest::keyClick(outro.edtContaCorrente, Qt::Key_Delete);
    QTest::keyClicks(outro.edtContaCorrente, QStringLiteral("999"));
    QTest::keyClick(outro.edtContaCorrente, Qt::Key_Tab);
    // Cleared after the field has been left, so the refusal checked next is the one given by
    // saving.
    dialogs->ClearShown();
    QTest::mouseClick(outro.B_Gravar, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), "Número da conta inválido ou não pertence ao Banco! Verifique!");
    outro.close();
    // A second dialog starts from the title's own values again, with nothing of the refused 999 in
    // it.
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar c(session, q());
    c.show();
    test::MakeActive(c);
    // Chooses the open value, 600, as the new title's amount.
    EXPECT_TRUE(test::ClickMarkTo(c.rbAberto, true));
    // Replaces the proposed number, so the stored one can be compared with a fixed text.
    test::TypeTextAndLeaveWithTab(c.edtTitulo, "T-101/2");
    QTest::mouseClick(c.B_Gravar, Qt::LeftButton);
    const double gerado = c.TituloGerado();
    ASSERT_GT(gerado, 0) << qPrintable(lastMessage());
    // Reads seven columns as one text. concat_ws leaves out nulls, so a column without a value
    // would shorten the text and fail the comparison. The closing 1 means that the new title has
    // no settlement date.
    EXPECT_EQ(stored(QStringLiteral("SELECT concat_ws('|', numero_titulo, valor, numero_titulo_banco, origem, codigo_banco, "
                                    "sequencial_conta_corrente, (data_baixa IS NULL)::int) FROM praxo_fin.titulo_receber "
                                    "WHERE sequencial_titulo_receber = %1").arg(gerado)).toString(),
              "T-101/2|600.00|.|O|237|10|1");
    EXPECT_DOUBLE_EQ(stored("SELECT pkg_titulo_receber.valor_aberto(101)").toDouble(), 0);
}

} // namespace

namespace {

// Adds a second bank, 341, with two accounts, 20 being its default, and a species 2 bound to no
// bank. The default is set by an update after the inserts because it names an account that itself
// depends on the bank's agency. The settlement type 'V' is the one the conversion tests above also
// insert.
const char* kCadastrosComplementar = R"SQL(
INSERT INTO praxo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) VALUES ('3102', 'SERVIÇOS', 1);
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco) VALUES (2, 'CARTEIRA', 'CA', NULL);
INSERT INTO praxo_fin.banco (codigo_banco, nome, banco_correspondente) VALUES (341, 'ITAÚ', 0);
INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome) VALUES (2, 341, '0500', 'PAULISTA');
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, nome)
VALUES (20, 1, 2, 4455, 'ITAÚ MOVIMENTO'), (21, 1, 2, 4456, 'ITAÚ COBRANÇA');
UPDATE praxo_fin.banco SET seq_conta_corrente_default = 20 WHERE codigo_banco = 341;
INSERT INTO praxo_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo) VALUES (50, 'CONVERSÃO', 'V');
)SQL";

// Adds to the page fixture the second bank's data, a shell that records requests instead of acting
// on them, and a temporary folder for the files produced. Tests open the dialog with abre and
// script the answer of a search with responde before triggering it.
class ComplementarTest : public PagesTest {
protected:
    // The base set-up comes first because it provides the database. Without one, the method
    // returns before touching the shell or the environment.
    void SetUp() override {
        PagesTest::SetUp();
        if (!db)
            return;
        db->AdminExec(QString::fromUtf8(kCadastrosComplementar));
        shell = std::make_shared<RecordingShell>();
        SetShellBackend(shell);
        // The old value has to be read before it is overwritten, as TearDown puts it back. TMPDIR
        // belongs to the whole process and would otherwise carry over into later tests.
        tmpdirAnterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", pasta.path().toLocal8Bit());
        SetHostProgramDir(pasta.path());
    }
    // The dialog goes first because it was built over the session and the list's query, which
    // belong to the base fixture; the base is torn down last.
    void TearDown() override {
        dialogo.reset();
        SetShellBackend(nullptr);
        SetHostProgramDir(QString());
        // qgetenv gives an empty array for a variable that is not set, so empty is restored by
        // removing the variable.
        if (tmpdirAnterior.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdirAnterior);
        PagesTest::TearDown();
    }

    // The dialog over title 101 as the list shows it, shown and active.
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar& abre() {
        // The previous dialog is destroyed before its query is searched again. Any reference
        // returned by an earlier call is dangling from here on, so tests must take the new one.
        dialogo.reset();
        // Searching again brings in what a test has changed by SQL since the last call.
        list->Pesquisa();
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method has to
        // return a reference.
        EXPECT_TRUE(q().Locate("CHAVE", 101));
        dialogo = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(session, q());
        dialogo->show();
        dialogo->activateWindow();
        // The checks made on leaving a field depend on real focus changes, which need an active
        // window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo.get()));
        return *dialogo;
    }
    // The next search's answer.
    void responde(const QString& coluna, const QVariant& valor, BuscaVista* vista = nullptr,
                  const QString& listada = QStringLiteral("Código")) {
        // Replaces any earlier answer and stays in force until the next call. The row is chosen by
        // the value in coluna, while vista collects the values of the column listada, which may be
        // a different one. A null valor stands for a cancelled search.
        handlers[QStringLiteral("F_PesquisaGlobal")] = RespondeBusca(coluna, valor, vista, listada);
    }
    // A null result reads as an empty text.
    QString stored1(const QString& sql) { return stored(sql).toString(); }

    // Owned by the fixture so that abre can return a reference that outlives the call.
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar> dialogo;
    std::shared_ptr<RecordingShell> shell;
    // Serves both as the temporary folder and as the host program folder, and is deleted with its
    // files when the fixture is destroyed.
    QTemporaryDir pasta;
    QByteArray tmpdirAnterior;
};

// The number proposed is the title's next instalment with every digit, past the numbers the
// client already has; the one saved is the one proposed.
TEST_F(ComplementarTest, TheProposedNumberKeepsEveryDigitOfTheInstalment) {
    struct Caso {
        const char* numero;
        const char* existentes;  // numbers other titles of the client and species have
        const char* proposto;
    };
    // The rows step from 8561 to 8562 with nothing in the way, from 9 over a taken 10 to 11, and
    // from 99 over 100 and 101 to 102, where the number also gains a digit.
    const Caso casos[] = {
        {"B-8561", "", "B-8562"},
        {"B-9", "B-10", "B-11"},
        {"123-99", "123-100,123-101", "123-102"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.numero);
        // Keys from 900 up are the ones inserted below, so this removes the titles of the previous
        // row, which could otherwise take a number in this one.
        session.Execute(QStringLiteral("DELETE FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber >= 900"));
        session.Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET numero_titulo = :n WHERE sequencial_titulo_receber = 101"),
                        {{QStringLiteral("n"), QString::fromUtf8(caso.numero)}});
        int chave = 900;
        // The copies share title 101's company, species and client, so that their numbers count as
        // taken. An empty list inserts nothing, because empty parts are skipped.
        for (const QString& outro : QString::fromUtf8(caso.existentes).split(QLatin1Char(','), Qt::SkipEmptyParts))
            session.Execute(QStringLiteral("INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa,"
                                           " codigo_empresa_local, numero_titulo, sequencial_especie_titulo, codigo_cliente,"
                                           " data_emissao, data_vencimento, valor) SELECT :k, codigo_empresa, codigo_empresa_local,"
                                           " :n, sequencial_especie_titulo, codigo_cliente, data_emissao, data_vencimento, 1"
                                           " FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 101"),
                            {{QStringLiteral("k"), chave++}, {QStringLiteral("n"), outro}});
        auto& c = abre();
        EXPECT_EQ(c.edtTitulo->text().toStdString(), caso.proposto);
    }
    // The data is still that of the last row and nothing has been saved, so the proposal is
    // 123-102 once more, and that is the number the save must store.
    auto& c = abre();
    EXPECT_TRUE(test::ClickMarkTo(c.rbAberto, true));
    QTest::mouseClick(c.B_Gravar, Qt::LeftButton);
    ASSERT_GT(c.TituloGerado(), 0) << qPrintable(lastMessage());
    EXPECT_EQ(stored1(QStringLiteral("SELECT numero_titulo FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = %1")
                          .arg(c.TituloGerado(), 0, 'f', 0)),
              QStringLiteral("123-102"));
}

// The order of the searches matters: the species comes before the bank because it decides whether
// the bank may be edited, and the bank before the account because changing the bank replaces the
// account.
TEST_F(ComplementarTest, TheSearchesFillTheCodesAndTheNewTitleTakesThem) {
    auto& c = abre();
    EXPECT_EQ(c.lblBanco->text(), "BRADESCO");
    EXPECT_EQ(c.lblContaCorrente->text(), QStringLiteral("BRADESCO COBRANÇA"));
    EXPECT_EQ(c.lblContaContabil->text(), "VENDAS");

    BuscaVista empenhos;
    responde(QStringLiteral("Código"), "3102", &empenhos);
    TeclaF3(c.edtContaContabil);
    // The search must offer both codes, the existing 3101 and the 3102 added by this fixture, and
    // not only the one chosen.
    EXPECT_EQ(empenhos.listados, QStringList({"3101", "3102"}));
    EXPECT_EQ(c.edtContaContabil->text(), "3102");
    EXPECT_EQ(c.lblContaContabil->text(), QStringLiteral("SERVIÇOS"));

    // A species of no registered collection frees the bank and clears the account.
    responde(QStringLiteral("Código"), 2);
    TeclaF3(c.edtEspecieCobranca);
    EXPECT_EQ(c.edtEspecieCobranca->text(), "2");
    EXPECT_EQ(c.lblEspecieCobranca->text(), "CARTEIRA");
    EXPECT_TRUE(c.edtContaCorrente->text().isEmpty());
    EXPECT_TRUE(c.edtBanco->isEnabled());
    EXPECT_TRUE(c.btnBanco->isEnabled());

    // Another bank brings its default account.
    responde(QStringLiteral("Código"), 341);
    TeclaF3(c.edtBanco);
    EXPECT_EQ(c.edtBanco->text(), "341");
    EXPECT_EQ(c.lblBanco->text(), QStringLiteral("ITAÚ"));
    EXPECT_EQ(c.edtContaCorrente->text(), "4455");
    // The field shows the account number, 4455, while this member holds the account's key, 20.
    // Both have to follow the bank.
    EXPECT_EQ(c.v_sequencial_conta_corrente, 20);

    // The account search lists the bank's accounts and takes the chosen key.
    BuscaVista contas;
    // The answer is picked by the key, 21, but the listed values are taken from the number column.
    responde(QStringLiteral("ID"), 21, &contas, QStringLiteral("Conta"));
    TeclaF3(c.edtContaCorrente);
    EXPECT_EQ(contas.listados, QStringList({"4455", "4456"}));
    EXPECT_EQ(c.edtContaCorrente->text(), "4456");
    EXPECT_EQ(c.lblContaCorrente->text(), QStringLiteral("ITAÚ COBRANÇA"));
    EXPECT_EQ(c.v_sequencial_conta_corrente, 21);

    QTest::mouseClick(c.B_Gravar, Qt::LeftButton);
    const double gerado = c.TituloGerado();
    ASSERT_GT(gerado, 0) << qPrintable(lastMessage());
    // Stored in the order category, species, bank and account; the account is the key 21 and not
    // the number 4456 seen in the field.
    EXPECT_EQ(stored1(QStringLiteral("SELECT concat_ws('|', codigo_empenho, id_especie_cobranca, codigo_banco, sequencial_conta_corrente)"
                                     " FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = %1").arg(gerado)),
              "3102|2|341|21");
}

// For each wrong code, leaving the field must show its message and bring the focus back to that
// field.
TEST_F(ComplementarTest, LeavingACodeChecksItAndRefusesInPlace) {
    struct Case {
        const char* config;
        // A pointer to member lets the table name a field before a dialog exists; it is applied to
        // the new dialog that each row opens.
        QLineEdit* TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::*campo;
        const char* texto;
        const char* mensagem;
    };
    // The settings add up from row to row: the second row turns off the unified chart that the
    // first turned on, and the third changes all categories and is not reverted. SELECT 1 is a
    // statement that changes nothing.
    const Case cases[] = {
        {"UPDATE praxo.config_praxo SET plano_contas_unificado = 1", &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabil,
         "3101", "Conta Contábil Desativada!!"},  // no ledger account of the company
        {"UPDATE praxo.config_praxo SET plano_contas_unificado = 0", &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabil,
         "9999", "Empenho Desativado!!"},
        {"UPDATE praxo_ger.empenho SET tipo_empenho_financeiro = 0", &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabil,
         "3102", "Empenho não ativado para Financeiro!!"},
        {"SELECT 1", &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBanco, "999", "Banco inválido! Verifique!"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mensagem);
        session.Execute(QString::fromUtf8(k.config));
        auto& c = abre();
        if (k.campo == &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBanco)
            DigitaESai(c.edtEspecieCobranca, QStringLiteral("2"));  // frees the bank
        // Cleared after opening the dialog and typing the species, so only the field under check
        // can supply the message.
        dialogs->ClearShown();
        QLineEdit* edit = c.*(k.campo);
        DigitaESai(edit, QString::fromUtf8(k.texto));
        EXPECT_EQ(lastMessage(), QString::fromUtf8(k.mensagem));
        // Lets pending events run first, so that the focus is read once it has settled.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), edit);
    }
    // A bank typed over the refused one is taken.
    auto& c = abre();
    DigitaESai(c.edtEspecieCobranca, QStringLiteral("2"));
    DigitaESai(c.edtBanco, QStringLiteral("999"));
    dialogs->ClearShown();
    DigitaESai(c.edtBanco, QStringLiteral("341"));
    // No message at all is the proof that 341 was accepted, even though the field had just refused
    // 999.
    EXPECT_TRUE(dialogs->Shown().empty()) << qPrintable(lastMessage());
    EXPECT_EQ(c.lblBanco->text(), QStringLiteral("ITAÚ"));
}

// Species 1 normally brings bank 237 and locks it. The second half repeats the same species on a
// title with a correspondent bank and expects 341 to stay.
TEST_F(ComplementarTest, ARegisteredSpeciesForcesItsBankUnlessTheTitleHasACorrespondent) {
    {
        // The block ends the life of this reference before the second abre destroys the dialog
        // behind it.
        auto& c = abre();
        DigitaESai(c.edtEspecieCobranca, QStringLiteral("2"));
        DigitaESai(c.edtBanco, QStringLiteral("341"));
        EXPECT_EQ(c.edtContaCorrente->text(), "4455");  // the bank's default account
        DigitaESai(c.edtEspecieCobranca, QStringLiteral("1"));
        EXPECT_EQ(c.edtBanco->text(), "237");
        EXPECT_EQ(c.lblBanco->text(), "BRADESCO");
        EXPECT_FALSE(c.edtBanco->isEnabled());
        EXPECT_FALSE(c.btnBanco->isEnabled());
        // Account 4455 belongs to bank 341, so the forced change to 237 must clear both the number
        // and the key.
        EXPECT_TRUE(c.edtContaCorrente->text().isEmpty());
        EXPECT_EQ(c.v_sequencial_conta_corrente, 0);
        // An emptied species is accepted, and its label then reads as all species.
        DigitaESai(c.edtEspecieCobranca, QString());
        EXPECT_EQ(c.lblEspecieCobranca->text(), "< Todos >");
    }
    // The title was typed on the correspondent bank 341: that bank and account are proposed
    // and stay editable.
    session.Execute("UPDATE praxo_fin.titulo_receber SET banco_correspondente = 341, seq_conta_correspondente = 20 "
                    "WHERE sequencial_titulo_receber = 101");
    auto& c = abre();
    EXPECT_EQ(c.edtBanco->text(), "341");
    EXPECT_EQ(c.edtContaCorrente->text(), "4455");
    EXPECT_EQ(c.lblBanco->text(), QStringLiteral("ITAÚ"));
    EXPECT_EQ(c.lblContaCorrente->text(), QStringLiteral("ITAÚ MOVIMENTO"));
    DigitaESai(c.edtEspecieCobranca, QStringLiteral("1"));
    EXPECT_EQ(c.edtBanco->text(), "341");
    EXPECT_TRUE(c.edtBanco->isEnabled());
}

// The number alone cannot decide between accounts 10 and 11, both numbered 222 in the same agency,
// so the dialog warns and then opens the search.
TEST_F(ComplementarTest, TwoAccountsWithOneNumberOpenTheAccountSearch) {
    db->AdminExec("INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, nome)"
                  " VALUES (11, 1, 1, 222, 'BRADESCO MOVIMENTO')");
    auto& c = abre();
    BuscaVista chaves;
    // The listing is checked by key because the two rows show the same number.
    responde(QStringLiteral("ID"), 11, &chaves, QStringLiteral("ID"));
    dialogs->ClearShown();
    DigitaESai(c.edtContaCorrente, QStringLiteral("222"));
    ASSERT_FALSE(dialogs->Shown().empty());
    // The first message is examined because the warning has to come before the search it
    // announces.
    EXPECT_EQ(dialogs->Shown().front().text, QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a "
                                                            "conta corrente desejada na pesquisa a seguir!"));
    EXPECT_EQ(chaves.listados, QStringList({"10", "11"}));
    EXPECT_EQ(c.v_sequencial_conta_corrente, 11);
    EXPECT_EQ(c.lblContaCorrente->text(), "BRADESCO MOVIMENTO");

    // Cancelling the search leaves no account, which saving then refuses.
    responde(QStringLiteral("ID"), QVariant());
    DigitaESai(c.edtContaCorrente, QStringLiteral("222"));
    EXPECT_TRUE(c.edtContaCorrente->text().isEmpty());
    EXPECT_EQ(c.v_sequencial_conta_corrente, 0);
    dialogs->ClearShown();
    QTest::mouseClick(c.B_Gravar, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("Número da conta inválido ou não pertence ao Banco! Verifique!"));
    EXPECT_EQ(c.TituloGerado(), 0);
}

// The key must be worked out from the bank and the number as they stand on saving. It goes from 21
// to 0 when 4456 is typed under bank 237, and the number is not typed again after the return to
// 341, yet account 21 must be saved.
TEST_F(ComplementarTest, TheAccountSavedIsTheOneTheBankAndNumberName) {
    session.Execute("UPDATE praxo.config_praxo SET conta_corrente_titulo_receber = 0");  // no default accounts
    auto& c = abre();
    DigitaESai(c.edtEspecieCobranca, QStringLiteral("2"));
    DigitaESai(c.edtBanco, QStringLiteral("341"));
    responde(QStringLiteral("ID"), 21);
    TeclaF3(c.edtContaCorrente);
    ASSERT_EQ(c.v_sequencial_conta_corrente, 21);
    // Another bank, the number left there, and the first bank again.
    DigitaESai(c.edtBanco, QStringLiteral("237"));
    DigitaESai(c.edtContaCorrente, QStringLiteral("4456"));
    // Bank 237 has no account 4456, so the key found earlier under 341 must not survive.
    EXPECT_EQ(c.v_sequencial_conta_corrente, 0);
    DigitaESai(c.edtBanco, QStringLiteral("341"));
    QTest::mouseClick(c.B_Gravar, Qt::LeftButton);
    const double gerado = c.TituloGerado();
    ASSERT_GT(gerado, 0) << qPrintable(lastMessage());
    EXPECT_EQ(stored1(QStringLiteral("SELECT sequencial_conta_corrente FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = %1")
                          .arg(gerado)), "21");
}

// Details and printing are disabled until a title has been generated. The read-only view is then
// compared with the values the new title should have.
TEST_F(ComplementarTest, DetailsShowTheGeneratedTitle) {
    auto& c = abre();
    EXPECT_TRUE(c.B_Sair->isVisible());
    EXPECT_FALSE(c.b_detalhe->isEnabled());
    EXPECT_FALSE(c.b_imprime->isEnabled());
    EXPECT_TRUE(test::ClickMarkTo(c.rbAberto, true));
    // No receipt exists in this test, so the open value is the full 1000.
    EXPECT_EQ(c.txtValor->text(), "1.000,00");
    QTest::mouseClick(c.B_Gravar, Qt::LeftButton);
    const double gerado = c.TituloGerado();
    ASSERT_GT(gerado, 0) << qPrintable(lastMessage());
    ASSERT_TRUE(c.b_detalhe->isEnabled());
    // Filled inside the handler and compared after the click. If the view never opens, the map
    // stays empty and the comparisons fail.
    QMap<QString, QString> visto;
    handlers[QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza")] = [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalhes Título Receber"));
        // Only Sair closes it: nothing to look up, detail or print there.
        QStringList botoes;
        // The search goes through all nested children, so hidden buttons have to be filtered out
        // before comparing.
        for (QToolButton* b : d.findChildren<QToolButton*>())
            if (b->isVisible())
                botoes << b->objectName();
        EXPECT_EQ(botoes, QStringList({"B_Sair"}));
        // A field that is not found is left out of the map and later reads as empty, which fails
        // its own comparison.
        for (const char* campo : {"SEQUENCIAL_TITULO_RECEBER", "RAZAO_SOCIAL_CLIENTE", "NOME_BANCO", "NOME_CONTA_CORRENTE",
                                  "DESCRICAO_EMPENHO", "VALOR", "VALOR_ATUALIZADO", "MORA_DIARIA", "DATA_VENCIMENTO"})
            if (auto* e = d.findChild<QLineEdit*>(QStringLiteral("DBEdit_") + QLatin1String(campo)))
                visto[QLatin1String(campo)] = e->text();
    };
    QTest::mouseClick(c.b_detalhe, Qt::LeftButton);
    EXPECT_EQ(visto.value("SEQUENCIAL_TITULO_RECEBER"), QString::number(gerado, 'f', 0));
    EXPECT_EQ(visto.value("RAZAO_SOCIAL_CLIENTE"), "1 - CLIENTE ATIVO LTDA");
    EXPECT_EQ(visto.value("NOME_BANCO"), "237 - BRADESCO");
    EXPECT_EQ(visto.value("NOME_CONTA_CORRENTE"), QStringLiteral("222 - BRADESCO COBRANÇA"));
    EXPECT_EQ(visto.value("DESCRICAO_EMPENHO"), "3101 - VENDAS");
    EXPECT_EQ(visto.value("VALOR"), "1.000,00");
    EXPECT_EQ(visto.value("VALOR_ATUALIZADO"), "1.000,00");
    EXPECT_EQ(visto.value("MORA_DIARIA"), "0,0000");
    // Compared with the dialog's own field, so the test does not depend on a fixed date.
    EXPECT_EQ(visto.value("DATA_VENCIMENTO"), c.edtDataVencimento->text());
}

// Three conditions lead to the service: the account's remittance type is 'PA', the title has a
// bank number, and a boleto row exists. The number set here is then looked for in what the service
// received.
TEST_F(ComplementarTest, PrintingAnIssuedBoletoOfAServiceAccountRegistersAndPrintsItAtTheService) {
    // Must live until the print click has finished, as the request is answered by this local
    // service.
    ServicoPlugBoletoLocal local;
    standin::PlugBoletoStandIn& servico = local.servico;
    // Set before the dialog is opened and the title generated, so both already work with a 'PA'
    // account.
    session.Execute("UPDATE praxo_fin.conta_corrente SET tipo_remessa = 'PA' WHERE sequencial_conta_corrente = 10");
    auto& c = abre();
    QTest::mouseClick(c.B_Gravar, Qt::LeftButton);
    const double gerado = c.TituloGerado();
    ASSERT_GT(gerado, 0) << qPrintable(lastMessage());
    session.Execute("UPDATE praxo_fin.titulo_receber SET numero_titulo_banco = '00000000555' WHERE sequencial_titulo_receber = :t",
                    {{"t", gerado}});
    session.Execute("INSERT INTO praxo_fin.titulo_receber_boleto (sequencial_titulo_receber_boleto, sequencial_titulo_receber) "
                    "VALUES (9, :t)", {{"t", gerado}});
    EXPECT_EQ(c.TipoParametrizacao(gerado), "PA");
    dialogs->ClearShown();
    QTest::mouseClick(c.b_imprime, Qt::LeftButton);
    // Asserted before the first element is read, because begin() of an empty collection must not
    // be dereferenced.
    ASSERT_EQ(servico.Boletos().size(), 1u) << qPrintable(lastMessage());
    EXPECT_EQ(QString::fromStdString(servico.Boletos().begin()->second.value("TituloNossoNumero", std::string())), "00000000555");
    // The identifier kept on the title shows that the registration was also recorded in the
    // database.
    EXPECT_FALSE(stored1(QStringLiteral("SELECT id_integracao_plugboleto FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = %1")
                             .arg(gerado)).isEmpty());
    ASSERT_EQ(shell->requests.size(), 1u);
    EXPECT_EQ(shell->requests[0].verb, "print");
    // Only the end of the path is compared, since the folder in front of it is a temporary one
    // that changes between runs.
    EXPECT_TRUE(shell->requests[0].path.endsWith("QUARLENDPlugBoleto.pdf")) << qPrintable(shell->requests[0].path);
}

// Clicks the same print button in three states of one title: no homologation gives a warning,
// homologation opens the boleto dialog, and a stored boleto opens its file.
TEST_F(ComplementarTest, PrintingOtherwiseShowsTheStoredBoletoOrIssuesAHomologatedOne) {
    auto& c = abre();
    QTest::mouseClick(c.B_Gravar, Qt::LeftButton);
    const double gerado = c.TituloGerado();
    ASSERT_GT(gerado, 0) << qPrintable(lastMessage());
    // No boleto yet and the account's boletos not homologated: warned, no boleto dialog.
    bool dialogoBoleto = false;
    handlers[QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto")] = [&](QDialog&) { dialogoBoleto = true; };
    dialogs->ClearShown();
    QTest::mouseClick(c.b_imprime, Qt::LeftButton);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta 222")))
        << qPrintable(lastMessage());
    EXPECT_FALSE(dialogoBoleto);
    // Matches the title's species 1 and account 10. The dialog stays open, so the next click must
    // see the new row without reloading.
    session.Execute("INSERT INTO praxo_fin.homologacao_boleto (id_especie_cobranca, sequencial_conta_corrente) VALUES (1, 10)");
    QTest::mouseClick(c.b_imprime, Qt::LeftButton);
    EXPECT_TRUE(dialogoBoleto);
    // An issued boleto is shown again from its stored file.
    session.Execute("INSERT INTO praxo_fin.titulo_receber_boleto (sequencial_titulo_receber_boleto, sequencial_titulo_receber, "
                    "nome_arquivo, boleto_impresso, data_criacao) VALUES (9, :t, 'boleto-9.pdf', '%PDF-1.4 boleto'::bytea, localtimestamp)",
                    {{"t", gerado}});
    QTest::mouseClick(c.b_imprime, Qt::LeftButton);
    // One request after three clicks: the warning and the boleto dialog sent nothing to the shell.
    ASSERT_EQ(shell->requests.size(), 1u) << qPrintable(lastMessage());
    // The stored file is opened, whereas the 'PA' account in the test above has its file sent with
    // "print".
    EXPECT_EQ(shell->requests[0].verb, "open");
    EXPECT_TRUE(shell->requests[0].path.endsWith("boleto-9.pdf")) << qPrintable(shell->requests[0].path);
}

} // namespace
