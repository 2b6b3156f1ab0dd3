#include "PlugBoletoFixture.h"

#include "database/Query.h"
#include "platform/Clock.h"
#include "platform/HostPaths.h"
#include "platform/Settings.h"

namespace praxo::test {

void PlugBoletoTest::SetUp() {
    SetLocalClock([] { return QDateTime(QDate(2026, 1, 20), QTime(12, 0)); });
    standin = std::make_unique<standin::PlugBoletoStandIn>(kCnpj, kToken);
    // The service is started before its address is read for WS_URL, since its port isn't fixed
    // beforehand.
    standin->Inicia();
    standin->DefineHoje("20/01/2026");
    OverrideSetting(QStringLiteral("WS_URL"), QString::fromStdString(standin->Endereco()));
    OverrideSetting(QStringLiteral("WS_CNPJ_SH"), QLatin1String(kCnpj));
    OverrideSetting(QStringLiteral("WS_TOKEN_SH"), QLatin1String(kToken));
    // With both waits at zero the print and PDF steps go on to their next request at once.
    OverrideSetting(QStringLiteral("WS_ESPERA_IMPRESSAO"), QStringLiteral("0"));
    OverrideSetting(QStringLiteral("WS_ESPERA_PDF"), QStringLiteral("0"));
    dialogs = std::make_shared<ScriptedDialogs>();
    SetDialogBackend(dialogs);
    shell = std::make_shared<RecordingShell>();
    SetShellBackend(shell);
    // A PDF requested without a target folder is saved in the program folder, so this keeps it
    // inside the test's temporary directory.
    SetHostProgramDir(folder.path());
}

void PlugBoletoTest::TearDown() {
    // The session goes first because it holds a connection to the test database. For a test that
    // never called UseDatabase both pointers are null and the resets do nothing.
    session.reset();
    db.reset();
    standin.reset();
    for (const char* key : {"WS_URL", "WS_CNPJ_SH", "WS_TOKEN_SH", "WS_ESPERA_IMPRESSAO", "WS_ESPERA_PDF"})
        OverrideSetting(QLatin1String(key), QString());
    SetDialogBackend(nullptr);
    SetShellBackend(nullptr);
    SetHostProgramDir(QString());
    SetLocalClock({});
}

// Kept apart from SetUp so that a test of the service alone can run without a cluster. Bank,
// branch, account and customer are inserted before the titles that refer to them. The three titles
// share account 5 and differ in key, bank number and value, and none has an integration id yet.
void PlugBoletoTest::UseDatabase() {
    db = std::make_unique<TestDatabase>();
    db->AdminExec(QStringLiteral(R"SQL(
INSERT INTO praxo_fin.banco (codigo_banco, nome) VALUES (237, 'BRADESCO');
INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome) VALUES (1, 237, '01234', '5', 'CENTRO');
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, digito,
    nome, tipo_remessa, tipo_cobranca) VALUES (5, 1, 1, 12345, '6', 'BRADESCO PLUGBOLETO', 'PM', 'P');
INSERT INTO praxo_fin.carteira (codigo_carteira, descricao, imprime_boleto, carteira_impressao) VALUES (1, 'SIMPLES', 1, '09');
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, codigo_banco, codigo_carteira) VALUES (1, 'BRADESCO 09', 237, 1);
INSERT INTO praxo_fin.parametros (codigo_empresa, diretorio_remessa) VALUES (1, NULL);
INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social, cgc, cidade, uf) VALUES (1, 'JOSÉ ÁLVARES', '12345678909', 'SÃO PAULO', 'SP');
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento, valor, id_especie_cobranca, codigo_banco,
    sequencial_conta_corrente, numero_titulo_banco) VALUES
  (1001, 1, 1, '1001', 1, 1, '2026-01-05', '2026-02-10', 1500.00, 1, 237, 5, '00000001001'),
  (1002, 1, 1, '1002', 1, 1, '2026-01-05', '2026-02-10',  800.00, 1, 237, 5, '00000001002'),
  (1003, 1, 1, '1003', 1, 1, '2026-01-05', '2026-02-10',  100.50, 1, 237, 5, '00000001003');
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, ocorrencia_plugboleto) VALUES
  (20, 'ENTRADA CONFIRMADA', 2), (22, 'LIQUIDACAO', 6);
INSERT INTO praxo_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, sequencial_conta_corrente, numero_remessa)
  VALUES (70, 1, 237, 5, 1);
INSERT INTO praxo_fin.retorno (sequencial_retorno, codigo_banco, codigo_empresa, data, sequencial_conta_corrente)
  VALUES (900, 237, 1, '2026-01-20', 5);
)SQL"));
    session = std::make_unique<Session>(QStringLiteral("Data_Base"));
    // The rows above were written over the administrator's connection, while the code under test
    // works through this host connection.
    session->Adopt(db->ConnectAsHost(1));
}

// The condition is pasted into the SQL as text, so it must be a valid expression over the aliases
// t, c and cl; the default TRUE takes each title that has an account and a customer. The order by
// key matters: tests force an answer for the nth request and count on 1001, 1002 and 1003 coming
// in that order. The dataset reads through the session and must be gone before TearDown.
std::unique_ptr<Dataset> PlugBoletoTest::TitleRows(const QString& where) {
    auto q = std::make_unique<Query>(*session);
    q->SQL = QStringLiteral(
        "SELECT t.sequencial_titulo_receber, t.numero_titulo_banco, t.numero_titulo, t.valor,"
        "       c.sequencial_conta_corrente AS seq_conta_corrente_default,"
        "       CAST(c.numero_conta AS text) AS conta_corrente_default, c.digito AS digito_conta_corrente_default,"
        "       CAST(t.id_especie_cobranca AS text) AS id_especie_cobranca, CAST(t.codigo_banco AS text) AS codigo_banco,"
        "       cl.razao_social AS nome_cliente, cl.cgc AS cnpj_cliente, cl.cidade, cl.uf,"
        "       t.id_integracao_plugboleto, c.tipo_impressao_plugboleto"
        "  FROM praxo_fin.titulo_receber t"
        "  JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = t.sequencial_conta_corrente"
        "  JOIN praxo_fin.cliente cl ON cl.codigo_cliente = t.codigo_cliente"
        " WHERE %1 ORDER BY t.sequencial_titulo_receber").arg(where);
    q->Open();
    return q;
}

QVariant PlugBoletoTest::Value(const QString& sql) { return session->SelectValue(sql); }

// A box without a caption yields a string that starts with the bar, such as "|campos".
QStringList PlugBoletoTest::Boxes() const {
    QStringList out;
    for (const ShownDialog& d : dialogs->Shown())
        out << d.caption + QLatin1Char('|') + d.text;
    return out;
}

} // namespace praxo::test
