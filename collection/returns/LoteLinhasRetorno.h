// The lines of a return being read, written to ARQUIVO_RETORNO in batches: kept in memory
// as the reader posts them and copied to the table in one COPY per batch. A batch the
// database refuses is written again line by line, each line in a savepoint of its own, so
// that a refused line leaves no trace but its rejection and the others stay.
//
// A batch can be sent while the reader goes on: its lines go to the server as the connection
// takes them and its result is taken later (by Avanca once the server has answered, by Grava,
// or before any other statement on the connection), so that the server stores one batch
// while the next is read. The batch keeps its savepoint until then.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace praxo {

class Session;
class Transaction;

class LoteLinhasRetorno {
public:
    // A line refused when its batch was written.
    struct Recusa {
        qint64 id = 0;       // its ID_ARQUIVO_RETORNO
        int linhaArquivo = 0;
        QString motivo;
    };

    // colunas: the table's columns, in the order of each line's values.
    explicit LoteLinhasRetorno(QStringList colunas);
    // Waits for a batch still under way.
    ~LoteLinhasRetorno();
    LoteLinhasRetorno(const LoteLinhasRetorno&) = delete;
    LoteLinhasRetorno& operator=(const LoteLinhasRetorno&) = delete;

    void Adiciona(qint64 id, int linhaArquivo, std::vector<QVariant> valores);
    // Replaces the values of a line still pending (a row completed by a later record of the
    // file); false when that line is no longer pending.
    bool Substitui(qint64 id, std::vector<QVariant> valores);
    // Drops what a line of the file had added (the line was undone).
    void Descarta(int linhaArquivo);
    std::size_t Pendentes() const { return linhas_.size(); }
    // The lines whose result is not in yet: pending or in the batch under way.
    std::size_t EmCurso() const { return linhas_.size() + enviadas_.size(); }
    // A batch is under way: its result has not been taken yet.
    bool EmEnvio() const { return envio_ != nullptr; }

    // Writes what is pending on the session's current transaction (its own when none) and
    // waits; answers the lines the database refused, of the batches sent before too.
    std::vector<Recusa> Grava(Session& session);
    // Starts writing what is pending, the same way, and returns while the server takes it.
    void Envia(Session& session);
    // Sends more of the batch under way; takes its result when the server has answered.
    void Avanca();
    // The lines refused by the batches whose results were taken since the last call.
    std::vector<Recusa> Recusas();

private:
    struct Linha {
        qint64 id;
        int linhaArquivo;
        std::vector<QVariant> valores;
    };
    // Opens the COPY and queues every line of the batch under way; throws when the server
    // does not take the COPY.
    void abreCopia(Session& session);
    void recebe();   // the result of the batch under way
    void insereUmaAUma(Session& session, const std::vector<Linha>& linhas);
    QString insereUma() const;

    QStringList colunas_;
    std::vector<Linha> linhas_;
    std::vector<Linha> enviadas_;              // the batch under way
    std::unique_ptr<Transaction> envio_;       // its savepoint; null when no batch is under way
    Session* sessao_ = nullptr;
    bool falhaEnvio_ = false;                  // the lines could not all be queued
    std::vector<Recusa> recusas_;
};

} // namespace praxo
