// A batch of return lines booked in one statement (pkg_retorno.processa_linhas) leaves the
// database exactly as the same lines booked one by one through pkg_retorno.processa_linha:
// the same answers, the same rows, the same keys from every sequence. Each case below is a
// rule of the settlement; a batch that is not independent, or that the database refuses as
// a whole, goes line by line and still answers the same.
#include "ProcessingFixture.h"

#include "collection/returns/LiquidacaoLinha.h"
#include "database/PgResult.h"
#include "database/Transaction.h"

#include <libpq-fe.h>

#include <functional>
#include <thread>

namespace praxo::test {
namespace {

// The arguments of a line, as the run binds them; the defaults pay an open title of account 5.
struct Argumentos {
    const char* caso;
    qint64 titulo;
    double pago = 100, bruto = 100, desconto = 0, acrescimo = 0;
    int instrucao = 1, recebe = 1, parcial = 0, abatimento = 0, atualiza = 0, baixado = 0;
    QDate operacao = {}, credito = QDate(2026, 1, 16);
    QVariant correspondente = {}, carteira = {}, identificador = {}, retornaCarteira = {};
    int instrucaoAbatimento = 30;
    qint64 id = 0;   // the line's key when it is not the stored line's
    int instrucaoRetornada = 22;
};

class BatchSettlement : public ProcessingDatabase {
protected:
    void SetUp() override {
        ProcessingDatabase::SetUp();
        if (IsSkipped())
            return;
        // Function calls are counted, so that a case can tell a batch from lines one by one.
        db->AdminExec(QStringLiteral("ALTER DATABASE \"%1\" SET track_functions = 'pl'").arg(db->Name()));
        session = std::make_unique<Session>(QStringLiteral("DBXConnection"));
        session->Adopt(db->ConnectAsHost(1));
    }

    // Stores the line of each case in return 9100 and answers its arguments.
    std::vector<Params> Linhas(const std::vector<Argumentos>& casos) {
        std::vector<Params> linhas;
        int numero = 0;
        for (const Argumentos& a : casos) {
            Linha(9100, {.linha = ++numero, .titulo = a.titulo});
            const qint64 id = a.id ? a.id
                                   : Value(QStringLiteral("SELECT id_arquivo_retorno FROM praxo_fin.arquivo_retorno"
                                                          " WHERE sequencial_retorno = 9100 AND linha = %1")
                                               .arg(numero))
                                         .toLongLong();
            auto data = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
            linhas.push_back(Params{
                {QStringLiteral("id"), id},
                {QStringLiteral("atualiza_nosso_numero"), a.atualiza},
                {QStringLiteral("nosso_numero"), QStringLiteral("%1").arg(a.titulo * 10, 11, 10, QLatin1Char('0'))},
                {QStringLiteral("titulo"), a.titulo},
                {QStringLiteral("baixado"), a.baixado},
                {QStringLiteral("nosso_numero_bcocorrespondente"), a.correspondente},
                {QStringLiteral("carteira_retorno_banco"), a.carteira},
                {QStringLiteral("identificador_titulo_banco"), a.identificador},
                {QStringLiteral("retorna_tit_carteira_cobranca"), a.retornaCarteira},
                {QStringLiteral("situacao"), QStringLiteral("O")},
                {QStringLiteral("retorno"), 9100},
                {QStringLiteral("insere_instrucao"), a.instrucao},
                {QStringLiteral("instrucao_retornada"), a.instrucaoRetornada},
                {QStringLiteral("complemento"), QVariant()},
                {QStringLiteral("obs_instrucao"), QStringLiteral("%1").arg(QLatin1String(a.caso))},
                {QStringLiteral("data_operacao"), data(a.operacao)},
                {QStringLiteral("data_credito"), data(a.credito)},
                {QStringLiteral("insere_recebimento_fatura"), 0},
                {QStringLiteral("codigo_tipo_baixa"), a.recebe ? QVariant(1) : QVariant()},
                {QStringLiteral("liquidacao_parcial"), a.parcial},
                {QStringLiteral("valor_desconto"), a.desconto},
                {QStringLiteral("valor_pago"), a.pago},
                {QStringLiteral("insere_instrucao_abatimento"), a.abatimento},
                {QStringLiteral("valor_bruto"), a.bruto},
                {QStringLiteral("valor_acrescimo"), a.acrescimo},
                {QStringLiteral("conta_acrescimo1"), 3101},
                {QStringLiteral("conta_desconto1"), 4101},
                {QStringLiteral("insere_recebimento"), a.recebe},
                {QStringLiteral("codigo_historico"), a.recebe ? QVariant(10) : QVariant()},
                {QStringLiteral("sequencial_conta_corrente"), a.recebe ? QVariant(5) : QVariant()},
                {QStringLiteral("numero_titulo"), a.recebe ? QVariant(QString::number(a.titulo)) : QVariant()},
                {QStringLiteral("codigo_especie_movimento"), a.recebe ? QVariant(QStringLiteral("CR")) : QVariant()},
                {QStringLiteral("codigo_empresa"), a.recebe ? QVariant(1) : QVariant()},
                {QStringLiteral("instrucao_abatimento_cobranca"), a.instrucaoAbatimento},
            });
        }
        return linhas;
    }

    int Chamadas() {
        return Value(QStringLiteral("SELECT coalesce(sum(calls), 0) FROM pg_stat_xact_user_functions"
                                    " WHERE schemaname = 'pkg_retorno' AND funcname = 'processa_linha'"))
            .toInt();
    }

    // The answers, one line each; a receipt's key as "k" when `semChaves`.
    static QString Texto(const std::vector<RespostaLiquidacao>& respostas, bool semChaves) {
        QStringList linhas;
        for (const RespostaLiquidacao& r : respostas) {
            QStringList campos;
            for (const QVariant& v : r)
                campos << (v.isNull() ? QStringLiteral("-") : semChaves && campos.isEmpty() ? QStringLiteral("k") : v.toString());
            linhas << campos.join(QLatin1Char('|'));
        }
        return linhas.join(QLatin1Char('\n'));
    }

    // Every row the settlement writes, with the abatements' links and where each sequence
    // stands; only the titles and the lines when `semChaves` (a batch refused as a whole
    // spent the keys it took).
    QString Tudo(bool semChaves = false) {
        if (semChaves)
            return Value(QStringLiteral(
                             "SELECT concat_ws(' | ',"
                             " (SELECT string_agg(t::text, ';' ORDER BY t.sequencial_titulo_receber) FROM praxo_fin.titulo_receber t),"
                             " (SELECT string_agg(a::text, ';' ORDER BY a.id_arquivo_retorno) FROM praxo_fin.arquivo_retorno a))"))
                .toString();
        return Estado() + QStringLiteral(" | ") +
               Value(QStringLiteral(
                         "SELECT concat_ws(' | ',"
                         " (SELECT string_agg(r::text, ';' ORDER BY r.id_relac_abatimento_cobranca)"
                         "    FROM praxo_fin.relac_abatimento_cobranca r),"
                         " (SELECT last_value FROM praxo_fin.sq_instrucao_titulo),"
                         " (SELECT last_value FROM praxo_fin.sq_movimento_bancario),"
                         " (SELECT last_value FROM praxo_fin.sq_recebimento_titulo),"
                         " (SELECT last_value FROM praxo_fin.sq_relac_abatimento_cobranca))"))
                   .toString();
    }

    struct Feito {
        QString respostas, estado;
        int chamadas = 0;
    };

    // The lines one by one, then (the first undone and the sequences set back) as a batch.
    std::pair<Feito, Feito> UmaAUmaEEmLote(const std::vector<Params>& linhas, bool semChaves = false) {
        Transaction tudo(*session);
        const PgResult posicoes = session->Run(
            QStringLiteral("SELECT s, pg_sequence_last_value(s::regclass) FROM unnest(ARRAY["
                           "'praxo_fin.sq_instrucao_titulo', 'praxo_fin.sq_movimento_bancario',"
                           " 'praxo_fin.sq_recebimento_titulo', 'praxo_fin.sq_relac_abatimento_cobranca']) s"),
            {});
        std::pair<Feito, Feito> feito;
        {
            Transaction umaAUma(*session);
            std::vector<RespostaLiquidacao> respostas;
            const int antes = Chamadas();
            for (const Params& p : linhas) {
                const PgResult r = session->Run(SqlProcessaLinha(), p);
                respostas.push_back({ResultValue(r, 0, 0), ResultValue(r, 0, 1), ResultValue(r, 0, 2), ResultValue(r, 0, 3)});
            }
            feito.first = {Texto(respostas, semChaves), Tudo(semChaves), Chamadas() - antes};
            umaAUma.Rollback();
        }
        for (int i = 0; i < posicoes.Rows(); ++i) {
            const QVariant ultimo = ResultValue(posicoes, i, 1);
            session->Execute(ultimo.isNull() ? QStringLiteral("SELECT setval(CAST(:s AS regclass), 1, false)")
                                             : QStringLiteral("SELECT setval(CAST(:s AS regclass), CAST(:v AS bigint))"),
                             ultimo.isNull() ? Params{{QStringLiteral("s"), ResultValue(posicoes, i, 0)}}
                                             : Params{{QStringLiteral("s"), ResultValue(posicoes, i, 0)},
                                                      {QStringLiteral("v"), ultimo}});
        }
        const int antes = Chamadas();
        feito.second.respostas = Texto(LiquidaLote(*session, LoteDe(linhas)), semChaves);
        feito.second.chamadas = Chamadas() - antes;
        feito.second.estado = Tudo(semChaves);
        tudo.Rollback();
        return feito;
    }

    // The batch answers and leaves the database as the lines one by one, none of them on its own;
    // answers the batch's answers, one a line.
    QStringList ComoUmaAUma(const std::vector<Params>& linhas) {
        const auto [umaAUma, emLote] = UmaAUmaEEmLote(linhas);
        EXPECT_EQ(emLote.respostas.toStdString(), umaAUma.respostas.toStdString());
        EXPECT_EQ(emLote.estado.toStdString(), umaAUma.estado.toStdString());
        EXPECT_EQ(emLote.chamadas, 0);
        return emLote.respostas.split(QLatin1Char('\n'));
    }

    // Books the lines as one batch, in the session's current transaction.
    void LiquidaEmLote(const std::vector<Params>& linhas) {
        std::vector<LinhaDoLote> feitas;
        for (const Params& p : linhas)
            feitas.push_back({feitas.size(), {p, {}}});
        LiquidaLote(*session, feitas);
    }

    // The lines booked as a batch, then one by one, each undone after: `confere` is told which,
    // how many rows of `tabela` the booking read and how many lines went on their own, before
    // it is undone.
    void LidasEmLoteEUmaAUma(const std::vector<Params>& linhas, const QString& tabela,
                             const std::function<void(bool emLote, qint64 lidas, int chamadas)>& confere) {
        auto lidas = [&] {
            return Value(QStringLiteral("SELECT coalesce(sum(seq_tup_read + coalesce(idx_tup_fetch, 0)), 0)"
                                        "  FROM pg_stat_xact_user_tables"
                                        " WHERE schemaname = 'praxo_fin' AND relname = '%1'")
                             .arg(tabela))
                .toLongLong();
        };
        for (const bool emLote : {true, false}) {
            SCOPED_TRACE(emLote ? "as a batch" : "one by one");
            Transaction lote(*session);
            const qint64 antes = lidas();
            const int chamadas = Chamadas();
            if (emLote)
                LiquidaEmLote(linhas);
            else
                for (const Params& p : linhas)
                    session->Run(SqlProcessaLinha(), p);
            confere(emLote, lidas() - antes, Chamadas() - chamadas);
            lote.Rollback();
        }
    }

    // The batch of these lines, in their order.
    static std::vector<LinhaDoLote> LoteDe(const std::vector<Params>& linhas) {
        std::vector<LinhaDoLote> lote;
        for (const Params& p : linhas)
            lote.push_back({lote.size(), {p, {}}});
        return lote;
    }

    // Titles 9001 and 9002 of 100 and the batch of their lines in return 9100: the first line
    // pays its title, the second is the case `segundo`.
    std::vector<LinhaDoLote> LoteDeDoisTitulos(const char* segundo) {
        Regras("I", "A", 30);
        Titulo(9001, 100);
        Titulo(9002, 100);
        Retorno(9100);
        return LoteDe(Linhas({{.caso = "paid", .titulo = 9001}, {.caso = segundo, .titulo = 9002}}));
    }

    // Books `lote` while a second session holds rows of it (its statements, run in a
    // transaction left open): the batch waits on them (`oQue`), the second session commits,
    // and the batch's answers come back a line each, joined by spaces, keys as "k".
    std::string LiquidaAposOutraSessao(const std::vector<LinhaDoLote>& lote, std::initializer_list<const char*> sqls,
                                       const char* oQue) {
        PGconn* outra = db->ConnectAsHost(1);
        PGconn* vigia = Vigia();
        PQclear(PQexec(outra, "BEGIN"));
        for (const char* sql : sqls) {
            PGresult* r = PQexec(outra, sql);
            const bool feito = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
            PQclear(r);
            if (!feito) {
                ADD_FAILURE() << sql << ": " << PQerrorMessage(outra);
                return {};
            }
        }
        std::vector<RespostaLiquidacao> respostas;
        QString falha;
        std::thread liquida([&] {
            try {
                respostas = LiquidaLote(*session, lote);
            } catch (const Error& e) {
                falha = e.message();
            }
        });
        EXPECT_EQ(EsperamBloqueio(vigia, 1), 1) << "the batch waits on " << oQue;
        PQclear(PQexec(outra, "COMMIT"));
        liquida.join();
        EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
        return Texto(respostas, true).split(QLatin1Char('\n')).join(QLatin1Char(' ')).toStdString();
    }
};

TEST_F(BatchSettlement, EachLineOfABatchIsSettledAsOnItsOwn) {
    Regras("I", "A", 30);
    for (qint64 t = 9001; t <= 9019; ++t)
        Titulo(t, t == 9002 ? 200 : 100);
    Titulo(9021, 100);
    session->Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET sequencial_conta_corrente = 7 WHERE sequencial_titulo_receber = 9004"));
    session->Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET data_baixa = '2026-01-05', valor_recebido = 100"
                                    " WHERE sequencial_titulo_receber = 9003"));
    session->Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET numero_titulo_banco = '.'"
                                    " WHERE sequencial_titulo_receber IN (9011, 9016)"));
    Retorno(9100);
    Retorno(9200);
    // 9005 was booked from return 9200 with the same payment its line has.
    Linha(9200, {.linha = 1, .titulo = 9005});
    // 9018 too, with the credit date, nosso número and account the bank corrected since.
    Linha(9200, {.linha = 2, .titulo = 9018, .credito = QDate(2026, 1, 12), .conta = 6});
    session->Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET nosso_numero = NULL"
                                    " WHERE sequencial_retorno = 9200 AND linha = 2"));
    session->Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET processado = 1 WHERE sequencial_retorno = 9200"));
    const std::vector<Params> linhas = Linhas({
        {.caso = "paid in full", .titulo = 9001},
        {.caso = "part of its value", .titulo = 9002, .pago = 50, .bruto = 50},
        {.caso = "already settled", .titulo = 9003},
        {.caso = "of another account", .titulo = 9004},
        {.caso = "booked from another return", .titulo = 9005},
        {.caso = "processed before", .titulo = 9006},
        {.caso = "a negative discount", .titulo = 9007, .desconto = -5},
        {.caso = "past the company's bound", .titulo = 9008, .pago = 5000},
        {.caso = "more than its open amount", .titulo = 9009, .pago = 150, .bruto = 150},
        {.caso = "no such title, a receipt", .titulo = 9999, .instrucao = 0},
        {.caso = "an abatement", .titulo = 9010, .pago = 90, .desconto = 10, .abatimento = 1},
        {.caso = "the bank's number", .titulo = 9011, .atualiza = 1},
        {.caso = "the correspondent's", .titulo = 9012, .correspondente = QStringLiteral("C-1"), .carteira = 9,
         .identificador = 777, .retornaCarteira = 1},
        {.caso = "an instruction only", .titulo = 9013, .recebe = 0},
        {.caso = "no date", .titulo = 9014, .operacao = QDate(1899, 12, 30), .credito = {}},
        {.caso = "a partial payment with a discount", .titulo = 9015, .pago = 60, .desconto = 40, .parcial = 1},
        {.caso = "flagged settled", .titulo = 9016, .atualiza = 1, .baixado = 1},
        {.caso = "a surcharge", .titulo = 9017, .pago = 110, .acrescimo = 10},
        {.caso = "a line that is gone", .titulo = 9020, .id = 99999999},
        {.caso = "booked before, corrected since", .titulo = 9018},
        {.caso = "a liquidation paying nothing", .titulo = 9019, .pago = 0},
        {.caso = "both dates", .titulo = 9021, .operacao = QDate(2026, 1, 14)},
    });
    // Another line of 9001 in the return, not in the batch: it takes the state of the title's line.
    Linha(9100, {.linha = 40, .titulo = 9001, .excluido = 1});
    session->Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET processado = 1"
                                    " WHERE sequencial_retorno = 9100 AND linha = 6"));
    const auto [umaAUma, emLote] = UmaAUmaEEmLote(linhas);
    EXPECT_EQ(emLote.respostas.toStdString(), umaAUma.respostas.toStdString());
    EXPECT_EQ(emLote.estado.toStdString(), umaAUma.estado.toStdString());
    EXPECT_EQ(emLote.chamadas, 0);
    // Each rule answered as it should (read by hand).
    const QStringList respostas = umaAUma.respostas.split(QLatin1Char('\n'));
    ASSERT_EQ(respostas.size(), qsizetype(linhas.size()));
    EXPECT_TRUE(respostas[0].endsWith(QStringLiteral("|-|L|-"))) << respostas[0].toStdString();
    EXPECT_EQ(respostas[2], QStringLiteral("-|-|J|-"));
    EXPECT_EQ(respostas[3], QStringLiteral("-|-|F|Título 9004 não é deste arquivo: é da empresa 1, banco 237, conta 33333."));
    EXPECT_EQ(respostas[4], QStringLiteral("-|-|D|Já baixada pelo retorno 9200, linha 1."));
    EXPECT_EQ(respostas[5], QStringLiteral("-|-|-|-"));
    EXPECT_TRUE(respostas[6].contains(QStringLiteral("valor negativo"))) << respostas[6].toStdString();
    EXPECT_TRUE(respostas[7].contains(QStringLiteral("passa de 10 vezes"))) << respostas[7].toStdString();
    EXPECT_TRUE(respostas[8].contains(QStringLiteral("tem 100.00 em aberto e a linha liquidaria 150.00")))
        << respostas[8].toStdString();
    EXPECT_EQ(respostas[9], QStringLiteral("-|Título 9999 não encontrado.|-|-"));
    EXPECT_EQ(respostas[13], QStringLiteral("-|-|-|-"));
    EXPECT_EQ(respostas[16], QStringLiteral("-|-|J|-"));
    EXPECT_EQ(respostas[18], QStringLiteral("-|Linha 99999999 do retorno não existe mais.|-|-"));
    EXPECT_EQ(respostas[19], QStringLiteral("-|-|D|Já baixada pelo retorno 9200, linha 2."));
    EXPECT_EQ(respostas[20], QStringLiteral("-|Título 9019: a liquidação tem valor pago 0,00; a linha não é baixada.|-|-"));
}

// Whether a line settles its title counts what the title lacked before the line, its receipts
// included, and the receipt as it is stored (to the cent): a title paid in part before, one with
// an abatement, and amounts below the cent settle or stay open as they do line by line.
TEST_F(BatchSettlement, ATitleSettlesOnceItsReceiptsCoverItAsStored) {
    Regras("I", "A", 30);
    for (qint64 t = 9001; t <= 9006; ++t)
        Titulo(t, 100);
    session->Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET abatimento = 10 WHERE sequencial_titulo_receber = 9003"));
    session->Execute(QStringLiteral(
        "INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, data, valor_bruto)"
        " VALUES (9901, 9001, DATE '2026-01-02', 40), (9902, 9002, DATE '2026-01-02', 40)"));
    Retorno(9100);
    const std::vector<Params> linhas = Linhas({
        {.caso = "the rest of a title paid in part", .titulo = 9001, .pago = 60, .bruto = 60},
        {.caso = "less than the rest", .titulo = 9002, .pago = 59.99, .bruto = 59.99},
        {.caso = "its value less the abatement", .titulo = 9003, .pago = 90, .bruto = 90},
        {.caso = "half a cent short, stored as the whole", .titulo = 9004, .pago = 99.995, .bruto = 99.995},
        {.caso = "less than half a cent short", .titulo = 9005, .pago = 99.994, .bruto = 99.994},
        {.caso = "a partial payment with a discount", .titulo = 9006, .pago = 99.996, .desconto = 0.004, .parcial = 1},
    });
    ComoUmaAUma(linhas);
    // Read by hand: the titles settled are those whose receipts reach their open value.
    Transaction lote(*session);
    LiquidaEmLote(linhas);
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(sequencial_titulo_receber::text, ',' ORDER BY 1)"
                                   "  FROM praxo_fin.titulo_receber"
                                   " WHERE sequencial_titulo_receber BETWEEN 9001 AND 9006 AND data_baixa IS NOT NULL"))
                  .toString(),
              QStringLiteral("9001,9003,9004,9006"));
    lote.Rollback();
}

// The lines a batch marks are those of its own return: a booked title's other lines in the
// return take its line's state, a refused line is marked rejected, and the lines the same
// titles have in another return, not yet processed, are left as they were.
TEST_F(BatchSettlement, OnlyTheLinesOfTheBatchsOwnReturnAreMarked) {
    Regras("I", "A", 30);
    Titulo(9001, 100);
    Titulo(9002, 100);
    session->Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET sequencial_conta_corrente = 7 WHERE sequencial_titulo_receber = 9002"));
    Retorno(9100);
    Retorno(9200);
    Linha(9200, {.linha = 1, .titulo = 9001, .valorPago = 30});
    Linha(9200, {.linha = 2, .titulo = 9002, .valorPago = 30});
    const std::vector<Params> linhas = Linhas({
        {.caso = "paid in full", .titulo = 9001},
        {.caso = "of another account", .titulo = 9002},
    });
    Linha(9100, {.linha = 3, .titulo = 9001, .excluido = 1});
    ComoUmaAUma(linhas);
    // Read by hand, on the batch.
    Transaction lote(*session);
    LiquidaEmLote(linhas);
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(concat_ws(':', sequencial_retorno, linha, coalesce(situacao, '-'),"
                                   " coalesce(processado, 0), coalesce(rejeitado, 0)), ',' ORDER BY sequencial_retorno, linha)"
                                   "  FROM praxo_fin.arquivo_retorno"))
                  .toString(),
              QStringLiteral("9100:1:O:1:0,9100:2:R:0:1,9100:3:O:0:0,9200:1:-:0:0,9200:2:-:0:0"));
    lote.Rollback();
}

// A batch naming one title twice, with a line whose returned instruction the database
// refuses (the line names no title, or an instruction that does not exist), or with a line
// stored for another title than it is booked for, is not for a batch; a batch the database
// refuses as a whole (an abatement instruction the company names but that does not exist) is
// undone. Each goes line by line and answers as the lines on their own do: the refused line
// alone fails, the lines around it are booked.
TEST_F(BatchSettlement, ABatchThatCannotGoTogetherGoesLineByLine) {
    Regras("I", "A", 30);
    Titulo(9001, 100);
    Titulo(9002, 100);
    Titulo(9003, 100);
    Retorno(9100);
    struct Caso {
        const char* nome;
        std::vector<Argumentos> linhas;
        const char* antes = nullptr;   // run once the lines are stored
        bool semChaves = false;
        bool segundaRecusada = false;  // the second line fails on a foreign key
    };
    const Caso casos[] = {
        {"one title twice",
         {{.caso = "first half", .titulo = 9001, .pago = 50, .bruto = 50},
          {.caso = "second half", .titulo = 9001, .pago = 50, .bruto = 50},
          {.caso = "another title", .titulo = 9002}}},
        {"an instruction of no title",
         {{.caso = "paid", .titulo = 9001}, {.caso = "no such title, an instruction", .titulo = 9998}},
         nullptr, false, true},
        {"an instruction that does not exist",
         {{.caso = "paid", .titulo = 9001},
          {.caso = "a returned instruction of no such code", .titulo = 9002, .instrucaoRetornada = 99},
          {.caso = "paid too", .titulo = 9003}},
         nullptr, false, true},
        {"a line stored for another title",
         {{.caso = "paid", .titulo = 9001}, {.caso = "stored for 9001, booked for 9002", .titulo = 9002}},
         "UPDATE praxo_fin.arquivo_retorno SET sequencial_titulo_receber = 9001"
         " WHERE sequencial_retorno = 9100 AND linha = 2"},
        {"refused as a whole",
         {{.caso = "paid", .titulo = 9001},
          {.caso = "an abatement of no instruction", .titulo = 9002, .pago = 90, .desconto = 10, .abatimento = 1,
           .instrucaoAbatimento = 99}},
         nullptr, true, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const std::vector<Params> linhas = Linhas(caso.linhas);
        if (caso.antes)
            session->Execute(QString::fromUtf8(caso.antes));
        const auto [umaAUma, emLote] = UmaAUmaEEmLote(linhas, caso.semChaves);
        EXPECT_EQ(emLote.respostas.toStdString(), umaAUma.respostas.toStdString());
        EXPECT_EQ(emLote.estado.toStdString(), umaAUma.estado.toStdString());
        EXPECT_EQ(emLote.chamadas, int(linhas.size()));
        if (caso.segundaRecusada)
            EXPECT_TRUE(umaAUma.respostas.split(QLatin1Char('\n')).value(1).contains(QStringLiteral("foreign key")))
                << umaAUma.respostas.toStdString();
        session->Execute(QStringLiteral("DELETE FROM praxo_fin.arquivo_retorno"));
    }
}

// A line reads the lines of its own title in its own return, and the earlier lines of the same
// payment, through their keys, however many lines other returns hold of the same title, booked
// in a batch or on its own: a look-up by the title alone would read them all for every line.
TEST_F(BatchSettlement, ALineReadsOnlyItsOwnLinesWhateverOtherReturnsHold) {
    Regras("I", "A", 30);
    std::vector<Argumentos> casos;
    for (qint64 t = 9001; t <= 9020; ++t) {
        Titulo(t, 100);
        casos.push_back({.caso = "paid", .titulo = t});
    }
    Retorno(9100);
    // 2,000 lines of each title in 200 other returns, processed: the bank's reports of it.
    for (qint64 r = 9201; r <= 9400; ++r)
        Retorno(r);
    session->Execute(QStringLiteral(
        "INSERT INTO praxo_fin.arquivo_retorno (id_arquivo_retorno, sequencial_retorno, linha, codigo_empresa,"
        " sequencial_titulo_receber, codigo_ocorrencia, valor_pago, processado)"
        " SELECT nextval('praxo_fin.sq_arquivo_retorno'), 9201 + g % 200, g, 1, 9001 + g / 200 % 20, 2, 100, 1"
        "   FROM generate_series(0, 39999) g"));
    db->AdminExec(QStringLiteral("ANALYZE praxo_fin.arquivo_retorno"));
    const std::vector<Params> linhas = Linhas(casos);
    LidasEmLoteEUmaAUma(linhas, QStringLiteral("arquivo_retorno"), [&](bool emLote, qint64 lidas, int chamadas) {
        EXPECT_EQ(chamadas, emLote ? 0 : int(linhas.size()));
        // Each of the 20 lines is read a few times (locked, read, its title's lines looked up, marked).
        EXPECT_LT(lidas, 400);
        EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.arquivo_retorno WHERE sequencial_retorno = 9100"
                                       " AND processado = 1"))
                      .toInt(),
                  20);
    });
}

// The earlier line of the same payment and the receipts of each title are found for the whole
// batch at once, as each line on its own finds them: a line of no occurrence booked before with
// none, the first of two earlier lines by key, an earlier line of another occurrence or of
// another amount (not the same payment, though the batch holds a line of that occurrence), and
// receipts of every kind a title has.
TEST_F(BatchSettlement, TheEarlierLinesAndTheReceiptsOfTheBatchsTitlesAreFoundAsLineByLine) {
    Regras("I", "A", 30);
    for (qint64 t = 9001; t <= 9006; ++t)
        Titulo(t, 100);
    Retorno(9100);
    Retorno(9200);
    Retorno(9300);
    // Earlier lines, all processed; 9300's line of 9002 is stored first (the lower key).
    Linha(9300, {.linha = 5, .titulo = 9002});
    Linha(9200, {.linha = 1, .titulo = 9001});
    Linha(9200, {.linha = 2, .titulo = 9002});
    Linha(9200, {.linha = 3, .titulo = 9003, .ocorrencia = 2});
    Linha(9200, {.linha = 4, .titulo = 9004, .valorPago = 30, .ocorrencia = 2});
    session->Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET processado = 1 WHERE sequencial_retorno IN (9200, 9300)"));
    session->Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET codigo_ocorrencia = NULL"
                                    " WHERE sequencial_retorno = 9200 AND linha = 1"));
    session->Execute(QStringLiteral(
        "INSERT INTO praxo_fin.recebimento_fatura (sequencial_recebimento_fatura, sequencial_titulo_receber, data, valor_bruto)"
        " VALUES (9901, 9005, DATE '2026-01-02', 30)"));
    session->Execute(QStringLiteral(
        "INSERT INTO praxo_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque, sequencial_titulo_receber, data,"
        " valor_bruto) VALUES (9902, 9005, TIMESTAMP '2026-01-03 10:00', 30)"));
    const std::vector<Params> linhas = Linhas({
        {.caso = "of no occurrence, booked before", .titulo = 9001},
        {.caso = "booked before twice", .titulo = 9002},
        {.caso = "an earlier line of another occurrence", .titulo = 9003},
        {.caso = "an earlier line of another amount", .titulo = 9004},
        {.caso = "paid in part by invoice and cheque", .titulo = 9005},
        {.caso = "the rest of it", .titulo = 9006, .pago = 100},
    });
    session->Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET codigo_ocorrencia = NULL"
                                    " WHERE sequencial_retorno = 9100 AND linha = 1"));
    session->Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET codigo_ocorrencia = 2"
                                    " WHERE sequencial_retorno = 9100 AND linha = 4"));
    // Read by hand.
    const QStringList respostas = ComoUmaAUma(linhas);
    ASSERT_EQ(respostas.size(), qsizetype(linhas.size()));
    const std::vector<std::pair<int, QString>> esperadas = {
        {0, QStringLiteral("-|-|D|Já baixada pelo retorno 9200, linha 1.")},
        {1, QStringLiteral("-|-|D|Já baixada pelo retorno 9300, linha 5.")},
        {4, QStringLiteral("-|Título 9005 tem 40.00 em aberto e a linha liquidaria 100.00.|-|-")},
    };
    for (const auto& [i, esperada] : esperadas)
        EXPECT_EQ(respostas[i].toStdString(), esperada.toStdString()) << i;
    for (int i : {2, 3, 5})
        EXPECT_TRUE(respostas[i].endsWith(QStringLiteral("|-|L|-"))) << i << ": " << respostas[i].toStdString();
}

// A line's payment date or paid amount may be absent: an earlier line that lacks it too is the
// same payment, found for the batch as for the line on its own; one that has it is not.
TEST_F(BatchSettlement, AnEarlierLineOfNoDateOrNoAmountIsTheSamePaymentOnlyOfALineOfNone) {
    Regras("I", "A", 30);
    const struct {
        const char* caso;
        const char* antes;   // what the earlier line lacks
        const char* agora;   // what the batch's line lacks (nullptr: nothing)
        const char* resposta;
    } casos[] = {
        {"both of no payment date", "data_movimento", "data_movimento", "-|-|D|Já baixada pelo retorno 9200, linha 1."},
        {"both of no paid amount", "valor_pago", "valor_pago", "-|-|D|Já baixada pelo retorno 9200, linha 2."},
        {"only the earlier of no payment date", "data_movimento", nullptr, nullptr},
        {"only the earlier of no paid amount", "valor_pago", nullptr, nullptr},
    };
    Retorno(9100);
    Retorno(9200);
    std::vector<Argumentos> argumentos;
    int numero = 0;
    for (const auto& c : casos) {
        const qint64 titulo = 9001 + numero;
        Titulo(titulo, 100);
        Linha(9200, {.linha = ++numero, .titulo = titulo});
        session->Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET processado = 1, %1 = NULL"
                                        " WHERE sequencial_retorno = 9200 AND linha = %2")
                             .arg(QLatin1String(c.antes))
                             .arg(numero));
        argumentos.push_back({.caso = c.caso, .titulo = titulo});
    }
    const std::vector<Params> linhas = Linhas(argumentos);
    numero = 0;
    for (const auto& c : casos) {
        ++numero;
        if (c.agora)
            session->Execute(QStringLiteral("UPDATE praxo_fin.arquivo_retorno SET %1 = NULL"
                                            " WHERE sequencial_retorno = 9100 AND linha = %2")
                                 .arg(QLatin1String(c.agora))
                                 .arg(numero));
    }
    const QStringList respostas = ComoUmaAUma(linhas);
    ASSERT_EQ(respostas.size(), qsizetype(std::size(casos)));
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].caso);
        if (casos[i].resposta)
            EXPECT_EQ(respostas[qsizetype(i)].toStdString(), casos[i].resposta);
        else
            EXPECT_TRUE(respostas[qsizetype(i)].endsWith(QStringLiteral("|-|L|-"))) << respostas[qsizetype(i)].toStdString();
    }
}

// A batch reads the receipts of its own titles only, however many receipts other titles hold,
// booked in a batch or on its own: a read of the whole table would weigh on every batch.
TEST_F(BatchSettlement, ABatchReadsOnlyTheReceiptsOfItsOwnTitles) {
    Regras("I", "A", 30);
    std::vector<Argumentos> casos;
    for (qint64 t = 9001; t <= 9020; ++t) {
        Titulo(t, 100);
        casos.push_back({.caso = "the rest of a title paid in part", .titulo = t, .pago = 60, .bruto = 60});
    }
    session->Execute(QStringLiteral(
        "INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, data, valor_bruto)"
        " SELECT 9900 + t, t, DATE '2026-01-02', 40 FROM generate_series(9001, 9020) t"));
    // 2,000 other titles with 10 receipts each.
    session->Execute(QStringLiteral(
        "INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,"
        " codigo_cliente, data_emissao, data_vencimento, valor, codigo_banco, sequencial_conta_corrente)"
        " SELECT t, 1, 1, t::text, 1, DATE '2025-12-10', DATE '2026-01-10', 100, 237, 5 FROM generate_series(20001, 22000) t"));
    session->Execute(QStringLiteral(
        "INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, data, valor_bruto)"
        " SELECT 100000 + g, 20001 + g % 2000, DATE '2026-01-02', 1 FROM generate_series(0, 19999) g"));
    db->AdminExec(QStringLiteral("ANALYZE praxo_fin.recebimento_titulo"));
    Retorno(9100);
    const std::vector<Params> linhas = Linhas(casos);
    LidasEmLoteEUmaAUma(linhas, QStringLiteral("recebimento_titulo"), [&](bool, qint64 lidos, int) {
        // Each title's one receipt, read a few times (its open amount before and after the line).
        EXPECT_LT(lidos, 200);
        EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber"
                                       " WHERE sequencial_titulo_receber BETWEEN 9001 AND 9020 AND data_baixa IS NOT NULL"))
                      .toInt(),
                  20);
    });
}

// A batch locks its titles before it reads them: a title another session holds (settling it
// in cash) makes the batch wait, and once that session commits the batch reads the title as
// it left it. The title is answered as already settled and booked nothing more; the batch's
// other title is booked.
TEST_F(BatchSettlement, ABatchWaitsForATitleAnotherSessionHoldsAndReadsItAsItWasLeft) {
    const std::vector<LinhaDoLote> lote = LoteDeDoisTitulos("held elsewhere");
    EXPECT_EQ(LiquidaAposOutraSessao(lote,
                                     {"SELECT 1 FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 9002 FOR UPDATE",
                                      "INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo,"
                                      " sequencial_titulo_receber, data, valor_bruto, valor_liquido)"
                                      " VALUES (9901, 9002, DATE '2026-01-14', 100, 100)",
                                      "UPDATE praxo_fin.titulo_receber SET data_baixa = DATE '2026-01-14', valor_recebido = 100"
                                      " WHERE sequencial_titulo_receber = 9002"},
                                     "the held title"),
              "k|-|L|- -|-|J|-");
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(sequencial_titulo_receber || '=' || valor_bruto, ','"
                                   "                  ORDER BY sequencial_titulo_receber)"
                                   "  FROM praxo_fin.recebimento_titulo"))
                  .toString()
                  .toStdString(),
              "9001=100.00,9002=100.00");
}

// A batch locks its lines before it reads them: a line another session holds (another run
// booking it) makes the batch wait, and once that session commits the batch reads the line as
// it left it, processed. The line is answered as processed before and books nothing; the
// batch's other line is booked.
TEST_F(BatchSettlement, ABatchWaitsForALineAnotherSessionHoldsAndReadsItAsItWasLeft) {
    const std::vector<LinhaDoLote> lote = LoteDeDoisTitulos("booked by another run");
    EXPECT_EQ(LiquidaAposOutraSessao(lote,
                                     {"SELECT 1 FROM praxo_fin.arquivo_retorno WHERE sequencial_retorno = 9100 AND linha = 2"
                                      " FOR UPDATE",
                                      "UPDATE praxo_fin.arquivo_retorno SET processado = 1, situacao = 'O'"
                                      " WHERE sequencial_retorno = 9100 AND linha = 2"},
                                     "the held line"),
              "k|-|L|- -|-|-|-");
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(sequencial_titulo_receber::text, ',' ORDER BY 1)"
                                   "  FROM praxo_fin.recebimento_titulo"))
                  .toString()
                  .toStdString(),
              "9001");
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(sequencial_titulo_receber::text, ',' ORDER BY 1)"
                                   "  FROM praxo_fin.titulo_receber WHERE data_baixa IS NOT NULL"))
                  .toString()
                  .toStdString(),
              "9001");
}

} // namespace
} // namespace praxo::test
