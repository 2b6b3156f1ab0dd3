// The record of each time a sent file (a remittance, a payment file) was written at its path:
// the first send and every re-send of its stored copy. A write is recorded, with the aside
// file it is made in, in the transaction that marks the file sent, and its placing committed
// once the move is done. So a later run tells a file that never reached its path (a run
// stopped between the mark and the move: the aside file left is that write's) from one that
// was in place and has been taken since (by the bank's transfer program: sending it again
// may make the bank pay twice).
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace praxo {

class Session;

// A table of writes and the column of the key they are kept under (names of this program's own).
struct FileWriteTable {
    const char* table;  // "praxo_fin.remessa_gravacao"
    const char* key;    // "sequencial_remessa"
};

struct FileWrite {
    qint64 chave = 0;
    int gravacao = 0;     // 1 the first send, then each re-send
    QString caminho;      // the file written
    QString provisorio;   // the aside file it was written in
    QDateTime gravado;    // when the write was committed
    QDateTime colocado;   // when it reached its path; null: never
    bool Colocado() const { return colocado.isValid(); }
};

// In the caller's transaction: a new write of the key's file at `caminho`, made in the aside
// file `provisorio`. Answers its number.
int RecordFileWrite(Session& session, const FileWriteTable& table, qint64 key, const QString& caminho,
                    const QString& provisorio);
// The write reached its path (in a transaction of its own when none is open).
void RecordFilePlaced(Session& session, const FileWriteTable& table, qint64 key, int gravacao);
// Takes a write back: its file was never put in place and its mark is undone.
void ForgetFileWrite(Session& session, const FileWriteTable& table, qint64 key, int gravacao);
// Every write of the key, the first first.
std::vector<FileWrite> FileWrites(Session& session, const FileWriteTable& table, qint64 key);
// The write an aside file was recorded for; none when no committed write names it.
std::optional<FileWrite> WriteOfAsideFile(Session& session, const FileWriteTable& table, const QString& provisorio);

// How a sent file stands for a re-send.
enum class SentFileHistory {
    NeverPlaced,  // its last write never reached the path, and its aside file is still there
    PlacedOnce,   // it was in place once (or nothing tells it was not): a re-send may pay twice
};
SentFileHistory HistoryOf(const std::vector<FileWrite>& writes);
// The writes to name in a question before sending again: "gravado em ... e colocado em ...".
QString DescribeWrites(const std::vector<FileWrite>& writes);

} // namespace praxo
