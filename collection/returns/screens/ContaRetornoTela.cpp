// The return screen's account entry: the number typed (or the account chosen in the
// search) becomes the return's account among the bank's accounts, and the return is
// written at once, so that the import finds it stored.
#include "TF_ArquivoRetornoDetalheTela.h"

#include "database/Query.h"
#include "database/Session.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/kvPesquisa.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>

namespace praxo {

// Takes the account only while the return has no lines, is not processed and its account is not
// fixed; otherwise leaving the edit changes nothing.
void TF_ArquivoRetornoDetalheTela::DBEContaCorrenteExit() {
    if (!linhas_->IsEmpty() || processado() || contaFixa_)
        return;
    // An empty number converts to 0 and ends here, with no lookup and no message.
    const double numero = cabecalho("NUMERO_CONTA").toDouble();
    if (numero == 0)
        return;
    // The search names the account by its key: a number other accounts of the bank share
    // is taken as chosen.
    double chave = 0;
    // The chosen row counts only while its number, in column 0, is still the one in the edit;
    // column 2 holds the key. If the row has number 1234 and key 77, then 1234 passes key 77,
    // while 999 leaves the key at 0 and validaConta looks it up by number.
    const QVariantList& escolhida = kvPesquisa1->LinhaEscolhida();
    if (escolhida.size() >= 3 && escolhida.at(0).toDouble() == numero)
        chave = escolhida.at(2).toDouble();
    try {
        validaConta(numero, chave);
    } catch (const Abort&) {
        // the message said what to change; the number stays for the user to correct
    }
}

// Gives a key only when exactly one account matches. No match or several show a message and raise
// Abort, so the caller never goes on with a guessed account.
double TF_ArquivoRetornoDetalheTela::buscaSequencialContaCorrente(double numero) {
    Query q(session_);
    // A company or bank that is null or 0 lifts its own condition, so the number is then searched
    // across all companies or all banks.
    q.SQL = QStringLiteral(
        "SELECT cc.sequencial_conta_corrente FROM praxo_fin.conta_corrente cc"
        "  JOIN praxo_fin.agencia ag ON ag.sequencial_agencia = cc.sequencial_agencia"
        " WHERE cc.numero_conta = :numero"
        "   AND (coalesce(CAST(:empresa AS integer), 0) = 0 OR cc.codigo_empresa = :empresa)"
        "   AND (coalesce(CAST(:banco AS integer), 0) = 0 OR ag.codigo_banco = :banco)");
    q.ParamByName(QStringLiteral("numero"), qlonglong(numero));
    q.ParamByName(QStringLiteral("empresa"), empresa_());
    q.ParamByName(QStringLiteral("banco"), cabecalho("CODIGO_BANCO").toInt());
    q.Open();
    if (q.IsEmpty()) {
        Dialogs().Message(MessageKind::Error, QStringLiteral("Atenção"),
                          QStringLiteral("Não existe uma conta com esse número, por favor, verifique!"), mbOK, mbOK);
        throw Abort();
    }
    if (q.RecordCount() > 1) {
        Dialogs().Message(MessageKind::Warning, QStringLiteral("Atenção"),
                          QStringLiteral("Existe mais de uma conta com esse número, por favor, use a pesquisa."), mbOK,
                          mbOK);
        throw Abort();
    }
    return q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsFloat();
}

// A key of zero or less means it is not known yet and is looked up by number. An Abort from that
// lookup leaves before the header is touched.
void TF_ArquivoRetornoDetalheTela::validaConta(double numero, double chave) {
    if (chave <= 0)
        chave = buscaSequencialContaCorrente(numero);
    // The active account of the return's bank, of the list's company (or one of its branch
    // companies; any company for "< Todas >").
    Query q(session_);
    // A key from the search or the lookup is checked again here. Unlike the lookup, this query has
    // no way round the bank: a header without one finds no account.
    q.SQL = QStringLiteral(
        "SELECT c.sequencial_conta_corrente, c.numero_conta, c.nome, c.layout_retorno, c.utiliza_cobrebemx"
        "  FROM praxo_fin.conta_corrente c"
        "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"
        " WHERE a.codigo_banco = CAST(:banco AS integer) AND c.sequencial_conta_corrente = :chave AND c.ativa = 'S'"
        "   AND (coalesce(CAST(:empresa AS integer), 0) = 0 OR c.codigo_empresa = :empresa"
        "        OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM praxo_fis.filial f"
        "             WHERE f.codigo_empresa_filial = :empresa))");
    q.ParamByName(QStringLiteral("banco"), cabecalho("CODIGO_BANCO").toInt());
    q.ParamByName(QStringLiteral("chave"), qlonglong(chave));
    q.ParamByName(QStringLiteral("empresa"), empresa_());
    q.Open();
    // The fields below are changed in an open edit, and gravaCabecalho writes only in Edit or
    // Insert; a header already in one of those states is left as it is.
    if (cabecalho_.State() == DatasetState::Browse)
        cabecalho_.Edit();
    // Number and key are cleared together, so the import button finds no account and stops. This
    // path returns normally, without Abort and without writing the header.
    if (q.IsEmpty()) {
        ShowError(QStringLiteral("Conta Corrente não encontrada! "));
        cabecalho_.FieldByName(QStringLiteral("NUMERO_CONTA")).Clear();
        cabecalho_.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).Clear();
        lblNomeConta->clear();
        DBEContaCorrente->setFocus();
        return;
    }
    // The number is copied from the row found by key, so the two stored fields describe the same
    // account.
    cabecalho_.FieldByName(QStringLiteral("NUMERO_CONTA")).SetValue(q.FieldByName(QStringLiteral("NUMERO_CONTA")).Value());
    cabecalho_.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetAsLargeInt(qint64(chave));
    gravaCabecalho();
    leConta(chave);
}

// Shows the account's name and selects its layout button; an account that is not found blanks the
// name and selects button 1.
void TF_ArquivoRetornoDetalheTela::leConta(double chave) {
    Query q(session_);
    q.SQL = QStringLiteral("SELECT nome, coalesce(layout_retorno, 1) AS layout_retorno FROM praxo_fin.conta_corrente"
                           " WHERE sequencial_conta_corrente = :chave");
    q.ParamByName(QStringLiteral("chave"), qlonglong(chave));
    q.Open();
    lblNomeConta->setText(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NOME")).AsString());
    const int indice = q.IsEmpty() ? 1 : q.FieldByName(QStringLiteral("LAYOUT_RETORNO")).AsInteger();
    // A layout outside 0 to 3 has no button here and leaves the current choice standing.
    if (indice >= 0 && indice < 4)
        layouts_->button(indice)->setChecked(true);
}

// Does nothing unless an edit is open, so it can be called again, as the import button does before
// reading the stored return.
void TF_ArquivoRetornoDetalheTela::gravaCabecalho() {
    if (cabecalho_.State() != DatasetState::Edit && cabecalho_.State() != DatasetState::Insert)
        return;
    // The order matters: Post closes the edit, ApplyToDatabase sends the change, and CommitUpdates
    // is reached only if neither raised.
    cabecalho_.Post();
    cabecalho_.ApplyToDatabase();
    cabecalho_.CommitUpdates();
}

} // namespace praxo
