// The lines of a return being read, written to ARQUIVO_RETORNO in batches: kept in memory
// as the reader posts them, each as its line of COPY text, and copied to the table in one
// COPY per batch. A batch the
// database refuses is written again line by line, each line in a savepoint of its own, so
// that a refused line leaves no trace but its rejection and the others stay.
//
// A batch can be sent while the reader goes on: its lines go to the server as the connection
// takes them and its result is taken later (by Avanca once the server has answered, by Grava,
// or before any other statement on the connection), so that the server stores one batch
// while the next is read. The batch keeps its savepoint until then.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace praxo {

class Session;
class Transaction;

// The table the return lines are stored in.
inline QString TabelaLinhasRetorno() { return QStringLiteral("praxo_fin.arquivo_retorno"); }

class LoteLinhasRetorno {
public:
    // A line refused when its batch was written.
    struct Recusa {
        qint64 id = 0;       // its ID_ARQUIVO_RETORNO
        int linhaArquivo = 0;
        QString motivo;
    };

    // colunas: the table's columns, in the order of each line's values; tabela: where the
    // lines go (a simulation's table of its own, else the return lines' table).
    explicit LoteLinhasRetorno(QStringList colunas, QString tabela = TabelaLinhasRetorno());
    // Waits for a batch still under way.
    ~LoteLinhasRetorno();
    LoteLinhasRetorno(const LoteLinhasRetorno&) = delete;
    LoteLinhasRetorno& operator=(const LoteLinhasRetorno&) = delete;

    // texto: the line's values in COPY's text format, in the order of the columns, without
    // the line's end (see TextoCopia.h).
    void Adiciona(qint64 id, int linhaArquivo, QByteArrayView texto);
    // The same from the values as a statement binds them.
    void Adiciona(qint64 id, int linhaArquivo, const std::vector<QVariant>& valores);
    // Replaces the values of a line still pending (a row completed by a later record of the
    // file); false when that line is no longer pending.
    bool Substitui(qint64 id, QByteArrayView texto);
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
        qsizetype fim;   // where its text ends in the batch's, after its line end
    };
    // Lines and their text, one after the other: a line's runs from the end of the one before.
    struct Linhas {
        std::vector<Linha> linhas;
        QByteArray texto;
        qsizetype inicio(std::size_t i) const { return i ? linhas[i - 1].fim : 0; }
        // The line's text without its line end.
        QByteArrayView textoDe(std::size_t i) const {
            return QByteArrayView(texto).sliced(inicio(i), linhas[i].fim - inicio(i) - 1);
        }
        bool empty() const { return linhas.empty(); }
        std::size_t size() const { return linhas.size(); }
    };
    // Opens the COPY and queues every line of the batch under way; throws when the server
    // does not take the COPY.
    void abreCopia(Session& session);
    void recebe();   // the result of the batch under way
    void insereUmaAUma(Session& session, const Linhas& linhas);
    QString insereUma() const;

    QStringList colunas_;
    QString tabela_;
    Linhas linhas_;
    Linhas enviadas_;                          // the batch under way
    std::unique_ptr<Transaction> envio_;       // its savepoint; null when no batch is under way
    Session* sessao_ = nullptr;
    bool falhaEnvio_ = false;                  // the lines could not all be queued
    std::vector<Recusa> recusas_;
};

} // namespace praxo
