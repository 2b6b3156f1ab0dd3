/*
 * Prepares a closed world for the boleto tests and takes it down again. SetUp pins the clock,
 * points temporary files at a folder of its own, replaces dialogs and shell with recorders and
 * fills a test database, on which a session is then opened. The tests change rows through that
 * session, choose titles with Titulos and read results back through Value and Boxes. Modelo goes
 * around the form and fills a boleto model straight from the run's query. Clock, recorders and
 * TMPDIR hold for the whole process, so TearDown has to put them back.
 */
#include "EmissaoFixture.h"

#include "boleto/issuing/emissao/ConsultaTitulosBoleto.h"
#include "boleto/issuing/emissao/ObservacaoBoleto.h"
#include "boleto/issuing/emissao/PreenchimentoModelo.h"
#include "database/ClausulaIn.h"
#include "database/Query.h"
#include "database/SqlText.h"
#include "platform/Clock.h"
#include "support/QtTestEnvironment.h"

namespace praxo::test {

void EmissaoTest::SetUp() {
    PRAXO_REQUIRE_DATABASE();
    EnsureQtApplication();  // the boleto is drawn with the GUI's fonts
    // Default file names contain the date and time, so the tests can compare them as fixed text.
    // The date is also the base date that the tests pass for a plain run.
    SetLocalClock([] { return QDateTime(QDate(2026, 12, 16), QTime(9, 11, 5)); });
    temporario = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(temporario->isValid());
    // The old value is kept before it is overwritten, so that TearDown can put it back. On Unix,
    // Qt takes its temporary folder from this variable.
    tmpdirAnterior = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporario->path().toLocal8Bit());
    // The fixture keeps its own pointer to the recorder it hands over, which is how Boxes can read
    // what was shown.
    dialogs = std::make_shared<ScriptedDialogs>();
    SetDialogBackend(dialogs);
    shell = std::make_shared<RecordingShell>();
    SetShellBackend(shell);
    db = std::make_unique<TestDatabase>();
    // Account 10 is the main one: bank 237, counter at 500, end of range 99999 and an observation
    // with placeholders. Accounts 20 and 30 belong to banks 741 and 107. Titles 101 and 102 start
    // without a bank number, 103 and 104 already have one, and 105 has a species of type 'CA' that
    // does not qualify. Type 'C' makes the counters of the accounts count, not those of the banks.
    // Tests rely on these figures, so changing one here changes their expected values.
    db->AdminExec(QStringLiteral(R"SQL(
INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, cnpj, endereco, numero, bairro, cidade, uf, cep)
  VALUES (1, 'INDÚSTRIA MODELO LTDA', '11222333000181', 'RUA DAS FLORES', '10', 'CENTRO', 'CAMPINAS', 'SP', '13010000');
INSERT INTO praxo_fin.banco (codigo_banco, nome, local_pagamento) VALUES
  (237, 'BANCO BRADESCO S.A.', 'PAGÁVEL PREFERENCIALMENTE NA REDE BRADESCO'), (741, 'BANCO RIBEIRÃO PRETO', NULL),
  (107, 'BANCO BOCOM BBM', NULL);
INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito) VALUES
  (1, 237, '1234', '0'), (2, 741, '0456', '1'), (3, 107, '0789', '2');
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, digito,
    nome, codigo_cedente, digito_cedente, codigo_empresa_banco, aceite_cobranca, numero_boleto, nosso_numero_fim,
    imprime_endereco_cedente, endereco, numero, bairro, cidade, uf, cep,
    utiliza_observacao_boleto, gerar_obs_padrao_variaveis, observacao_boleto) VALUES
  (10, 1, 1, 55501, '7', 'INDÚSTRIA MODELO LTDA', '0045678', '9', '0045678', 'N', 500, 99999,
   1, 'RUA DAS FLORES', '10', 'CENTRO', 'CAMPINAS', 'SP', '13010000',
   1, 1, 'Após o vencimento cobrar multa de <multa>%. <dias protesto>.'),
  (20, 1, 2, 66601, '1', 'CONTA 741', '0011111', '2', '0011111', 'N', 0, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL),
  (30, 1, 3, 77701, '3', 'CONTA 107', '0022222', '4', '0022222', 'N', 0, NULL, 0, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL);
UPDATE praxo_fin.banco SET tipo_numeracao_boleto = 'C';
INSERT INTO praxo_fin.carteira (codigo_carteira, descricao, carteira_impressao, especie_boleto, dias_protesto) VALUES
  (1, 'SIMPLES', '09', 'DM', 5), (2, 'RIBEIRAO', '06', 'DM', 0);
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, codigo_carteira, multa,
    percentual_mora_diaria, impressao_vencimento_fat) VALUES
  (1, 'BRADESCO', 'CO', 237, 1, 2, 0.033, 'V'), (2, 'RIBEIRAO', 'CO', 741, 2, 2, 0, 'V'), (3, 'BOCOM', 'CO', 107, 2, 2, 0, 'V'),
  (4, 'CARTEIRA', 'CA', 237, 1, 0, 0, 'V');
INSERT INTO praxo_fin.parametros (codigo_empresa) VALUES (1);
INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social, tipo_pessoa, cgc, endereco, numero, bairro, cidade, uf, cep) VALUES
  (1, 'COMERCIAL PAGADORA LTDA', 'J', '44555666000172', 'AVENIDA BRASIL', '200', 'JARDIM', 'SOROCABA', 'SP', '18035000'),
  (2, 'MARIA DOS SANTOS', 'F', '12345678909', 'RUA DOIS', '5', 'VILA NOVA', 'ITU', 'SP', '13300000');
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento, valor, multa, mora_diaria, id_especie_cobranca, codigo_banco,
    sequencial_conta_corrente, situacao_aprovacao, numero_titulo_banco) VALUES
  (101, 1, 1, '101', 1, 1, '2026-12-01', '2027-01-15', 1500.00, 2, 0.50, 1, 237, 10, 'A', NULL),
  (102, 1, 1, '102', 1, 2, '2026-12-01', '2027-01-20', 250.75, 2, 0.10, 1, 237, 10, 'A', NULL),
  (103, 1, 1, '103', 1, 1, '2026-12-01', '2027-01-15', 900.00, 2, 0, 2, 741, 20, 'A', '77'),
  (104, 1, 1, '104', 1, 1, '2026-12-01', '2027-01-15', 900.00, 2, 0, 3, 107, 30, 'A', '78'),
  (105, 1, 1, '105', 1, 1, '2026-12-01', '2027-01-15', 300.00, 2, 0, 4, 237, 10, 'A', NULL);
)SQL"));
    session = std::make_unique<Session>(QStringLiteral("Data_Base"));
    session->Adopt(db->ConnectAsHost(1));
}

void EmissaoTest::TearDown() {
    // The session uses a connection made by the test database, so it is released before the
    // database goes.
    session.reset();
    db.reset();
    SetDialogBackend(nullptr);
    SetShellBackend(nullptr);
    SetLocalClock({});
    // qgetenv gives an empty value for a variable that was not set. Removing it restores that
    // state, where writing the empty value back would leave it defined.
    if (tmpdirAnterior.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdirAnterior);
    // The folder goes last, once TMPDIR no longer points to it.
    temporario.reset();
}

QVariant EmissaoTest::Value(const QString& sql) { return session->SelectValue(sql); }

// Gives each box as caption, '|' and text, in the order shown, which is the form the tests compare
// with.
QStringList EmissaoTest::Boxes() const {
    QStringList out;
    for (const ShownDialog& d : dialogs->Shown()) out << d.caption + QLatin1Char('|') + d.text;
    return out;
}

// Replaces the title keys of the session instead of adding to them, so a test can call it again
// for its next run.
void EmissaoTest::Titulos(std::initializer_list<double> chaves) {
    LimpaClausulaIn(*session, 10);
    for (double c : chaves) InsereClausulaIn(*session, 10, c);
}

// Selects the one title as a side effect, so the title list of the session is changed after the
// call.
boleto::TbqTitulo EmissaoTest::Modelo(double titulo) {
    Titulos({titulo});
    Query q(*session);
    q.SQL = AlternaBlocosSQL(boleto::SqlImpressaoBoletoLaser(), {QStringLiteral("CRITERIO-01")}, false) +
            QStringLiteral(" ORDER BY t.sequencial_titulo_receber ");
    // The same option and base date as a plain run, so the model holds the face value.
    q.ParamByName(QStringLiteral("OPCAO_VALOR"), 0);
    q.ParamByName(QStringLiteral("DATA_BASE"), QDate(2026, 12, 16));
    q.Open();
    // An EXPECT is used because a failing ASSERT returns without a value, which does not compile
    // in a function that returns a model.
    EXPECT_EQ(q.RecordCount(), 1);
    boleto::ContextoPreenchimento c;
    c.agora = LocalNow();
    c.numeroBoletoTitulo = q.FieldByName(QStringLiteral("NUMERO_TITULO_BANCO")).AsString();
    c.bancoCorrespondente = q.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE")).Value();
    // The callback reads the current row of q and holds references to local variables, so it must
    // run while q is open and before this method returns; PreencheModelo below is given both.
    c.observacao = [&](boleto::TbqTitulo& m) {
        const boleto::ObservacaoBanco o = boleto::LeObservacaoBanco(
            *session, q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger(),
            q.FieldByName(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).AsLargeInt());
        // A bank and account without an observation answer false and leave the instructions as
        // they were.
        if (!o.existe) return false;
        boleto::MarcasObservacao marcas;
        m.Instrucoes << boleto::ExpandeObservacao(*session, q, o.texto, o.gerarObsPadraoVariaveis, 0, marcas);
        return true;
    };
    boleto::TbqTitulo m;
    boleto::PreencheModelo(m, q, c);
    return m;
}

} // namespace praxo::test
