// The statements of the return-file list and its pending returns. Every value is a bound
// parameter; "< Todas >" (company 0) selects the returns of every company, and bank 0 those of
// every bank.
#pragma once

#include <QString>

namespace praxo::retorno_sql {

// The situation of a return, from its own flag and its logs' processing flag.
inline const QString Situacao = QStringLiteral(
    "CASE WHEN COALESCE(R.EXCLUIDO,0) = 1 THEN 'Excluída'\n"
    "     WHEN COALESCE(MAX(COALESCE(L.PROCESSADO,0)),0) = 0 THEN 'Pendente'\n"
    "     ELSE 'Processada' END");

inline const QString Empresa = QStringLiteral("(CAST(:EMPRESA AS integer) = 0 OR R.CODIGO_EMPRESA = :EMPRESA)");

inline const QString Lista = QStringLiteral(
    "SELECT /*PRG #7884*/ R.SEQUENCIAL_RETORNO, R.CODIGO_BANCO, R.CODIGO_EMPRESA, R.DATA, R.NOME_ARQUIVO,\n"
    "       R.SEQUENCIAL_CONTA_CORRENTE, R.SITUACAO_PLUGBOLETO, R.TOKEN_RETORNO_PLUGBOLETO, R.EXCLUIDO,\n"
    "       B.NOME AS NOME_BANCO,\n"
    "       MAX(COALESCE(L.PROCESSADO,0)) AS PROCESSADO,\n"
    "       SUM(L.IMPORTADOS) AS REGISTROS_IMPORTADOS,\n"
    "       SUM(L.REJEITADOS) AS REGISTROS_REJEITADOS,\n"
    "       COALESCE(SUM(COALESCE(L.EXCLUIDO,0)),0) AS REGISTROS_EXCLUIDOS,\n"
    "       SUM(L.REJEITADOS + L.IMPORTADOS + COALESCE(L.EXCLUIDO,0)) AS TOTAL_REGISTROS,\n"
    "       CC.NUMERO_CONTA,\n"
    "       ") + Situacao + QStringLiteral(" AS SITUACAO\n"
    "  FROM PRAXO_FIN.RETORNO R\n"
    "  JOIN PRAXO_FIN.BANCO B ON B.CODIGO_BANCO = R.CODIGO_BANCO\n"
    "  LEFT JOIN PRAXO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = R.SEQUENCIAL_CONTA_CORRENTE\n"
    "  LEFT JOIN PRAXO_FIN.LOG_RETORNO L ON L.SEQUENCIAL_RETORNO = R.SEQUENCIAL_RETORNO\n"
    " WHERE ") + Empresa + QStringLiteral("\n"
    "   AND (CAST(:BANCO AS integer) = 0 OR R.CODIGO_BANCO = :BANCO)\n"
    "   AND CAST(R.DATA AS date) BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
    " GROUP BY R.SEQUENCIAL_RETORNO, R.CODIGO_BANCO, R.CODIGO_EMPRESA, R.DATA, R.NOME_ARQUIVO,\n"
    "          R.SEQUENCIAL_CONTA_CORRENTE, R.SITUACAO_PLUGBOLETO, R.TOKEN_RETORNO_PLUGBOLETO,\n"
    "          B.NOME, CC.NUMERO_CONTA, R.EXCLUIDO\n"
    " ORDER BY R.DATA DESC, R.SEQUENCIAL_RETORNO DESC");

// The company's pending returns; a return without an account is not counted.
inline const QString Pendentes = QStringLiteral(
    "SELECT R.CODIGO_BANCO, B.NOME AS DESCRICAO_BANCO, CC.NUMERO_CONTA, R.SEQUENCIAL_CONTA_CORRENTE,\n"
    "       R.SEQUENCIAL_RETORNO, R.DATA, CAST(R.DATA AS date) AS DATA_RETORNO,\n"
    "       ") + Situacao + QStringLiteral(" AS SITUACAO\n"
    "  FROM PRAXO_FIN.RETORNO R\n"
    "  JOIN PRAXO_FIN.BANCO B ON B.CODIGO_BANCO = R.CODIGO_BANCO\n"
    "  JOIN PRAXO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = R.SEQUENCIAL_CONTA_CORRENTE\n"
    "  LEFT JOIN PRAXO_FIN.LOG_RETORNO L ON L.SEQUENCIAL_RETORNO = R.SEQUENCIAL_RETORNO\n"
    " WHERE ") + Empresa + QStringLiteral("\n"
    " GROUP BY R.CODIGO_BANCO, B.NOME, CC.NUMERO_CONTA, R.SEQUENCIAL_CONTA_CORRENTE, R.SEQUENCIAL_RETORNO,\n"
    "          R.DATA, R.EXCLUIDO\n"
    "HAVING ") + Situacao + QStringLiteral(" = 'Pendente'\n"
    " ORDER BY DATA_RETORNO");

inline const QString ContaPendentes =
    QStringLiteral("SELECT COUNT(*) FROM (\n") + Pendentes + QStringLiteral("\n) P");

// The banks with a return reader of their own, or with an account read by the outside
// boleto component.
inline const QString Bancos = QStringLiteral(
    "SELECT NOME \"Nome\", CODIGO_BANCO \"Código\"\n"
    "  FROM PRAXO_FIN.BANCO\n"
    " WHERE RETORNO_COBRANCA_ELETRONICA IS NOT NULL\n"
    "UNION\n"
    "SELECT B.NOME, B.CODIGO_BANCO\n"
    "  FROM PRAXO_FIN.BANCO B\n"
    "  JOIN PRAXO_FIN.AGENCIA A ON A.CODIGO_BANCO = B.CODIGO_BANCO\n"
    "  JOIN PRAXO_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA\n"
    " WHERE C.UTILIZA_COBREBEMX = 1");

inline const QString Empresas = QStringLiteral(
    "SELECT 0 AS CODIGO_EMPRESA, '< Todas >' AS RAZAO_SOCIAL, 0 AS ORDEM\n"
    "UNION ALL\n"
    "SELECT E.CODIGO_EMPRESA, '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL, 1\n"
    "  FROM PRAXO_FIS.EMPRESA E\n"
    " WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM PRAXO.EMPRESAS_PERMITIDAS)\n"
    " ORDER BY ORDEM, RAZAO_SOCIAL");

} // namespace praxo::retorno_sql
