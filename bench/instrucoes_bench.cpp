// The collection-instruction screen confirming 10,000 pending instructions (one per title of
// the generated database, keys from the sequence, one insert each, in one transaction) and
// the instalment screen making 120 copies of one title, each in rows per second; beside
// them the bare libpq baseline of the same instruction rows written by one INSERT ... SELECT.
//
// Runs against PRAXO_BENCH_DB (default praxo_bench, scripts/db.sh create praxo_bench) as
// PRAXO_DB_SUPERUSER (default postgres), offscreen; fill() puts the titles back at every run.
#include "GeneratedDatabase.h"

#include "database/Session.h"
#include "platform/Dataset.h"
#include "platform/Field.h"
#include "platform/ScriptedDialogs.h"
#include "receivables/TF_GerarParcelasContasReceber.h"
#include "receivables/instructions/TF_Instrucao_Titulo.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

#include <chrono>
#include <cstdio>

using namespace praxo;

namespace {

constexpr int kInstrucoes = 10000;
constexpr int kParcelas = 120;

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void prepara(PGconn* c) {
    fill(c);
    exec(c, "TRUNCATE praxo_fin.instrucao_titulo CASCADE");
    exec(c, "INSERT INTO praxo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, gera_remessa) VALUES (1, 'PROTESTAR', 1)");
    // The instalments continue "1/1" as "1/2" ... "1/121".
    exec(c, "UPDATE praxo_fin.parametros SET separador_sufixo_parcela = '/' WHERE codigo_empresa = 1");
    exec(c, "UPDATE praxo_fin.titulo_receber SET numero_titulo = '1/1' WHERE sequencial_titulo_receber = 1");
    exec(c, "SELECT setval('praxo_fin.sq_titulo_receber', 300000)");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto dialogs = std::make_shared<ScriptedDialogs>();
    dialogs->SetDefaultConfirmation(true);
    SetDialogBackend(dialogs);
    PGconn* c = connect();
    prepara(c);
    Session session;
    session.Adopt(c);

    double tInstrucoes = 0;
    {
        TF_Instrucao_Titulo tela(session);
        tela.Edit_Instrucao->setText(QStringLiteral("1"));
        Dataset& p = tela.Q_Instrucao;
        for (int i = 1; i <= kInstrucoes; ++i) {
            p.Append();
            p.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetAsFloat(i * 10);
            p.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).SetAsFloat(1);
            p.FieldByName(QStringLiteral("DATA")).SetAsDate(QDate(2026, 2, 10));
            p.FieldByName(QStringLiteral("COMPLEMENTO")).SetAsString(QStringLiteral("."));
            p.FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(QStringLiteral("LOTE"));
            p.FieldByName(QStringLiteral("VALOR")).SetAsFloat(1000);
            p.Post();
        }
        const auto inicio = std::chrono::steady_clock::now();
        tela.B_ConfirmarClick();
        tInstrucoes = seconds(inicio);
    }
    const int gravadas = session.SelectOne(QStringLiteral("SELECT count(*) FROM praxo_fin.instrucao_titulo")).toInt();

    double tParcelas = 0;
    {
        Dataset titulo;
        titulo.AddField(QStringLiteral("CHAVE"), FieldType::Float);
        titulo.CreateDataSet();
        titulo.Append();
        titulo.FieldByName(QStringLiteral("CHAVE")).SetAsFloat(1);
        titulo.Post();
        TF_GerarParcelasContasReceber parcelas(session, titulo, {});
        parcelas.Prepara(1000, QDate(2026, 1, 10));
        parcelas.Edit1->setText(QString::number(kParcelas));
        parcelas.ProjecaoDias->setChecked(true);
        parcelas.Edit2->setText(QStringLiteral("30"));
        const auto inicio = std::chrono::steady_clock::now();
        parcelas.B_OKClick();
        tParcelas = seconds(inicio);
    }
    const int copias = session.SelectOne(QStringLiteral("SELECT count(*) - 100001 FROM praxo_fin.titulo_receber")).toInt();
    session.Disconnect();

    // Baseline: the same instruction rows by one statement, no sequence calls, no checks.
    PGconn* b = connect();
    prepara(b);
    const auto inicio = std::chrono::steady_clock::now();
    exec(b, "INSERT INTO praxo_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca, "
            "sequencial_titulo_receber, data, complemento, observacao) "
            "SELECT n, 1, n * 10, DATE '2026-02-10', '.', 'LOTE' FROM generate_series(1, 10000) n");
    const double bInstrucoes = seconds(inicio);
    PQfinish(b);

    std::printf("instrucoes confirmadas: %d em %.3f s = %.0f linhas/s (libpq INSERT ... SELECT: %.0f linhas/s)\n", gravadas,
                tInstrucoes, gravadas / tInstrucoes, kInstrucoes / bInstrucoes);
    std::printf("parcelas geradas: %d em %.3f s = %.0f linhas/s\n", copias, tParcelas, copias / tParcelas);
    SetDialogBackend(nullptr);
    return gravadas == kInstrucoes && copias == kParcelas ? 0 : 1;
}
