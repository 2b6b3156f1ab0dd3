#include "RetornoOutput.h"

#include "collection/returns/RetornoCampos.h"
#include "collection/returns/TF_ArquivoRetornoDetalhe.h"

#include "platform/DateFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace praxo::host {
namespace {

struct Contagem {
    int encontrados = 0;
    int naoEncontrados = 0;
};

Contagem conta(Dataset& linhas) {
    Contagem c;
    for (linhas.First(); !linhas.Eof(); linhas.Next())
        (linhas.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsLargeInt() > 0 ? c.encontrados
                                                                                           : c.naoEncontrados)++;
    return c;
}

QString valor(const Field& f) { return QString::number(f.AsFloat(), 'f', 2); }

// Day zero of the date fields (30/12/1899) and a null both mean "no date".
QDate dataDe(const Field& f) {
    if (f.IsNull())
        return {};
    const QDate d = f.AsDate();
    return d.isValid() && d > QDate(1899, 12, 30) ? d : QDate();
}

QString dataTexto(const Field& f) {
    const QDate d = dataDe(f);
    return d.isValid() ? FormatDate(d) : QString();
}

} // namespace

QString RetornoTabela(TF_ArquivoRetornoDetalhe& form, const ResumoRetorno& resumo) {
    Dataset& d = form.cdsRetorno;
    QString out;
    out += QStringLiteral("Retorno %1 (%2), arquivo %3\n\n").arg(resumo.sequencialRetorno).arg(resumo.leitor, resumo.arquivo);
    out += QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11\n")
               .arg(QStringLiteral("LINHA"), 6)
               .arg(QStringLiteral("TÍTULO"), 9)
               .arg(QStringLiteral("Nº TÍTULO"), -12)
               .arg(QStringLiteral("NOSSO NÚMERO"), -17)
               .arg(QStringLiteral("OC"), 3)
               .arg(QStringLiteral("MOVIMENTO"), -10)
               .arg(QStringLiteral("CRÉDITO"), -10)
               .arg(QStringLiteral("VALOR PAGO"), 14)
               .arg(QStringLiteral("DESPESA"), 10)
               .arg(QStringLiteral("LIQ"), 3)
               .arg(QStringLiteral("MOTIVO / OBSERVAÇÃO"));
    for (d.First(); !d.Eof(); d.Next()) {
        auto f = [&d](const char* nome) -> const Field& { return d.FieldByName(QLatin1String(nome)); };
        QStringList notas;
        for (const char* nome : {"MOTIVO_REJEICAO", "OBS_IMPORTACAO"})
            if (!f(nome).AsString().isEmpty())
                notas << f(nome).AsString();
        out += QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11\n")
                   .arg(f("LINHA").AsString(), 6)
                   .arg(f("SEQUENCIAL_TITULO_RECEBER").AsString(), 9)
                   .arg(f("NUMERO_TITULO").AsString(), -12)
                   .arg(f("NOSSO_NUMERO").AsString(), -17)
                   .arg(f("CODIGO_OCORRENCIA").AsString(), 3)
                   .arg(dataTexto(f("DATA_MOVIMENTO")), -10)
                   .arg(dataTexto(f("DATA_CREDITO")), -10)
                   .arg(valor(f("VALOR_PAGO")), 14)
                   .arg(valor(f("VALOR_DESPESA")), 10)
                   .arg(f("EXECUTA_MOV_BANCARIO").AsInteger() ? QStringLiteral("S") : QStringLiteral("N"), 3)
                   .arg(notas.join(QStringLiteral(" | ")));
    }
    const Contagem c = conta(d);
    out += QStringLiteral("\nLinhas do arquivo: %1\nLinhas importadas: %2\nTítulos encontrados: %3\n"
                          "Títulos não encontrados: %4\nLinhas rejeitadas: %5\n")
               .arg(form.LinhasArquivo)
               .arg(d.RecordCount())
               .arg(c.encontrados)
               .arg(c.naoEncontrados)
               .arg(form.LinhasRejeitadas.size());
    for (const LinhaRejeitada& r : form.LinhasRejeitadas)
        out += QStringLiteral("  linha %1: %2\n").arg(r.Linha).arg(r.Motivo);
    out += resumo.gravado ? QStringLiteral("Retorno %1 gravado.\n").arg(resumo.sequencialRetorno)
                          : QStringLiteral("Simulação: nada foi gravado.\n");
    return out;
}

QByteArray RetornoJson(TF_ArquivoRetornoDetalhe& form, const ResumoRetorno& resumo) {
    Dataset& d = form.cdsRetorno;
    QJsonArray linhas;
    for (d.First(); !d.Eof(); d.Next()) {
        QJsonObject linha;
        for (const CampoRetorno& campo : CamposRetorno()) {
            const Field& f = d.FieldByName(QLatin1String(campo.nome));
            QJsonValue v;
            if (!f.IsNull()) {
                switch (f.DataType()) {
                case FieldType::Integer:
                case FieldType::LargeInt: v = qint64(f.AsLargeInt()); break;
                case FieldType::Float: v = f.AsFloat(); break;
                case FieldType::Date:
                    if (const QDate d = dataDe(f); d.isValid())
                        v = d.toString(Qt::ISODate);
                    break;
                default: v = f.AsString(); break;
                }
            }
            linha.insert(QString::fromLatin1(campo.nome), v);
        }
        linhas.append(linha);
    }
    QJsonArray rejeitadas;
    for (const LinhaRejeitada& r : form.LinhasRejeitadas)
        rejeitadas.append(QJsonObject{{QStringLiteral("linha"), r.Linha}, {QStringLiteral("motivo"), r.Motivo}});
    const Contagem c = conta(d);
    const QJsonObject raiz{
        {QStringLiteral("retorno"), resumo.sequencialRetorno},
        {QStringLiteral("leitor"), resumo.leitor},
        {QStringLiteral("arquivo"), resumo.arquivo},
        {QStringLiteral("gravado"), resumo.gravado},
        {QStringLiteral("linhas_arquivo"), form.LinhasArquivo},
        {QStringLiteral("linhas_importadas"), d.RecordCount()},
        {QStringLiteral("titulos_encontrados"), c.encontrados},
        {QStringLiteral("titulos_nao_encontrados"), c.naoEncontrados},
        {QStringLiteral("linhas_rejeitadas"), rejeitadas},
        {QStringLiteral("linhas"), linhas},
    };
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

} // namespace praxo::host
