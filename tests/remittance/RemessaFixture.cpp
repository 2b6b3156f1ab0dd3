/*
 * Builds in-memory remittance forms from three sample titles, and reads back the files that
 * writers produce from them. The titles exist in three shapes: the main rows, and two older
 * datasets whose values are already text at its final width. The constructor merges shared cells
 * into each title, the setters and the bank presets change those rows, and Form() copies them into
 * the form's datasets. Changes therefore have to come before Form(), which does not see later
 * ones. Form() also installs message and digit sources that are shared by the whole process, so
 * the latest form built decides what they answer.
 */
#include "RemessaFixture.h"

#include "collection/remittance/WriterRegistry.h"
#include "collection/remittance/writers/KoboldDigito.h"
#include "collection/remittance/writers/PaulistaMensagem.h"

#include <gtest/gtest.h>

#include <QFile>

namespace praxo::test {
namespace {

// Columns the query gives as numbers; every other column is text.
const char* const kNumeric[] = {
    "NUMERO_REMESSA", "CODIGO_INSTRUCAO_COBRANCA", "POSSUE_APENAS_INST_ABATIMENTO", "PORCENTAGEM_MULTA",
    "DIAS_PROTESTO", "DIAS_RECEB_APOS_VENCIMENTO", "IMPRIME_SACADOR_AVALISTA", "LAYOUT_REMESSA", "IMPRIME_BOLETO",
    "MOEDA", "QTD_TITULOS", "VALOR_TOTAL_TITULOS", "VALOR_MULTA", "VALOR_MULTA_DIARIA", "VALOR_MORA_DIARIA_S_FORMATO",
    "CODIGO_BANCO",
    "SEQUENCIAL_TITULO_RECEBER",
};

// The match is exact, including case. A column missing from the list becomes text even when its
// sample value is a number, so a new numeric column in the sample rows has to be added to the
// list.
bool numeric(const QString& column) {
    for (const char* name : kNumeric)
        if (column == QLatin1String(name))
            return true;
    return false;
}

using Cells = std::map<QString, QVariant>;

// Cells that are the same for each title of the main dataset. A title may carry the same name with
// another value, and its own value then wins. The totals agree with the three titles: 150.00 +
// 1200.50 + 100.00 is 1450.5, and five lines are a header, three titles and a trailer. QVariant()
// is a database null, not an empty text.
Cells common() {
    return {
        {"NOME_EMPRESA", QString::fromUtf8("Comércio d'Água Ltda")},
        {"TIPO_INSCRICAO_EMPRESA", "02"},
        {"INSCRICAO_EMPRESA", "47381629000192"},
        {"CODIGO_EMPRESA_BANCO", "4567890"},
        {"IDENTIFICACAO_EMPRESA_COBRANCA", "QI0012345"},
        {"PREFIXO_AGENCIA", "1234"},
        {"DIGITO_AGENCIA", "p"},
        {"CONTA_CORRENTE", "56789"},
        {"DIGITO_CONTA_CORRENTE", "0"},
        {"DATA_REMESSA", "150324"},
        {"NUMERO_REMESSA", 12.0},
        {"CARTEIRA_IMPRESSAO", "9"},
        {"VARIACAO_CARTEIRA", "19"},
        {"INSTRUCAO_1", "06"},
        {"INSTRUCAO_2", "0"},
        {"ACEITE_COBRANCA", "S"},
        {"ESPECIE_BOLETO", "DM"},
        {"IMPRIME_BOLETO", 1.0},
        {"DIAS_RECEB_APOS_VENCIMENTO", 30.0},
        {"IMPRIME_SACADOR_AVALISTA", 1.0},
        {"SACADOR_AVALISTA", QString::fromUtf8("Fundo Ação Crédito FIDC")},
        {"SACADOR_AVALISTA_PREENCHIDO", QString::fromUtf8("Fundo Ação Crédito FIDC")},
        {"CPF_CNPJ_AVALISTA", "11222333000181"},
        {"LAYOUT_REMESSA", 1.0},
        {"TOTAL_LINHAS", "000005"},
        {"MOEDA", 9.0},
        {"QTD_TITULOS", 3.0},
        {"VALOR_TOTAL_TITULOS", 1450.5},
        {"TIPO_CARTEIRA", "I"},
        {"USO_BANCO_COBRANCA", "7"},
        {"LOGRADOURO_SACADOR", "Avenida Paulista 1000"},
        {"BAIRRO_SACADOR", "Bela Vista"},
        {"CEP_SACADOR", "01310100"},
        {"CIDADE_SACADOR", QString::fromUtf8("São Paulo")},
        {"ESTADO_SACADOR", "sp"},
        {"TIPO_INSCRICAO_SACADOR", "04"},
        {"TIPO_INSCRICAO_SACADOR2", "04"},
        {"INSCRICAO_EMPRESA_SACADOR", "11222333000181"},
        {"CARTEIRA_REMESSA", "4"},
        {"TIPO_CNPJ_REMESSA", "E"},
        {"NOME_BANCO", "Banco Bradesco S.A."},
        {"TIPO_INSCRICAO_AGENCIA", "02"},
        {"INSCRICAO_AGENCIA", "60746948000112"},
        {"NOME_EMPRESA_MAE", QVariant()},
        {"DESC_BANCO_CORRESPONDENTE", QVariant()},
        {"CODIGO_CARTEIRA", "109"},
        {"TIPO_INSCRICAO_SAC_AVALISTA", "01"},
        {"TIPO_INSCRICAO_SAC_AVALISTA637", "02"},
    };
}

// The title with every cell filled. The main dataset takes its columns from this row, so a name
// added only to another title would not become a column. Several cells hold one amount in
// different forms and have to change together: 2 percent of 150.00 is 3.0 in VALOR_MULTA and
// "0000000300" in VALOR_MULTA_FORMATADO, with two implied decimals. PORCENTAGEM_MULTA_4C has four,
// so "0000000020000" is 2.0000.
Cells title1() {
    return {
        {"SEQUENCIAL_LINHA", "000002"},
        {"SEU_NUMERO", "0000000001000000000000101"},
        {"NUMERO_TITULO", "NF1001-1"},
        {"CODIGO_INSTRUCAO_COBRANCA", 1.0},
        {"NOSSO_NUMERO", "12345678901"},
        {"NOSSO_NUMERO_BRADESCO", "00000000101"},
        {"TIPO_COBRANCA", "0"},
        {"DATA_VENCIMENTO", "300424"},
        {"DATA_EMISSAO", "150324"},
        {"VALOR", "0000000015000"},
        {"VALOR_MORA_DIARIA", "0000000000005"},
        {"DATA_DESCONTO", "200424"},
        {"VALOR_DESCONTO", "0000000000750"},
        {"VALOR_ABATIMENTO", "0000000000000"},
        {"POSSUE_APENAS_INST_ABATIMENTO", 0.0},
        {"PORCENTAGEM_MULTA", 2.0},
        {"PORCENTAGEM_MULTA_CHAR", "0200"},
        {"DATA_MULTA", "010524"},
        {"DIAS_PROTESTO", 10.0},
        {"TIPO_INSCRICAO_CLIENTE", "01"},
        {"CPF_CNPJ_CLIENTE", "12345678909"},
        {"RAZAO_SOCIAL_CLIENTE", QString::fromUtf8("João da Silva")},
        {"ENDERECO_CLIENTE", QString::fromUtf8("Rua São João 100")},
        {"BAIRRO_CLIENTE", "Centro"},
        {"CIDADE_CLIENTE", QString::fromUtf8("São Paulo")},
        {"UF_CLIENTE", "sp"},
        {"CEP_CLIENTE", "01001000"},
        {"FONE_CLIENTE", "1133334444"},
        {"OBSERVACAO", QString::fromUtf8("Cobrança referente a março")},
        {"NOTA_SAIDA", "1001"},
        {"NOTA_FISCAL", "1001"},
        {"CHAVE_ACESSO_NFE", "35240347381629000192550010000010011000010010"},
        {"CODIGO_BANCO", 246.0},
        {"VALOR_MULTA", 3.0},
        {"VALOR_MULTA_DIARIA", 0.1},
        {"VALOR_MORA_DIARIA_S_FORMATO", 0.05},
        {"PORCENTAGEM_MULTA_4C", "0000000020000"},
        {"NOSSO_NUMERO_BCOCORRESPONDENTE", "998877"},
        {"VALOR_TOTAL_NOTA_FORMATADO", "0000000015000"},
        {"DATA_EMISSAO_NOTA", "15032024"},
        {"SEQUENCIAL_TITULO_RECEBER", 101.0},
        {"VALOR_MULTA_FORMATADO", "0000000300"},
        {"NUMERO_TITULO_BANCO", "0012345"},
        {"DESC_BANCO", "246BANCO ABC BRASI"},
        {"VALOR_ABERTO", "0000000015000"},
        {"PORCENTAGEM_MORA_DIARIA", "0000000000033"},
        {"SERIE", "1"},
        {"DATA_EMISSAO_NS", "150324"},
        {"NOSSO_NUMERO_CREDIT_PARTNERS", "12345678-5"},
        {"IDENTIFICADOR_TITULO_BANCO", "000012345"},
        {"TIPO_INSCRICAO_CLIENTE_NA", "02"},
    };
}

// The sparse title: many cells are null, blank or zero, and NOSSO_NUMERO is a lone full stop. Null
// and empty text are different inputs here, as in NOTA_SAIDA and NOSSO_NUMERO_BRADESCO.
// ESPECIE_BOLETO, ACEITE_COBRANCA and IMPRIME_BOLETO replace the shared values for this title
// only. The amount "0000000120050" is 1200.50.
Cells title2() {
    return {
        {"SEQUENCIAL_LINHA", "000003"},
        {"SEU_NUMERO", "0000000001000000000000102"},
        {"NUMERO_TITULO", "NF1002-1"},
        {"CODIGO_INSTRUCAO_COBRANCA", 2.0},
        {"NOSSO_NUMERO", "."},
        {"NOSSO_NUMERO_BRADESCO", ""},
        {"TIPO_COBRANCA", "0"},
        {"DATA_VENCIMENTO", "150424"},
        {"DATA_EMISSAO", "010324"},
        {"VALOR", "0000000120050"},
        {"VALOR_MORA_DIARIA", "0000000000000"},
        {"DATA_DESCONTO", "000000"},
        {"VALOR_DESCONTO", "0000000000000"},
        {"VALOR_ABATIMENTO", "0000000000000"},
        {"POSSUE_APENAS_INST_ABATIMENTO", 0.0},
        {"PORCENTAGEM_MULTA", QVariant()},
        {"PORCENTAGEM_MULTA_CHAR", QVariant()},
        {"DATA_MULTA", "160424"},
        {"DIAS_PROTESTO", 0.0},
        {"ESPECIE_BOLETO", "NP"},
        {"ACEITE_COBRANCA", "s"},
        {"IMPRIME_BOLETO", 0.0},
        {"TIPO_INSCRICAO_CLIENTE", "02"},
        {"CPF_CNPJ_CLIENTE", "11444777000161"},
        {"RAZAO_SOCIAL_CLIENTE", QString::fromUtf8("Comércio Irmãos \"Souza\" Ltda")},
        {"ENDERECO_CLIENTE", "Av. Brasil 2000"},
        {"BAIRRO_CLIENTE", QString::fromUtf8("Jardim América")},
        {"CIDADE_CLIENTE", QString::fromUtf8("Ribeirão Preto")},
        {"UF_CLIENTE", "SP"},
        {"CEP_CLIENTE", "14020000"},
        {"FONE_CLIENTE", "1632221111"},
        {"OBSERVACAO", " "},
        {"NOTA_SAIDA", QVariant()},
        {"NOTA_FISCAL", "NF1002"},
        {"CHAVE_ACESSO_NFE", QVariant()},
        {"CODIGO_BANCO", 237.0},
        {"VALOR_MULTA", QVariant()},
        {"VALOR_MULTA_DIARIA", QVariant()},
        {"VALOR_MORA_DIARIA_S_FORMATO", 0.0},
        {"PORCENTAGEM_MULTA_4C", "0000000000000"},
        {"NOSSO_NUMERO_BCOCORRESPONDENTE", QVariant()},
        {"VALOR_TOTAL_NOTA_FORMATADO", QVariant()},
        {"DATA_EMISSAO_NOTA", QVariant()},
        {"SEQUENCIAL_TITULO_RECEBER", 102.0},
        {"VALOR_MULTA_FORMATADO", "0000000000"},
        {"NUMERO_TITULO_BANCO", QVariant()},
        {"DESC_BANCO", "237BANCO BRADESCO"},
        {"VALOR_ABERTO", "0000000120050"},
        {"PORCENTAGEM_MORA_DIARIA", "0000000000000"},
        {"SERIE", QVariant()},
        {"DATA_EMISSAO_NS", QVariant()},
        {"NOSSO_NUMERO_CREDIT_PARTNERS", ""},
        {"IDENTIFICADOR_TITULO_BANCO", "000000000"},
        {"TIPO_INSCRICAO_CLIENTE_NA", "01"},
    };
}

// The title with a rebate and long texts. 100.00 less the rebate of 5.00 leaves the 95.00 in
// VALOR_ABERTO. The client's name and address are longer than in the older rows, where they are
// already cut, so here the cutting is left to the writer. NOSSO_NUMERO has 13 digits against 11 in
// the first title.
Cells title3() {
    return {
        {"SEQUENCIAL_LINHA", "000004"},
        {"SEU_NUMERO", "0000000001000000000000103"},
        {"NUMERO_TITULO", "NF1003-2"},
        {"CODIGO_INSTRUCAO_COBRANCA", 1.0},
        {"NOSSO_NUMERO", "1234567890123"},
        {"NOSSO_NUMERO_BRADESCO", "00000000103"},
        {"TIPO_COBRANCA", "2"},
        {"DATA_VENCIMENTO", "100524"},
        {"DATA_EMISSAO", "150324"},
        {"VALOR", "0000000010000"},
        {"VALOR_MORA_DIARIA", "0000000000003"},
        {"DATA_DESCONTO", "050524"},
        {"VALOR_DESCONTO", "0000000001000"},
        {"VALOR_ABATIMENTO", "0000000000500"},
        {"POSSUE_APENAS_INST_ABATIMENTO", 0.0},
        {"PORCENTAGEM_MULTA", 2.5},
        {"PORCENTAGEM_MULTA_CHAR", "0250"},
        {"DATA_MULTA", "110524"},
        {"DIAS_PROTESTO", 5.0},
        {"TIPO_INSCRICAO_CLIENTE", "01"},
        {"CPF_CNPJ_CLIENTE", "98765432100"},
        {"RAZAO_SOCIAL_CLIENTE", QString::fromUtf8("Maria Antônia Gonçalves de Albuquerque e Souza Netto")},
        {"ENDERECO_CLIENTE", QString::fromUtf8("Travessa das Acácias 15 apto 302 bloco B fundos")},
        {"BAIRRO_CLIENTE", "Vila Mariana"},
        {"CIDADE_CLIENTE", QString::fromUtf8("Santo André")},
        {"UF_CLIENTE", "SP"},
        {"CEP_CLIENTE", "09010000"},
        {"FONE_CLIENTE", "11987654321"},
        {"OBSERVACAO", QString::fromUtf8("Título descontado")},
        {"NOTA_SAIDA", "1003"},
        {"NOTA_FISCAL", "1003"},
        {"CHAVE_ACESSO_NFE", "35240347381629000192550010000010031000010036"},
        {"CODIGO_BANCO", 246.0},
        {"VALOR_MULTA", 2.5},
        {"VALOR_MULTA_DIARIA", 0.08},
        {"VALOR_MORA_DIARIA_S_FORMATO", 0.03},
        {"PORCENTAGEM_MULTA_4C", "0000000025000"},
        {"NOSSO_NUMERO_BCOCORRESPONDENTE", QVariant()},
        {"VALOR_TOTAL_NOTA_FORMATADO", "0000000010000"},
        {"DATA_EMISSAO_NOTA", "15032024"},
        {"SEQUENCIAL_TITULO_RECEBER", 103.0},
        {"VALOR_MULTA_FORMATADO", "0000000250"},
        {"NUMERO_TITULO_BANCO", "0004567"},
        {"DESC_BANCO", "246BANCO ABC BRASI"},
        {"VALOR_ABERTO", "0000000009500"},
        {"PORCENTAGEM_MORA_DIARIA", "0000000000030"},
        {"SERIE", "1"},
        {"DATA_EMISSAO_NS", "150324"},
        {"NOSSO_NUMERO_CREDIT_PARTNERS", QVariant()},
        {"IDENTIFICADOR_TITULO_BANCO", "000004567"},
        {"TIPO_INSCRICAO_CLIENTE_NA", "02"},
    };
}

// Q_ArquivoReal and Q_ArquivoItau: the same three titles in the older datasets' formats,
// every value already at its width.
Cells realCommon() {
    // Eight lines, not five, because each title takes two: a header, 3 x 2 and a trailer. The
    // value of QUEBRA contains a CR LF followed by 8, so writing it out ends one line and begins
    // the next.
    return {
        {"AGENCIA", "1234"},
        {"CONTA", "56789"},
        {"NOME_EMPRESA", QString::fromUtf8("Comércio d'Água Ltda")},
        {"DATA_REMESSA", "150324"},
        {"CNPJ_EMPRESA", "47381629000192"},
        {"QUEBRA", "\r\n8"},
        {"MENSAGEM2", "PROTESTO NO 03. DIA APOS VENCIMENTO"},
        {"QUANTIDADE_TITULOS", "000003"},
        {"VALOR_TOTAL", "0000000145050"},
        {"TOTAL_LINHAS", "000008"},
    };
}

// The key is text here ("S101"), where the main rows hold the number 101. Bank numbers are padded
// on the left with blanks to seven places, and an 11-digit CNPJ value is filled with three zeros
// on the right to reach 14. Each title has two line numbers, 2 and 3 for the first, 4 and 5 for
// the second, 6 and 7 for the third.
std::vector<Cells> realTitles() {
    return {
        {{"SEQUENCIAL_TITULO_RECEBER", "S101"}, {"NUMERO_TITULO_BANCO", "  12345"}, {"CARTEIRA", "9"},
         {"CODIGO_INSTRUCAO_COBRANCA", "01"}, {"NUMERO_TITULO", "NF1001-1"}, {"DATA_VENCIMENTO", "300424"},
         {"DATA_EMISSAO", "150324"}, {"VALOR", "0000000015000"}, {"MORA_DIARIA", "000000000005"},
         {"DATA_DESCONTO", "200424"}, {"DESCONTO", "0000000000750"}, {"ABATIMENTO", "0000000000000"},
         {"TIPO_INSCRICAO", "01"}, {"CNPJ", "12345678909000"}, {"RAZAO_SOCIAL", QString::fromUtf8("João da Silva")},
         {"ENDERECO", QString::fromUtf8("Rua São João 100")}, {"BAIRRO", "Centro"},
         {"CIDADE", QString::fromUtf8("São Paulo")}, {"UF", "SP"}, {"CEP", "01001000"},
         {"MENSAGEM1", "JUROS POR UM DIA: *  R$ 0.05"}, {"SEQUENCIAL_LINHA", "000002"}, {"SEQUENCIAL_LINHA2", "000003"}},
        {{"SEQUENCIAL_TITULO_RECEBER", "S102"}, {"NUMERO_TITULO_BANCO", "      0"}, {"CARTEIRA", "0"},
         {"CODIGO_INSTRUCAO_COBRANCA", "02"}, {"NUMERO_TITULO", "NF1002-1"}, {"DATA_VENCIMENTO", "150424"},
         {"DATA_EMISSAO", "010324"}, {"VALOR", "0000000120050"}, {"MORA_DIARIA", "000000000000"},
         {"DATA_DESCONTO", "000000"}, {"DESCONTO", "0000000000000"}, {"ABATIMENTO", "0000000000000"},
         {"TIPO_INSCRICAO", "02"}, {"CNPJ", "11444777000161"},
         {"RAZAO_SOCIAL", QString::fromUtf8("Comércio Irmãos Souza Ltda")}, {"ENDERECO", "Av. Brasil 2000"},
         {"BAIRRO", QString::fromUtf8("Jardim Améri")}, {"CIDADE", QString::fromUtf8("Ribeirão Preto")}, {"UF", "SP"},
         {"CEP", "14020000"}, {"MENSAGEM1", " "}, {"SEQUENCIAL_LINHA", "000004"}, {"SEQUENCIAL_LINHA2", "000005"}},
        {{"SEQUENCIAL_TITULO_RECEBER", "S103"}, {"NUMERO_TITULO_BANCO", "   4567"}, {"CARTEIRA", "9"},
         {"CODIGO_INSTRUCAO_COBRANCA", "01"}, {"NUMERO_TITULO", "NF1003-2"}, {"DATA_VENCIMENTO", "100524"},
         {"DATA_EMISSAO", "150324"}, {"VALOR", "0000000010000"}, {"MORA_DIARIA", "000000000003"},
         {"DATA_DESCONTO", "050524"}, {"DESCONTO", "0000000001000"}, {"ABATIMENTO", "0000000000500"},
         {"TIPO_INSCRICAO", "01"}, {"CNPJ", "98765432100000"},
         {"RAZAO_SOCIAL", QString::fromUtf8("Maria Antônia Gonçalves de Albuquerque")},
         {"ENDERECO", QString::fromUtf8("Travessa das Acácias 15 apto 302 bloco B")}, {"BAIRRO", "Vila Mariana"},
         {"CIDADE", QString::fromUtf8("Santo André")}, {"UF", "SP"}, {"CEP", "09010000"},
         {"MENSAGEM1", "JUROS POR UM DIA: *  R$ 0.03"}, {"SEQUENCIAL_LINHA", "000006"}, {"SEQUENCIAL_LINHA2", "000007"}},
    };
}

// One line per title in this dataset, so the total is five lines where the other older dataset has
// eight.
Cells itauCommon() {
    return {
        {"CONTA", "56789"},
        {"DIGITO_CONTA_CORRENTE", "0"},
        {"NOME_EMPRESA", QString::fromUtf8("Comércio d'Água Ltda")},
        {"DATA_REMESSA", "150324"},
        {"INSCRICAO", "47381629000192"},
        {"PREFIXO_AGENCIA", "1234"},
        {"CARTEIRA", "109"},
        {"TIPO_CARTEIRA", "I"},
        {"TOTAL_LINHAS", "000005"},
    };
}

// Starts from the other older dataset's rows and changes only what differs, so an edit to
// realTitles() reaches these rows too unless the column is dropped or replaced below.
std::vector<Cells> itauTitles() {
    std::vector<Cells> rows = realTitles();
    // Both arrays are indexed by row and need one entry for each title.
    const char* numeros[] = {"12345678", "0", "4567"};
    // Blanks on the right fill each number to ten characters.
    const char* titulos[] = {"NF1001-1  ", "NF1002-1  ", "NF1003-2  "};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Cells& r = rows[i];
        // The names are erased, not blanked, because the columns are later taken from the names
        // present. CARTEIRA has to go for another reason as well: withCommon() does not overwrite,
        // so a leftover "9" would keep out the shared "109".
        for (const char* gone : {"CARTEIRA", "MORA_DIARIA", "ABATIMENTO", "MENSAGEM1", "SEQUENCIAL_LINHA2"})
            r.erase(QString::fromLatin1(gone));
        r["NUMERO_TITULO_BANCO"] = QString::fromLatin1(numeros[i]);
        r["NUMERO_TITULO"] = QString::fromLatin1(titulos[i]);
        r["SEQUENCIAL_LINHA"] = QStringLiteral("%1").arg(i + 2, 6, 10, QLatin1Char('0'));
    }
    return rows;
}

// Fills the gaps in each row from the shared cells. The rows are taken by value, so the caller's
// list is not changed.
std::vector<Cells> withCommon(std::vector<Cells> rows, const Cells& common) {
    for (Cells& r : rows)
        for (const auto& [name, value] : common)
            r.emplace(name, value);
    return rows;
}

// An in-memory dataset over rows of cells (every column text unless `numeric` says so).
void fill(Dataset& q, const std::vector<std::pair<QString, bool>>& columns, const std::vector<Cells>& rows) {
    // The fields have to exist before the dataset is created, and their order fixes the order of
    // the values in each record.
    for (const auto& [name, isNumber] : columns)
        q.AddField(name, isNumber ? FieldType::Float : FieldType::String);
    q.CreateDataSet();
    for (const auto& cells : rows) {
        QVariantList values;
        for (const auto& [name, isNumber] : columns) {
            // A row may lack a column that others have. It gets a null in that place, so the
            // values after it stay under the right fields.
            auto it = cells.find(name);
            values << (it == cells.end() ? QVariant() : it->second);
        }
        q.AppendRecord(values);
    }
    // Appending moves the cursor, so it is put back on the first record for the writer to start
    // there.
    q.First();
}

// Names come from the first row alone, in the map's sorted order. A name that appears only in a
// later row gets no column, and an empty list gives no columns at all.
std::vector<std::pair<QString, bool>> textColumns(const std::vector<Cells>& rows) {
    std::vector<std::pair<QString, bool>> columns;
    if (rows.empty())
        return columns;
    for (const auto& [name, value] : rows.front())
        columns.emplace_back(name, false);
    return columns;
}

} // namespace

// Leaves a fixture that is ready to use, with three titles in each dataset. The column lists are
// stored apart from the rows, so they survive when Keep() removes rows.
RemessaFixture::RemessaFixture() {
    real = withCommon(realTitles(), realCommon());
    itau = withCommon(itauTitles(), itauCommon());
    parametros = {{"DIRETORIO_REMESSA", "/remessas"},
                  {"RAZAO_SOCIAL", QString::fromUtf8("Indústria Rural São José S/A")},
                  {"CNPJ_CEDENTE", "47381629000192"}};
    banco = {{"CODIGO_BANCO", "453"}, {"NOME", "BANCO RURAL"}};
    // Taken after the merge, so shared names are included. Set() and SetAll() do not add columns
    // to these two lists.
    realColumns_ = textColumns(real);
    itauColumns_ = textColumns(itau);
    // Starts from the shared cells and lets the title's cells overwrite them. This is the opposite
    // order to withCommon(), with the same result: the title's value wins. The second title ends
    // with "NP" in ESPECIE_BOLETO, the other two with "DM".
    for (Cells (*make)() : {title1, title2, title3}) {
        Cells cells = common();
        for (auto& [name, value] : make())
            cells[name] = value;
        titles.push_back(std::move(cells));
    }
    // The first title has every name used by the other two, so its names are enough for the whole
    // dataset.
    for (const auto& [name, value] : titles.front())
        columns_.emplace_back(name, numeric(name));
    // The key equals the sample CPF_CNPJ_AVALISTA, so a lookup by that number finds this address.
    // Another number finds none. The cut to 45 characters makes the street end in "Jardim Pauli".
    enderecos[QStringLiteral("11222333000181")] = {
        QStringLiteral("Av. Brigadeiro Faria Lima, 1500, Jardim Paulistano").left(45),  // the lookup cuts to 45
        QStringLiteral("01452000"),
        QString::fromUtf8("São Paulo           "),
        QStringLiteral("SP"),
    };
    // Covers three cases: 101 has several lines with an empty one among them, 102 has no entry and
    // so no message, and 103 has a message without text.
    mensagens[101] = QString::fromUtf8("Não receber após o vencimento.\r\nJuros de 1% ao mês\r\n\r\nProtestar em 10 dias");
    mensagens[103] = QString();
}

// Adding a known name does nothing, so a column keeps the type it first got. Two columns with one
// name would otherwise reach the dataset.
void RemessaFixture::addColumn(const QString& name, const QVariant& value) {
    for (const auto& c : columns_)
        if (c.first == name)
            return;
    // A double makes a new column numeric even when its name is not in the list. An int does not,
    // so a test that wants a numeric column has to pass 1.0, not 1.
    columns_.emplace_back(name, numeric(name) || value.typeId() == QMetaType::Double);
}

// Titles count from 0. An index outside the rows, a negative one included, makes at() throw
// std::out_of_range.
void RemessaFixture::Set(int title, const QString& column, const QVariant& value) {
    titles.at(std::size_t(title))[column] = value;
    addColumn(column, value);
    // The older rows follow only where they already have the column. VALOR changes in all three
    // datasets, NOSSO_NUMERO only in the main one. The value goes in unchanged, so for the older
    // rows it has to be given at its final width.
    for (auto* older : {&real, &itau})
        if (older->at(std::size_t(title)).count(column))
            older->at(std::size_t(title))[column] = value;
}

// The same rule as Set(), applied to each title: the main rows gain the column if it is new, and
// the older ones change it only if present.
void RemessaFixture::SetAll(const QString& column, const QVariant& value) {
    for (auto& cells : titles)
        cells[column] = value;
    addColumn(column, value);
    for (auto* older : {&real, &itau})
        for (auto& cells : *older)
            if (cells.count(column))
                cells[column] = value;
}

// Makes a column absent, which is not the same as null. The cells and the column entry both have
// to go: with the entry left, fill() would still create the field and give it nulls.
void RemessaFixture::Remove(const QString& column) {
    for (auto* rows : {&titles, &real, &itau})
        for (auto& cells : *rows)
            cells.erase(column);
    for (auto* columns : {&columns_, &realColumns_, &itauColumns_})
        std::erase_if(*columns, [&](const auto& c) { return c.first == column; });
}

// Keeps the first titles and renumbers what remains. The count is expected to be between 0 and the
// rows present, since a larger one would append empty rows.
void RemessaFixture::Keep(int count) {
    titles.resize(std::size_t(count));
    real.resize(std::size_t(count));
    itau.resize(std::size_t(count));
    // Six digits with leading zeros: 7 becomes "000007".
    auto number = [](std::size_t n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); };
    for (std::size_t i = 0; i < titles.size(); ++i) {
        titles[i][QStringLiteral("SEQUENCIAL_LINHA")] = number(i + 2);
        itau[i][QStringLiteral("SEQUENCIAL_LINHA")] = number(i + 2);
        // Two lines per title: the third title, i = 2, gets 6 and 7.
        real[i][QStringLiteral("SEQUENCIAL_LINHA")] = number(2 * i + 2);
        real[i][QStringLiteral("SEQUENCIAL_LINHA2")] = number(2 * i + 3);
    }
    // SetAll() also writes this total into the two-line rows, which have the same column. The loop
    // below has to follow it to put their own total back. With one title kept, the totals are 3
    // for the single-line datasets and 4 for the other.
    SetAll(QStringLiteral("TOTAL_LINHAS"), number(std::size_t(count) + 2));
    for (auto& cells : real) {
        cells[QStringLiteral("TOTAL_LINHAS")] = number(2 * std::size_t(count) + 2);
        cells[QStringLiteral("QUANTIDADE_TITULOS")] = number(std::size_t(count));
    }
}

// The bank numbers become 17 digits: the seven of CODIGO_EMPRESA_BANCO, 4567890, and ten more. The
// second title's full stop becomes "0", and only the first title gets TIPO_COBRANCA "4".
void RemessaFixture::ForBancoDoBrasil() {
    SetAll(QStringLiteral("CARTEIRA_IMPRESSAO"), QStringLiteral("17"));
    Set(0, QStringLiteral("NOSSO_NUMERO"), QStringLiteral("45678900000000101"));
    Set(1, QStringLiteral("NOSSO_NUMERO"), QStringLiteral("0"));
    Set(2, QStringLiteral("NOSSO_NUMERO"), QStringLiteral("45678900000000103"));
    Set(0, QStringLiteral("TIPO_COBRANCA"), QStringLiteral("4"));
}

// Replaces the 11 and 13 digits of the first and third titles with 7 and 8. The second title keeps
// its full stop.
void RemessaFixture::ForShortBankNumbers() {
    Set(0, QStringLiteral("NOSSO_NUMERO"), QStringLiteral("1234567"));
    Set(2, QStringLiteral("NOSSO_NUMERO"), QStringLiteral("12345678"));
}

// Adds an eight-digit account to the short numbers. DIGITO_CONTA_CORRENTE is also a column of one
// older dataset and changes there too, while CONTA_CORRENTE exists only in the main rows.
void RemessaFixture::ForBanespa() {
    ForShortBankNumbers();
    SetAll(QStringLiteral("CONTA_CORRENTE"), QStringLiteral("12345678"));
    SetAll(QStringLiteral("DIGITO_CONTA_CORRENTE"), QStringLiteral("9"));
}

// Differs from the Banespa preset in two values: the second title's number is "0" instead of a
// full stop, and the account digit is a lower-case letter.
void RemessaFixture::ForSantander() {
    ForShortBankNumbers();
    Set(1, QStringLiteral("NOSSO_NUMERO"), QStringLiteral("0"));
    SetAll(QStringLiteral("CONTA_CORRENTE"), QStringLiteral("12345678"));
    SetAll(QStringLiteral("DIGITO_CONTA_CORRENTE"), QStringLiteral("x"));
}

// Picks the sample values by the writer's exact export name. A name that matches nothing below
// keeps the constructor's values, apart from what the first call may change. A test's own Set()
// calls belong after this one, or a preset may overwrite them.
void RemessaFixture::ForWriter(const QString& exportName) {
    // Called for each name before the presets below, so where both set a column the later preset
    // wins.
    ForBrasilCnab240Banks(exportName);
    if (exportName == QLatin1String("ex_gera_remessa_cobranca_brasil"))
        ForBancoDoBrasil();
    else if (exportName == QLatin1String("ex_gera_remessa_cobranca_santander") ||
             exportName == QLatin1String("ex_gera_remessa_cobranca_santanderV2_0"))
        ForSantander();
    else if (exportName == QLatin1String("ex_gera_remessa_cobranca_banespa"))
        ForBanespa();
    else
        for (const char* writer : {"hsbc", "citibank", "unibanco", "abc_brasil", "abc_brasilv2", "pine", "voiter",
                                   "prosper", "safra", "rural", "banestes", "fibra", "cruzeirodosul", "votorantim",
                                   "itau_jan00", "industrial_brasil", "safrav1", "safrav2", "safrav3",
                                   "banconordeste", "bic", "indusval", "itau_jan00Kimbral"})
            if (exportName == QLatin1String("ex_gera_remessa_cobranca_") + QLatin1String(writer))
                ForShortBankNumbers();
    // The factoring layout has six positions for the company's code.
    if (exportName == QLatin1String("ex_gera_remessa_cobranca_creditpartners") ||
        exportName == QLatin1String("ex_gera_remessa_cobranca_factoring_na"))
        SetAll(QStringLiteral("CODIGO_EMPRESA_BANCO"), QStringLiteral("456789"));
}

// Each call builds an independent form, and the fixture itself is not changed. The path and layout
// are only stored in the form; nothing is written until a writer runs on it.
std::unique_ptr<TF_ArquivoRemessaDetalhe> RemessaFixture::Form(const QString& path, int layout) const {
    auto form = std::make_unique<TF_ArquivoRemessaDetalhe>();
    fill(form->qryRemessaCNAB400, columns_, titles);
    fill(form->Q_ArquivoReal, realColumns_, real);
    fill(form->Q_ArquivoItau, itauColumns_, itau);
    // A single map is wrapped as a list of one row, which gives a dataset with one record of text
    // columns.
    fill(form->Q_Parametros, textColumns({parametros}), {parametros});
    fill(form->Q_Banco, textColumns({banco}), {banco});
    for (auto* older : {&form->Q_ArquivoReal, &form->Q_ArquivoItau})
        older->ParamByName(QStringLiteral("SEQUENCIAL_REMESSA"), 1);
    form->qryRemessaCNAB400.ParamByName(QStringLiteral("CODIGO_BANCO"), codigoBancoRemessa);
    form->qryRemessaCNAB400.ParamByName(QStringLiteral("SEQUENCIAL_REMESSA"), 1);
    form->rgLayout.ItemIndex = layout;
    form->NomeArquivoRemessa = path;

    // The local copy hides the member of the same name, so the lambda holds its own map. The
    // source stays installed after this call, and a reference to the fixture could then outlive
    // it.
    auto mensagens = this->mensagens;
    // No entry gives nullopt and an empty entry gives an empty text, so a writer can tell a
    // missing message from a blank one. Keys are doubles, and whole numbers of this size compare
    // exactly.
    remessa::paulista::SetFonteMensagens([mensagens](double chave) -> std::optional<QString> {
        auto it = mensagens.find(chave);
        return it == mensagens.end() ? std::nullopt : std::optional<QString>(it->second);
    });

    const QString digito = digitoKobold;
    // Answers every request with the same digit and records what was asked, so a test can check
    // the parameters as well as the file.
    remessa::kobold::SetFonteDigito([digito](const QString& parametro) {
        DigitosKoboldPedidos().push_back(parametro);
        return digito;
    });

    auto enderecos = this->enderecos;
    remessa::TFormQuery& lookup = form->Q_BradescoRegistro7;
    // The order of the names has to match the order of the values loaded in Fetch.
    for (const char* name : {"ENDERECO", "CEP", "CIDADE", "UF"})
        lookup.AddField(QString::fromLatin1(name), FieldType::String);
    // The query arrives as an argument, and the CNPJ parameter is read at each fetch, so one form
    // can look up several numbers in turn.
    lookup.Fetch = [enderecos](remessa::TFormQuery& self) {
        self.BeginLoad();
        auto it = enderecos.find(self.ParamValue(QStringLiteral("CNPJ")).toString());
        // An unknown number loads no row. The load is still begun and ended, which leaves an empty
        // result in place of the previous one.
        if (it != enderecos.end())
            self.LoadRow({it->second[0], it->second[1], it->second[2], it->second[3]});
        self.EndLoad();
    };
    return form;
}

// Like Form(), but the main query offers only the columns chosen for one writer. A writer that
// reads a column outside its own list is then exposed, where the full dataset would hide it.
std::unique_ptr<TF_ArquivoRemessaDetalhe> RemessaFixture::FormForWriter(const QString& path, int layout,
                                                                        const QString& exportName) const {
    auto form = Form(path, layout);
    remessa::TFormQuery& query = form->qryRemessaCNAB400;
    // Form() has already filled this query, so it is closed before its way of loading is replaced.
    query.Close();
    query.SelectsColumns = true;
    QStringList every;
    for (const auto& [name, isNumber] : columns_)
        every << name.toUpper();
    query.EveryColumn = [every] { return every; };
    // Holds copies of the columns and rows, so the form can be fetched again after the fixture has
    // changed or gone.
    query.Fetch = [columns = columns_, titles = titles](remessa::TFormQuery& self) {
        std::vector<std::pair<QString, bool>> chosen;
        // An empty selection means every column. Names match whatever their case, since the list
        // offered above is in capitals.
        for (const auto& column : columns)
            if (self.Columns.isEmpty() || self.Columns.contains(column.first, Qt::CaseInsensitive))
                chosen.push_back(column);
        // The selection may differ from the fields Form() created, so they are rebuilt before rows
        // are loaded.
        self.ClearFields();
        for (const auto& [name, isNumber] : chosen)
            self.AddField(name, isNumber ? FieldType::Float : FieldType::String);
        self.BeginLoad();
        for (const auto& cells : titles) {
            std::vector<QVariant> values;
            for (const auto& column : chosen) {
                auto it = cells.find(column.first);
                // One value for each chosen column, with null for a missing cell, keeps the row in
                // step with the fields.
                values.push_back(it == cells.end() ? QVariant() : it->second);
            }
            self.LoadRow(std::move(values));
        }
        self.EndLoad();
    };
    // Has to come before Open(), because Fetch reads the selection when the rows are loaded.
    remessa::NarrowToWriter(query, exportName);
    query.Open();
    return form;
}

// One list for the whole process, created on first use. It keeps growing from test to test, so a
// test that counts requests has to clear it first through the returned reference.
std::vector<QString>& DigitosKoboldPedidos() {
    static std::vector<QString> pedidos;
    return pedidos;
}

// Returns true only when the blanks were found and the file was written again without them. With
// those blanks left in place, RemittanceLines() would report a last line without CR LF.
bool TakeOffKimbralBlanks(const QString& exportName, const QString& path) {
    if (exportName != QLatin1String("ex_gera_remessa_cobranca_itau_jan00Kimbral"))
        return false;
    QByteArray bytes = ReadBytes(path);
    // The CR LF before the blanks shows that they stand after the last complete line. Without it,
    // a line that merely ends in blanks would be shortened. A file that cannot be read gives no
    // bytes and also stops here.
    if (!bytes.endsWith("\r\n" + QByteArray(43, ' ')))
        return false;
    // Removes the blanks only, so the file still ends with CR LF.
    bytes.chop(43);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(bytes);
    return true;
}

// Opened without text mode, so CR LF arrives as two bytes on Windows too. A missing file and an
// empty one both give an empty array, and a test that must tell them apart has to check that the
// file exists.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Splits at CR LF and reports bad line ends as test failures, while still returning the lines. For
// "A\r\nB\r\n" the start moves from 0 to 3 to 6, the size, and the result is A and B with no empty
// line after them. An empty file gives no lines.
std::vector<QByteArray> RemittanceLines(const QString& path) {
    const QByteArray bytes = ReadBytes(path);
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf("\r\n", start);
        // The rest is kept after the failure is noted, so the caller's checks can still show its
        // content.
        if (end < 0) {
            ADD_FAILURE() << path.toStdString() << ": last line without CR LF";
            lines.push_back(bytes.mid(start));
            break;
        }
        const QByteArray line = bytes.mid(start, end - start);
        // A CR or LF on its own does not split the line, so it would remain inside and shift the
        // columns. The line is not stored yet, hence the + 1 for a number that counts from 1.
        EXPECT_FALSE(line.contains('\r') || line.contains('\n')) << "stray line break in line " << lines.size() + 1;
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

} // namespace praxo::test
