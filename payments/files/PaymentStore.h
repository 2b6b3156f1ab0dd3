// What the payment-file frame reads and writes in the database besides the host's queries:
// the validation log of a run, the settled-title and supplier look-ups, the configuration
// switch, and marking the payment as sent. praxo-host and Tolvane use the database session
// (SessionPaymentStore); the tests keep it in memory.
#pragma once

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace praxo::pagamento {

// One row of the validation log as the inconsistency report shows it.
struct LogRow {
    double sequencialTituloPagar = 0;
    QString numeroTitulo;
    double codigoFornecedor = 0;
    QString razaoSocial;
    QString observacao;
};

// A settled title as the look-up finds it: its own key and supplier go into the log.
struct SettledTitle {
    double sequencialTituloPagar = 0;
    double codigoFornecedor = 0;
};

class PaymentStore {
public:
    virtual ~PaymentStore() = default;

    // A number that tells this run's log rows from every other run's.
    virtual qint64 NewRun() = 0;
    // Writes and commits one log row of the run for the payment.
    virtual void WriteLog(qint64 run, qint64 pagamento, const QString& mensagem, double sequencialTitulo,
                          double codigoFornecedor) = 0;
    // The run's rows, with the title number and the supplier's name where they exist.
    virtual std::vector<LogRow> ReadLog(qint64 run) = 0;

    virtual std::optional<SettledTitle> FindSettledTitle(double sequencialTitulo) = 0;
    // The supplier's TIPO_PESSOA ("F" an individual); empty when there is no such supplier.
    virtual QString SupplierKind(double codigoFornecedor) = 0;
    // The configuration switch "validar_cnpj_cpf" (1 = check the suppliers' tax numbers).
    virtual int ValidarCnpjCpf() = 0;

    // Unibanco's control number of a detail from its three digit operands (the favoured
    // party's 18 digits, the value in centavos and the clearing digit), as the database's
    // praxo_fin.controle_pagamento_unibanco computes it: 18 digits.
    virtual QString ControlePagamentoUnibanco(const QString& dados, const QString& valor, const QString& tipo) = 0;

    // The payment's situation ("E" sent) and stored file name.
    struct Situation {
        QString situacao;
        QString nomeArquivo;
    };
    virtual Situation PaymentSituation(qint64 pagamento) = 0;
    // In one transaction on the locked payment: refuses a payment already sent, raises the
    // file counter of the paying account's parameters, stores the file name and 'E', and
    // keeps a copy of the complete file at `copia` (when given), from which a file lost
    // between the mark and its move into place is written again.
    // The write of the file at `destino` from the aside file `copia` is recorded with the mark.
    virtual void MarkSent(qint64 pagamento, qint64 contaCorrente, const QString& nomeArquivo,
                          const QString& copia = {}, const QString& destino = {}) = 0;
    // Committed once the file is in place: a later run then knows the file reached its
    // folder, and that a re-send of it, when it is gone, may pay twice.
    virtual void MarkPlaced(qint64 pagamento) { (void)pagamento; }
    // Takes MarkSent back when the file could not be moved into place: the payment gets its
    // earlier situation and name again, the file counter goes back one.
    virtual void UndoSent(qint64 pagamento, qint64 contaCorrente, const Situation& before) = 0;

    // Held while a run names its file, marks the payment and moves the file into place: a
    // run of another session sending into the same folder waits for it, and then reads the
    // day's next number and finds the name taken. Released when destroyed.
    class FolderLock {
    public:
        virtual ~FolderLock() = default;
    };
    // A store that serves one run at a time has nothing to wait for.
    virtual std::unique_ptr<FolderLock> LockFolder(const QString& folder) {
        (void)folder;
        return nullptr;
    }
};

} // namespace praxo::pagamento
