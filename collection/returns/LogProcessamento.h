// The return's log as a processing run keeps it: the log row (the import's, or one made
// now), one item per line the run handled, and after a failed run the counters, the
// rejected lines and their errors.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <vector>

namespace praxo {

class Session;

struct ItemLog {
    qint64 titulo = 0;
    QVariant ocorrencia, descricao, vencimento, liquidacao;
    double acrescimo = 0, desconto = 0, valorTitulo = 0, valorPago = 0;
    QString motivo;
    int liquidado = 0;
    QVariant carteiraBanco;
};

struct ErroLinha {
    qint64 id = 0;   // ID_ARQUIVO_RETORNO
    int linha = 0;
    QString mensagem;
};

// The key of the return's log row; a return without one gets it now.
QVariant IdLogRetorno(Session& session, qint64 retorno, const QString& arquivo);

// The run's log items, written down one by one as the run finishes its lines (while the
// server books the next ones) and stored a few thousand at a time, in file order, in the run's
// transaction: memory stays flat in the return's length. Each item is kept as its row of COPY
// text; the rows take their keys, in their order, when they are stored in one COPY.
class ItensLogEmLote {
public:
    ItensLogEmLote();
    void Acrescenta(const ItemLog& item);
    bool Vazio() const { return quantos_ == 0; }
    // Items written down and not yet stored.
    qsizetype Quantos() const { return quantos_; }
    // The items written down go to the log; none is kept after.
    void Grava(Session& session, const QVariant& idLog);

private:
    QByteArray linhas_;  // the items' rows, without their keys, each ended by its line end
    qsizetype quantos_ = 0;
};

// A committed run: the counters of the lines processed and excluded, the log processed.
void ConcluiLog(Session& session, const QVariant& idLog, int processadas, int recusadas, int excluidas);

// After the run's rollback, in a transaction of its own: the counters, the failed lines
// rejected and their errors.
void RegistraFalhas(Session& session, const QVariant& idLog, int excluidas, const std::vector<ErroLinha>& erros,
                    int falhou);

} // namespace praxo
