/*
 * Builds the dataset the return processors fill, from a fixed table of columns rather than from a
 * query. The constructor adds the fields, labels them and only then creates the dataset.
 * LarguraColuna reads the same table, so a width changed there changes in both places.
 */
#include "TF_Processar_Retorno.h"

#include "platform/Field.h"

namespace praxo::pagamento {
namespace {

// largura is the text width for String columns; the other types carry 0.
struct Coluna {
    const char* nome;
    FieldType tipo;
    int largura;
};

// The columns of the form's "/*PRG# 3756*/" statement, in its order: typed empties whose
// blank literals give the text widths.
constexpr Coluna kColunas[] = {
    {"ID", FieldType::LargeInt, 0},
    {"SITUACAO", FieldType::String, 26},
    {"CGC", FieldType::String, 26},
    {"FORNECEDOR", FieldType::String, 26},
    {"BANCO", FieldType::LargeInt, 0},
    {"AGENCIA", FieldType::String, 26},
    {"DIGITO_AGENCIA", FieldType::String, 26},
    {"CONTA_CORRENTE", FieldType::LargeInt, 0},
    {"DIGITO_CONTA_CORRENTE", FieldType::String, 26},
    {"CAMPO_TOTAL", FieldType::String, 51},
    {"NUMERO_PAGAMENTO", FieldType::String, 26},
    {"VALOR_DOCUMENTO", FieldType::Float, 0},
    {"VALOR_PAGAMENTO", FieldType::Float, 0},
    {"TIPO_DOCUMENTO", FieldType::LargeInt, 0},
    {"FORMA_PAGAMENTO", FieldType::LargeInt, 0},
    {"DATA_VENCIMENTO", FieldType::Date, 0},
    {"DATA_PAGAMENTO", FieldType::Date, 0},
    {"IR1", FieldType::String, 26},
    {"IR2", FieldType::String, 26},
    {"IR3", FieldType::String, 26},
    {"IR4", FieldType::String, 26},
    {"IR5", FieldType::String, 26},
    {"NUMERO_TITULO", FieldType::String, 26},
    {"TIPO", FieldType::String, 1},
    {"CODIGO_BANCO", FieldType::LargeInt, 0},
    {"ID_TITULO_PAGAR_MODALIDADE", FieldType::LargeInt, 0},
    {"PROCESSAR", FieldType::LargeInt, 0},
    {"AGENDAMENTO", FieldType::LargeInt, 0},
};

// Each name must also be in kColunas, because the constructor looks it up among the fields just
// added. Columns left out, such as IR1 or PROCESSAR, get no label here.
constexpr const char* kTitulos[][2] = {
    {"ID", "ID"}, {"SITUACAO", "Situação"}, {"CGC", "CPF/CNPJ"}, {"FORNECEDOR", "Nome Fornecedor"},
    {"BANCO", "Banco"}, {"AGENCIA", "Agência"}, {"DIGITO_AGENCIA", "Dígito"}, {"CONTA_CORRENTE", "Conta Corrente"},
    {"DIGITO_CONTA_CORRENTE", "Dígito"}, {"CAMPO_TOTAL", "Campo Total"}, {"NUMERO_PAGAMENTO", "Nr. Pagamento"},
    {"VALOR_DOCUMENTO", "Valor Documento"}, {"VALOR_PAGAMENTO", "Valor Pagamento"},
    {"TIPO_DOCUMENTO", "Tipo Documento"}, {"FORMA_PAGAMENTO", "Forma Pagamento"},
    {"DATA_VENCIMENTO", "Data Vencimento"}, {"DATA_PAGAMENTO", "Data Pagamento"}, {"NUMERO_TITULO", "Chave Título"},
};

} // namespace

TF_Processar_Retorno::TF_Processar_Retorno() : Q_Retorno(QStringLiteral("Q_Retorno")) {
    for (const Coluna& c : kColunas)
        Q_Retorno.AddField(QString::fromLatin1(c.nome), c.tipo, c.largura);
    // The names are plain ASCII, but titles such as "Situação" hold accents and are decoded as
    // UTF-8 to keep them whole.
    for (const auto& t : kTitulos)
        Q_Retorno.FieldByName(QString::fromLatin1(t[0])).DisplayLabel = QString::fromUtf8(t[1]);
    Q_Retorno.CreateDataSet();
    Q_Retorno.SetCachedUpdates(true);
}

TF_Processar_Retorno::~TF_Processar_Retorno() = default;

// The comparison is case-sensitive, and an unknown name gives 0 just like a column that is not
// text: CAMPO_TOTAL gives 51, while BANCO and campo_total give 0.
int LarguraColuna(const QString& coluna) {
    for (const Coluna& c : kColunas)
        if (c.tipo == FieldType::String && coluna == QLatin1String(c.nome))
            return c.largura;
    return 0;
}

} // namespace praxo::pagamento
