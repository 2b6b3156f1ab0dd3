/*
 * Turns the column list of the header into a table built once, from which the return dataset gets
 * its fields, and builds an opened, empty header dataset from a list of its own.
 */
#include "RetornoCampos.h"

#include "platform/Dataset.h"

namespace praxo {

namespace {
constexpr FieldType Str = FieldType::String;
constexpr FieldType Key = FieldType::LargeInt;
constexpr FieldType Int = FieldType::Integer;
} // namespace

const std::vector<CampoRetorno>& CamposRetorno() {
    // The same macro list generates ColunaRetorno, so entry i describes enum value i:
    // ID_ARQUIVO_RETORNO is 0 in both, and the form's Coluna() indexes fields by that number.
    static const std::vector<CampoRetorno> campos = {
#define PRAXO_CAMPO_RETORNO(nome, tipo, tamanho, gravado) {#nome, FieldType::tipo, tamanho, gravado},
        PRAXO_CAMPOS_RETORNO(PRAXO_CAMPO_RETORNO)
#undef PRAXO_CAMPO_RETORNO
    };
    return campos;
}

void DefineCamposRetorno(Dataset& cdsRetorno) {
    for (const CampoRetorno& c : CamposRetorno()) {
        Field& f = cdsRetorno.AddField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
        // GravaLinha and the SQL builders test gravado themselves, not these flags.
        if (!c.gravado)
            f.ProviderFlags = 0;
    }
}

std::unique_ptr<Dataset> CriaCabecalhoRetorno() {
    auto cabecalho = std::make_unique<Dataset>(QStringLiteral("Main_CDS"));
    struct Coluna { const char* nome; FieldType tipo; int tamanho; };
    // The form finds these by name and raises Error when one it asks for is absent.
    static const Coluna colunas[] = {
        {"SEQUENCIAL_RETORNO", Key, 0},     {"CODIGO_BANCO", Int, 0},
        {"NOME_BANCO", Str, 60},            {"CODIGO_EMPRESA", Int, 0},
        {"SEQUENCIAL_CONTA_CORRENTE", Key, 0}, {"NUMERO_CONTA", Key, 0},
        {"DATA", FieldType::DateTime, 0},   {"NOME_ARQUIVO", Str, 255},
        {"PROCESSADO", Int, 0},             {"EXCLUIDO", Int, 0},
        {"SITUACAO_PLUGBOLETO", Str, 30},   {"TOKEN_RETORNO_PLUGBOLETO", Str, 100},
        {"REGISTROS_IMPORTADOS", Int, 0},   {"REGISTROS_REJEITADOS", Int, 0},
        {"TOTAL_REGISTROS", Int, 0},
    };
    for (const Coluna& c : colunas)
        cabecalho->AddField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    // Needed after the fields are added: ValorCabecalho answers a null value while the header is
    // inactive.
    cabecalho->CreateDataSet();
    return cabecalho;
}

} // namespace praxo
