/*
 * Puts a small, known set of bank, account, customer and rule rows in a test database, lets tests
 * add titles, returns and return lines to it, and runs the processing over them. One session,
 * opened in SetUp, carries the inserts, the run and the reads that follow. A test adds titles
 * first, then a return, then its lines, since a line names both by key. For runs that block each
 * other, a separate connection counts the sessions waiting on locks.
 */
#include "ProcessingFixture.h"

#include <libpq-fe.h>

#include <QElapsedTimer>
#include <QThread>

#include <cstdlib>

namespace praxo::test {

void ProcessingDatabase::SetUp() {
    PRAXO_REQUIRE_DATABASE();
    dialogs = std::make_shared<ScriptedDialogs>();
    dialogs->SetDefaultConfirmation(true);
    SetDialogBackend(dialogs);
    db = std::make_unique<TestDatabase>();
    // Parents go in before the rows that name them: bank, agency, accounts. The four accounts
    // differ in the columns a run can branch on: 5 is the plain one, 6 has another remittance
    // type, 7 has none, and 8 has both settlement columns changed. Occurrence 6 of bank 237 leads
    // to instruction 22 and settles the title; 14 leads to 40, which does not and carries a 'D'
    // complement. The keys here are repeated as literals in the builders below, so change them
    // together.
    db->AdminExec(QStringLiteral(R"SQL(
INSERT INTO praxo_fin.banco (codigo_banco, nome, retorno_cobranca_eletronica, prefixo_retorno, extensao_retorno) VALUES
  (237, 'BRADESCO', 'ex_importa_retorno_cobranca_bradesco', 'CB', 'RET');
INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome) VALUES (1, 237, '01234', '0', 'CENTRO');
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, digito,
    nome, tipo_remessa, retorno_data_baixa_titulo, valor_liquidar_retorno) VALUES
  (5, 1, 1, 12345, '6', 'BRADESCO MOVIMENTO', 'SM', 'C', 'P'),
  (6, 1, 1, 22222, '2', 'BRADESCO PLUGBOLETO', 'PM', 'C', 'P'),
  (7, 1, 1, 33333, '3', 'BRADESCO SEM TIPO', NULL, 'C', 'P'),
  (8, 1, 1, 44444, '4', 'BRADESCO VALOR ABERTO', 'SM', 'D', 'A');
INSERT INTO praxo_fin.historico_bancario VALUES (10, 'RECEBIMENTO DE TITULO', 'CR');
INSERT INTO praxo_fin.tipo_baixa VALUES (1, 'PAGAMENTO', NULL);
INSERT INTO praxo_fin.parametros (codigo_empresa, codigo_historico, codigo_tipo_baixa, rec_acrescimo1, rec_desconto1,
    tipo_desconto_cobranca, tipo_acrescimo_cobranca) VALUES (1, 10, 1, 3101, 4101, 'D', 'A');
INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social) VALUES (1, 'CLIENTE UM');
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa, tipo_complemento) VALUES
  (22, 'LIQUIDACAO', 0, NULL), (30, 'ABATIMENTO', 1, NULL), (40, 'ALTERACAO DE VENCIMENTO', 0, 'D');
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao, liquida_titulo) VALUES
  (1, 22, 237, 6, 1), (2, 40, 237, 14, 0);
)SQL"));
    session = std::make_unique<Session>(QStringLiteral("DBXConnection"));
    // Seeding went through the admin connection; from here on the tests work through the host's
    // connection, as the code under test does.
    session->Adopt(db->ConnectAsHost(1));
}

void ProcessingDatabase::TearDown() {
    // The session holds a connection into the test database, so it goes before the database does.
    // Resetting an empty pointer does nothing, so this also holds when SetUp stopped before
    // creating them.
    session.reset();
    db.reset();
    SetDialogBackend(nullptr);
}

// The title number and the bank's number both derive from the key: 8001 gives '8001' and '80010'.
// Linha derives the same two from its title, so a line and its title agree without the test
// spelling them out. An invalid discount date is stored as NULL.
void ProcessingDatabase::Titulo(qint64 chave, double valor, double descontoPercentual, QDate dataDesconto, qint64 conta) {
    session->Execute(QStringLiteral("INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa,"
                                    " codigo_empresa_local, numero_titulo, codigo_cliente, data_emissao, data_vencimento,"
                                    " valor, desconto, data_desconto, codigo_banco, sequencial_conta_corrente,"
                                    " numero_titulo_banco) VALUES (:t, 1, 1, :n, 1, '2025-12-10', '2026-01-10', :v, :d,"
                                    " CAST(:dd AS date), 237, :c, :nn)"),
                     {{QStringLiteral("t"), chave},
                      {QStringLiteral("n"), QString::number(chave)},
                      {QStringLiteral("v"), valor},
                      {QStringLiteral("d"), descontoPercentual},
                      {QStringLiteral("dd"), dataDesconto.isValid() ? QVariant(dataDesconto) : QVariant()},
                      {QStringLiteral("nn"), QString::number(chave * 10)},
                      {QStringLiteral("c"), conta}});
}

qint64 ProcessingDatabase::Retorno(qint64 chave, qint64 conta, const QString& arquivo) {
    session->Execute(QStringLiteral("INSERT INTO praxo_fin.retorno (sequencial_retorno, codigo_banco, codigo_empresa, data,"
                                    " sequencial_conta_corrente, nome_arquivo) VALUES (:r, 237, 1, LOCALTIMESTAMP(0), :c, :a)"),
                     {{QStringLiteral("r"), chave}, {QStringLiteral("c"), conta}, {QStringLiteral("a"), arquivo}});
    // Each return also gets its log row, under the same key and file name, marked 'OK'.
    session->Execute(QStringLiteral("INSERT INTO praxo_fin.log_retorno (id_log_retorno, sequencial_retorno, data, arquivo,"
                                    " estrutura) VALUES (nextval('praxo_fin.sq_log_retorno'), :r, LOCALTIMESTAMP(0), :a, 'OK')"),
                     {{QStringLiteral("r"), chave}, {QStringLiteral("a"), arquivo}});
    return chave;
}

// Amounts are stored as given, with no check that they add up; a consistent partial payment is 60
// paid with 40 discount for 100 gross. The one account given fills both the current and the
// original account column. Invalid dates and empty texts become NULL, and the fixed accounts,
// write-off type and history code repeat those seeded for company 1.
void ProcessingDatabase::Linha(qint64 retorno, const LinhaTeste& l) {
    session->Execute(
        QStringLiteral("INSERT INTO praxo_fin.arquivo_retorno (id_arquivo_retorno, sequencial_retorno, linha, codigo_empresa,"
                       " sequencial_titulo_receber, sequencial_conta_corrente, sequencial_conta_original, numero_titulo,"
                       " nosso_numero, codigo_ocorrencia, data_movimento, data_credito, valor_pago, valor_titulo,"
                       " valor_acrescimo, valor_desconto, valor_bruto, vencido, executa_mov_bancario,"
                       " executa_ret_instrucao, excluido, conta_acrescimo1, conta_desconto1, codigo_tipo_baixa,"
                       " codigo_historico, codigo_especie_movimento, complemento, obs_importacao, carteira_banco)"
                       " VALUES (nextval('praxo_fin.sq_arquivo_retorno'), :r, :linha, 1, :t, :c, :c, :n, :nn, :o,"
                       " CAST(:dm AS date), CAST(:dc AS date), :pago, :vt, :ac, :de, :br, :venc, :mov, :ret, :exc,"
                       " 3101, 4101, 1, 10, 'CR', :comp, :obs, 9)"),
        {{QStringLiteral("r"), retorno},
         {QStringLiteral("linha"), l.linha},
         {QStringLiteral("t"), l.titulo},
         {QStringLiteral("c"), l.conta},
         {QStringLiteral("n"), QString::number(l.titulo)},
         {QStringLiteral("nn"), QString::number(l.titulo * 10)},
         {QStringLiteral("o"), l.ocorrencia},
         {QStringLiteral("dm"), l.movimento.isValid() ? QVariant(l.movimento) : QVariant()},
         {QStringLiteral("dc"), l.credito.isValid() ? QVariant(l.credito) : QVariant()},
         {QStringLiteral("pago"), l.valorPago},
         {QStringLiteral("vt"), l.valorTitulo},
         {QStringLiteral("ac"), l.acrescimo},
         {QStringLiteral("de"), l.desconto},
         {QStringLiteral("br"), l.bruto},
         {QStringLiteral("venc"), l.vencido},
         {QStringLiteral("mov"), l.executaMov},
         {QStringLiteral("ret"), l.executaRet},
         {QStringLiteral("exc"), l.excluido},
         {QStringLiteral("comp"), l.complemento.isEmpty() ? QVariant() : QVariant(l.complemento)},
         {QStringLiteral("obs"), l.obs.isEmpty() ? QVariant() : QVariant(l.obs)}});
}

// Overwrites all three rules of the one seeded parameter row, so call it before the run that
// should see them. An instruction of 0 is stored as NULL and clears one set earlier.
void ProcessingDatabase::Regras(const char* desconto, const char* acrescimo, int instrucaoAbatimento) {
    session->Execute(QStringLiteral("UPDATE praxo_fin.parametros SET tipo_desconto_cobranca = :d,"
                                    " tipo_acrescimo_cobranca = :a, instrucao_abatimento_cobranca = :i"
                                    " WHERE codigo_empresa = 1"),
                     {{QStringLiteral("d"), QString::fromLatin1(desconto)},
                      {QStringLiteral("a"), QString::fromLatin1(acrescimo)},
                      {QStringLiteral("i"), instrucaoAbatimento ? QVariant(instrucaoAbatimento) : QVariant()}});
}

// Each call builds a new run over the shared session, so processing a return again starts from
// what the database holds, not from an earlier run's memory. The file name has to be set before
// Executa; errors it throws reach the test.
ResultadoProcessamento ProcessingDatabase::Processa(qint64 retorno, const QString& arquivo) {
    ProcessamentoRetorno run(*session, retorno);
    run.ArquivoImportado = arquivo;
    return run.Executa();
}

QVariant ProcessingDatabase::Value(const QString& sql) { return session->SelectValue(sql); }

PGconn* ProcessingDatabase::Vigia() {
    PGconn* vigia = db->ConnectAsHost(1);
    // PostgreSQL hides the wait columns of other users' sessions from an ordinary role, which
    // would leave the count at 0. Resetting returns the connection to the role it logged in with.
    PQclear(PQexec(vigia, "RESET ROLE"));
    return vigia;
}

// Polls about every 20 ms for at most 20 seconds and returns the last count seen. That may be
// below the number asked for after a timeout, or above it, so the caller has to check it.
int ProcessingDatabase::EsperamBloqueio(PGconn* vigia, int quantas) {
    QElapsedTimer relogio;
    relogio.start();
    int esperando = 0;
    while (relogio.elapsed() < 20000) {
        PGresult* w = PQexec(vigia, "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()"
                                    " AND wait_event_type = 'Lock'");
        // The text belongs to the result, so it is converted before the result is cleared.
        esperando = std::atoi(PQgetvalue(w, 0, 0));
        PQclear(w);
        if (esperando >= quantas)
            break;
        QThread::msleep(20);
    }
    return esperando;
}

// Flattens six tables into one string, so that comparing it before and after a run shows a change
// in any column of their rows. Rows are sorted by key because an UPDATE can alter the order
// PostgreSQL returns them in. An empty table yields NULL, which concat_ws skips along with its
// separator. The return's own row and its log_retorno row are not included.
QString ProcessingDatabase::Estado() {
    return Value(QStringLiteral(
                     "SELECT concat_ws(' | ',"
                     " (SELECT string_agg(t::text, ';' ORDER BY t.sequencial_titulo_receber) FROM praxo_fin.titulo_receber t),"
                     " (SELECT string_agg(r::text, ';' ORDER BY r.sequencial_recebimento_titulo) FROM praxo_fin.recebimento_titulo r),"
                     " (SELECT string_agg(m::text, ';' ORDER BY m.sequencial_movimento_bancario) FROM praxo_fin.movimento_bancario m),"
                     " (SELECT string_agg(i::text, ';' ORDER BY i.sequencial_instrucao_receber) FROM praxo_fin.instrucao_titulo i),"
                     " (SELECT string_agg(a::text, ';' ORDER BY a.id_arquivo_retorno) FROM praxo_fin.arquivo_retorno a),"
                     " (SELECT string_agg(l::text, ';' ORDER BY l.id_log_retorno_item) FROM praxo_fin.log_retorno_item l))"))
        .toString();
}

} // namespace praxo::test
