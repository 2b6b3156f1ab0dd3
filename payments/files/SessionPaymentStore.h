// The payment frame's database work on a session: the run's log rows, the look-ups, and
// marking the payment as sent in one transaction on the locked payment row.
#pragma once

#include "PaymentStore.h"

#include "database/FileCopy.h"
#include "database/FileWrites.h"

namespace praxo {
class Session;
}

namespace praxo::pagamento {

// Where the copy of a sent payment file is kept.
extern const FileCopyTable kCopiaPagamento;
// Where each write of a sent payment file into its folder is recorded.
extern const FileWriteTable kGravacoesPagamento;

class SessionPaymentStore : public PaymentStore {
public:
    explicit SessionPaymentStore(Session& session) : session_(&session) {}

    qint64 NewRun() override;
    void WriteLog(qint64 run, qint64 pagamento, const QString& mensagem, double sequencialTitulo,
                  double codigoFornecedor) override;
    std::vector<LogRow> ReadLog(qint64 run) override;
    std::optional<pagamento::SettledTitle> FindSettledTitle(double sequencialTitulo) override;
    QString SupplierKind(double codigoFornecedor) override;
    int ValidarCnpjCpf() override;
    QString ControlePagamentoUnibanco(const QString& dados, const QString& valor, const QString& tipo) override;
    Situation PaymentSituation(qint64 pagamento) override;
    void MarkSent(qint64 pagamento, qint64 contaCorrente, const QString& nomeArquivo, const QString& copia = {},
                  const QString& destino = {}) override;
    void MarkPlaced(qint64 pagamento) override;
    void UndoSent(qint64 pagamento, qint64 contaCorrente, const Situation& before) override;
    // A lock of the session on the folder's real path, waited for up to the session's lock timeout.
    std::unique_ptr<FolderLock> LockFolder(const QString& folder) override;

private:
    Session* session_;
    int gravacao_ = 0;  // the write MarkSent recorded
};

} // namespace praxo::pagamento
