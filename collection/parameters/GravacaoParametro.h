// The save of a collection-parameter row: the checks of the row, the portfolio and
// collection kind a new row creates, and the write of the row's repeated columns back to
// the account, portfolio and collection-kind registers, all on the caller's transaction.
// Also the consistency check of those repeated columns against the registers.
#pragma once

#include "ColunasParametro.h"

#include <QString>

#include <functional>

namespace praxo {

class Dataset;
class Session;

namespace parametros {

// What the editor knows that the row does not: the chosen account and its bank, the credit
// account typed, the flags of the questions, and how to show a field.
struct EstadoEditor {
    qint64 SequencialCC = 0;
    int CodigoBanco = 0;
    bool SituacaoHomolocacao = false;
    bool ValidaCamposEssenciais = false;
    qint64 SequencialContaCredito = 0;
    // Whether the credit-account edit is empty now; unset: the row keeps its credit account.
    std::function<bool()> ContaCreditoVazia;
    // Makes a page current (and an inner page) and focuses a control, by object names.
    std::function<void(const QString& pagina, const QString& controle)> Foca;
    std::function<void()> BloqueiaCabecalho;
    // The caption the editor shows beside a column's control; empty when it shows none.
    std::function<QString(const QString& coluna)> RotuloDoCampo;
};

class GravacaoParametro {
public:
    explicit GravacaoParametro(Session& session) : session_(session) {}

    int Empresa = 0;       // the company chosen on the list
    int EmpresaAtual = 0;  // the session's company
    int VerificaMensagemGerarObservacaoPadraoVariaveis = 1;
    EstadoEditor* Editor = nullptr;  // set while an editor is open

    // The row's before-post: checks, completes and writes the registers; throws Abort
    // (after telling the user) or the database's error.
    void AntesDeGravar(Dataset& row);
    // True when one of the essential columns is missing.
    bool Fn_ValidaCamposEssenciais(const Dataset& row) const;
    // The essential columns the row misses, in the editor's order.
    QStringList CamposEssenciaisVazios(const Dataset& row) const;
    bool ObservacaoPossuiVariaveis(const QString& texto) const;
    void AtualizaTabelas(Dataset& row);
    void Pr_InsereCarteira(Dataset& row, const QVariant& codigoCarteira, const QVariant& idEspecie);
    // The row's repeated columns into the account, portfolio and collection-kind registers
    // (the bank's stay the shared defaults).
    void GravaCadastros(const Dataset& row);

private:
    void falta(const QString& mensagem, const QString& pagina, const QString& controle);
    Session& session_;
};

// The first repeated column whose register value differs from the row's stored value, as
// the warning text; empty when all agree. `cadastrosGravados` limits the check to the
// registers the save writes (account, portfolio, collection kind).
QString DivergenciaCadastros(Session& session, const Dataset& row, bool cadastrosGravados = false);

} // namespace parametros
} // namespace praxo
