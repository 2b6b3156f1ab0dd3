/*
 * Writes the result of processing a return to a C stream, either as a padded text table or as an
 * indented JSON document. Both forms share the wording of the outcome and of each line's
 * situation, so they cannot drift apart. Lines are rendered one at a time into a small buffer that
 * is passed on in blocks, which keeps a long return from being held as one text. The last block
 * leaves when that buffer object is destroyed, so the output is complete only once the writing
 * function has returned.
 */
#include "ProcessamentoOutput.h"

#include "Commands.h"
#include "LinhasAparte.h"

#include "collection/returns/ProcessamentoRetorno.h"
#include "platform/PlainText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace praxo::host {

namespace {

// The switch has no default, which lets the compiler warn when an outcome is added without a word
// for it. A value outside the list gives an empty text.
QString fim(FimProcessamento f) {
    switch (f) {
    case FimProcessamento::Processado: return QStringLiteral("processado");
    case FimProcessamento::Rejeitado: return QStringLiteral("rejeitado");
    case FimProcessamento::ComplementoInvalido: return QStringLiteral("complemento inválido");
    case FimProcessamento::Recusado: return QStringLiteral("não processado");
    }
    return {};
}

// The settlement result is looked at first and wins over the letter: a line with Situacao "O" that
// was already settled reads "Já liquidado", not "OK". An unknown or empty letter gives "-".
QString situacao(const LinhaProcessada& l) {
    // A line is "OK" only when the settlement took it; a title it left alone says why.
    switch (l.Baixa) {
    case BaixaLinha::JaLiquidada: return QStringLiteral("Já liquidado");
    case BaixaLinha::Duplicada: return QStringLiteral("Já baixada");
    case BaixaLinha::OutroArquivo: return QStringLiteral("Outra conta");
    default: break;
    }
    const QString& s = l.Situacao;
    if (s == QLatin1String("O"))
        return QStringLiteral("OK");
    if (s == QLatin1String("R"))
        return QStringLiteral("Rejeitado");
    if (s == QLatin1String("E"))
        return QStringLiteral("Excluída");
    return QStringLiteral("-");
}

// 65536 bytes is the point at which the buffer is sent, not a cap: 65000 pending bytes plus 1000
// more go out together as 66000.
constexpr qsizetype kBloco = 1 << 16;

// Bytes for an output, sent a block at a time.
class Saida {
public:
    explicit Saida(std::FILE* f) : f_(f) {}
    // Sends what is left below a full block, on every way out of the writing function. The stream
    // itself is not closed.
    ~Saida() { EscreveBytes(f_, bytes_); }
    // This overload and the next give byte arrays and literals an exact match; otherwise they
    // could convert to both the view and the QString overload.
    Saida& operator<<(const QByteArray& b) { return *this << QByteArrayView(b); }
    Saida& operator<<(const char* b) { return *this << QByteArrayView(b); }
    Saida& operator<<(QByteArrayView b) {
        bytes_ += b;
        if (bytes_.size() >= kBloco) {
            EscreveBytes(f_, bytes_);
            bytes_.clear();
        }
        return *this;
    }
    Saida& operator<<(const QString& s) { return *this << QByteArrayView(s.toUtf8()); }

private:
    std::FILE* f_;
    QByteArray bytes_;
};

// situacao carries the raw letter and baixa the worded result. Keys are passed as double, which
// holds whole numbers exactly up to 2^53.
QJsonObject linhaJson(const LinhaProcessada& l) {
    return QJsonObject{{QStringLiteral("linha"), l.Linha},
                       {QStringLiteral("titulo"), double(l.Titulo)},
                       {QStringLiteral("situacao"), l.Situacao},
                       {QStringLiteral("motivo"), l.Motivo},
                       {QStringLiteral("liquidado"), l.Liquidado},
                       {QStringLiteral("baixa"), situacao(l)},
                       {QStringLiteral("valorPago"), l.ValorPago},
                       {QStringLiteral("valorBruto"), l.ValorBruto},
                       {QStringLiteral("acrescimo"), l.Acrescimo},
                       {QStringLiteral("desconto"), l.Desconto},
                       {QStringLiteral("recebimento"), double(l.Recebimento)}};
}

} // namespace

void EscreveProcessamentoTabela(std::FILE* saida, qlonglong sequencialRetorno, const ResultadoProcessamento& r) {
    Saida out(saida);
    out << QStringLiteral("Processamento do retorno %1: %2\n").arg(sequencialRetorno).arg(fim(r.Fim));
    // These widths have to match the ones used for the rows below; a negative width aligns to the
    // left.
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9\n")
               .arg(QStringLiteral("Linha"), 6)
               .arg(QStringLiteral("Título"), 10)
               .arg(QStringLiteral("Situação"), -12)
               .arg(QStringLiteral("Pago"), 12)
               .arg(QStringLiteral("Bruto"), 12)
               .arg(QStringLiteral("Acréscimo"), 10)
               .arg(QStringLiteral("Desconto"), 10)
               .arg(QStringLiteral("Recebimento"), 12)
               .arg(QStringLiteral("Motivo"));
    // Each row's columns padded as the heading's.
    QByteArray linha;
    // The length in characters is passed apart from the bytes because accents take two bytes in
    // UTF-8: "Já baixada" has 10 characters but 11 bytes, and counting bytes would pad it one
    // space short.
    const auto coluna = [&linha](QByteArrayView texto, qsizetype caracteres, int largura) {
        AcrescentaColuna(linha, texto, caracteres, largura);
    };
    const auto ascii = [&coluna](QByteArrayView texto, int largura) { coluna(texto, texto.size(), largura); };
    for (const LinhaProcessada& l : r.Linhas) {
        linha.clear();
        ascii(Digits(l.Linha).Bytes(), 6);
        ascii(Digits(l.Titulo).Bytes(), 10);
        const QString s = situacao(l);
        coluna(s.toUtf8(), s.size(), -12);
        ascii(AmountText(l.ValorPago).Bytes(), 12);
        ascii(AmountText(l.ValorBruto).Bytes(), 12);
        ascii(AmountText(l.Acrescimo).Bytes(), 10);
        ascii(AmountText(l.Desconto).Bytes(), 10);
        // Zero means there is no receipt, shown as "-".
        ascii(l.Recebimento ? Digits(l.Recebimento).Bytes() : QByteArrayView("-"), 12);
        // The reason comes last, so it needs no padding. A carriage return inside it becomes a
        // space to keep the row on one line.
        linha.append(l.Motivo.toUtf8().replace('\r', ' '));
        linha.append('\n');
        out << linha;
    }
    out << QStringLiteral("Processadas: %1  Liquidadas: %2  Já liquidadas: %3  Recusadas: %4  Rejeitadas: %5  "
                          "Excluídas: %6\n")
               .arg(r.Processadas)
               .arg(r.Liquidadas)
               .arg(r.JaLiquidadas)
               .arg(r.Recusadas)
               .arg(r.Rejeitadas)
               .arg(r.Excluidas);
    if (!r.ArquivoRenomeado.isEmpty())
        out << QStringLiteral("Arquivo guardado no retorno e renomeado para %1\n").arg(r.ArquivoRenomeado);
    else if (r.ArquivoGuardado)
        out << QStringLiteral("Arquivo guardado no retorno (não renomeado)\n");
    out << QString(r.Mensagem).replace(QLatin1Char('\r'), QLatin1Char('\n')) + QLatin1Char('\n');
}

void EscreveProcessamentoJson(std::FILE* saida, qlonglong sequencialRetorno, const ResultadoProcessamento& r) {
    // The document is written with one placeholder line where the lines go, and each line's
    // object takes its place in turn.
    static const QString kLugar = QStringLiteral("\u0001linhas");
    const QJsonObject raiz{{QStringLiteral("retorno"), double(sequencialRetorno)},
                           {QStringLiteral("fim"), fim(r.Fim)},
                           {QStringLiteral("processadas"), r.Processadas},
                           {QStringLiteral("liquidadas"), r.Liquidadas},
                           {QStringLiteral("jaLiquidadas"), r.JaLiquidadas},
                           {QStringLiteral("recusadas"), r.Recusadas},
                           {QStringLiteral("rejeitadas"), r.Rejeitadas},
                           {QStringLiteral("excluidas"), r.Excluidas},
                           {QStringLiteral("arquivoRenomeado"), r.ArquivoRenomeado},
                           {QStringLiteral("mensagem"), r.Mensagem},
                           {QStringLiteral("linhas"), r.Linhas.empty() ? QJsonArray() : QJsonArray{kLugar}}};
    const QByteArray documento = QJsonDocument(raiz).toJson(QJsonDocument::Indented);
    Saida out(saida);
    if (r.Linhas.empty()) {
        out << documento;
        return;
    }
    // Rebuilds the placeholder as it stands in the indented text: the compact array without its
    // brackets gives the quoted, escaped string, and the eight spaces are two levels of four.
    // Nesting the array deeper would change the indentation, and the search would find nothing.
    const QByteArray lugar = "        " + QJsonDocument(QJsonArray{kLugar}).toJson(QJsonDocument::Compact).sliced(1).chopped(1);
    const qsizetype onde = documento.indexOf(lugar);
    out << QByteArrayView(documento).first(onde);
    bool primeira = true;
    for (const LinhaProcessada& l : r.Linhas) {
        // The separator goes before each element but the first, so three lines get two commas. The
        // line break after the last element comes from the rest of the document.
        if (!primeira)
            out << ",\n";
        primeira = false;
        QByteArray elemento;
        AppendJsonElement(elemento, linhaJson(l));
        out << elemento;
    }
    // Resumes right after the placeholder, with the closing bracket of the array and the keys that
    // sort after "linhas".
    out << QByteArrayView(documento).sliced(onde + lugar.size());
}

} // namespace praxo::host
