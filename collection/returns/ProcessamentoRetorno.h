// The processing run of an imported collection return: every line that is not excluded
// settles its title through pkg_retorno.processa_linha, all in one read-committed
// transaction that commits only when no line failed. A failed run is rolled back as a
// whole; its failed lines are then marked rejected and the log keeps the errors. A
// committed run stores the file in the return and renames it to ".BAK".
//
// Two runs never settle the same line or the same open amount: the return row is locked
// first (a processed return is refused), then every title of the lines in key order, and
// the settlement reads the title's state under that lock. A line the settlement refuses (its
// title is of another company, bank or account, or the same payment was booked from any
// return already) is reported with its reason and the run goes on; a run in which no line
// was left to book writes nothing. A connection lost during the run stops it at once.
#pragma once

#include "LinhasProcessadas.h"
#include "RegraLiquidacao.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace praxo {

// The statement that settles one return line through pkg_retorno.processa_linha, with its
// named parameters (the processing run and the test-return run bind them alike).
const QString& SqlProcessaLinha();
// The same for a batch of independent lines (each of its own title, none of a bordero),
// through pkg_retorno.processa_linhas: each parameter an array (one element per line, in file
// order), one row per line in that order.
const QString& SqlProcessaLinhas();

class Session;
class Transaction;
struct ErroLinha;
class ItensLogEmLote;

// How a run ended.
enum class FimProcessamento {
    Processado,        // committed
    Rejeitado,         // some line failed: rolled back, failed lines rejected
    ComplementoInvalido,  // an instruction's complement does not fit its kind: rolled back
    Recusado,          // stopped before anything was kept (no line, none active, declined,
                       // nothing left to book)
};

struct ResultadoProcessamento {
    FimProcessamento Fim = FimProcessamento::Recusado;
    QString Mensagem;      // the message the run showed at its end (or why it stopped)
    int Processadas = 0;   // lines the settlement took (booked or not)
    int Liquidadas = 0;    // of those, lines that booked a receipt
    int JaLiquidadas = 0;  // lines whose title was already settled (taken), or whose payment a
                           // return booked before (not taken)
    int Recusadas = 0;     // lines the settlement refused (another account's title)
    int Rejeitadas = 0;
    int Excluidas = 0;
    QString ArquivoRenomeado;  // the ".BAK" name, empty when the file was not renamed
    bool ArquivoGuardado = false;
    LinhasProcessadas Linhas;  // the lines in file order
};

class ProcessamentoRetorno {
public:
    ProcessamentoRetorno(Session& session, qint64 sequencialRetorno);

    // Full path of the imported file: stored and renamed after a committed run.
    QString ArquivoImportado;
    // False when the caller already has the user's word to process (the host's --processar):
    // the opening question is then not asked.
    bool PerguntaProcessar = true;
    // Progress of the loop (position, maximum).
    std::function<void(int, int)> Progresso;
    // False when the caller commits the run's work in a transaction of its own (the host's
    // import and processing kept together): the file is then renamed by the caller after
    // its commit, with RenomeiaArquivoBak.
    bool RenomeiaArquivo = true;
    // True when the lines ticked in "Excluir" (SELECIONA) leave the run as excluded: they are
    // marked inside the run's transaction, so a run that is declined, refused or fails leaves
    // them ticked and not excluded.
    bool ExcluiMarcadas = false;

    // Runs the whole run; the questions and messages go through the dialog backend.
    // Raises Error (nothing written) when the return cannot be processed at all: no such
    // return, an account without a remittance kind or of another kind, a processed one.
    // Accounts of kind "SM" process the bank file's lines; "PM" and "PA" (boleto web service)
    // every line the service sent back, with the amounts worked out from the titles.
    ResultadoProcessamento Executa();

private:
    bool confirma(const QString& texto) const;
    ResultadoProcessamento recusa(ResultadoProcessamento resultado, const QString& texto) const;
    // The return locked and found unprocessed, then every title of its lines in key order;
    // whether any of those titles is settled.
    bool trava(bool servico);
    ResultadoProcessamento desfaz(ResultadoProcessamento resultado, const QVariant& idLog,
                                  const std::vector<ErroLinha>& erros, int falhou, bool complementoParou);
    ResultadoProcessamento conclui(ResultadoProcessamento resultado, const QVariant& idLog,
                                   ItensLogEmLote& itens, bool servico);

    Session& session_;
    qint64 retorno_;
    int excluidasAgora_ = 0;  // lines the run itself excluded (ExcluiMarcadas)
};

} // namespace praxo
