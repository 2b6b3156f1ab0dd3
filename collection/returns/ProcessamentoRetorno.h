// The processing run of an imported collection return: every line that is not excluded
// settles its title through pkg_retorno.processa_linha, all in one read-committed
// transaction that commits only when no line failed. A failed run is rolled back as a
// whole; its failed lines are then marked rejected and the log keeps the errors. A
// committed run stores the file in the return and renames it to ".BAK".
//
// Two runs never settle the same line or the same open amount: the return row is locked
// first (a processed return is refused), then every title of the lines in key order, and
// the settlement reads the title's state under that lock.
#pragma once

#include "RegraLiquidacao.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace praxo {

// The statement that settles one return line through pkg_retorno.processa_linha, with its
// named parameters (the processing run and the test-return run bind them alike).
const QString& SqlProcessaLinha();

class Session;

// How a run ended.
enum class FimProcessamento {
    Processado,        // committed
    Rejeitado,         // some line failed: rolled back, failed lines rejected
    ComplementoInvalido,  // an instruction's complement does not fit its kind: rolled back
    Recusado,          // a check before the transaction stopped it (no line, none active, declined)
};

// One line as the run handled it, for the screen's and the host's report.
struct LinhaProcessada {
    qint64 IdArquivoRetorno = 0;
    int Linha = 0;
    qint64 Titulo = 0;
    QString Situacao;      // "O" processed, "R" rejected, "E" excluded
    QString Motivo;        // log item's reason, or the error
    bool Liquidado = false;
    double ValorPago = 0;
    double ValorBruto = 0;
    double Acrescimo = 0;
    double Desconto = 0;
    qint64 Recebimento = 0;  // receipt written, 0 when none
};

struct ResultadoProcessamento {
    FimProcessamento Fim = FimProcessamento::Recusado;
    QString Mensagem;      // the message the run showed at its end (or why it stopped)
    int Processadas = 0;
    int Rejeitadas = 0;
    int Excluidas = 0;
    QString ArquivoRenomeado;  // the ".BAK" name, empty when the file was not renamed
    bool ArquivoGuardado = false;
    std::vector<LinhaProcessada> Linhas;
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

    // Runs the whole run; the questions and messages go through the dialog backend.
    // Raises Error (nothing written) when the return cannot be processed at all: no such
    // return, an account without a remittance kind or of another kind, a processed one.
    // Accounts of kind "SM" process the bank file's lines; "PM" and "PA" (boleto web service)
    // every line the service sent back, with the amounts worked out from the titles.
    ResultadoProcessamento Executa();

private:
    Session& session_;
    qint64 retorno_;
};

} // namespace praxo
