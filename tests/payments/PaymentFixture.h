// An in-memory payment: the host's payment form and dialog filled from cells, the frame's
// database work kept in memory, a frozen clock and a scratch folder for the files.
#pragma once

#include "payments/files/PaymentForms.h"
#include "payments/files/PaymentRun.h"
#include "payments/files/PaymentStore.h"

#include "platform/Dataset.h"
#include "platform/ScriptedDialogs.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace praxo::pagamento::test {

using Cells = std::map<QString, QVariant>;

// The items as a result set already received: every item in the item query's columns, and
// what the batch queries select and total them by.
struct PreparedItems {
    struct Key {
        QString modalidade;
        QString finalidade;
        double valorBruto = 0;
    };
    Dataset rows{QStringLiteral("itens")};
    std::vector<Key> keys;  // by row
};

class MemoryStore : public PaymentStore {
public:
    struct Logged {
        qint64 run;
        qint64 pagamento;
        QString mensagem;
        double titulo;
        double fornecedor;
    };
    std::vector<Logged> log;
    std::set<double> settled;                 // title keys with a settlement date
    std::map<double, QString> supplierKinds;  // TIPO_PESSOA by supplier
    int validarCnpjCpf = 0;
    std::map<qint64, Situation> payments;
    std::map<qint64, int> counters;           // SEQUENCIAL_PAGA_ELETRONICO by account
    bool failMarking = false;
    qint64 runs = 0;

    qint64 NewRun() override { return ++runs; }
    void WriteLog(qint64 run, qint64 pagamento, const QString& mensagem, double titulo, double fornecedor) override {
        log.push_back({run, pagamento, mensagem, titulo, fornecedor});
    }
    std::vector<LogRow> ReadLog(qint64 run) override;
    std::optional<pagamento::SettledTitle> FindSettledTitle(double titulo) override;
    QString SupplierKind(double fornecedor) override;
    int ValidarCnpjCpf() override { return validarCnpjCpf; }
    // The control number computed here exactly as the database function does (whole numbers
    // of up to 38 digits); a non-number operand is an error, as there.
    QString ControlePagamentoUnibanco(const QString& dados, const QString& valor, const QString& tipo) override;
    int controles = 0;      // control numbers asked for
    int failControlAt = 0;  // the control query of that number fails (0 never)
    // Answers the control query in place of the computation here (the benchmark's database).
    std::function<QString(const QString&, const QString&, const QString&)> control;
    Situation PaymentSituation(qint64 pagamento) override { return payments[pagamento]; }
    void MarkSent(qint64 pagamento, qint64 conta, const QString& nome, const QString& copia = {},
                  const QString& destino = {}) override;
    void UndoSent(qint64 pagamento, qint64 conta, const Situation& before) override;

    QStringList Messages() const;
};

class PaymentFixture {
public:
    PaymentFixture();
    ~PaymentFixture();

    // The payment (Q_Pagamento), the account's parameters (Q_Parametro) and the items.
    Cells pagamento;
    Cells parametro;
    std::vector<Cells> items;
    qint64 remessa = 0;  // the day's next file number
    // Batches the batch query lists besides those of the items: (FINALIDADE_DOC, MODALIDADE).
    std::vector<std::pair<QString, QString>> extraBatches;
    QDateTime agora{QDate(2026, 12, 18), QTime(10, 20, 30)};

    // A supplier credit; `changes` replace its cells.
    Cells& AddItem(const Cells& changes = {});
    void ForBradesco();  // PAGFOR, bank 237 "CNAB 500"
    void ForBrasil();    // bank 1
    void ForGeneric();   // bank 41, "CNAB 240"
    void ForBank(double banco, const QString& nome, const QString& leiaute);

    // Places the items in the item query's columns once, as a result set already received:
    // the runs after it read those and not the items, which must not change any more. Without
    // it every run places the items afresh (the benchmark prepares them outside its timing).
    void Prepare();

    // Runs the generator; the run's PaymentResult, or nullopt after a silent cancellation.
    std::optional<PaymentResult> Run(const QString& exportName);
    // An optional line sink replacing the file writer (fault injection).
    std::function<std::unique_ptr<LineSink>(const QString&)> openFile;

    QString Folder() const { return dir.path() + QStringLiteral("/pagamentos"); }
    // The texts of the message boxes shown, in order.
    QStringList Shown() const;
    QString report;  // the last inconsistency report shown

    MemoryStore store;
    TF_Enviar_Pagamento_Banco_Senha dialog;
    std::unique_ptr<TF_Enviar_Pagamento_Banco> form;
    std::shared_ptr<ScriptedDialogs> dialogs;

    // Loads the form's queries from the items and parameters (Run does it first).
    void build();

private:
    static std::shared_ptr<PreparedItems> prepareItems(const std::vector<Cells>& cells);
    std::shared_ptr<PreparedItems> prepared_;
    QTemporaryDir dir;
    std::shared_ptr<DialogBackend> previous_;
};

QByteArray ReadBytes(const QString& path);

} // namespace praxo::pagamento::test
