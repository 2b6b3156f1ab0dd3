// The run as a whole: a failing line rolls everything back and rejects it, excluded lines
// are skipped and counted, the processed file is stored and renamed, lines that cannot be
// settled are refused with their reason, and a return is processed at most once.
#include "ProcessingFixture.h"

#include "collection/returns/ArquivoProcessado.h"
#include "collection/returns/LogProcessamento.h"

#include "database/DatabaseError.h"
#include "database/Transaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace praxo::test {
namespace {

// The report holds lines 1, 2, ... in that order, each of the title `titulo` gives for its
// number, every thousandth excluded and the others processed; a failure names the first
// line out of place.
void RelatorioEmOrdem(const ResultadoProcessamento& r, const std::function<qint64(int)>& titulo) {
    int linha = 0;
    for (const LinhaProcessada& l : r.Linhas) {
        ++linha;
        if (l.Linha != linha || l.Titulo != titulo(linha) ||
            l.Situacao != (linha % 1000 == 0 ? QStringLiteral("E") : QStringLiteral("O"))) {
            ADD_FAILURE() << "report line " << linha << " reads line " << l.Linha << ", title " << l.Titulo << ", "
                          << l.Situacao.toStdString();
            return;
        }
    }
}

// Receipts of one title fail: a line in the middle of a run breaks inside the database.
void FalhaNoTitulo(TestDatabase& db, qint64 titulo) {
    db.RefuseInsert(QStringLiteral("praxo_fin.recebimento_titulo"), QStringLiteral("sequencial_titulo_receber"), titulo,
                    QStringLiteral("recebimento recusado pelo teste"));
}

TEST_F(ProcessingDatabase, AFailingThirdLineOfFiveRollsTheWholeRunBack) {
    Retorno(8100);
    for (int i = 1; i <= 5; ++i) {
        Titulo(8000 + i, 100);
        Linha(8100, {.linha = i, .titulo = 8000 + i});
    }
    FalhaNoTitulo(*db, 8003);
    const QString antes = Estado();
    const ResultadoProcessamento r = Processa(8100);
    EXPECT_EQ(r.Fim, FimProcessamento::Rejeitado);
    EXPECT_EQ(r.Rejeitadas, 1);
    EXPECT_EQ(r.Linhas.size(), 5u) << "every line is visited";
    EXPECT_EQ(r.Mensagem, QStringLiteral("Existe 1 linha(s) com inconsistência no Retorno.\r"
                                         "Acerte essas inconsistências e tente processar novamente."));
    EXPECT_EQ(Value(QStringLiteral("SELECT importados || '/' || rejeitados || '/' || processado FROM praxo_fin.log_retorno"))
                  .toString(),
              QStringLiteral("0/1/0"));
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(linha || coalesce(situacao, '-') || rejeitado, ',' ORDER BY linha)"
                                   "  FROM praxo_fin.arquivo_retorno")).toString(),
              QStringLiteral("1-0,2-0,3R1,4-0,5-0"));
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.recebimento_titulo")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.log_retorno_item")).toInt(), 0);
    const QString erro = Value(QStringLiteral("SELECT linha || ':' || mensagem FROM praxo_fin.log_retorno_erro")).toString();
    EXPECT_TRUE(erro.startsWith(QStringLiteral("3: Chave Tit(8003)"))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("recebimento recusado pelo teste"))) << erro.toStdString();

    // Nothing else moved: apart from the rejection marks, the database is as before.
    session->Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET situacao = NULL, rejeitado = 0"));
    EXPECT_EQ(Estado(), antes);
}

// A run of more lines than a batch holds books its batches in turn, the next one gathered
// while the one before is booked: the errors are recorded in the order the lines were booked
// (a line refused before it is booked comes before the batch gathered around it).
TEST_F(ProcessingDatabase, ARunOfSeveralBatchesKeepsItsErrorsInTheOrderTheLinesWereBooked) {
    Retorno(8100);
    {
        Transaction carga(*session);
        for (int i = 1; i <= 2100; ++i) {
            Titulo(20000 + i, 100);
            Linha(8100, {.linha = i, .titulo = 20000 + i,
                         .obs = i == 1500 ? QStringLiteral("Valor pago não é número") : QString()});
        }
        carga.Commit();
    }
    db->AdminExec(QStringLiteral(R"SQL(
CREATE FUNCTION public.falha_recebimento() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.sequencial_titulo_receber IN (20010, 21005) THEN RAISE EXCEPTION 'recebimento recusado pelo teste'; END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER falha_recebimento BEFORE INSERT ON praxo_fin.recebimento_titulo
  FOR EACH ROW EXECUTE FUNCTION public.falha_recebimento();
)SQL"));
    const ResultadoProcessamento r = Processa(8100);
    EXPECT_EQ(r.Fim, FimProcessamento::Rejeitado);
    EXPECT_EQ(r.Rejeitadas, 3);
    EXPECT_EQ(r.Linhas.size(), 2100u);
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(linha::text, ',' ORDER BY id_log_retorno_erro)"
                                   "  FROM praxo_fin.log_retorno_erro")).toString(),
              QStringLiteral("10,1500,1005"));
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(linha::text, ',' ORDER BY linha) FROM praxo_fin.arquivo_retorno"
                                   " WHERE rejeitado = 1")).toString(),
              QStringLiteral("10,1005,1500"));
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.recebimento_titulo")).toInt(), 0);
}

// Lines that name no title (key 0, a number no title has) are refused each with the reason
// the settlement gives such a line on its own, and the run keeps nothing. Each kind of refusal
// is asked of the settlement once, not once a line: a file of thousands of such lines costs
// what one of each kind costs, and the lines with a title among them still go together.
TEST_F(ProcessingDatabase, LinesThatNameNoTitleAreRefusedWithTheirReasonsAskingOnceAKind) {
    // Function calls are counted, so that the test can tell how often the settlement was asked.
    db->AdminExec(QStringLiteral("ALTER DATABASE \"%1\" SET track_functions = 'pl'").arg(db->Name()));
    session = std::make_unique<Session>(QStringLiteral("DBXConnection"));
    session->Adopt(db->ConnectAsHost(1));
    Retorno(8100);
    // The kinds of line naming no title: its returned instruction stored first; a receipt.
    struct Tipo {
        int executaRet;
        const char* motivo;
    };
    const Tipo tipos[] = {{1, "violates foreign key constraint"}, {0, "Título 0 não encontrado."}};
    const int total = 120;
    {
        Transaction carga(*session);
        for (int i = 1; i <= total; ++i) {
            if (i % 10 == 5) {
                Titulo(8000 + i, 100);
                Linha(8100, {.linha = i, .titulo = 8000 + i});
            } else {
                Linha(8100, {.linha = i, .titulo = 0, .executaRet = tipos[i % 2].executaRet});
            }
        }
        carga.Commit();
    }
    Transaction medida(*session);
    const ResultadoProcessamento r = Processa(8100);
    const int chamadas = Value(QStringLiteral("SELECT coalesce(sum(calls), 0) FROM pg_stat_xact_user_functions"
                                              " WHERE schemaname = 'pkg_retorno' AND funcname = 'processa_linha'"))
                             .toInt();
    EXPECT_EQ(r.Fim, FimProcessamento::Rejeitado);
    EXPECT_EQ(r.Rejeitadas, total - total / 10);
    const QStringList erros = Value(QStringLiteral("SELECT string_agg(linha || ':' || mensagem, E'\\n' ORDER BY id_log_retorno_erro)"
                                                   "  FROM praxo_fin.log_retorno_erro"))
                                  .toString()
                                  .split(QLatin1Char('\n'));
    ASSERT_EQ(erros.size(), total - total / 10);
    int linha = 0;
    for (const QString& erro : erros) {
        do
            ++linha;
        while (linha % 10 == 5);
        const QString esperado = QStringLiteral("%1: Chave Tit(0)").arg(linha);
        EXPECT_TRUE(erro.startsWith(esperado) && erro.contains(QString::fromUtf8(tipos[linha % 2].motivo)))
            << erro.toStdString();
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT (SELECT count(*) FROM praxo_fin.recebimento_titulo)"
                                   " + (SELECT count(*) FROM praxo_fin.movimento_bancario)"
                                   " + (SELECT count(*) FROM praxo_fin.instrucao_titulo)")).toInt(),
              0);
    EXPECT_LE(chamadas, 2) << "the settlement was asked " << chamadas << " times";
    medida.Rollback();
}

// A run longer than the log items stored together: the items reach the log as the run goes,
// each line's once and in file order, and the report holds every line.
TEST_F(ProcessingDatabase, ALongRunStoresEveryLogItemOnceInFileOrder) {
    const int total = 6500;
    Retorno(8100);
    {
        Transaction carga(*session);
        for (int i = 1; i <= total; ++i) {
            Titulo(20000 + i, 100);
            Linha(8100, {.linha = i, .titulo = 20000 + i, .excluido = i % 1000 == 0 ? 1 : 0});
        }
        carga.Commit();
    }
    const ResultadoProcessamento r = Processa(8100);
    ASSERT_EQ(r.Fim, FimProcessamento::Processado) << r.Mensagem.toStdString();
    EXPECT_EQ(r.Liquidadas, total - 6);
    EXPECT_EQ(r.Excluidas, 6);
    ASSERT_EQ(r.Linhas.size(), std::size_t(total));
    RelatorioEmOrdem(r, [](int linha) { return qint64(20000 + linha); });
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) || '/' || count(DISTINCT sequencial_titulo_receber)"
                                   "  FROM praxo_fin.log_retorno_item")).toString(),
              QStringLiteral("%1/%1").arg(total));
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM (SELECT sequencial_titulo_receber"
                                   "  - lag(sequencial_titulo_receber) OVER (ORDER BY id_log_retorno_item) AS passo"
                                   "  FROM praxo_fin.log_retorno_item) p WHERE passo <> 1")).toInt(),
              0) << "the items are in file order";
}

// The log items are stored as they were written down, whatever their texts hold (the
// characters a stream of rows reads specially, quotes, accents) and whichever values are
// empty, with keys rising in file order across the batches they were stored in.
TEST_F(ProcessingDatabase, LogItemsKeepEveryTextAndEmptyValueWithKeysInFileOrder) {
    Retorno(8100);
    for (qint64 t : {20001, 20002, 20003})
        Titulo(t, 100);
    const QVariant idLog = IdLogRetorno(*session, 8100, QStringLiteral("CB0101.RET"));
    struct Caso {
        qint64 titulo;
        QVariant ocorrencia, descricao, vencimento;
        double pago;
        QString motivo;
        int liquidado;
        QVariant carteira;
        const char* guardado;
    };
    const Caso casos[] = {
        {20001, 6, QStringLiteral("Liquidação"), QDate(2026, 1, 15), 100.5, QStringLiteral("Liquidação"), 1, 9,
         "20001|6|Liquidação|2026-01-15|100.50|Liquidação|1|9"},
        {20002, QStringLiteral("06"), QStringLiteral("tab\there"), QVariant(), 0, QStringLiteral("linha\nde\r\nbaixo"), 0,
         QVariant(), "20002|6|tab\there|-|0.00|linha\nde\r\nbaixo|0|-"},
        {0, 2, QStringLiteral("barra \\ e \\N"), QDate(2026, 2, 1), 1e-2, QString(), 0, QStringLiteral("109"),
         "-|2|barra \\ e \\N|2026-02-01|0.01|-|0|109"},
        {20003, QVariant(), QString(), QDate(2026, 3, 1), 12345678.9, QStringLiteral("aspas \"duplas\" e 'simples'"), 1,
         15.0, "20003|-||2026-03-01|12345678.90|aspas \"duplas\" e 'simples'|1|15"},
    };
    {
        Transaction run(*session);
        ItensLogEmLote itens;
        int n = 0;
        for (const Caso& c : casos) {
            ItemLog i;
            i.titulo = c.titulo;
            i.ocorrencia = c.ocorrencia;
            i.descricao = c.descricao;
            i.vencimento = c.vencimento;
            i.valorPago = c.pago;
            i.motivo = c.motivo;
            i.liquidado = c.liquidado;
            i.carteiraBanco = c.carteira;
            itens.Acrescenta(i);
            // Two batches: the keys go on rising from one to the next.
            if (++n == 2)
                itens.Grava(*session, idLog);
        }
        itens.Grava(*session, idLog);
        EXPECT_TRUE(itens.Vazio());
        run.Commit();
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(concat_ws('|', coalesce(sequencial_titulo_receber::text, '-'),"
                                   " coalesce(codigo_ocorrencia::text, '-'), coalesce(descricao_ocorrencia, '-'),"
                                   " coalesce(data_vencimento::text, '-'), to_char(valor_pago, 'FM99999990.00'),"
                                   " coalesce(motivo, '-'), liquidado, coalesce(carteira_banco::text, '-')), '#'"
                                   " ORDER BY id_log_retorno_item)"
                                   "  FROM praxo_fin.log_retorno_item WHERE id_log_retorno = ") +
                    idLog.toString())
                  .toString()
                  .toStdString(),
              [&] {
                  QStringList esperados;
                  for (const Caso& c : casos)
                      esperados << QString::fromUtf8(c.guardado);
                  return esperados.join(QLatin1Char('#')).toStdString();
              }());
}

// A batch of log items the database refuses (here: a log that does not exist) stores none of
// them, says the server's reason, and leaves the items before it as they were.
TEST_F(ProcessingDatabase, ALogBatchTheDatabaseRefusesStoresNoneOfItsItemsAndSaysWhy) {
    Retorno(8100);
    Titulo(20001, 100);
    const QVariant idLog = IdLogRetorno(*session, 8100, QStringLiteral("CB0101.RET"));
    ItemLog item;
    item.titulo = 20001;
    item.motivo = QStringLiteral("Liquidação");
    {
        ItensLogEmLote antes;
        antes.Acrescenta(item);
        antes.Grava(*session, idLog);
    }
    Transaction run(*session);
    ItensLogEmLote itens;
    for (int i = 0; i < 3; ++i)
        itens.Acrescenta(item);
    try {
        itens.Grava(*session, QVariant(qlonglong(987654321)));
        ADD_FAILURE() << "a batch of a log that does not exist was stored";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("log_retorno"))) << e.message().toStdString();
    }
    run.Rollback();
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) || '/' || count(*) FILTER (WHERE id_log_retorno = ") +
                    idLog.toString() + QStringLiteral(") FROM praxo_fin.log_retorno_item"))
                  .toString(),
              QStringLiteral("1/1"));
    // The session goes on: the next statement runs.
    EXPECT_EQ(Value(QStringLiteral("SELECT 1")).toInt(), 1);
}

// What the database refuses of a COPY (the log items, the file's parts) reaches the caller as
// a statement's refusal does, with its SQLSTATE: the clerk's message is chosen by it.
TEST_F(ProcessingDatabase, ARefusedCopyIsTheDatabasesRefusalWithItsState) {
    Retorno(8100);
    Titulo(20001, 100);
    const QVariant idLog = IdLogRetorno(*session, 8100, QStringLiteral("CB0101.RET"));
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("CB0101.RET"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteudo do retorno\r\n");
    }
    const auto itens = [&](const QString& descricao, const QVariant& log) {
        ItensLogEmLote lote;
        ItemLog item;
        item.titulo = 20001;
        item.descricao = descricao;
        lote.Acrescenta(item);
        lote.Grava(*session, log);
    };
    struct Caso {
        const char* nome;
        std::function<void()> grava;
        const char* estado;
    } casos[] = {
        {"log items of a log that does not exist", [&] { itens(QStringLiteral("ok"), QVariant(qlonglong(987654321))); },
         "23503"},
        {"a log item's description beyond its column", [&] { itens(QString(101, QLatin1Char('x')), idLog); }, "22001"},
        {"the file's parts of a return that does not exist", [&] { GuardaArquivoRetorno(*session, 987654321, arquivo); },
         "23503"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Transaction run(*session);
        try {
            c.grava();
            ADD_FAILURE() << "stored";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.SqlState().toStdString(), c.estado) << e.message().toStdString();
        } catch (const Error& e) {
            ADD_FAILURE() << "not the database's refusal: " << e.message().toStdString();
        }
        run.Rollback();
        EXPECT_EQ(Value(QStringLiteral("SELECT 1")).toInt(), 1);
    }
}

// The connection is lost while the first of three batches is booked (the server ends the
// session from inside the settlement): the run stops at that failure, says so in Portuguese,
// and nothing of it is kept. It never goes on through the lines left, each failing again.
TEST_F(ProcessingDatabase, ALostConnectionStopsTheRunAtTheFirstFailure) {
    Retorno(8100);
    {
        Transaction carga(*session);
        for (int i = 1; i <= 2500; ++i) {
            Titulo(20000 + i, 100);
            Linha(8100, {.linha = i, .titulo = 20000 + i});
        }
        carga.Commit();
    }
    db->AdminExec(QStringLiteral(R"SQL(
CREATE FUNCTION public.derruba_conexao() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$
BEGIN
  IF NEW.documento = '20500' THEN PERFORM pg_terminate_backend(pg_backend_pid()); END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER derruba_conexao BEFORE INSERT ON praxo_fin.movimento_bancario
  FOR EACH ROW EXECUTE FUNCTION public.derruba_conexao();
)SQL"));
    ProcessamentoRetorno run(*session, 8100);
    int ultima = 0;
    run.Progresso = [&ultima](int posicao, int) { ultima = posicao; };
    try {
        run.Executa();
        ADD_FAILURE() << "the run ended as if the connection were there";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("A conexão com o banco de dados caiu durante o processamento "
                                                          "do retorno 8100")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("nada foi gravado"))) << e.message().toStdString();
    }
    // The first batch's answer is taken when the second goes out, at line 2000.
    EXPECT_LE(ultima, 2000);
    session = std::make_unique<Session>(QStringLiteral("DBXConnection"));
    session->Adopt(db->ConnectAsHost(1));
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.recebimento_titulo")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.arquivo_retorno WHERE processado = 1 OR rejeitado = 1"))
                  .toInt(),
              0);
}

// The lines go through the run in file order, whatever order the import stored them in and
// whatever order their titles' keys run in: here the keys of the lines, stored a chunk at a
// time as the import stores them, follow neither their numbers nor their titles, and the
// titles run against the numbers. The run is longer than what it reads at a time, every line
// counts in its length, excluded ones too, and each line is reported and logged in its place.
TEST_F(ProcessingDatabase, LinesGoThroughTheRunInFileOrderWhateverOrderTheyWereStoredIn) {
    const int total = 5200;
    const auto tituloDa = [](int linha) { return qint64(40000 + total + 1 - linha); };
    Retorno(8100);
    for (int parte = 0; parte < total; parte += 1000) {
        Transaction carga(*session);
        for (int k = parte; k < std::min(parte + 1000, total); ++k) {
            const int linha = k * 7919 % total + 1;
            Titulo(tituloDa(linha), 100);
            Linha(8100, {.linha = linha, .titulo = tituloDa(linha), .excluido = linha % 1000 == 0 ? 1 : 0});
        }
        carga.Commit();
    }
    ASSERT_GT(Value(QStringLiteral("SELECT count(*) FROM (SELECT id_arquivo_retorno - lag(id_arquivo_retorno)"
                                   "  OVER (ORDER BY linha) AS passo FROM praxo_fin.arquivo_retorno) p WHERE passo < 0"))
                  .toInt(),
              total / 4)
        << "the fixture stores the lines out of their order";
    ProcessamentoRetorno run(*session, 8100);
    int comprimento = 0;
    run.Progresso = [&comprimento](int, int linhas) { comprimento = linhas; };
    const ResultadoProcessamento r = run.Executa();
    ASSERT_EQ(r.Fim, FimProcessamento::Processado) << r.Mensagem.toStdString();
    EXPECT_EQ(comprimento, total);
    EXPECT_EQ(r.Liquidadas, total - 5);
    EXPECT_EQ(r.Excluidas, 5);
    ASSERT_EQ(r.Linhas.size(), std::size_t(total));
    RelatorioEmOrdem(r, tituloDa);
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM (SELECT sequencial_titulo_receber"
                                   "  - lag(sequencial_titulo_receber) OVER (ORDER BY id_log_retorno_item) AS passo"
                                   "  FROM praxo_fin.log_retorno_item) p WHERE passo <> -1")).toInt(),
              0) << "the log items are in file order";
}

// The log items are written down while the batches are booked: one per line, in file order,
// across batches, an excluded line and a line whose title came before in the batch.
TEST_F(ProcessingDatabase, ARunOfSeveralBatchesLogsEveryLineInFileOrder) {
    Retorno(8100);
    {
        Transaction carga(*session);
        for (int i = 1; i <= 2100; ++i) {
            if (i != 700)
                Titulo(20000 + i, 100);
            Linha(8100, {.linha = i, .titulo = 20000 + (i == 700 ? 699 : i), .excluido = i == 5 ? 1 : 0});
        }
        carga.Commit();
    }
    const ResultadoProcessamento r = Processa(8100);
    ASSERT_EQ(r.Fim, FimProcessamento::Processado) << r.Mensagem.toStdString();
    EXPECT_EQ(r.Liquidadas, 2098);
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.log_retorno_item")).toInt(), 2100);
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(sequencial_titulo_receber::text, ',' ORDER BY id_log_retorno_item)"
                                   "  FROM praxo_fin.log_retorno_item")),
              Value(QStringLiteral("SELECT string_agg(sequencial_titulo_receber::text, ',' ORDER BY linha)"
                                   "  FROM praxo_fin.arquivo_retorno")));
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(n::text, ',' ORDER BY n) FROM (SELECT liquidado,"
                                   "  row_number() OVER (ORDER BY id_log_retorno_item) AS n FROM praxo_fin.log_retorno_item) i"
                                   " WHERE liquidado = 0")).toString(),
              QStringLiteral("5,700"));
}

TEST_F(ProcessingDatabase, TenLinesWithTwoExcludedProcessEightAndRenameTheFile) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("RET0101.RET"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteudo do retorno\r\n");
    }
    Retorno(8100, 5, QStringLiteral("RET0101.RET"));
    for (int i = 1; i <= 10; ++i) {
        Titulo(8000 + i, 100);
        Linha(8100, {.linha = i, .titulo = 8000 + i, .excluido = (i == 4 || i == 7) ? 1 : 0});
    }
    const ResultadoProcessamento r = Processa(8100, arquivo);
    ASSERT_EQ(r.Fim, FimProcessamento::Processado) << r.Mensagem.toStdString();
    EXPECT_EQ(r.Processadas, 8);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Processamento concluído!\rForam processadas 8 linhas.\r"
                                         "Das 10 linhas do arquivo, 0 recusada(s) e 2 excluída(s)."));
    EXPECT_EQ(Value(QStringLiteral("SELECT importados || '/' || excluido || '/' || processado FROM praxo_fin.log_retorno"))
                  .toString(),
              QStringLiteral("8/2/1"));
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.recebimento_titulo")).toInt(), 8);
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(motivo, ',') FROM praxo_fin.log_retorno_item WHERE liquidado = 0")).toString(),
              QStringLiteral("Linha Ignorada,Linha Ignorada"));
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("RET0101.BAK"))));
    EXPECT_EQ(Value(QStringLiteral("SELECT convert_from(praxo_fin.arquivo_retorno_guardado(sequencial_retorno), 'LATIN1') FROM praxo_fin.retorno")).toString(),
              QStringLiteral("conteudo do retorno\r\n"));
}

// A file of several mebibytes is kept in parts of whole lines, never as one value, and reads
// back as it was; kept again, it replaces the parts before.
TEST_F(ProcessingDatabase, ALongFileIsKeptInPartsOfWholeLinesThatReadBackAsItWas) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CB0101.RET"));
    QByteArray conteudo;
    for (int i = 1; i <= 8000; ++i)
        conteudo += QByteArray::number(i).rightJustified(400, '1') + "\r\n";
    conteudo += "sem fim de linha";
    for (int vez = 0; vez < 2; ++vez) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        const qint64 retorno = vez == 0 ? Retorno(8100) : 8100;
        ASSERT_TRUE(GuardaArquivoRetorno(*session, retorno, caminho));
        EXPECT_EQ(Value(QStringLiteral("SELECT convert_from(praxo_fin.arquivo_retorno_guardado(8100), 'LATIN1')")).toString(),
                  QString::fromLatin1(conteudo));
        EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.retorno_arquivo_parte WHERE sequencial_retorno = 8100"
                                       " AND parte < (SELECT max(parte) FROM praxo_fin.retorno_arquivo_parte)"
                                       " AND get_byte(dados, length(dados) - 1) <> 10"))
                      .toInt(),
                  0)
            << "a part ends inside a line";
        EXPECT_GE(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.retorno_arquivo_parte")).toInt(), 2);
        EXPECT_EQ(Value(QStringLiteral("SELECT nome_arquivo FROM praxo_fin.retorno WHERE sequencial_retorno = 8100")).toString(),
                  QStringLiteral("CB0101.RET"));
        conteudo = conteudo.left(conteudo.size() / 2 + 17);
    }
}

// The kept file holds its bytes as they were, whichever they are: a zero byte, the high
// half, the backslash and the line ends a stream of rows reads specially.
TEST_F(ProcessingDatabase, AKeptFileHoldsEveryByteAsItWas) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CB0101.RET"));
    QByteArray conteudo;
    for (int b = 0; b < 256; ++b)
        conteudo += char(b);
    conteudo += "\\N\t\r\n";
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    Retorno(8100);
    ASSERT_TRUE(GuardaArquivoRetorno(*session, 8100, caminho));
    EXPECT_EQ(Value(QStringLiteral("SELECT encode(praxo_fin.arquivo_retorno_guardado(8100), 'hex')")).toString().toStdString(),
              conteudo.toHex().toStdString());
}

TEST_F(ProcessingDatabase, AnExistingBakFileIsNeverOverwritten) {
    QTemporaryDir pasta;
    for (const char* nome : {"RET0101.RET", "RET0101.BAK"}) {
        QFile f(pasta.filePath(QLatin1String(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(nome);
    }
    Titulo(8001, 100);
    Retorno(8100);
    Linha(8100, {.titulo = 8001});
    const ResultadoProcessamento r = Processa(8100, pasta.filePath(QStringLiteral("RET0101.RET")));
    ASSERT_EQ(r.Fim, FimProcessamento::Processado);
    EXPECT_TRUE(r.ArquivoRenomeado.isEmpty());
    QFile bak(pasta.filePath(QStringLiteral("RET0101.BAK")));
    ASSERT_TRUE(bak.open(QIODevice::ReadOnly));
    EXPECT_EQ(bak.readAll(), QByteArray("RET0101.BAK"));
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("RET0101.RET"))));
}

TEST_F(ProcessingDatabase, ALineWhoseAmountCouldNotBeReadIsRejectedWithItsNote) {
    Titulo(8001, 100);
    Retorno(8100);
    const QString nota = QStringLiteral("VALOR_PAGO (coluna 254) com \"00000000001X0\" não é número e foi lido como 0.");
    Linha(8100, {.titulo = 8001, .valorPago = 0, .bruto = 0, .obs = nota});
    const ResultadoProcessamento r = Processa(8100);
    EXPECT_EQ(r.Fim, FimProcessamento::Rejeitado);
    EXPECT_TRUE(Value(QStringLiteral("SELECT mensagem FROM praxo_fin.log_retorno_erro")).toString().contains(nota));
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.recebimento_titulo")).toInt(), 0);
}

TEST_F(ProcessingDatabase, AComplementThatIsNotADateStopsTheRunAtItsLine) {
    Retorno(8100);
    for (int i = 1; i <= 3; ++i)
        Titulo(8000 + i, 100);
    Linha(8100, {.linha = 1, .titulo = 8001});
    // Occurrence 14 is a due-date change whose complement must be a date.
    Linha(8100, {.linha = 2, .titulo = 8002, .ocorrencia = 14, .executaMov = 0, .complemento = QStringLiteral("amanhã")});
    Linha(8100, {.linha = 3, .titulo = 8003});
    const ResultadoProcessamento r = Processa(8100);
    EXPECT_EQ(r.Fim, FimProcessamento::ComplementoInvalido);
    EXPECT_EQ(r.Linhas.size(), 1u) << "lines after the stop are not visited";
    EXPECT_EQ(r.Rejeitadas, 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.recebimento_titulo")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.arquivo_retorno WHERE rejeitado = 1")).toInt(), 0)
        << "the stopping line is not marked rejected";
    bool mostrou = false;
    for (const ShownDialog& d : dialogs->Shown())
        mostrou = mostrou || d.text.startsWith(QStringLiteral("Erro na Formatação do Tipo do Complemento da Instrução de Código 40!"));
    EXPECT_TRUE(mostrou);
}

TEST_F(ProcessingDatabase, AccountsOfNoKnownRemittanceKindAreRefusedWithTheReason) {
    session->Execute(QStringLiteral("UPDATE praxo_fin.conta_corrente SET tipo_remessa = 'XX' WHERE sequencial_conta_corrente = 8"));
    struct {
        qint64 conta;
        const char* trecho;
    } const casos[] = {{8, "tipo de remessa \"XX\""}, {7, "tipo de remessa \"\""}};
    qint64 retorno = 8100;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conta);
        Titulo(8000 + c.conta, 100);
        Retorno(++retorno, c.conta);
        Linha(retorno, {.titulo = 8000 + c.conta, .conta = c.conta});
        try {
            Processa(retorno);
            ADD_FAILURE() << "processed";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.trecho))) << e.message().toStdString();
        }
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.recebimento_titulo")).toInt(), 0);
}

TEST_F(ProcessingDatabase, ChecksBeforeTheRunStopItWithTheirWarning) {
    Retorno(8100);
    EXPECT_TRUE(Processa(8100).Mensagem.startsWith(QStringLiteral("Não existe nenhum título importado")));
    Titulo(8001, 100);
    Linha(8100, {.titulo = 8001, .excluido = 1});
    const ResultadoProcessamento r = Processa(8100);
    EXPECT_EQ(r.Fim, FimProcessamento::Recusado);
    EXPECT_TRUE(r.Mensagem.startsWith(QStringLiteral("Não existe item Ativo para ser processado."))) << r.Mensagem.toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.log_retorno_item")).toInt(), 0);
}

// The run asks before booking a return that names settled titles, and only for the titles of
// its active lines: a settled title on an excluded line is no reason to ask. Declined, the run
// keeps nothing.
TEST_F(ProcessingDatabase, TheSettledTitlesQuestionIsAskedForTheTitlesOfActiveLinesOnly) {
    const QString pergunta = QStringLiteral("O arquivo de retorno contém títulos já liquidados");
    struct {
        const char* caso;
        bool baixadaAtiva, baixadaExcluida, responde;
        bool pergunta;
        FimProcessamento fim;
        int recebimentos;
    } const casos[] = {
        {"an active line's title settled, declined", true, false, false, true, FimProcessamento::Recusado, 0},
        {"an active line's title settled, accepted", true, false, true, true, FimProcessamento::Processado, 1},
        {"only an excluded line's title settled", false, true, false, false, FimProcessamento::Processado, 1},
        {"no title settled", false, false, false, false, FimProcessamento::Processado, 1},
    };
    qint64 retorno = 8100, titulo = 8000;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        session->Execute(QStringLiteral("DELETE FROM praxo_fin.recebimento_titulo"));
        Retorno(++retorno);
        // An open title on an active line, and the settled ones on their lines.
        Titulo(++titulo, 100);
        Linha(retorno, {.linha = 1, .titulo = titulo});
        const auto baixado = [&](int linha, int excluido) {
            Titulo(++titulo, 100);
            session->Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET data_baixa = DATE '2026-01-10',"
                                            " valor_recebido = valor WHERE sequencial_titulo_receber = %1")
                                 .arg(titulo));
            Linha(retorno, {.linha = linha, .titulo = titulo, .excluido = excluido});
        };
        if (c.baixadaAtiva)
            baixado(2, 0);
        if (c.baixadaExcluida)
            baixado(3, 1);
        dialogs->ClearShown();
        dialogs->QueueButton(mbYes);   // to process the return at all
        dialogs->SetDefaultConfirmation(c.responde);
        const ResultadoProcessamento r = Processa(retorno);
        dialogs->SetDefaultConfirmation(true);
        const bool perguntou = std::any_of(dialogs->Shown().begin(), dialogs->Shown().end(),
                                           [&](const ShownDialog& d) { return d.text.startsWith(pergunta); });
        EXPECT_EQ(perguntou, c.pergunta);
        EXPECT_EQ(r.Fim, c.fim) << r.Mensagem.toStdString();
        if (!c.responde && c.pergunta)
            EXPECT_EQ(r.Mensagem, QStringLiteral("Processamento cancelado."));
        EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.recebimento_titulo")).toInt(), c.recebimentos);
    }
}

TEST_F(ProcessingDatabase, AProcessedReturnIsNeverProcessedAgain) {
    Titulo(8001, 100);
    Retorno(8100);
    Linha(8100, {.titulo = 8001});
    ASSERT_EQ(Processa(8100).Fim, FimProcessamento::Processado);
    EXPECT_THROW(Processa(8100), Error);
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.recebimento_titulo")).toInt(), 1);
}

TEST_F(ProcessingDatabase, AReimportedCopyOfAProcessedFileSettlesNothingMore) {
    Regras("P", "A");
    Titulo(8001, 100);   // paid in full
    Titulo(8002, 100);   // paid 60 on partial liquidation
    Retorno(8100);
    Linha(8100, {.linha = 1, .titulo = 8001});
    Linha(8100, {.linha = 2, .titulo = 8002, .valorPago = 60, .desconto = 40, .bruto = 100});
    ASSERT_EQ(Processa(8100).Fim, FimProcessamento::Processado);
    // The same file imported again: every line is the same bank event as one already booked,
    // so the copy books nothing and keeps nothing.
    Retorno(8101);
    Linha(8101, {.linha = 1, .titulo = 8001});
    Linha(8101, {.linha = 2, .titulo = 8002, .valorPago = 60, .desconto = 40, .bruto = 100});
    const ResultadoProcessamento r = Processa(8101);
    EXPECT_EQ(r.Fim, FimProcessamento::Recusado);
    EXPECT_EQ(r.JaLiquidadas, 2);
    EXPECT_EQ(r.Recusadas, 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(sequencial_titulo_receber || '=' || valor_bruto, ','"
                                   " ORDER BY sequencial_titulo_receber) FROM praxo_fin.recebimento_titulo")).toString(),
              QStringLiteral("8001=100.00,8002=60.00"));
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.instrucao_titulo WHERE sequencial_retorno = 8101")).toInt(), 0);
}

} // namespace
} // namespace praxo::test
