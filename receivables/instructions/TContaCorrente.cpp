/*
 * Loads one current account with its branch and bank into plain members, which then serve as the
 * selected account until the next load or clear. The members are either all filled from one row or
 * all reset.
 */
#include "TContaCorrente.h"

#include "database/Session.h"
#include "platform/Dataset.h"
#include "platform/Field.h"

namespace praxo {

// The inner joins make an account without a matching branch or bank count as not found.
void TContaCorrente::carregaDados(double chave) {
    Dataset linha;
    session_.Select(linha,
                    QStringLiteral("SELECT cc.numero_conta, b.codigo_banco, cc.nome AS nome_conta, b.nome AS nome_banco,\n"
                                   "       a.codigo_agencia, a.nome AS nome_agencia\n"
                                   "  FROM praxo_fin.conta_corrente cc\n"
                                   "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = cc.sequencial_agencia\n"
                                   "  JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco\n"
                                   " WHERE cc.sequencial_conta_corrente = CAST(:chave AS bigint)"),
                    {{QStringLiteral("chave"), qint64(chave)}});
    // Clearing here keeps the previous account's data from passing for the requested one.
    if (linha.IsEmpty()) {
        limpaDados();
        return;
    }
    sequencialContaCorrente = chave;
    numeroConta = linha.FieldByName(QStringLiteral("NUMERO_CONTA")).AsFloat();
    codigoBanco = linha.FieldByName(QStringLiteral("CODIGO_BANCO")).AsFloat();
    descricaoConta = linha.FieldByName(QStringLiteral("NOME_CONTA")).AsString();
    nomeBanco = linha.FieldByName(QStringLiteral("NOME_BANCO")).AsString();
    codigoAgencia = linha.FieldByName(QStringLiteral("CODIGO_AGENCIA")).AsString();
    nomeAgencia = linha.FieldByName(QStringLiteral("NOME_AGENCIA")).AsString();
}

void TContaCorrente::limpaDados() {
    // Zero as the key means no account; the instruction screen writes a zero account as NULL.
    sequencialContaCorrente = numeroConta = codigoBanco = 0;
    descricaoConta.clear();
    nomeBanco.clear();
    codigoAgencia.clear();
    nomeAgencia.clear();
}

} // namespace praxo
