/*
 * Finds a collection remittance and makes the form ready for the writer that turns it into a bank
 * file. Localiza turns the account and remittance numbers a user knows into the internal keys,
 * held in a RemessaConta. Prepara takes that record and opens the form's queries in steps:
 * parameters, bank, then the remittance's lines and the writer's own query. The bank row decides
 * the writer and, when none is asked for, the layout, so the later steps depend on it. Each
 * missing piece raises an error that ends the preparation.
 */
#include "HostRemittanceForm.h"

#include "collection/remittance/host/QArquivoReal.h"
#include "collection/remittance/host/RemessaQueries.h"
#include "collection/remittance/WriterRegistry.h"

#include "database/Query.h"
#include "database/Session.h"
#include "platform/Errors.h"

#include <QFileInfo>

namespace praxo::host {

// Both calls must come before Prepara, which sets parameters on the form's queries and opens them
// without giving them a statement.
HostRemittanceForm::HostRemittanceForm(Session& session) : session_(&session) {
    remessa::LigaConsultas(*this, session);
    remessa::LigaConsultasAntigas(*this, session);
}

// Uses the session it is given and fills no query of the form. An already sent remittance is not
// refused here: enviada reports it and the caller decides.
RemessaConta HostRemittanceForm::Localiza(Session& session, int empresa, qlonglong numeroConta, int banco,
                                          qlonglong numeroRemessa) {
    Query q(session);
    // Bank 0 stands for any bank, since the first half of that condition is then true for each
    // row. The casts give the parameter a definite type in both places. The filter compares the
    // branch's bank, while the bank handed back is the one on the remittance.
    q.SQL = QStringLiteral(
        "SELECT r.sequencial_remessa, r.numero_remessa, c.sequencial_conta_corrente, c.numero_conta,"
        "       r.codigo_banco, r.codigo_empresa, CASE WHEN r.data_envio IS NULL THEN 0 ELSE 1 END AS enviada"
        "  FROM praxo_fin.conta_corrente c"
        "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"
        "  JOIN praxo_fin.remessa r ON r.sequencial_conta_corrente = c.sequencial_conta_corrente"
        " WHERE c.numero_conta = :conta AND c.codigo_empresa = :empresa AND r.numero_remessa = :remessa"
        "   AND (CAST(:banco AS integer) = 0 OR a.codigo_banco = CAST(:banco AS integer))"
        " ORDER BY a.codigo_banco");
    q.ParamByName(QStringLiteral("conta"), numeroConta);
    q.ParamByName(QStringLiteral("empresa"), empresa);
    q.ParamByName(QStringLiteral("remessa"), numeroRemessa);
    q.ParamByName(QStringLiteral("banco"), banco);
    q.Open();
    if (q.IsEmpty())
        throw Error(QStringLiteral("Remessa %1 da conta %2 não encontrada na empresa %3.")
                        .arg(numeroRemessa)
                        .arg(numeroConta)
                        .arg(empresa));
    // Account numbers can repeat between banks, so without a bank the same account and remittance
    // numbers may match several rows. The user is asked to choose rather than being given the
    // first.
    if (q.RecordCount() > 1)
        throw Error(QStringLiteral("Mais de um banco tem a conta %1 com a remessa %2; informe o banco com --banco.")
                        .arg(numeroConta)
                        .arg(numeroRemessa));
    RemessaConta r;
    r.sequencialRemessa = q.FieldByName(QStringLiteral("SEQUENCIAL_REMESSA")).AsLargeInt();
    r.numeroRemessa = q.FieldByName(QStringLiteral("NUMERO_REMESSA")).AsLargeInt();
    r.sequencialConta = q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsLargeInt();
    r.numeroConta = q.FieldByName(QStringLiteral("NUMERO_CONTA")).AsLargeInt();
    r.banco = q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger();
    r.empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
    r.enviada = q.FieldByName(QStringLiteral("ENVIADA")).AsInteger() == 1;
    return r;
}

void HostRemittanceForm::Prepara(const RemessaConta& remessa, std::optional<int> layout, const QString& saida) {
    // Each query is closed before its parameters are set, so a second Prepara reads the new
    // remittance and not the rows of the last one.
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("EMPRESA"), remessa.empresa).Open();

    Q_Banco.Close();
    Q_Banco.ParamByName(QStringLiteral("CODIGO_BANCO"), remessa.banco);
    Q_Banco.ParamByName(QStringLiteral("SEQUENCIAL_CONTA"), remessa.sequencialConta);
    Q_Banco.Open();
    if (Q_Banco.IsEmpty())
        throw Error(QStringLiteral("Banco %1 não cadastrado.").arg(remessa.banco));
    // The name is kept as the database gives it. The trim below only decides whether there is one,
    // so a name of blanks is refused too.
    gerador_ = Q_Banco.FieldByName(QStringLiteral("REMESSA_COBRANCA_ELETRONICA")).AsString();
    if (gerador_.trimmed().isEmpty())
        throw Error(QStringLiteral("A conta %1 (banco %2) não tem gerador de remessa cadastrado.")
                        .arg(remessa.numeroConta)
                        .arg(remessa.banco));

    const Field& layoutConta = Q_Banco.FieldByName(QStringLiteral("LAYOUT_REMESSA"));
    // A layout asked for wins, even 0, because the test is whether one was given and not its
    // value. Otherwise the account's own is used, and 1 when that is null: no request with a
    // stored 2 gives 2.
    rgLayout.ItemIndex = layout ? *layout : (layoutConta.IsNull() ? 1 : layoutConta.AsInteger());
    // Made absolute here, so a later change of working directory does not move the output file.
    NomeArquivoRemessa = QFileInfo(saida).absoluteFilePath();

    // A file longer than the writer's line counters number is refused on a count, before the
    // remittance query formats a line.
    remessa::RefuseLinesPastCounter(*session_, gerador_, remessa.banco, remessa.sequencialRemessa, rgLayout.ItemIndex);

    qryRemessaCNAB400.Close();
    qryRemessaCNAB400.ParamByName(QStringLiteral("CODIGO_BANCO"), remessa.banco);
    qryRemessaCNAB400.ParamByName(QStringLiteral("SEQUENCIAL_REMESSA"), remessa.sequencialRemessa);
    // The server formats only the columns the writer reads, from the first row on.
    remessa::NarrowToWriter(qryRemessaCNAB400, gerador_);
    // The parameters and the choice of columns must be in place by now, since opening runs the
    // statement as it then stands.
    qryRemessaCNAB400.Open();
    if (qryRemessaCNAB400.IsEmpty())
        throw Error(QStringLiteral("A remessa %1 da conta %2 não tem instruções aprovadas a enviar.")
                        .arg(remessa.numeroRemessa)
                        .arg(remessa.numeroConta));
    // Comes last, once the writer is known and the remittance is sure to have lines to send.
    remessa::AbreConsultaDoGerador(*this, gerador_, remessa.sequencialRemessa);
}

} // namespace praxo::host
