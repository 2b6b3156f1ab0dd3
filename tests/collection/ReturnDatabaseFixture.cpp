/*
 * Builds a fresh seeded database, a session and the return form for each test, and takes them down
 * again. SetUp fixes the clock and the dialogs first, seeds the rows, then hands the form a
 * session that has adopted a connection to that database. CreateReturnHeader puts a return both in
 * the table and in the form's header dataset, and the call-backs that depend on a header need it
 * to run first. RefuseReturnLine and Value also need SetUp to have finished, since they use the
 * database and the session directly.
 */
#include "ReturnDatabaseFixture.h"

#include "platform/Clock.h"

namespace praxo::test {

void ReturnDatabase::SetUp() {
    PRAXO_REQUIRE_DATABASE();
    // Results that depend on the date stay the same on any day the tests run: on 20 January 2026
    // title 1001, due on 10 January, is past due, while 1006, due on 10 February, is not.
    SetLocalClock([] { return QDateTime(QDate(2026, 1, 20), QTime(12, 0)); });
    // The fixture keeps its own pointer to the backend so a test can read what was shown
    // afterwards.
    dialogs = std::make_shared<ScriptedDialogs>();
    SetDialogBackend(dialogs);
    db = std::make_unique<TestDatabase>();
    // Several rows exist to separate one lookup from another. Number 12345 belongs to account 5 at
    // bank 237 and account 8 at bank 1, so a search must also respect the bank. Account 15 is
    // pledged and credits account 6, so looking up key 15 answers 6 with 15 as the original. Bank
    // number '12-3' is found by "000123" through its digits. Instruction 16 has liquida_titulo set
    // but belongs to a remittance command, so it must not settle. The trailing blank in bank 1's
    // reader name is deliberate: a test expects it back.
    db->AdminExec(QStringLiteral(R"SQL(
INSERT INTO praxo_fin.banco (codigo_banco, nome, retorno_cobranca_eletronica, prefixo_retorno, extensao_retorno) VALUES
  (237, 'BRADESCO', 'ex_importa_retorno_cobranca_bradesco', 'CB', 'RET'),
  (1, 'BANCO DO BRASIL', 'ex_importa_retorno_cobranca_brasil ', 'IEDI', 'RET'),
  (748, 'SICREDI', NULL, NULL, 'CRT');
INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome) VALUES
  (1, 237, '01234', '0', 'CENTRO'), (2, 1, '0123', '4', 'PAULISTA'), (3, 748, '0101', '1', 'SUL');
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, digito,
    nome, ativa, identificacao_empresa_cobranca, codigo_empresa_banco, prefixo_retorno, extensao_retorno,
    cobranca_caucionada, seq_conta_credito, codigo_cedente, valida_prefixo_ext_retorno, retorno_cobranca_eletronica)
VALUES
  (6,  1, 1, 99999, '9', 'BRADESCO CREDITO',    'S', NULL, NULL, NULL, NULL, 0, NULL, NULL, 1, NULL),
  (5,  1, 1, 12345, '6', 'BRADESCO MOVIMENTO',  'S', '0009-01234-0012345-6', '4781234', NULL, NULL, 0, NULL, NULL, 1, NULL),
  (15, 1, 1, 54321, '0', 'BRADESCO CAUCIONADA', 'S', NULL, NULL, NULL, NULL, 1, 6, NULL, 1, NULL),
  (16, 1, 1, 77777, '1', 'BRADESCO INATIVA',    'N', NULL, NULL, NULL, NULL, 0, NULL, NULL, 0, NULL),
  (8,  1, 2, 12345, '6', 'BB MOVIMENTO',        'S', NULL, NULL, NULL, NULL, 0, NULL, NULL, 1, NULL),
  (20, 1, 3, 55555, '5', 'SICREDI',             'S', NULL, NULL, NULL, NULL, 0, NULL, '12345678', 1, NULL);
INSERT INTO praxo_fin.carteira (codigo_carteira, descricao, tipo_cobranca, imprime_boleto, carteira_impressao, carteira_remessa) VALUES
  (1, 'EMPRESA EMITE', 0, 1, '09', '009'), (2, 'BANCO EMITE', 0, 0, '09', NULL);
INSERT INTO praxo_fin.especie_cobranca (id_especie_cobranca, descricao, codigo_banco, codigo_carteira) VALUES
  (1, 'BRADESCO 09', 237, 1), (2, 'BRADESCO BANCO EMITE', 237, 2), (3, 'BB 17', 1, 1);
INSERT INTO praxo_fin.historico_bancario VALUES (10, 'RECEBIMENTO DE TITULO', 'CR');
INSERT INTO praxo_fin.tipo_baixa VALUES (1, 'PAGAMENTO', NULL), (2, 'BAIXA POR CONTA', NULL);
INSERT INTO praxo_fin.parametros (codigo_empresa, codigo_historico, codigo_tipo_baixa, rec_acrescimo1, rec_desconto1,
    tipo_desconto_cobranca, tipo_acrescimo_cobranca) VALUES (1, 10, 1, 3101, 4101, 'D', 'A'), (2, 10, 1, 3101, 4101, 'I', 'A');
INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social) VALUES (1, 'CLIENTE UM');
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    parcela, codigo_cliente, data_emissao, data_vencimento, valor, desconto, data_desconto, id_especie_cobranca,
    codigo_banco, sequencial_conta_corrente, numero_titulo_banco) VALUES
  (1001, 1, 1, '1001', 1, 1, '2025-12-10', '2026-01-10', 1500.00, 0, NULL, 1, 237, 5, '12345'),
  (1002, 1, 1, '1002', 1, 1, '2025-12-10', '2026-01-10',  800.00, 0, NULL, 1, 237, 5, '54321'),
  (1003, 1, 1, '1003', 1, 1, '2025-12-10', '2026-02-10',  100.00, 0, NULL, 1, 237, 5, '12-3'),
  (1004, 1, 1, '1004', 1, 1, '2025-12-10', '2026-02-10',  100.00, 0, NULL, 1, 237, 5, '23456'),
  (1005, 1, 1, '1005', 1, 1, '2025-12-10', '2026-02-10',  100.00, 0, NULL, 2, 237, 5, 'ABC'),
  (1006, 1, 1, '1006', 1, 1, '2025-12-10', '2026-02-10',  100.00, 10, '2026-01-31', 1, 237, 5, '.'),
  (1007, 2, 2, '1007', 1, 1, '2025-12-10', '2026-02-10',  100.00, 0, NULL, 1, 237, 5, '88888');
INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa) VALUES
  (1, 'REGISTRO DE TITULO', 1), (20, 'ENTRADA CONFIRMADA', 0), (21, 'ENTRADA REJEITADA', 0), (22, 'LIQUIDACAO', 0);
INSERT INTO praxo_fin.instrucao_banco (id_instrucao_banco, codigo_instrucao_cobranca, codigo_banco, codigo_instrucao, liquida_titulo) VALUES
  (1, 1, 237, 16, 1), (2, 20, 237, 2, 0), (3, 21, 237, 3, 0), (4, 22, 237, 6, 1), (5, 22, 1, 6, 1);
)SQL"));
    session = std::make_unique<Session>(QStringLiteral("DBXConnection"));
    session->Adopt(db->ConnectAsHost(1));
    // The form gets a plain pointer, so the session must outlive it.
    form = std::make_unique<TF_ArquivoRetornoDetalhe>(session.get(), nullptr);
}

void ReturnDatabase::TearDown() {
    // Reverse order of creation: the form uses the session, and the session holds a connection to
    // the database.
    form.reset();
    session.reset();
    db.reset();
    // The dialog backend and the clock are set outside the fixture object, so they are put back
    // here or the next test would inherit them.
    SetDialogBackend(nullptr);
    SetLocalClock({});
}

void ReturnDatabase::RefuseReturnLine(int linha) {
    db->RefuseInsert(QStringLiteral("praxo_fin.arquivo_retorno"), QStringLiteral("linha"), linha,
                     QStringLiteral("linha %1 recusada pelo banco de dados").arg(linha));
}

// A conta or numero of 0 means none. A second call in one test adds another table row but replaces
// the dataset's row, so it takes a new sequencialRetorno, as in 901 after the default 900.
void ReturnDatabase::CreateReturnHeader(qint64 sequencialRetorno, int banco, qint64 conta, qint64 numero) {
    session->Execute(QStringLiteral("INSERT INTO praxo_fin.retorno (sequencial_retorno, codigo_banco, codigo_empresa, data,"
                                    " sequencial_conta_corrente) VALUES (:r, :b, 1, LOCALTIMESTAMP(0), :c)"),
                     {{QStringLiteral("r"), qlonglong(sequencialRetorno)},
                      {QStringLiteral("b"), banco},
                      {QStringLiteral("c"), conta ? QVariant(qlonglong(conta)) : QVariant()}});
    Dataset& h = form->Cabecalho();
    h.EmptyDataSet();
    h.Append();
    h.FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).SetAsLargeInt(sequencialRetorno);
    h.FieldByName(QStringLiteral("CODIGO_BANCO")).SetAsInteger(banco);
    h.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(1);
    if (conta)
        h.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetAsLargeInt(conta);
    // The account number goes only into the dataset; the inserted row does not carry it.
    if (numero)
        h.FieldByName(QStringLiteral("NUMERO_CONTA")).SetAsLargeInt(numero);
    h.Post();
    // Comes after Post so the form reads a finished row.
    form->LeCabecalho();
}

// Reads through the form's own session, so it also sees changes that session has not yet
// committed.
QVariant ReturnDatabase::Value(const QString& sql) { return session->SelectValue(sql); }

} // namespace praxo::test
