/*
 * Handles bank files whose sending is already on record, by comparing what is on disk with the
 * write records in the database. ReportLeftovers sorts the provisional files of interrupted runs,
 * WhyMissing words the refusal when a sent file is not at its path, and Resend puts the stored
 * copy there again. Resend records a write before the file moves and marks it placed after the
 * move; the other two methods draw their answers from those two marks.
 */
#include "SentFiles.h"

#include "Commands.h"

#include "database/NamedLock.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/AsideFile.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QFileInfo>

#include <cstdio>

namespace praxo::host {
namespace {

QString when(const QDateTime& t) { return t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

// Answers true also when the file was already gone, so false means it is still on disk.
bool removeFile(const QString& path) { return QFile::remove(path) || !QFileInfo::exists(path); }

} // namespace

void SentFiles::ReportLeftovers(const QStringList& leftovers) const {
    for (const QString& left : leftovers) {
        // A file another command is writing into the same folder is that run's (it holds its path).
        const QString target = AsideTargetName(QFileInfo(left).fileName());
        if (NamedLock::HeldByAnother(session, LockKind::OutputFile, LockNameOfPath(QFileInfo(left).dir().filePath(target))))
            continue;
        // There are three outcomes: a write not yet placed keeps its file, a placed one makes the
        // file a spare copy, and no write at all means no committed record names it. The last two
        // are deleted.
        const std::optional<FileWrite> w = WriteOfAsideFile(session, gravacoes, left);
        if (w && !w->Colocado()) {
            const SentRecord r = registro(w->chave);
            PrintMessage(comando, QStringLiteral("o arquivo provisório %1 é o arquivo %2, marcado como enviado em %3, que "
                                                 "a execução interrompida não chegou a colocar em %4: use %5 para gravá-lo lá "
                                                 "da cópia guardada (este arquivo provisório é apagado então).")
                                      .arg(left, r.de, when(w->gravado), w->caminho, r.reenvio));
            continue;
        }
        // Unplaced writes have already been skipped, so a `w` with a value here has a `colocado`
        // time to show.
        const QString why = w ? QStringLiteral("é uma cópia do arquivo %1, colocado em %2 em %3")
                                    .arg(registro(w->chave).de, w->caminho, when(w->colocado))
                              : QStringLiteral("ficou de uma execução interrompida antes de marcar o envio; ele não foi "
                                               "enviado");
        // The deletion runs inside the condition, so the message tells what really became of the
        // file.
        PrintMessage(comando, removeFile(left) ? QStringLiteral("o arquivo provisório %1 %2, e foi apagado.").arg(left, why)
                                               : QStringLiteral("o arquivo provisório %1 %2, e pode ser apagado (não foi "
                                                                "possível apagá-lo).")
                                                     .arg(left, why));
    }
}

QString SentFiles::WhyMissing(qint64 chave) const {
    const std::vector<FileWrite> writes = FileWrites(session, gravacoes, chave);
    // `back()` relies on NeverPlaced meaning that at least one write exists.
    if (HistoryOf(writes) == SentFileHistory::NeverPlaced)
        return QStringLiteral("a execução que o marcou parou antes de colocá-lo lá (o arquivo provisório %1 é ele)")
            .arg(writes.back().provisorio);
    const QString risco = registro(chave).risco;
    if (writes.empty())
        return QStringLiteral("não há registro de quando ele foi colocado lá: o programa de transferência do banco pode "
                              "já tê-lo levado, e gravá-lo de novo %1")
            .arg(risco);
    return QStringLiteral("ele esteve lá (%1): o programa de transferência do banco pode já tê-lo levado, e gravá-lo de "
                          "novo %2")
        .arg(DescribeWrites(writes), risco);
}

void SentFiles::Resend(qint64 chave, const QString& caminho, Placement placement) const {
    const std::vector<FileWrite> writes = FileWrites(session, gravacoes, chave);
    const SentRecord r = registro(chave);
    // Only a file that never reached the path it was marked for goes there unasked: put
    // anywhere else, it would be a second file of the same record.
    const bool unasked = HistoryOf(writes) == SentFileHistory::NeverPlaced &&
                         writes.back().caminho == QFileInfo(caminho).absoluteFilePath();
    if (!unasked) {
        const QString before = writes.empty() ? QStringLiteral("sem registro de quando foi colocado na pasta")
                                              : DescribeWrites(writes);
        // Declining raises before any file is written or any write recorded.
        if (!Confirm(QStringLiteral("O arquivo %1 já foi enviado (%2) e não está mais em %3: o programa de "
                                    "transferência do banco pode já tê-lo levado, e gravá-lo de novo %4. Gravar o "
                                    "arquivo de novo?")
                         .arg(r.de, before, caminho, r.risco)))
            throw Error(QStringLiteral("O arquivo %1 não foi gravado de novo: ele já esteve em %2 (%3), e o banco pode "
                                       "tê-lo recebido. Confirme com o banco; se ele não o recebeu, responda Sim à "
                                       "pergunta (praxo-host --yes ...).")
                            .arg(r.de, caminho, before));
    }
    // The copy goes to a provisional file first; it reaches `caminho` only through one of the
    // moves below.
    AsideFile arquivo(caminho);
    if (!WriteFileCopy(session, copia, chave, arquivo))
        throw Error(QStringLiteral("Não há cópia guardada do arquivo %1.").arg(r.de));
    int gravacao = 0;
    {
        // Committed before the move: if the run stops between the two, the provisional path is on
        // record, and ReportLeftovers keeps the file and names the command to use instead of
        // deleting it as unknown.
        Transaction t(session);
        gravacao = RecordFileWrite(session, gravacoes, chave, caminho, arquivo.AsidePath());
        t.Commit();
    }
    bool placed = true;
    if (placement == Placement::ReplacingAnEarlierFile)
        arquivo.MoveIntoPlace();
    else
        placed = arquivo.MoveIntoFreePlace();
    // The write is already committed, so taking it back needs a transaction of its own. Left
    // there, it would stand in the history as a write that was never placed.
    if (!placed) {
        Transaction t(session);
        ForgetFileWrite(session, gravacoes, chave, gravacao);
        t.Commit();
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: ele já existe.").arg(caminho));
    }
    // Must follow a successful move, because the placed mark makes ReportLeftovers treat a
    // leftover of this write as a disposable copy.
    RecordFilePlaced(session, gravacoes, chave, gravacao);
    // The aside files of earlier writes that never moved hold what is now in place.
    for (const FileWrite& w : writes)
        if (!w.Colocado() && QFileInfo(w.provisorio).isFile() && w.provisorio != arquivo.AsidePath())
            removeFile(w.provisorio);
}

// Counts the lines of the file at `caminho`, so it has to run once the file is in place. `chaves`
// is taken by value, so the keys inserted here do not reach the caller's object.
void PrintResent(const QString& caminho, QJsonObject chaves, bool json, const QString& texto) {
    const qlonglong linhas = CountBankFileLines(caminho);
    if (json) {
        chaves.insert(QStringLiteral("arquivo"), caminho);
        chaves.insert(QStringLiteral("linhas"), linhas);
        chaves.insert(QStringLiteral("reenviado"), true);
        std::fputs(QJsonDocument(chaves).toJson(QJsonDocument::Indented).constData(), stdout);
    } else {
        std::printf("%s\n", texto.arg(caminho).arg(linhas).toUtf8().constData());
    }
}

} // namespace praxo::host
