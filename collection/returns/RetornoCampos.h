// The columns of the return dataset cdsRetorno (the lines of PRAXO_FIN.ARQUIVO_RETORNO with
// the account and title columns the form joins to them) and of the return header (the
// PRAXO_FIN.RETORNO row the list form keeps current).
#pragma once

#include "platform/Field.h"

#include <memory>
#include <vector>

namespace praxo {

class Dataset;

// Every column of cdsRetorno in the dataset's order: name, type, characters of a text, and
// whether a posted line writes it to ARQUIVO_RETORNO. Keys are exact integers, codes and
// flags integers, amounts floats rounded to cents. SITUACAO and REJEITADO belong to the
// processing and are never written from the dataset; the last seven are joined from the
// account and the title, not stored.
#define PRAXO_CAMPOS_RETORNO(X) \
    X(ID_ARQUIVO_RETORNO, LargeInt, 0, true) \
    X(SEQUENCIAL_RETORNO, LargeInt, 0, true) \
    X(LINHA, Integer, 0, true) \
    X(CODIGO_EMPRESA, Integer, 0, true) \
    X(CODIGO_EMPRESA_BANCO, Float, 0, true) \
    X(IDENTIFICACAO_EMPRESA, String, 30, true) \
    X(SEU_NUMERO, String, 30, true) \
    X(NOSSO_NUMERO, String, 30, true) \
    X(NOSSO_NUMERO_CORRESPONDENTE, String, 30, true) \
    X(NUMERO_TITULO, String, 30, true) \
    X(SEQUENCIAL_TITULO_RECEBER, LargeInt, 0, true) \
    X(SEQUENCIAL_CONTA_CORRENTE, LargeInt, 0, true) \
    X(SEQUENCIAL_CONTA_ORIGINAL, LargeInt, 0, true) \
    X(NUMERO_CONTA_CORRENTE, String, 20, true) \
    X(DIGITO_CONTA_CORRENTE, String, 2, true) \
    X(NUMERO_AGENCIA, String, 10, true) \
    X(DIGITO_AGENCIA, String, 2, true) \
    X(CARTEIRA_BANCO, Float, 0, true) \
    X(CARTEIRA_TITULO, Float, 0, true) \
    X(TIPO_COBRANCA1, Integer, 0, true) \
    X(TIPO_COBRANCA2, Integer, 0, true) \
    X(CODIGO_OCORRENCIA, Integer, 0, true) \
    X(DESCRICAO_OCORRENCIA, String, 100, true) \
    X(MOTIVO_REJEICAO, Memo, 0, true) \
    X(MOTIVO_PROTESTO, String, 200, true) \
    X(DATA_MOVIMENTO, Date, 0, true) \
    X(DATA_CREDITO, Date, 0, true) \
    X(DATA_OPERACAO, Date, 0, true) \
    X(DATA_VENCIMENTO, Date, 0, true) \
    X(VENCIDO, Integer, 0, true) \
    X(VALOR_PAGO, Float, 0, true) \
    X(VALOR_DESPESA, Float, 0, true) \
    X(VALOR_ENCARGOS, Float, 0, true) \
    X(VALOR_ACRESCIMO, Float, 0, true) \
    X(VALOR_DESCONTO, Float, 0, true) \
    X(VALOR_BRUTO, Float, 0, true) \
    X(VALOR_TITULO, Float, 0, true) \
    X(CONTA_ACRESCIMO1, Float, 0, true) \
    X(CONTA_DESCONTO1, Float, 0, true) \
    X(CODIGO_TIPO_BAIXA, Integer, 0, true) \
    X(CODIGO_HISTORICO, Integer, 0, true) \
    X(CODIGO_ESPECIE_MOVIMENTO, String, 10, true) \
    X(ATUALIZA_NOSSO_NUMERO, Integer, 0, true) \
    X(EXECUTA_RET_INSTRUCAO, Integer, 0, true) \
    X(EXECUTA_MOV_BANCARIO, Integer, 0, true) \
    X(REJEITADO, Integer, 0, false) \
    X(PROCESSADO, Integer, 0, true) \
    X(SITUACAO, String, 1, false) \
    X(SELECIONA, Integer, 0, true) \
    X(EXCLUIDO, Integer, 0, true) \
    X(CONCILIADO, String, 1, true) \
    X(COMPLEMENTO, String, 100, true) \
    X(OBS_IMPORTACAO, String, 1000, true) \
    X(IDENTIFICADOR_TITULO_BANCO, Float, 0, true) \
    X(NOME, String, 60, false) \
    X(DESC_SITUACAO, String, 10, false) \
    X(LAYOUT_REMESSA, Integer, 0, false) \
    X(LAYOUT_RETORNO, Integer, 0, false) \
    X(DATA_BAIXA, Date, 0, false) \
    X(VALOR_LIQUIDAR_RETORNO, String, 1, false) \
    X(VALOR_ABERTO, Float, 0, false)

enum class ColunaRetorno {
#define PRAXO_COLUNA_RETORNO(nome, tipo, tamanho, gravado) nome,
    PRAXO_CAMPOS_RETORNO(PRAXO_COLUNA_RETORNO)
#undef PRAXO_COLUNA_RETORNO
};

struct CampoRetorno {
    const char* nome;
    FieldType tipo;
    int tamanho;     // characters of a text column, 0 otherwise
    bool gravado;    // written to ARQUIVO_RETORNO when a line is posted
};

const std::vector<CampoRetorno>& CamposRetorno();

// Defines the fields of cdsRetorno on an inactive dataset, in the order of ColunaRetorno.
void DefineCamposRetorno(Dataset& cdsRetorno);

// A header dataset with the columns of the list form's current return, for callers that
// work without the list form (praxo-host, tests). Opened, no row.
std::unique_ptr<Dataset> CriaCabecalhoRetorno();

} // namespace praxo
