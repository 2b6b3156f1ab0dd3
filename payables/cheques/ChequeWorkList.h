// The cheques a cheque screen has in hand: every unnumbered cheque movement when the
// screen opens, plus those added through its dialog. Rows are kept in
// praxo_fin.work_cheque under a list number of this screen alone, and deleted with it.
#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace praxo {
class Session;
}

namespace praxo::cheque {

struct ChequeRow {
    qint64 movimento = 0;
    qint64 conta = 0;
    QString documento;
    QString nominal;
    double valor = 0;
    QDate data;
    int recibo = 0;
};

enum class Adicao { JaExiste, Reativado, Incluido };

class ChequeWorkList {
public:
    // Takes a new list number and copies in the unnumbered cheques of every account.
    explicit ChequeWorkList(Session& session);
    // Deletes the list's rows; errors are left to Drop.
    ~ChequeWorkList();
    ChequeWorkList(const ChequeWorkList&) = delete;
    ChequeWorkList& operator=(const ChequeWorkList&) = delete;

    // Deletes the list's rows now (errors raise); the destructor then does nothing.
    void Drop();

    qint64 Id() const { return id_; }
    Session& DataSession() const { return session_; }

    // The print list of the account (imprime = 1) in document order.
    std::vector<ChequeRow> Lista(qint64 conta) const;
    // The rows a print run takes: the print list ordered by document, payee and movement,
    // and then the first `quantidade` of them.
    std::vector<ChequeRow> ParaImprimir(qint64 conta, int quantidade) const;
    double Total(qint64 conta) const;

    // A movement chosen in the add dialog, as it is stored.
    Adicao Adiciona(qint64 movimento);
    void ModificaNominal(qint64 movimento, const QString& nominal);
    void Exclui(qint64 movimento);
    // Gives the rows their numbers in the list, in turn from `inicial`.
    void Numera(const std::vector<qint64>& movimentos, qint64 inicial);
    // Takes printed rows out of the print list.
    void MarcaImpressos(const std::vector<qint64>& movimentos);

private:
    std::vector<ChequeRow> select(const QString& sql, qint64 conta, int quantidade) const;

    Session& session_;
    qint64 id_ = 0;
    bool dropped_ = false;
};

// One more than the account's highest numeric cheque number; 0 when it has none.
// Numbers that are not whole numbers are skipped.
qint64 ProximoNumeroCheque(Session& session, qint64 conta);

} // namespace praxo::cheque
