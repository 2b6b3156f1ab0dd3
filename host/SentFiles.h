// What "pagamento" and "remessa" share about a file already sent: the aside files a stopped
// run left, told by the database (the file of a sent record that never reached its path is
// named with the command that puts it there; what no committed record names is removed), and
// the re-send of the stored copy, which asks first when the file was in place once (the
// bank's transfer program may have taken it: a second send may pay twice) and is recorded.
// Both run under the lock on the file's folder or path, so no live run's file is touched.
#pragma once

#include "database/FileCopy.h"
#include "database/FileWrites.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace praxo {
class Session;
}

namespace praxo::host {

// The record a sent file belongs to, as a clerk names it.
struct SentRecord {
    QString de;       // "do pagamento 60001", "da remessa 1 da conta 12345"
    QString reenvio;  // the command that writes it again: "praxo-host pagamento --pagamento 60001 --reenviar"
    QString risco;    // what a second send may do: "pode fazer o banco pagar duas vezes"
};

struct SentFiles {
    Session& session;
    const FileCopyTable& copia;
    const FileWriteTable& gravacoes;
    QString comando;  // the command whose messages these are
    std::function<SentRecord(qint64 chave)> registro;

    // Tells each aside file: the file of a sent record that never reached its path is named
    // with what to do; a spare of a file in place, or one no committed record names (a run
    // stopped before its mark), is removed and said so.
    void ReportLeftovers(const QStringList& leftovers) const;

    // Why the file of a sent record is not at its path, for its refusal: stopped before the
    // move, or taken from there after it.
    QString WhyMissing(qint64 chave) const;

    // Writes the stored copy at the path again; asks first unless the file never reached it.
    // Records the write and its placing, and removes the aside files of earlier writes that
    // never moved (they hold what is now in place). Raises when declined or the name is taken.
    enum class Placement {
        WhereNothingIs,          // a file at the path is never replaced
        ReplacingAnEarlierFile,  // the caller has checked that what is there may go
    };
    void Resend(qint64 chave, const QString& caminho, Placement placement = Placement::WhereNothingIs) const;
};

// What a re-send prints: the record's keys with the file, its lines and "reenviado", or the
// sentence `texto`, whose %1 is the file and %2 its lines.
void PrintResent(const QString& caminho, QJsonObject chaves, bool json, const QString& texto);

} // namespace praxo::host
