/*
 * Holds the column knowledge of a collection parameter row as fixed tables. One table pairs
 * columns of the bank, account, portfolio and collection kind registers with the parameter row's
 * columns, two lists split the row's columns into those for an insert and those only for an
 * update, and one routine fills in the starting values. Each table is built once, on first use,
 * and handed out by constant reference, so callers may keep the reference but cannot change it.
 * The tables are tied together by column names alone, so a renamed column has to be changed in
 * each of them.
 */
#include "ColunasParametro.h"

#include "platform/Dataset.h"
#include "platform/Field.h"

#include <utility>

namespace praxo::parametros {

// Gives the register's name as shown to the user. The switch has no default, so a compiler that
// warns about unhandled enumerators will point here when a register is added to Cadastro.
QString NomeCadastro(Cadastro cadastro) {
    switch (cadastro) {
    case Cadastro::Banco: return QStringLiteral("Banco");
    case Cadastro::Conta: return QStringLiteral("Conta Corrente");
    case Cadastro::Carteira: return QStringLiteral("Carteira");
    case Cadastro::Especie: return QStringLiteral("Espécie de Cobrança");
    }
    // Reached only by a value that is none of the cases above; the caller then gets an empty name
    // and no error.
    return {};
}

// Each entry gives the register, the column's name there, its name in the parameter row and the
// caption. The two names differ where registers share a column name: TIPO_COBRANCA exists on the
// account and on the portfolio and becomes TIPO_COBRANCA_CONTA and TIPO_COBRANCA_CARTEIRA, and
// PREFIXO_BOLETO is split in the same way. They also differ for SEQUENCIAL_ESPECIE_TITULO, which
// is ESPECIE_COBRANCA in the row. Every name on the row's side also stands in ColunasInsert, and a
// new entry should keep to that.
const std::vector<ColunaRepetida>& ColunasRepetidas() {
    using C = Cadastro;
    // Only the register together with its own column name identifies an entry. The row's name does
    // not: REMESSA_COBRANCA_ELETRONICA and RETORNO_COBRANCA_ELETRONICA come from both bank and
    // account, DESCRICAO from both portfolio and kind, and the account's LAYOUT_REMESSA and
    // LAYOUT_RETORNO both meet in LAYOUT_REMESSA. Code that walks the table in order meets the
    // bank's entry before the account's, so moving entries can change which value is seen last.
    // Captions repeat as well, even within the account, as "Ignorar Padrões do Sistema" does.
    static const std::vector<ColunaRepetida> colunas = {
        {C::Banco, "NUMERO_DOCUMENTO_BOLETO", "NUMERO_DOCUMENTO_BOLETO", "Número do Documento"},
        {C::Banco, "LOCAL_PAGAMENTO", "LOCAL_PAGAMENTO", "Local de Pagamento"},
        {C::Banco, "VERSAO_LEIAUTE_ARQUIVO", "VERSAO_LEIAUTE_ARQUIVO", "Versão Layout Arquivo"},
        {C::Banco, "VERSAO_LEIAUTE_LOTE", "VERSAO_LEIAUTE_LOTE", "Versão Layout Lote"},
        {C::Banco, "REMESSA_COBRANCA_ELETRONICA", "REMESSA_COBRANCA_ELETRONICA", "Gera Remessa"},
        {C::Banco, "RETORNO_COBRANCA_ELETRONICA", "RETORNO_COBRANCA_ELETRONICA", "Processa Retorno"},
        {C::Conta, "TIPO_COBRANCA", "TIPO_COBRANCA_CONTA", "Tipo Cobrança"},
        {C::Conta, "LAYOUT_REMESSA", "LAYOUT_REMESSA", "Layout Remessa"},
        {C::Conta, "LAYOUT_RETORNO", "LAYOUT_REMESSA", "Padrão CNAB"},
        {C::Conta, "IDENTIFICACAO_EMPRESA", "IDENTIFICACAO_EMPRESA", "Identificação da Empresa"},
        {C::Conta, "IDENTIFICACAO_EMPRESA_COBRANCA", "IDENTIFICACAO_EMPRESA_COBRANCA", "Identificação Empresa"},
        {C::Conta, "CODIGO_EMPRESA_BANCO", "CODIGO_EMPRESA_BANCO", "Código Empresa no Banco"},
        {C::Conta, "PREFIXO_BOLETO", "PREFIXO_BOLETO_CONTA", "Prefixo / Código Convênio"},
        {C::Conta, "USO_BANCO_COBRANCA", "USO_BANCO_COBRANCA", "Uso do Banco"},
        {C::Conta, "ACEITE_COBRANCA", "ACEITE_COBRANCA", "Aceite"},
        {C::Conta, "CIP", "CIP", "CIP"},
        {C::Conta, "POSTO_AGENCIA", "POSTO_AGENCIA", "Posto Agência"},
        {C::Conta, "LINHA_DIGITAVEL_RECIB_PAGADOR", "LINHA_DIGITAVEL_RECIB_PAGADOR",
         "Imprime Linha Digitável no Recibo do Pagador"},
        {C::Conta, "NOSSO_NUMERO_INI", "NOSSO_NUMERO_INI", "Nosso Número Início Faixa"},
        {C::Conta, "NOSSO_NUMERO_FIM", "NOSSO_NUMERO_FIM", "Nosso Número Fim Faixa"},
        {C::Conta, "QUANTIDADE_RESTA_MSG", "QUANTIDADE_RESTA_MSG", "Quantidade para Aviso"},
        {C::Conta, "FLAG_MENSAGEM", "FLAG_MENSAGEM", "Exibir Aviso de Término da Faixa"},
        {C::Conta, "NOSSO_NUMERO_REGRA_PADRAO", "NOSSO_NUMERO_REGRA_PADRAO", "Seguir Regra Padrão para Nosso Número"},
        {C::Conta, "CODIGO_CEDENTE", "CODIGO_CEDENTE", "Beneficiário"},
        {C::Conta, "DIGITO_CEDENTE", "DIGITO_CEDENTE", "Dígito do Beneficiário"},
        {C::Conta, "NOME_BENEFICIARIO", "NOME_BENEFICIARIO", "Nome do Beneficiário"},
        {C::Conta, "IMPRIME_ENDERECO_CEDENTE", "IMPRIME_ENDERECO_CEDENTE", "Imprime Endereço do Beneficiário"},
        {C::Conta, "ENDERECO", "ENDERECO", "Endereço do Beneficiário"},
        {C::Conta, "NUMERO", "NUMERO", "Número Endereço do Beneficiário"},
        {C::Conta, "BAIRRO", "BAIRRO", "Bairro do Beneficiário"},
        {C::Conta, "CIDADE", "CIDADE", "Cidade do Beneficiário"},
        {C::Conta, "UF", "UF", "UF do Beneficiário"},
        {C::Conta, "CEP", "CEP", "CEP do Beneficiário"},
        {C::Conta, "IMPRIME_SACADOR_AVALISTA", "IMPRIME_SACADOR_AVALISTA", "Imprime Sacador / Avalista"},
        {C::Conta, "SACADOR_AVALISTA", "SACADOR_AVALISTA", "Nome do Sacador/Avalista"},
        {C::Conta, "TIPO_PESSOA_AVALISTA", "TIPO_PESSOA_AVALISTA", "Tipo Pessoa do Sacador/Avalista"},
        {C::Conta, "CPF_CNPJ_AVALISTA", "CPF_CNPJ_AVALISTA", "CPF/CNPJ do Sacador/Avalista"},
        {C::Conta, "BOLETO_RESPONSABILIDADE", "BOLETO_RESPONSABILIDADE", "Responsabilidade Instruções do Sacador/Avalista"},
        {C::Conta, "OBSERVACAO_BOLETO", "OBSERVACAO_BOLETO", "Observações Boleto"},
        {C::Conta, "UTILIZA_OBSERVACAO_BOLETO", "UTILIZA_OBSERVACAO_BOLETO", "Utiliza Observações Boleto"},
        {C::Conta, "TIPO_REMESSA", "TIPO_REMESSA", "Tipo Remessa"},
        {C::Conta, "NUMERACAO_REMESSA_ANUAL", "NUMERACAO_REMESSA_ANUAL", "Reinicia Numeração Remessa Anualmente"},
        {C::Conta, "TIPO_CNPJ_REMESSA", "TIPO_CNPJ_REMESSA", "Enviar CNPJ"},
        {C::Conta, "REMESSA_COBRANCA_ELETRONICA", "REMESSA_COBRANCA_ELETRONICA", "Gera Remessa"},
        {C::Conta, "PREFIXO_REMESSA", "PREFIXO_REMESSA", "Prefixo"},
        {C::Conta, "EXTENSAO_REMESSA", "EXTENSAO_REMESSA", "Extensão"},
        {C::Conta, "GERAR_REMESSA_XML_NFE", "GERAR_REMESSA_XML_NFE", "Gerar Remessa dos XMLs das NFEs"},
        {C::Conta, "ID_AUTO_TEXTO", "ID_AUTO_TEXTO", "Auto Texto"},
        {C::Conta, "EMAIL_NOTIFICACAO", "EMAIL_NOTIFICACAO", "E-Mail Notificação das NFEs"},
        {C::Conta, "SEQ_CONTA_CREDITO", "SEQ_CONTA_CREDITO", "Sequencial Conta Crédito"},
        {C::Conta, "RETORNO_DATA_BAIXA_TITULO", "RETORNO_DATA_BAIXA_TITULO", "Baixar o Título Com"},
        {C::Conta, "RETORNO_COBRANCA_ELETRONICA", "RETORNO_COBRANCA_ELETRONICA", "Processa Retorno"},
        {C::Conta, "PREFIXO_RETORNO", "PREFIXO_RETORNO", "Prefixo do Retorno"},
        {C::Conta, "EXTENSAO_RETORNO", "EXTENSAO_RETORNO", "Extensão do Retorno"},
        {C::Conta, "COBRANCA_CAUCIONADA", "COBRANCA_CAUCIONADA", "Cobrança Caucionada"},
        {C::Conta, "TIPO_COBRANCA_CAUCIONADA", "TIPO_COBRANCA_CAUCIONADA", "Tipo Cobrança Caucionada"},
        {C::Conta, "DIAS_CREDITO_CAUCIONADA", "DIAS_CREDITO_CAUCIONADA", "Dias Cobrança Caucionada"},
        {C::Conta, "CODIGO_OPERACAO", "CODIGO_OPERACAO", "Código da Operação"},
        {C::Conta, "DIAS_RECEB_APOS_VENCIMENTO", "DIAS_RECEB_APOS_VENCIMENTO", "Dias Para Recebimento Após Vencimento"},
        {C::Conta, "VALIDA_PREFIXO_EXT_RETORNO", "VALIDA_PREFIXO_EXT_RETORNO", "Validar Prefixo e Extensão do Arquivo"},
        {C::Conta, "IGNORAR_PREFIXO_REMESSA", "IGNORAR_PREFIXO_REMESSA", "Ignorar Padrões do Sistema"},
        {C::Conta, "IGNORAR_EXTENSAO_REMESSA", "IGNORAR_EXTENSAO_REMESSA", "Ignorar Padrões do Sistema"},
        {C::Carteira, "TIPO_COBRANCA", "TIPO_COBRANCA_CARTEIRA", "Tipo Cobrança"},
        {C::Carteira, "IMPRIME_BOLETO", "IMPRIME_BOLETO", "Imprime Boleto"},
        {C::Carteira, "DESCRICAO", "DESCRICAO", "Descrição da Carteira"},
        {C::Carteira, "CARTEIRA_IMPRESSAO", "CARTEIRA_IMPRESSAO", "Carteira Boleto"},
        {C::Carteira, "CARTEIRA_REMESSA", "CARTEIRA_REMESSA", "Carteira Remessa"},
        {C::Carteira, "DIAS_PROTESTO", "DIAS_PROTESTO", "Dias para Protesto"},
        {C::Carteira, "INSTRUCAO_1", "INSTRUCAO_1", "1º Instrução"},
        {C::Carteira, "INSTRUCAO_2", "INSTRUCAO_2", "2º Instrução"},
        {C::Carteira, "VARIACAO", "VARIACAO", "Variação"},
        {C::Carteira, "DIAS_DEVOLUCAO", "DIAS_DEVOLUCAO", "Dias para Devolução"},
        {C::Carteira, "ESPECIE_BOLETO", "ESPECIE_BOLETO", "Espécie Boleto"},
        {C::Carteira, "PREFIXO_BOLETO", "PREFIXO_BOLETO_CARTEIRA", "Prefixo Boleto"},
        {C::Especie, "SEQUENCIAL_ESPECIE_TITULO", "ESPECIE_COBRANCA", "Código Espécie"},
        {C::Especie, "CODIGO_EMPENHO", "CODIGO_EMPENHO", "Código do Empenho"},
        {C::Especie, "PERCENTUAL_MORA_DIARIA", "PERCENTUAL_MORA_DIARIA", "Mora Diária"},
        {C::Especie, "MULTA", "MULTA", "Multa"},
        {C::Especie, "IMPRESSAO_VENCIMENTO_FAT", "IMPRESSAO_VENCIMENTO_FAT", "Impressão Vencimento"},
        {C::Especie, "NAO_EMITE_BOLETO_FATURAMENTO", "NAO_EMITE_BOLETO_FATURAMENTO",
         "Não Imprimir/Enviar Boleto no Faturamento"},
        {C::Especie, "CODIGO_INSTRUCAO_COBRANCA", "CODIGO_INSTRUCAO_COBRANCA", "Instrução Registro"},
        {C::Especie, "DESCRICAO", "DESCRICAO", "Descrição Espécie de Cobrança"},
    };
    // The reference stays valid until the program ends, because the vector is a static local.
    return colunas;
}

// The columns that belong in the insert of a parameter row. Besides every row column of
// ColunasRepetidas, the list holds what no register supplies: the row's own key, the company,
// account, portfolio and kind it stands for, the web service's ids, the last remittance and return
// data, and HOMOLOGADA. A new column of the row has to be entered here or in ColunasSoUpdate, or
// neither list will know it.
const QStringList& ColunasInsert() {
    // The pieces are joined into one text and split at single blanks, so each piece except the
    // last must end with exactly one. Without the blank after ID_ESPECIE_COBRANCA the list would
    // hold the single name ID_ESPECIE_COBRANCATIPO_COBRANCA_CONTA; a doubled blank would add an
    // empty name.
    static const QStringList colunas = QStringLiteral(
        "SEQUENCIAL_PARAMETRO_COBRANCA CODIGO_EMPRESA SEQUENCIAL_CONTA_CORRENTE CODIGO_CARTEIRA ID_ESPECIE_COBRANCA "
        "TIPO_COBRANCA_CONTA LAYOUT_REMESSA DESCRICAO TIPO_COBRANCA_CARTEIRA IMPRIME_BOLETO IMPRESSAO_VENCIMENTO_FAT "
        "NAO_EMITE_BOLETO_FATURAMENTO CARTEIRA_IMPRESSAO CARTEIRA_REMESSA INSTRUCAO_1 INSTRUCAO_2 DIAS_PROTESTO "
        "DIAS_DEVOLUCAO DIAS_RECEB_APOS_VENCIMENTO VARIACAO ESPECIE_BOLETO PREFIXO_BOLETO_CARTEIRA "
        "IDENTIFICACAO_EMPRESA_COBRANCA IDENTIFICACAO_EMPRESA CODIGO_EMPRESA_BANCO ESPECIE_COBRANCA CODIGO_EMPENHO "
        "PERCENTUAL_MORA_DIARIA MULTA CODIGO_INSTRUCAO_COBRANCA NUMERO_DOCUMENTO_BOLETO POSTO_AGENCIA ACEITE_COBRANCA "
        "USO_BANCO_COBRANCA PREFIXO_BOLETO_CONTA CIP LOCAL_PAGAMENTO LINHA_DIGITAVEL_RECIB_PAGADOR CODIGO_OPERACAO "
        "NOSSO_NUMERO_INI NOSSO_NUMERO_FIM NUMERO_BOLETO QUANTIDADE_RESTA_MSG FLAG_MENSAGEM NOSSO_NUMERO_REGRA_PADRAO "
        "CODIGO_CEDENTE DIGITO_CEDENTE NOME_BENEFICIARIO CODIGO_CONVENIO_PAGAMENTO IMPRIME_ENDERECO_CEDENTE ENDERECO "
        "NUMERO BAIRRO CIDADE UF CEP IMPRIME_SACADOR_AVALISTA SACADOR_AVALISTA TIPO_PESSOA_AVALISTA CPF_CNPJ_AVALISTA "
        "BOLETO_RESPONSABILIDADE OBSERVACAO_BOLETO UTILIZA_OBSERVACAO_BOLETO GERAR_OBS_PADRAO_VARIAVEIS TIPO_REMESSA "
        "TIPO_CNPJ_REMESSA NUMERACAO_REMESSA_ANUAL REMESSA_COBRANCA_ELETRONICA PREFIXO_REMESSA EXTENSAO_REMESSA "
        "IGNORAR_PREFIXO_REMESSA IGNORAR_EXTENSAO_REMESSA VERSAO_LEIAUTE_ARQUIVO VERSAO_LEIAUTE_LOTE DENSIDADE_GRAVACAO "
        "DIRETORIO_REMESSA_CONTA GERAR_REMESSA_XML_NFE ID_AUTO_TEXTO EMAIL_NOTIFICACAO SEQ_CONTA_CREDITO "
        "RETORNO_DATA_BAIXA_TITULO VALOR_LIQUIDAR_RETORNO RETORNO_COBRANCA_ELETRONICA VALIDA_PREFIXO_EXT_RETORNO "
        "PREFIXO_RETORNO EXTENSAO_RETORNO COBRANCA_CAUCIONADA TIPO_COBRANCA_CAUCIONADA DIAS_CREDITO_CAUCIONADA "
        "ID_CONTA_PLUGBOLETO ID_CONVENIO_PLUGBOLETO SEQUENCIAL_REMESSA DATA_REMESSA USUARIO_REMESSA NOME_ARQUIVO_REMESSA "
        "SEQUENCIAL_RETORNO DATA_RETORNO USUARIO_RETORNO NOME_ARQUIVO_RETORNO HOMOLOGADA")
                                            .split(QLatin1Char(' '));
    return colunas;
}

// The columns left out of the insert: the homologation's steps, its responsibility term and the
// synchronization, mostly with the user and date of each. None of these names is in ColunasInsert,
// so the two lists together name each column once. Each step takes three columns, for instance
// PASSO1, USUARIO_PASSO1 and DATA_PASSO1, so a further step needs all three added here.
const QStringList& ColunasSoUpdate() {
    // Split at single blanks like the insert list, so the same care with the blank at the end of
    // each piece applies.
    static const QStringList colunas = QStringLiteral(
        "USUARIO_HOMOLOG DATA_HOMOLOG TERMO_RESPONSABILIDADE PASSO1 PASSO2 PASSO3 PASSO4 PASSO5 USUARIO_PASSO1 "
        "USUARIO_PASSO2 USUARIO_PASSO3 USUARIO_PASSO4 USUARIO_PASSO5 DATA_PASSO1 DATA_PASSO2 DATA_PASSO3 DATA_PASSO4 "
        "DATA_PASSO5 DATA_TERMO USUARIO_TERMO USUARIO_SINCRONIZACAO DATA_SINCRONIZACAO NOME_ARQUIVO_SYNC ARQUIVO_SYNC")
                                            .split(QLatin1Char(' '));
    return colunas;
}

// Writes the starting values into the row without looking at what is there, so it belongs on a
// fresh row, before anything is copied or typed. Run after a copy, it would undo it: a
// DIAS_PROTESTO of 5 taken from the portfolio would go back to 0. It only sets fields and neither
// opens nor posts the row. Columns without a starting value are left as they are.
void AplicaPadroes(Dataset& row) {
    // Flags and quantities are numbers and coded choices are text, so a new entry should use the
    // type its column is compared with. The steps and TERMO_RESPONSABILIDADE get their zeros here
    // although they are not in ColunasInsert, so an insert built from that list does not carry
    // them. SITUACAO_DESC and IS_HOMOLOGADA are in neither list; they put HOMOLOGADA = 0 into
    // words, so the three have to change together.
    static const std::vector<std::pair<const char*, QVariant>> padroes = {
        {"TIPO_COBRANCA_CONTA", QStringLiteral("S")}, {"LAYOUT_REMESSA", 1}, {"TIPO_COBRANCA_CARTEIRA", 0},
        {"IMPRIME_BOLETO", 1}, {"IMPRESSAO_VENCIMENTO_FAT", QStringLiteral("O")}, {"NAO_EMITE_BOLETO_FATURAMENTO", 0},
        {"DIAS_PROTESTO", 0}, {"DIAS_DEVOLUCAO", 0}, {"DIAS_RECEB_APOS_VENCIMENTO", 180}, {"PERCENTUAL_MORA_DIARIA", 0},
        {"MULTA", 0}, {"NUMERO_DOCUMENTO_BOLETO", QStringLiteral("T")}, {"ACEITE_COBRANCA", QStringLiteral("N")},
        {"LINHA_DIGITAVEL_RECIB_PAGADOR", 0}, {"NUMERO_BOLETO", 1}, {"FLAG_MENSAGEM", 1},
        {"NOSSO_NUMERO_REGRA_PADRAO", 1}, {"IMPRIME_ENDERECO_CEDENTE", 0}, {"IMPRIME_SACADOR_AVALISTA", 0},
        {"TIPO_PESSOA_AVALISTA", QStringLiteral("J")}, {"BOLETO_RESPONSABILIDADE", QStringLiteral("B")},
        {"UTILIZA_OBSERVACAO_BOLETO", 1}, {"GERAR_OBS_PADRAO_VARIAVEIS", 0}, {"TIPO_REMESSA", QStringLiteral("SM")},
        {"TIPO_CNPJ_REMESSA", QStringLiteral("E")}, {"NUMERACAO_REMESSA_ANUAL", 0}, {"IGNORAR_PREFIXO_REMESSA", 0},
        {"IGNORAR_EXTENSAO_REMESSA", 0}, {"GERAR_REMESSA_XML_NFE", 0}, {"RETORNO_DATA_BAIXA_TITULO", QStringLiteral("C")},
        {"VALOR_LIQUIDAR_RETORNO", QStringLiteral("P")}, {"VALIDA_PREFIXO_EXT_RETORNO", 1}, {"COBRANCA_CAUCIONADA", 0},
        {"TIPO_COBRANCA_CAUCIONADA", QStringLiteral("C")}, {"DIAS_CREDITO_CAUCIONADA", 0}, {"PASSO1", 0}, {"PASSO2", 0},
        {"PASSO3", 0}, {"PASSO4", 0}, {"PASSO5", 0}, {"TERMO_RESPONSABILIDADE", 0}, {"HOMOLOGADA", 0},
        {"SITUACAO_DESC", QStringLiteral("EM HOMOLOGAÇÃO")}, {"IS_HOMOLOGADA", QStringLiteral("Não")},
    };
    // A dataset that lacks one of the columns is accepted: the missing field is skipped and the
    // rest are still set. The other side of this is that a misspelt name in the table raises no
    // error and its default is just not applied.
    for (const auto& [coluna, valor] : padroes)
        if (Field* f = row.FindField(QString::fromLatin1(coluna)))
            f->SetValue(valor);
}

} // namespace praxo::parametros
