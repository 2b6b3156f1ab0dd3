// The lines of a return being read, written to ARQUIVO_RETORNO in batches: kept in memory
// as the reader posts them and copied to the table in one COPY per batch. A batch the
// database refuses is written again line by line, each line in a savepoint of its own, so
// that a refused line leaves no trace but its rejection and the others stay.
#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace praxo {

class Session;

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

    void Adiciona(qint64 id, int linhaArquivo, std::vector<QVariant> valores);
    // Replaces the values of a line still pending (a row completed by a later record of the
    // file); false when that line is no longer pending.
    bool Substitui(qint64 id, std::vector<QVariant> valores);
    // Drops what a line of the file had added (the line was undone).
    void Descarta(int linhaArquivo);
    std::size_t Pendentes() const { return linhas_.size(); }

    // Writes what is pending on the session's current transaction (its own when none);
    // answers the lines the database refused.
    std::vector<Recusa> Grava(Session& session);

private:
    struct Linha {
        qint64 id;
        int linhaArquivo;
        std::vector<QVariant> valores;
    };
    void copia(Session& session) const;
    QString insereUma() const;

    QStringList colunas_;
    std::vector<Linha> linhas_;
};

} // namespace praxo
