/*
 * Builds the text of the title list from one table of columns that drives the header, the select
 * list and the rows, so all three keep the same order. Lines are encoded and gathered in a buffer
 * that goes to the aside file whenever it reaches the block size. The constructor queues the
 * header, Linha is called once per row, and Conclui must come last.
 */
#include "TitleCsvExport.h"

#include "platform/Dataset.h"
#include "platform/DateFormat.h"
#include "platform/Errors.h"
#include "platform/Windows1252.h"

#include <QStringList>

namespace praxo {
namespace {

// What a line holds, in its order: the column and whether it is an amount.
struct CampoCsv {
    const char* titulo;
    // Serves both as the field name read from the row and, prefixed with "lista.", as the select
    // column, so the query must name its source lista.
    const char* coluna;
    bool valor;
};
constexpr CampoCsv kCampos[] = {
    {"Empresa", "codigo_empresa", false},          {"Chave", "chave", false},
    {"Espécie", "codigo_especie", false},          {"Titulo", "numero_titulo", false},
    {"Descrição", "descricao_titulo", false},      {"Cliente", "codigo_cliente", false},
    {"Empenho", "codigo_empenho", false},          {"Emissão", "data_emissao", false},
    {"Vencimento", "data_vencimento", false},      {"Vencimento Original", "data_vencimento_original", false},
    {"Valor", "valor", true},                      {"Data Baixa", "data_baixa", false},
    {"Valor Baixa", "valor_recebido", true},       {"Tipo Baixa", "codigo_tipo_baixa", false},
    {"Espécie Cobrança", "descricao_especie_cobranca", false},
};

// Lines are handed to the file in blocks of about this size.
constexpr qsizetype kBlockBytes = 256 * 1024;

// Inner quotes are doubled so that they do not end the field: 5" pipe becomes "5"" pipe".
QString quoted(const QString& text) {
    QString q = text;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString texto(const Field& f) {
    if (f.IsNull())
        return {};
    if (f.DataType() == FieldType::Date || f.DataType() == FieldType::DateTime)
        return FormatDate(f.AsDate());
    return f.AsString();
}

// A null amount is written as 0.00, whereas a null text or date gives an empty field.
// QString::number ignores the locale, so 1234.5 is always 1234.50.
QString valor(const Field& f) { return QString::number(f.IsNull() ? 0.0 : f.AsFloat(), 'f', 2); }

QString cabecalho() {
    QStringList linha;
    for (const CampoCsv& c : kCampos)
        linha << quoted(QString::fromUtf8(c.titulo));
    return linha.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QString linha(const Dataset& t) {
    QStringList campos;
    for (const CampoCsv& c : kCampos) {
        const Field& f = t.FieldByName(QLatin1String(c.coluna));
        campos << quoted(c.valor ? valor(f) : texto(f));
    }
    return campos.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

} // namespace

// The test ignores case: "lista" becomes "lista.csv", while "lista.CSV" is kept as it is.
QString NomeArquivoCsv(const QString& escolhido) {
    return escolhido.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? escolhido
                                                                             : escolhido + QStringLiteral(".csv");
}

QString ColunasTitulosCsv() {
    QStringList colunas;
    for (const CampoCsv& c : kCampos)
        colunas << QStringLiteral("lista.") + QLatin1String(c.coluna);
    return colunas.join(QStringLiteral(", "));
}

TitulosCsvArquivo::TitulosCsvArquivo(const QString& arquivo) : file_(arquivo) { escreve(cabecalho()); }

void TitulosCsvArquivo::escreve(const QString& texto) {
    pending_ += toWindows1252(texto);
    // The size is checked after a whole line is added, so a line is never split between blocks and
    // a block may run slightly over the limit.
    if (pending_.size() >= kBlockBytes) {
        file_.Write(pending_);
        pending_.clear();
    }
}

void TitulosCsvArquivo::Linha(const Dataset& titulo) { escreve(linha(titulo)); }

void TitulosCsvArquivo::Conclui() {
    // What is left below the block size must go out before the move, or the last lines would be
    // missing from the finished file.
    file_.Write(pending_);
    pending_.clear();
    file_.MoveIntoPlace();
}

} // namespace praxo
