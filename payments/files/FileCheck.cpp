#include "FileCheck.h"

#include "platform/Errors.h"

#include <cmath>

namespace praxo::pagamento {
namespace {

const QString kTenteNovamente = QStringLiteral("Tente gerá-lo novamente!");
const QString kHeaderArquivo = QStringLiteral("Problemas com o Header do arquivo, tente gerá-lo novamente!");
const QString kHeaderLote = QStringLiteral("Problemas com o Header do Lote, tente gerá-lo novamente!");
const QString kHeaderLinha1 = QStringLiteral("Problemas com o Header do arquivo(linha 1). Tente gerá-lo novamente!");
const QString kFinalArquivo =
    QStringLiteral("Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!");
const QString kFaltandoLinhas = QStringLiteral("Faltando linhas no arquivo, tente gerá-lo novamente!");

QString registroTrailler(qint64 linha) {
    return QStringLiteral("Problemas com o registro Trailler(linha %1)! Tente gerá-lo novamente!").arg(linha);
}

QString quantidade(bool lancamentos) {
    return QStringLiteral("A quantidade de %1 que deveriam ser enviados ao banco,\rnão confere com a quantidade gerada!")
        .arg(lancamentos ? QStringLiteral("títulos/lançamentos") : QStringLiteral("títulos"));
}

// The characters at positions first..last (1-based) of a line read as a whole number.
qint64 numberAt(const QStringList& lines, int index, int first, int last) {
    const QString text = index < lines.size() ? lines[index].mid(first - 1, last - first + 1) : QString();
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("Arquivo de pagamento: a linha %1 tem \"%2\" nas posições %3 a %4, onde deveria "
                                   "haver um número.")
                        .arg(index + 1)
                        .arg(text)
                        .arg(first)
                        .arg(last));
    return value;
}

enum class Family { Brasil, Pagfor500, Cnab240, Hsbc, Unibanco320, Citibank, Other };

Family familyOf(int banco, const QString& leiaute) {
    if (banco == 1)
        return Family::Brasil;
    if (banco == 237 && leiaute == QLatin1String("CNAB 500"))
        return Family::Pagfor500;
    if ((banco == 237 && leiaute == QLatin1String("CNAB 240")) || banco == 341 || banco == 356)
        return Family::Cnab240;
    if (banco == 399)
        return Family::Hsbc;
    if (banco == 409)
        return Family::Unibanco320;
    if (banco == 745)
        return Family::Citibank;
    return Family::Other;
}

QString money(double value) { return QString::number(value, 'f', 2); }

} // namespace

int LarguraEsperada(int banco, const QString& leiaute) {
    if (banco == 1)
        return 240;
    if (banco == 237 && leiaute == QLatin1String("CNAB 500"))
        return 500;
    if (banco == 237 && leiaute == QLatin1String("CNAB 240"))
        return 240;
    if (banco == 341 || banco == 356 || banco == 399 || banco == 33 || banco == 756)
        return 240;
    if (banco == 409)
        return 320;
    if (leiaute == QLatin1String("CNAB 240"))
        return 240;
    if (banco == 745)
        return -1;
    if (leiaute == QLatin1String("CNAB 320"))
        return 320;
    if (leiaute == QLatin1String("CNAB 400"))
        return 400;
    if (leiaute == QLatin1String("CNAB 500"))
        return 500;
    if (leiaute == QLatin1String("CNAB 600"))
        return 600;
    return 0;
}

QStringList ValidaArquivoPagamento(const FileCheckInput& in) {
    QStringList messages;
    const QStringList& lines = in.lines;

    // 1. Widths: the first line of another width is reported, once.
    const int width = LarguraEsperada(in.banco, in.leiaute);
    for (int i = 0; i < lines.size(); ++i) {
        int expected = width;
        if (width < 0) {
            if (lines[i].startsWith(QLatin1String("PAY")))
                expected = 600;
            else if (lines[i].startsWith(QLatin1String("TRL")))
                expected = 100;
            else
                continue;
        }
        if (lines[i].size() != expected) {
            messages << QStringLiteral("Arquivo com erro na linha %1 (Tamanho inválido).\r").arg(i + 1) + kTenteNovamente;
            break;
        }
    }

    // 2. Headers: a fault ends the check.
    const Family family = familyOf(in.banco, in.leiaute);
    int headerLines = 0;
    switch (family) {
    case Family::Brasil:
    case Family::Cnab240:
    case Family::Hsbc: {
        const int code = family == Family::Cnab240 || family == Family::Hsbc ? in.banco : 1;
        if (lines.isEmpty() || numberAt(lines, 0, 1, 3) != code || numberAt(lines, 0, 8, 8) != 0) {
            messages << kHeaderArquivo;
            return messages;
        }
        if (lines.size() < 2 || numberAt(lines, 1, 1, 3) != code || numberAt(lines, 1, 8, 8) != 1) {
            messages << kHeaderLote;
            return messages;
        }
        headerLines = 2;
        break;
    }
    case Family::Pagfor500:
        if (lines.isEmpty() || numberAt(lines, 0, 1, 1) != 0 || numberAt(lines, 0, 495, 500) != 1) {
            messages << kHeaderArquivo;
            return messages;
        }
        headerLines = 1;
        break;
    case Family::Unibanco320:
        if (lines.isEmpty() || numberAt(lines, 0, 1, 1) != 0 || numberAt(lines, 0, 315, 320) != 1) {
            messages << kHeaderLinha1;
            return messages;
        }
        headerLines = 1;
        break;
    case Family::Citibank:
    case Family::Other:
        break;
    }

    // 3. Trailer: L counts the header line and the lines read after the headers.
    const qint64 count = headerLines > 0 ? 1 + (lines.size() - headerLines) : qMax<qint64>(0, lines.size() - 1);
    const int last = lines.size() - 1;
    auto convertEvery = [&](int first, int lastPos) {
        for (int i = headerLines; i < lines.size(); ++i)
            numberAt(lines, i, first, lastPos);
    };
    switch (family) {
    case Family::Brasil:
    case Family::Hsbc:
        convertEvery(8, 8);
        if (numberAt(lines, last, 8, 8) != 9)
            messages << kFinalArquivo;
        break;
    case Family::Cnab240:
        convertEvery(8, 8);
        if (numberAt(lines, last, 8, 8) != 9)
            messages << registroTrailler(count);
        break;
    case Family::Pagfor500:
        convertEvery(1, 1);
        convertEvery(495, 500);
        if (numberAt(lines, last, 1, 1) != 9)
            messages << kFinalArquivo;
        else if (numberAt(lines, last, 495, 500) != count)
            messages << kFaltandoLinhas;
        break;
    case Family::Unibanco320:
        convertEvery(1, 1);
        convertEvery(315, 320);
        if (numberAt(lines, last, 1, 1) != 9)
            messages << registroTrailler(count);
        else if (numberAt(lines, last, 315, 320) != count)
            messages << kFaltandoLinhas;
        break;
    case Family::Citibank: {
        // The trailer carries the number of payment lines.
        if (lines.isEmpty() || !lines[last].startsWith(QLatin1String("TRL"))) {
            messages << registroTrailler(count);
        } else {
            const qint64 payLines = std::count_if(lines.begin(), lines.end(),
                                                  [](const QString& l) { return l.startsWith(QLatin1String("PAY")); });
            if (numberAt(lines, last, 4, 18) != payLines)
                messages << kFaltandoLinhas;
        }
        break;
    }
    case Family::Other:
        break;
    }

    // 4. Counts.
    const double generatedLessHeaders = in.quantidadeGerada - in.quantidadeTitulos;
    switch (family) {
    case Family::Brasil:
        if (generatedLessHeaders != in.quantidadeDetalhes)
            messages << quantidade(true);
        break;
    case Family::Cnab240:
    case Family::Hsbc:
        if (generatedLessHeaders != in.quantidadeDetalhes)
            messages << quantidade(false);
        break;
    case Family::Pagfor500:
        if (double(count - 2) != in.quantidadeDetalhes)
            messages << quantidade(false);
        break;
    case Family::Unibanco320:
        if (in.quantidadeGerada + in.quantidadeTitulos != in.quantidadeDetalhes)
            messages << quantidade(false);
        break;
    case Family::Citibank:
    case Family::Other:
        break;
    }

    // 5. Totals, to the cent.
    if (money(in.valorTotalArquivo) != money(in.valorTotalPagamento))
        messages << QStringLiteral("O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!");
    return messages;
}

} // namespace praxo::pagamento
