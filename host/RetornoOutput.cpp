#include "RetornoOutput.h"

#include "collection/returns/RetornoCampos.h"
#include "collection/returns/TF_ArquivoRetornoDetalhe.h"

#include "platform/DateFormat.h"

#include <cstdlib>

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
    const Field& titulo = linhas.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    for (linhas.First(); !linhas.Eof(); linhas.Next())
        (titulo.AsLargeInt() > 0 ? c.encontrados : c.naoEncontrados)++;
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
    // The fields are the dataset's for its life: found once, read at each row.
    auto f = [&d](const char* nome) -> const Field& { return d.FieldByName(QLatin1String(nome)); };
    const Field& linha = f("LINHA");
    const Field& titulo = f("SEQUENCIAL_TITULO_RECEBER");
    const Field& numeroTitulo = f("NUMERO_TITULO");
    const Field& nossoNumero = f("NOSSO_NUMERO");
    const Field& ocorrencia = f("CODIGO_OCORRENCIA");
    const Field& movimento = f("DATA_MOVIMENTO");
    const Field& credito = f("DATA_CREDITO");
    const Field& pago = f("VALOR_PAGO");
    const Field& despesa = f("VALOR_DESPESA");
    const Field& liquida = f("EXECUTA_MOV_BANCARIO");
    const Field* const notasDaLinha[] = {&f("MOTIVO_REJEICAO"), &f("OBS_IMPORTACAO")};
    // Each row's columns padded as the heading's: a positive width aligns to the right, a
    // negative one to the left; a longer text is never cut. The texts go in as they are.
    auto coluna = [&out](const QString& texto, int largura) {
        const qsizetype falta = std::abs(largura) - texto.size();
        if (largura > 0 && falta > 0)
            out += QString(falta, QLatin1Char(' '));
        out += texto;
        if (largura < 0 && falta > 0)
            out += QString(falta, QLatin1Char(' '));
        out += QLatin1Char(' ');
    };
    for (d.First(); !d.Eof(); d.Next()) {
        coluna(linha.AsString(), 6);
        coluna(titulo.AsString(), 9);
        coluna(numeroTitulo.AsString(), -12);
        coluna(nossoNumero.AsString(), -17);
        coluna(ocorrencia.AsString(), 3);
        coluna(dataTexto(movimento), -10);
        coluna(dataTexto(credito), -10);
        coluna(valor(pago), 14);
        coluna(valor(despesa), 10);
        coluna(liquida.AsInteger() ? QStringLiteral("S") : QStringLiteral("N"), 3);
        bool primeira = true;
        for (const Field* nota : notasDaLinha)
            if (const QString texto = nota->AsString(); !texto.isEmpty()) {
                if (!primeira)
                    out += QStringLiteral(" | ");
                out += texto;
                primeira = false;
            }
        out += QLatin1Char('\n');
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
    std::vector<const Field*> campos;
    for (const CampoRetorno& campo : CamposRetorno())
        campos.push_back(&d.FieldByName(QLatin1String(campo.nome)));
    for (d.First(); !d.Eof(); d.Next()) {
        QJsonObject linha;
        for (std::size_t i = 0; i < campos.size(); ++i) {
            const CampoRetorno& campo = CamposRetorno()[i];
            const Field& f = *campos[i];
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
