// The homologation steps: the rules that free each step button (R1), the buttons a refresh
// leaves enabled (R2) and whether the finish may be pressed (R8), as tables; then the step
// buttons, the terms and the finish through the editor over the database.
#include "ParametrosFixture.h"
#include "support/TypeAndLeave.h"

#include "collection/parameters/RegrasHomologacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>

using namespace praxo;
using namespace praxo::test;
using praxo::parametros::EstadoPassos;

namespace {

// Checks the homologation rules twice: as plain functions over hand-built EstadoPassos values,
// then through the editor with a real row in the database. The table tests get their states from
// this helper, which sets web for PM or PA and sm for SM, so an empty type sets neither. The
// editor tests start from one row saved in SetUp, register what to do on the homologation page,
// and run it by pressing B_Altera. What they wrote is then read back with SQL. A test that changes
// the row by SQL has to reopen the list before it opens the editor.
EstadoPassos estado(const char* tipo, std::array<int, 6> passos, bool homologada = false) {
    EstadoPassos e;
    e.passo = passos;
    e.web = QByteArray(tipo) == "PM" || QByteArray(tipo) == "PA";
    e.sm = QByteArray(tipo) == "SM";
    e.homologada = homologada;
    return e;
}

// One row of the R1 table. The passos array is indexed by the step number itself, so element 0 is
// filler and stays 0 in the cases, while liberado starts at step 1 and is read with n - 1.
struct R1Case {
    const char* tipo;
    std::array<int, 6> passos;
    bool homologada;
    std::array<bool, 4> liberado;  // steps 1..4
};

TEST(HomologationRules, R1FreesEachStepButtonByTheStepsAroundIt) {
    // A finished step stays free until the next one is done, so that it can be undone. With SM and
    // only step 2 done, steps 2 and 3 are free; once step 3 is done too, step 2 closes and steps 3
    // and 4 are free. With step 5 done or the row homologated, nothing is free.
    const R1Case casos[] = {
        {"PM", {0, 0, 0, 0, 0, 0}, false, {false, false, false, false}},
        {"PM", {0, 1, 0, 0, 0, 0}, false, {false, true, false, false}},
        {"SM", {0, 0, 0, 0, 0, 0}, false, {true, true, false, false}},
        {"SM", {0, 0, 1, 0, 0, 0}, false, {false, true, true, false}},
        {"SM", {0, 0, 1, 1, 0, 0}, false, {false, false, true, true}},
        {"PA", {0, 1, 1, 1, 1, 0}, false, {false, false, false, true}},
        {"PA", {0, 1, 1, 1, 1, 1}, false, {false, false, false, false}},
        {"SM", {0, 1, 1, 1, 1, 1}, true, {false, false, false, false}},
    };
    for (const R1Case& c : casos) {
        const EstadoPassos e = estado(c.tipo, c.passos, c.homologada);
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(parametros::PassoLiberado(e, n), c.liberado[std::size_t(n - 1)])
                << c.tipo << " passos " << c.passos[1] << c.passos[2] << c.passos[3] << c.passos[4] << c.passos[5] << " n=" << n;
        // Step 5 is refused in every case, including the PA row where steps 1 to 4 are done and it
        // would be next.
        EXPECT_FALSE(parametros::PassoLiberado(e, 5));
    }
}

// One row of the R2 table. The order of botoes has to match the order in which the test collects
// the button flags, because the two arrays are compared position by position.
struct R2Case {
    const char* tipo;
    std::array<int, 6> passos;
    bool homologada;
    std::array<bool, 5> botoes;  // p1, p2, p3, p4, terms
};

TEST(HomologationRules, R2EnablesTheNextStepAndTheTermsAfterStepFour) {
    // These answers differ from R1 for the same state, so a case can't be copied from one table to
    // the other. With PM and no step done, R1 frees nothing while R2 enables step 1; with SM and
    // no step done, R1 frees steps 1 and 2 while R2 enables only step 2. The terms open once step
    // 4 is done and stay enabled on a homologated row.
    const R2Case casos[] = {
        {"PM", {0, 0, 0, 0, 0, 0}, false, {true, false, false, false, false}},
        {"PM", {0, 1, 0, 0, 0, 0}, false, {false, true, false, false, false}},
        {"SM", {0, 0, 0, 0, 0, 0}, false, {false, true, false, false, false}},
        {"", {0, 0, 0, 0, 0, 0}, false, {false, false, false, false, false}},  // an empty type waits for step 1
        {"SM", {0, 0, 1, 0, 0, 0}, false, {false, true, true, false, false}},
        {"SM", {0, 0, 1, 1, 0, 0}, false, {false, false, true, true, false}},
        {"SM", {0, 0, 1, 1, 1, 0}, false, {false, false, false, true, true}},
        {"SM", {0, 0, 1, 1, 1, 1}, true, {false, false, false, false, true}},
    };
    for (const R2Case& c : casos) {
        const parametros::BotoesPassos b = parametros::AtualizaBotoesPassos(estado(c.tipo, c.passos, c.homologada));
        // Gathering the five flags in one array lets a single comparison cover them, and a failure
        // then prints the whole set instead of one flag.
        const std::array<bool, 5> obtido = {b.p1, b.p2, b.p3, b.p4, b.termo};
        EXPECT_EQ(obtido, c.botoes) << "'" << c.tipo << "' passos " << c.passos[1] << c.passos[2] << c.passos[3] << c.passos[4]
                                    << c.passos[5];
    }
}

// One row of the R8 table, where pode answers two questions: whether the finish is allowed when
// homologada is false, and whether the undo is allowed when it is true.
struct R8Case {
    const char* tipo;
    std::array<int, 6> passos;
    bool termo, homologada, admin;
    int titulosReais;
    bool pode;
};

TEST(HomologationRules, R8FinishesAfterEveryStepAndTheTermsAndUndoesOnlyWithoutRealTitles) {
    // The first five cases ask to finish: SM passes with steps 2, 3 and 4 and the terms, PM also
    // needs step 1, and a missing step 3 refuses. The last three ask to undo: 0 real titles allows
    // it, 2 refuse it, and the same 2 are allowed when admin is set.
    const R8Case casos[] = {
        {"SM", {0, 0, 1, 1, 1, 0}, true, false, false, 0, true},   // own files skip step 1
        {"SM", {0, 0, 1, 1, 1, 0}, false, false, false, 0, false}, // terms not accepted
        {"PM", {0, 0, 1, 1, 1, 0}, true, false, false, 0, false},  // web rows need step 1
        {"PM", {0, 1, 1, 1, 1, 0}, true, false, false, 0, true},
        {"SM", {0, 0, 1, 0, 1, 0}, true, false, false, 0, false},
        {"SM", {0, 0, 1, 1, 1, 1}, true, true, false, 0, true},    // undo: no real title yet
        {"SM", {0, 0, 1, 1, 1, 1}, true, true, false, 2, false},
        {"SM", {0, 0, 1, 1, 1, 1}, true, true, true, 2, true},     // administrators may always undo
    };
    for (const R8Case& c : casos) {
        // The helper fills only the steps, the type flags and homologada; the terms, the admin
        // flag and the title count matter to R8 alone and are set here.
        EstadoPassos e = estado(c.tipo, c.passos, c.homologada);
        e.termo = c.termo;
        e.admin = c.admin;
        e.titulosReais = c.titulosReais;
        EXPECT_EQ(parametros::PodeFinalizarHomologacao(e), c.pode)
            << c.tipo << " passos " << c.passos[2] << c.passos[3] << c.passos[4] << " termo " << c.termo << " H " << c.homologada;
    }
}

class HomologationTest : public ParametrosFixture {
protected:
    void SetUp() override {
        ParametrosFixture::SetUp();
        // A skip inside the base SetUp returns only from that function. Without this check the
        // lines below would use a list that was never created.
        if (IsSkipped())
            return;
        saveNewRow();
        // Puts the list on the saved row, the one B_Altera is to open.
        lista->Q_ParametrosCobranca.First();
    }
    // Runs act on the homologation page of the current row. The callback is only stored at first;
    // the click on B_Altera at the end opens the editor and runs it, so when this returns the
    // editor is closed and the database can be checked.
    void onHomologationPage(std::function<void(TF_ParametrosCobrancaDetalhe&)> act) {
        onEditor([act](TF_ParametrosCobrancaDetalhe& e) {
            e.PGC_Main->setCurrentWidget(e.PGC_Main->findChild<QWidget*>(QStringLiteral("TS_Homologacao")));
            act(e);
            // The act may have closed the editor itself. A failed ASSERT inside act returns from
            // act alone, so this exit still runs and the editor isn't left open.
            if (e.isVisible())
                QTest::mouseClick(e.B_Sair, Qt::LeftButton);
        });
        QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    }
    // Seven digits in a fixed order: steps 1 to 5, the terms, then homologada. For example,
    // 0111111 means that everything but step 1 is set. The query has no WHERE, so it relies on the
    // table holding the single row saved in SetUp.
    QString passos() {
        return stored(QStringLiteral("SELECT concat(passo1, passo2, passo3, passo4, passo5, termo_responsabilidade, homologada) "
                                     "FROM praxo_fin.parametros_cobranca")).toString();
    }
};

TEST_F(HomologationTest, StepOneOfAWebRowWithoutSynchronisationAsksFirst) {
    // The type is changed on both the parameter row and its account 10, so that the two agree on
    // PM and P.
    db->AdminExec(QStringLiteral("UPDATE praxo_fin.parametros_cobranca SET tipo_remessa = 'PM', tipo_cobranca_conta = 'P'; "
                                 "UPDATE praxo_fin.conta_corrente SET tipo_remessa = 'PM', tipo_cobranca = 'P' WHERE sequencial_conta_corrente = 10"));
    lista->Reabre();
    onHomologationPage([this](TF_ParametrosCobrancaDetalhe& e) {
        EXPECT_TRUE(e.B_P1->isEnabled());
        EXPECT_FALSE(e.B_P2->isEnabled());
        // The answer has to be queued before the click, because the question is asked while the
        // click is being handled.
        dialogs->QueueButton(mbNo);
        QTest::mouseClick(e.B_P1, Qt::LeftButton);
        EXPECT_EQ(lastMessage(), QStringLiteral("O Primeiro Passo não foi concluído com sucesso! Deseja mesmo continuar?"));
        dialogs->QueueButton(mbYes);
        QTest::mouseClick(e.B_P1, Qt::LeftButton);
        EXPECT_TRUE(e.B_P2->isEnabled());
    });
    // Only the first digit is set: the confirmed step 1 was stored and no later step came with it.
    EXPECT_EQ(passos(), QStringLiteral("1000000"));
    EXPECT_EQ(stored(QStringLiteral("SELECT usuario_passo1 FROM praxo_fin.parametros_cobranca")).toString(), QStringLiteral("praxo_app"));
}

TEST_F(HomologationTest, StepThreeWantsTheRemittanceAndUndoingStepTwoClosesTheLaterSteps) {
    onHomologationPage([this](TF_ParametrosCobrancaDetalhe& e) {
        EXPECT_FALSE(e.B_P1->isEnabled());  // own files skip step 1
        ASSERT_TRUE(e.B_P2->isEnabled());
        // The same button does and undoes a step: this first click marks step 2 and opens step 3,
        // and the second one further down takes it back.
        QTest::mouseClick(e.B_P2, Qt::LeftButton);
        ASSERT_TRUE(e.B_P3->isEnabled());
        QTest::mouseClick(e.B_P3, Qt::LeftButton);
        EXPECT_EQ(lastMessage(), QStringLiteral("Por Favor, informe o Número da Remessa!"));
        EXPECT_FALSE(e.B_P4->isEnabled());
        QTest::mouseClick(e.B_P2, Qt::LeftButton);  // undone
        EXPECT_FALSE(e.B_P3->isEnabled());
        EXPECT_FALSE(e.B_P4->isEnabled());
    });
    // The undo reached the database too, and the refused step 3 left no mark there.
    EXPECT_EQ(passos(), QStringLiteral("0000000"));
}

TEST_F(HomologationTest, TheFinishWantsAStampedKeyThenRecordsTheHomologationAndDeletesTheTestTitles) {
    // Steps 2 to 4 and a remittance number are stored directly, which leaves only the terms and
    // the finish to the editor. The title carries homologacao = 1 and takes its
    // id_especie_cobranca from the saved row, so it belongs to the same account and kind of
    // collection.
    db->AdminExec(QStringLiteral(
        "UPDATE praxo_fin.parametros_cobranca SET passo2 = 1, passo3 = 1, passo4 = 1, sequencial_remessa = 1; "
        "INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo, "
        "data_emissao, data_vencimento_original, data_vencimento, valor, homologacao, sequencial_conta_corrente, id_especie_cobranca) "
        "SELECT 9001, 1, 1, 'HML-1', current_date, current_date, current_date, 10, 1, 10, id_especie_cobranca "
        "FROM praxo_fin.parametros_cobranca"));
    lista->Reabre();
    int logins = 0;
    onHomologationPage([&](TF_ParametrosCobrancaDetalhe& e) {
        // Stands in for the login dialog: it counts the calls and always accepts, since the
        // counter is already 1 when it is first compared with 0.
        e.LoginHomologacao = [&] { return ++logins > 0; };
        e.PGC_Homolog->setCurrentIndex(2);
        ASSERT_TRUE(e.CHK_Termo->isEnabled());
        QTest::mouseClick(e.CHK_Termo, Qt::LeftButton);
        ASSERT_TRUE(e.B_FinalizarHomolog->isEnabled());
        QTest::mouseClick(e.B_FinalizarHomolog, Qt::LeftButton);
        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("A homologação não pode ser finalizada")));
        // The refusal for the absent key comes before the login, so the user isn't asked for a
        // password in vain.
        EXPECT_EQ(logins, 0);
        // Adds the record with a chave_boleto, still marked '0', while the editor stays open; the
        // second press must find it without a reopen.
        db->AdminExec(QStringLiteral("INSERT INTO praxo_fin.homologacao_boleto (sequencial_conta_corrente, id_especie_cobranca, "
                                     "homologado, chave_boleto) SELECT 10, id_especie_cobranca, '0', 'chave' FROM "
                                     "praxo_fin.parametros_cobranca"));
        QTest::mouseClick(e.B_FinalizarHomolog, Qt::LeftButton);
        EXPECT_EQ(logins, 1);
        EXPECT_EQ(e.B_FinalizarHomolog->text(), QStringLiteral("Desfazer Homologação"));
        EXPECT_FALSE(e.Controle(QStringLiteral("DESCRICAO"))->isEnabled());
    });
    // Step 5 and the last two digits were not in the seed, so they come from accepting the terms
    // and finishing. Step 1 stays 0 because own files skip it.
    EXPECT_EQ(passos(), QStringLiteral("0111111"));
    EXPECT_EQ(stored(QStringLiteral("SELECT homologado || '/' || usuario_homologacao FROM praxo_fin.homologacao_boleto")).toString(),
              QStringLiteral("1/praxo_app"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber WHERE homologacao = 1")), 0);
}

TEST_F(HomologationTest, TheAccountTypeDecidesTheStandardsAndRemittanceTypesANewRowMayTake) {
    onEditor([](TF_ParametrosCobrancaDetalhe& e) {
        fillRequired(e, QStringLiteral("5555"));
        auto* tipos = qobject_cast<QComboBox*>(e.Controle(QStringLiteral("TIPO_REMESSA")));
        ASSERT_NE(tipos, nullptr);
        const auto itens = [](QComboBox* c) {
            QStringList l;
            for (int i = 0; i < c->count(); ++i)
                l << c->itemText(i);
            return l;
        };
        // Looks an entry up by its stored layout value, not its position. Whether a single entry
        // can be chosen is kept on the item of the combo's model, as the combo itself only has one
        // enabled state for the whole control.
        const auto habilitado = [&](int layout) {
            auto* m = qobject_cast<QStandardItemModel*>(e.CXRDG_CNAB->model());
            return m->item(e.CXRDG_CNAB->findData(layout))->isEnabled();
        };
        const auto escolhe = [](QComboBox* c, const QVariant& dado) { test::ChooseDataWithArrows(c, dado); };
        EXPECT_EQ(itens(tipos), QStringList{QStringLiteral("Quarlend Manual")});
        // Chosen first on purpose: account type P doesn't allow this layout, so the change of type
        // below has to move the field to 1 by itself.
        escolhe(e.CXRDG_CNAB, 2);  // 444
        escolhe(e.DBCMB_TipoConta, QStringLiteral("P"));
        EXPECT_EQ(e.CXRDG_CNAB->itemText(0), QStringLiteral("240"));
        EXPECT_FALSE(habilitado(3));
        EXPECT_FALSE(habilitado(2));
        EXPECT_TRUE(habilitado(1));
        EXPECT_EQ(e.MainTable->FieldByName(QStringLiteral("LAYOUT_REMESSA")).AsInteger(), 1);  // 444 gives way to 400
        EXPECT_EQ(itens(tipos), (QStringList{QStringLiteral("PlugBoleto Manual"), QStringLiteral("PlugBoleto Automático")}));
        // The old value SM isn't among the types offered now, so the field has moved to PM.
        EXPECT_EQ(e.MainTable->FieldByName(QStringLiteral("TIPO_REMESSA")).AsString(), QStringLiteral("PM"));
        for (const char* c : {"REMESSA_COBRANCA_ELETRONICA", "PREFIXO_REMESSA", "VERSAO_LEIAUTE_ARQUIVO", "RETORNO_COBRANCA_ELETRONICA"})
            EXPECT_FALSE(e.Controle(QString::fromLatin1(c))->isEnabled()) << c;
        EXPECT_TRUE(e.B_Sync->isEnabled());
        // Going back to S has to undo what P did: the captions, the layouts, the single remittance
        // type and the closed fields. The layout stays at 400, which is why the version field
        // remains closed until another one is chosen.
        escolhe(e.DBCMB_TipoConta, QStringLiteral("S"));
        EXPECT_EQ(e.CXRDG_CNAB->itemText(0), QStringLiteral("240 Febraban"));
        EXPECT_TRUE(habilitado(3));
        EXPECT_EQ(itens(tipos), QStringList{QStringLiteral("Quarlend Manual")});
        EXPECT_EQ(e.MainTable->FieldByName(QStringLiteral("TIPO_REMESSA")).AsString(), QStringLiteral("SM"));
        EXPECT_TRUE(e.Controle(QStringLiteral("REMESSA_COBRANCA_ELETRONICA"))->isEnabled());
        EXPECT_FALSE(e.Controle(QStringLiteral("VERSAO_LEIAUTE_ARQUIVO"))->isEnabled());  // 400 has no layout versions
        escolhe(e.CXRDG_CNAB, 3);
        EXPECT_TRUE(e.Controle(QStringLiteral("VERSAO_LEIAUTE_ARQUIVO"))->isEnabled());
        QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    });
    // Answers No if leaving the edited new row raises a question; without a queued answer the
    // fixture confirms by default.
    dialogs->QueueButton(mbNo);
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
}

TEST_F(HomologationTest, TheTermsCaptionAndTheFinishRecordStandAsTheyAre) {
    onHomologationPage([](TF_ParametrosCobrancaDetalhe& e) {
        // The caption is compared letter by letter, including the two spaces after "retorno".
        EXPECT_EQ(e.CHK_Termo->text(), QStringLiteral("Concordo que conferi atentamente todas as informações dessa tela, executei os "
                                                      "Passos de 1 a 5 da Homologação e obtive o retorno  da validação bem sucedida do "
                                                      "Banco."));
        // No step is done on the fresh row, so the finish group is closed.
        EXPECT_FALSE(e.GBX_Finalizar->isEnabled());
        EXPECT_TRUE(e.DBT_UsuarioTermo->text().isEmpty());
        EXPECT_FALSE(e.B_ExcluirTitulos->isVisible());
        QTest::mouseClick(e.B_DetalhesBoletoGerado, Qt::LeftButton);  // no test title: nothing opens
    });
}

} // namespace
