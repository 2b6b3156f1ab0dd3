/*
 * Builds the context of a run with two reads, the second depending on the first. The return's row,
 * joined to its account, gives the company, the bank and the account's kind; the company then
 * selects the collection rules. Both refusals about the account come before the rules are read, so
 * a context is handed back only for an account of kind "PM", "PA" or "SM".
 */
#include "ContextoProcessamento.h"

#include "database/Query.h"
#include "database/Session.h"
#include "platform/Errors.h"

namespace praxo {

ContextoProcessamento LeContextoProcessamento(Session& session, qint64 retorno) {
    Query cabecalho(session);
    // The LEFT JOIN keeps the row of a return without an account, so that it gets its own message
    // below instead of "não encontrado".
    cabecalho.SQL = QStringLiteral(
        "SELECT r.codigo_banco, r.codigo_empresa, r.sequencial_conta_corrente, c.numero_conta,"
        "       trim(coalesce(c.tipo_remessa, '')) AS tipo_remessa"
        "  FROM praxo_fin.retorno r"
        "  LEFT JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = r.sequencial_conta_corrente"
        " WHERE r.sequencial_retorno = :retorno");
    cabecalho.ParamByName(QStringLiteral("retorno"), retorno);
    cabecalho.Open();
    if (cabecalho.IsEmpty())
        throw Error(QStringLiteral("Retorno %1 não encontrado.").arg(retorno));
    ContextoProcessamento c;
    c.Empresa = cabecalho.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();
    c.Banco = cabecalho.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger();
    const QString tipoRemessa = cabecalho.FieldByName(QStringLiteral("TIPO_REMESSA")).AsString();
    // Tested before the kind: without an account the kind is empty too, and the refusal further
    // down would name a blank account.
    if (cabecalho.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).IsNull())
        throw Error(QStringLiteral("O retorno %1 não tem conta corrente: informe a conta antes de processá-lo.")
                        .arg(retorno));
    c.Servico = tipoRemessa == QLatin1String("PM") || tipoRemessa == QLatin1String("PA");
    // A null kind was read as an empty text and is refused here as well.
    if (!c.Servico && tipoRemessa != QLatin1String("SM"))
        throw Error(QStringLiteral("A conta %1 tem o tipo de remessa \"%2\", que não é processado: "
                                   "informe \"SM\" (arquivos do banco) no cadastro da conta.")
                        .arg(cabecalho.FieldByName(QStringLiteral("NUMERO_CONTA")).AsString(), tipoRemessa));

    Query parametros(session);
    parametros.SQL = QStringLiteral(
        "SELECT instrucao_abatimento_cobranca, tipo_acrescimo_cobranca, tipo_desconto_cobranca"
        "  FROM praxo_fin.parametros WHERE codigo_empresa = :empresa");
    parametros.ParamByName(QStringLiteral("empresa"), c.Empresa);
    parametros.Open();
    c.Regras.TipoDesconto = parametros.FieldByName(QStringLiteral("TIPO_DESCONTO_COBRANCA")).AsString().trimmed();
    c.Regras.TipoAcrescimo = parametros.FieldByName(QStringLiteral("TIPO_ACRESCIMO_COBRANCA")).AsString().trimmed();
    c.Regras.InstrucaoAbatimento =
        parametros.FieldByName(QStringLiteral("INSTRUCAO_ABATIMENTO_COBRANCA")).AsInteger();
    return c;
}

} // namespace praxo
