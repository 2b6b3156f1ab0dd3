#include "RetornoOutput.h"

#include "collection/returns/RetornoCampos.h"
#include "collection/returns/TF_ArquivoRetornoDetalhe.h"

#include "platform/DatasetColumn.h"
#include "platform/DateFormat.h"
#include "platform/Errors.h"
#include "platform/PlainText.h"

#include <QDir>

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

namespace {

const Field& campo(Dataset& d, const char* nome) { return d.FieldByName(QLatin1String(nome)); }

constexpr qsizetype kBlocoAparte = 1 << 20;

} // namespace

// The fields are the dataset's for its life: found once, read at each row.
TabelaRetorno::TabelaRetorno(Dataset& linhas)
    : linhas_(linhas), linha_(campo(linhas, "LINHA")), titulo_(campo(linhas, "SEQUENCIAL_TITULO_RECEBER")),
      numeroTitulo_(campo(linhas, "NUMERO_TITULO")), nossoNumero_(campo(linhas, "NOSSO_NUMERO")),
      ocorrencia_(campo(linhas, "CODIGO_OCORRENCIA")), movimento_(campo(linhas, "DATA_MOVIMENTO")),
      credito_(campo(linhas, "DATA_CREDITO")), pago_(campo(linhas, "VALOR_PAGO")),
      despesa_(campo(linhas, "VALOR_DESPESA")), liquida_(campo(linhas, "EXECUTA_MOV_BANCARIO")),
      notas_{&campo(linhas, "MOTIVO_REJEICAO"), &campo(linhas, "OBS_IMPORTACAO")},
      aparte_(QDir::temp().filePath(QStringLiteral("praxo-retorno-XXXXXX"))) {}

namespace {

// A column's text as the table writes it: its UTF-8 bytes, and its length in the units a
// QString counts (the widths of the heading are in those).
struct TextoColuna {
    QByteArrayView bytes;
    qsizetype largura = 0;
    QByteArray guardado;   // the bytes, when they are not kept by the dataset
};

void deTexto(TextoColuna& t, const QString& texto) {
    t.guardado = texto.toUtf8();
    t.bytes = t.guardado;
    t.largura = texto.size();
}

// What AsString shows, read from the typed cell where one holds it: a text of plain ASCII
// as kept, a whole number in digits; anything else through AsString.
void textoDe(TextoColuna& t, const Field& f) {
    std::size_t linha = 0;
    if (const DatasetColumn* c = f.StoredCell(linha)) {
        if (c->IsNull(linha)) {
            t.bytes = {};
            t.largura = 0;
            return;
        }
        switch (c->StorageKind()) {
        case DatasetColumn::Kind::Text:
            if (const QByteArrayView b = c->Utf8At(linha); IsPlainAscii(b)) {
                t.bytes = b;
                t.largura = b.size();
                return;
            }
            break;
        case DatasetColumn::Kind::Int:
        case DatasetColumn::Kind::Int64: {
            t.guardado = Digits(c->IntAt(linha)).Bytes().toByteArray();
            t.bytes = t.guardado;
            t.largura = t.guardado.size();
            return;
        }
        default: break;
        }
    }
    deTexto(t, f.AsString());
}

} // namespace

void TabelaRetorno::Linha() {
    QByteArray& out = escrito_;
    // Each row's columns padded as the heading's: a positive width aligns to the right, a
    // negative one to the left; a longer text is never cut. The texts go in as they are.
    auto coluna = [&out](const TextoColuna& texto, int largura) {
        const qsizetype falta = std::abs(largura) - texto.largura;
        if (largura > 0 && falta > 0)
            out.append(falta, ' ');
        out.append(texto.bytes);
        if (largura < 0 && falta > 0)
            out.append(falta, ' ');
        out += ' ';
    };
    TextoColuna t;
    textoDe(t, linha_);
    coluna(t, 6);
    textoDe(t, titulo_);
    coluna(t, 9);
    textoDe(t, numeroTitulo_);
    coluna(t, -12);
    textoDe(t, nossoNumero_);
    coluna(t, -17);
    textoDe(t, ocorrencia_);
    coluna(t, 3);
    deTexto(t, dataTexto(movimento_));
    coluna(t, -10);
    deTexto(t, dataTexto(credito_));
    coluna(t, -10);
    deTexto(t, valor(pago_));
    coluna(t, 14);
    deTexto(t, valor(despesa_));
    coluna(t, 10);
    deTexto(t, liquida_.AsInteger() ? QStringLiteral("S") : QStringLiteral("N"));
    coluna(t, 3);
    bool primeira = true;
    for (const Field* nota : notas_) {
        textoDe(t, *nota);
        if (t.bytes.isEmpty())
            continue;
        if (!primeira)
            out += " | ";
        out.append(t.bytes);
        primeira = false;
    }
    out += '\n';
    ++contadas_;
    (titulo_.AsLargeInt() > 0 ? encontrados_ : naoEncontrados_)++;
    if (escrito_.size() >= kBlocoAparte)
        guarda();
}

void TabelaRetorno::guarda() {
    if (!aparte_.isOpen() && !aparte_.open())
        throw Error(QStringLiteral("Não foi possível criar o arquivo temporário \"%1\" da tabela do retorno: %2")
                        .arg(aparte_.fileTemplate(), aparte_.errorString()));
    if (aparte_.write(escrito_) != escrito_.size())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo temporário \"%1\" da tabela do retorno: %2")
                        .arg(aparte_.fileName(), aparte_.errorString()));
    escrito_.clear();
}

void TabelaRetorno::Escreve(std::FILE* saida, TF_ArquivoRetornoDetalhe& form, const ResumoRetorno& resumo) {
    for (linhas_.First(); !linhas_.Eof(); linhas_.Next())
        Linha();
    auto escreve = [saida](QByteArrayView bytes) { std::fwrite(bytes.data(), 1, std::size_t(bytes.size()), saida); };
    QString cabecalho;
    cabecalho += QStringLiteral("Retorno %1 (%2), arquivo %3\n\n").arg(resumo.sequencialRetorno).arg(resumo.leitor, resumo.arquivo);
    cabecalho += QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11\n")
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
    escreve(cabecalho.toUtf8());
    if (aparte_.isOpen()) {
        aparte_.flush();
        aparte_.seek(0);
        QByteArray bloco;
        while (!(bloco = aparte_.read(kBlocoAparte)).isEmpty())
            escreve(bloco);
    }
    escreve(escrito_);
    escrito_.clear();
    QString fim = QStringLiteral("\nLinhas do arquivo: %1\nLinhas importadas: %2\nTítulos encontrados: %3\n"
                                 "Títulos não encontrados: %4\nLinhas rejeitadas: %5\n")
                      .arg(form.LinhasArquivo)
                      .arg(contadas_)
                      .arg(encontrados_)
                      .arg(naoEncontrados_)
                      .arg(form.LinhasRejeitadas.size());
    for (const LinhaRejeitada& r : form.LinhasRejeitadas)
        fim += QStringLiteral("  linha %1: %2\n").arg(r.Linha).arg(r.Motivo);
    fim += resumo.gravado ? QStringLiteral("Retorno %1 gravado.\n").arg(resumo.sequencialRetorno)
                          : QStringLiteral("Simulação: nada foi gravado.\n");
    escreve(fim.toUtf8());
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
