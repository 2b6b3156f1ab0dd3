#include "RetornoOutput.h"

#include "Commands.h"

#include "collection/returns/RetornoCampos.h"
#include "collection/returns/TF_ArquivoRetornoDetalhe.h"

#include "platform/DatasetColumn.h"
#include "platform/DateFormat.h"
#include "platform/Errors.h"
#include "platform/EscapedText.h"
#include "platform/PlainText.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace praxo::host {
namespace {

// Day zero of the date fields (30/12/1899) and a null both mean "no date".
QDate dataDe(const Field& f) {
    if (f.IsNull())
        return {};
    const QDate d = f.AsDate();
    return d.isValid() && d > QDate(1899, 12, 30) ? d : QDate();
}

const Field& campo(Dataset& d, const char* nome) { return d.FieldByName(QLatin1String(nome)); }

} // namespace

void LinhasContadas::Conta(const Field& titulo) {
    ++linhas;
    (titulo.AsLargeInt() > 0 ? encontrados : naoEncontrados)++;
}

// The fields are the dataset's for its life: found once, read at each row.
TabelaRetorno::TabelaRetorno(Dataset& linhas)
    : linhas_(linhas), linha_(campo(linhas, "LINHA")), titulo_(campo(linhas, "SEQUENCIAL_TITULO_RECEBER")),
      numeroTitulo_(campo(linhas, "NUMERO_TITULO")), nossoNumero_(campo(linhas, "NOSSO_NUMERO")),
      ocorrencia_(campo(linhas, "CODIGO_OCORRENCIA")), movimento_(campo(linhas, "DATA_MOVIMENTO")),
      credito_(campo(linhas, "DATA_CREDITO")), pago_(campo(linhas, "VALOR_PAGO")),
      despesa_(campo(linhas, "VALOR_DESPESA")), liquida_(campo(linhas, "EXECUTA_MOV_BANCARIO")),
      notas_{&campo(linhas, "MOTIVO_REJEICAO"), &campo(linhas, "OBS_IMPORTACAO")},
      escrito_(QStringLiteral("da tabela do retorno")) {}

namespace {

// A column's text as the table writes it: its UTF-8 bytes, and its length in the units a
// QString counts (the widths of the heading are in those).
struct TextoColuna {
    QByteArrayView bytes;
    qsizetype largura = 0;
    QByteArray guardado;   // the bytes, when they are not kept by the dataset
    char curto[40];        // or when they are few
};

void deTexto(TextoColuna& t, const QString& texto) {
    t.guardado = texto.toUtf8();
    t.bytes = t.guardado;
    t.largura = texto.size();
}

// An amount as the table shows it.
void deValor(TextoColuna& t, const Field& f) {
    const AmountText valor(f.AsFloat());
    const QByteArrayView b = valor.Bytes();
    std::copy(b.begin(), b.end(), t.curto);
    t.bytes = QByteArrayView(t.curto, b.size());
    t.largura = b.size();
}

// A date as the table shows it; none as nothing.
void deData(TextoColuna& t, const Field& f) {
    static_assert(sizeof t.curto >= MaxDateBytes);
    const char* fim = AppendDate(t.curto, dataDe(f));
    t.bytes = QByteArrayView(t.curto, fim - t.curto);
    t.largura = t.bytes.size();
}

// Printable ASCII, no control character among it.
bool semControle(QByteArrayView b) {
    return std::all_of(b.begin(), b.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

// What AsString shows, read from the typed cell where one holds it: a text of printable
// ASCII as kept, a whole number in digits; anything else through AsString, its control
// characters escaped (a line of the file may carry an ESC sequence for the terminal).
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
            if (const QByteArrayView b = c->Utf8At(linha); semControle(b)) {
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
    deTexto(t, EscapedText(f.AsString()));
}

} // namespace

void TabelaRetorno::Linha() {
    QByteArray& out = escrito_.Bytes();
    // Each row's columns padded as the heading's. The texts go in as they are.
    auto coluna = [&out](const TextoColuna& texto, int largura) {
        AcrescentaColuna(out, texto.bytes, texto.largura, largura);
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
    deData(t, movimento_);
    coluna(t, -10);
    deData(t, credito_);
    coluna(t, -10);
    deValor(t, pago_);
    coluna(t, 14);
    deValor(t, despesa_);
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
    contadas_.Conta(titulo_);
    escrito_.Guarda();
}

void TabelaRetorno::Escreve(std::FILE* saida, TF_ArquivoRetornoDetalhe& form, const ResumoRetorno& resumo) {
    for (linhas_.First(); !linhas_.Eof(); linhas_.Next())
        Linha();
    QString cabecalho;
    // The file's name is the user's: shown escaped, as on stderr.
    cabecalho += QStringLiteral("Retorno %1 (%2), arquivo %3\n\n")
                     .arg(resumo.sequencialRetorno)
                     .arg(resumo.leitor, EscapedText(resumo.arquivo));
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
    EscreveBytes(saida, cabecalho.toUtf8());
    escrito_.Despeja(saida);
    QString fim = QStringLiteral("\nLinhas do arquivo: %1\nLinhas importadas: %2\nTítulos encontrados: %3\n"
                                 "Títulos não encontrados: %4\nLinhas rejeitadas: %5\n")
                      .arg(form.LinhasArquivo)
                      .arg(contadas_.linhas)
                      .arg(contadas_.encontrados)
                      .arg(contadas_.naoEncontrados)
                      .arg(form.LinhasRejeitadas.size());
    for (const LinhaRejeitada& r : form.LinhasRejeitadas)
        fim += QStringLiteral("  linha %1: %2\n").arg(r.Linha).arg(EscapedText(r.Motivo));
    if (resumo.gravado)
        fim += QStringLiteral("Retorno %1 gravado.\n").arg(resumo.sequencialRetorno);
    else if (resumo.simulacao)
        fim += QStringLiteral("Simulação: nada foi gravado.\n");
    else
        fim += QStringLiteral("Retorno %1 não foi gravado.\n").arg(resumo.sequencialRetorno);
    EscreveBytes(saida, fim.toUtf8());
}

namespace {

// A line's column as JSON: a number as a number, a date as its ISO text, a null (or no date)
// as null.
QJsonValue valorJson(const Field& f) {
    if (f.IsNull())
        return {};
    switch (f.DataType()) {
    case FieldType::Integer:
    case FieldType::LargeInt: return qint64(f.AsLargeInt());
    case FieldType::Float: return f.AsFloat();
    case FieldType::Date: return JsonDate(f.AsDate());
    default: return f.AsString();
    }
}


} // namespace

JsonRetorno::JsonRetorno(Dataset& linhas)
    : linhas_(linhas), titulo_(campo(linhas, "SEQUENCIAL_TITULO_RECEBER")),
      escrito_(QStringLiteral("do JSON do retorno")) {
    // In the order the object keeps its keys, so that each one goes in at its end.
    for (const CampoRetorno& c : CamposRetorno())
        campos_.push_back({JsonKey(QLatin1String(c.nome)), &campo(linhas, c.nome)});
    std::sort(campos_.begin(), campos_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

void JsonRetorno::Linha() {
    QJsonObject linha;
    for (const auto& [nome, f] : campos_)
        linha.insert(nome, valorJson(*f));
    QByteArray& out = escrito_.Bytes();
    if (contadas_.linhas > 0)
        out += ",\n";
    AppendJsonElement(out, linha);
    contadas_.Conta(titulo_);
    escrito_.Guarda();
}

void JsonRetorno::Escreve(std::FILE* saida, TF_ArquivoRetornoDetalhe& form, const ResumoRetorno& resumo) {
    for (linhas_.First(); !linhas_.Eof(); linhas_.Next())
        Linha();
    QJsonArray rejeitadas;
    for (const LinhaRejeitada& r : form.LinhasRejeitadas)
        rejeitadas.append(QJsonObject{{QStringLiteral("linha"), r.Linha}, {QStringLiteral("motivo"), r.Motivo}});
    const QJsonObject raiz{
        {QStringLiteral("retorno"), resumo.sequencialRetorno},
        {QStringLiteral("leitor"), resumo.leitor},
        {QStringLiteral("arquivo"), resumo.arquivo},
        {QStringLiteral("gravado"), resumo.gravado},
        {QStringLiteral("linhasArquivo"), form.LinhasArquivo},
        {QStringLiteral("linhasImportadas"), contadas_.linhas},
        {QStringLiteral("titulosEncontrados"), contadas_.encontrados},
        {QStringLiteral("titulosNaoEncontrados"), contadas_.naoEncontrados},
        {QStringLiteral("linhasRejeitadas"), rejeitadas},
        {QStringLiteral("linhas"), QJsonArray()},
    };
    // The document without its lines, and the lines put where its empty array opens.
    const QByteArray documento = QJsonDocument(raiz).toJson(QJsonDocument::Indented);
    const qsizetype depois = OndeVaoAsLinhas(documento, QStringLiteral("do retorno"));
    EscreveBytes(saida, QByteArrayView(documento).first(depois));
    if (contadas_.linhas > 0) {
        escrito_.Despeja(saida);
        EscreveBytes(saida, "\n");
    }
    EscreveBytes(saida, QByteArrayView(documento).sliced(depois));
}

} // namespace praxo::host
