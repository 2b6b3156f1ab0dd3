#include "TitleCsvExport.h"

#include "platform/Dataset.h"
#include "platform/DateFormat.h"
#include "platform/Errors.h"
#include "platform/Windows1252.h"
#include "platform/AsideFile.h"

#include <QFile>
#include <QStringList>

namespace praxo {
namespace {

QString quoted(const QString& text) {
    QString q = text;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString texto(const Dataset& d, const char* campo) {
    const Field& f = d.FieldByName(QLatin1String(campo));
    if (f.IsNull())
        return {};
    if (f.DataType() == FieldType::Date || f.DataType() == FieldType::DateTime)
        return FormatDate(f.AsDate());
    return f.AsString();
}

QString valor(const Dataset& d, const char* campo) {
    const Field& f = d.FieldByName(QLatin1String(campo));
    return QString::number(f.IsNull() ? 0.0 : f.AsFloat(), 'f', 2);
}

} // namespace

QString NomeArquivoCsv(const QString& escolhido) {
    return escolhido.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? escolhido
                                                                             : escolhido + QStringLiteral(".csv");
}

QString TitulosCsv(Dataset& t) {
    static const char* const cabecalho[] = {"Empresa", "Chave", "Espécie", "Titulo", "Descrição", "Cliente",
                                            "Empenho", "Emissão", "Vencimento", "Vencimento Original", "Valor",
                                            "Data Baixa", "Valor Baixa", "Tipo Baixa", "Espécie Cobrança"};
    QStringList linha;
    for (const char* c : cabecalho)
        linha << quoted(QString::fromUtf8(c));
    QString out = linha.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    t.First();
    while (!t.Eof()) {
        linha.clear();
        for (const char* c : {"codigo_empresa", "chave", "codigo_especie", "numero_titulo", "descricao_titulo",
                              "codigo_cliente", "codigo_empenho", "data_emissao", "data_vencimento",
                              "data_vencimento_original"})
            linha << quoted(texto(t, c));
        linha << quoted(valor(t, "valor")) << quoted(texto(t, "data_baixa")) << quoted(valor(t, "valor_recebido"))
              << quoted(texto(t, "codigo_tipo_baixa")) << quoted(texto(t, "descricao_especie_cobranca"));
        out += linha.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        t.Next();
    }
    return out;
}

void GravaTitulosCsv(Dataset& titulos, const QString& arquivo) {
    const QByteArray bytes = toWindows1252(TitulosCsv(titulos));
    WriteFileAside(arquivo, bytes);
}

} // namespace praxo
