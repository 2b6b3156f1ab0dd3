/*
 * Runs one chain of checks over a payment file, whether it is held as texts or as raw bytes:
 * widths, headers, trailer, counts and totals, each adding its messages to one list. Two small
 * adapters give both forms the same interface, so the checks are templates written once. The bank
 * and layout choose a family, which decides the positions read and the rules applied. The header
 * step comes before the trailer step because it proves there is a line to read and says how many
 * header lines to skip. Numbers are read through one function, which throws when there is none.
 */
#include "FileCheck.h"

#include "platform/Errors.h"
#include "platform/Windows1252.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

// The lines as re-read (texts), or the bytes of the file (Windows-1252, one byte per
// character): what the check reads of a line is its width, its first characters and a few
// positions, which are the same in both.
struct TextLines {
    // Holds a reference, so the adapter must not outlive the list it was made from; it is created
    // for a single call of check().
    const QStringList& lines;
    qsizetype size() const { return lines.size(); }
    qsizetype width(qsizetype i) const { return lines[i].size(); }
    bool startsWith(qsizetype i, const char* prefix) const { return lines[i].startsWith(QLatin1String(prefix)); }
    QStringView line(qsizetype i) const { return lines[i]; }
    static QString decode(QStringView part) { return part.toString(); }
};

struct ByteLines {
    const BankFileLines& lines;
    qsizetype size() const { return lines.size(); }
    qsizetype width(qsizetype i) const { return lines.Line(i).size(); }
    bool startsWith(qsizetype i, const char* prefix) const { return lines.Line(i).startsWith(prefix); }
    QByteArrayView line(qsizetype i) const { return lines.Line(i); }
    static QString decode(QByteArrayView part) { return fromWindows1252(part.toByteArray()); }
};

int code(QChar c) { return c.unicode(); }
// The cast keeps bytes from 0x80 up positive where char is signed: 0xC0 gives 192, not -64, the
// same range of values as the QChar overload.
int code(char c) { return static_cast<unsigned char>(c); }

// The characters at positions first..last (1-based) of a line read as a whole number.
template <typename Lines>
qint64 numberAt(const Lines& lines, int index, int first, int last) {
    // A line shorter than the positions gives what it has of them (nothing past its end).
    decltype(lines.line(0)) part;
    // An index past the last line, or a line that ends before the first position, leaves the part
    // empty, which ends in the error below. A negative index is not caught here, so callers make
    // sure the file has lines.
    if (index < lines.size()) {
        const auto whole = lines.line(index);
        // Positions are 1-based and inclusive, and the view is 0-based: 495 to 500 of a 500-wide
        // line gives offset 494 and length 6. On a line of 497 characters the length shrinks to 3.
        const qsizetype from = first - 1;
        if (from < whole.size())
            part = whole.sliced(from, std::min<qsizetype>(last - first + 1, whole.size() - from));
    }
    // Plain digits, as the file's numbers mostly are, read without a text in between.
    if (!part.isEmpty() && part.size() <= 18 &&
        std::all_of(part.begin(), part.end(), [](auto c) { return code(c) >= '0' && code(c) <= '9'; })) {
        // Eighteen digits stay below the qint64 limit of about 9.2e18, so this loop can't
        // overflow. Longer parts take the slower path, where toLongLong reports an overflow as a
        // failure.
        qint64 value = 0;
        for (auto c : part)
            value = value * 10 + (code(c) - '0');
        return value;
    }
    // Blanks around the number are accepted here, so "  12" reads as 12. A part that is empty or
    // blank throughout fails and raises the error, with the line counted from 1.
    const QString text = Lines::decode(part);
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

// The layout matters for bank 237 alone; the other banks are settled by their code. Whatever falls
// to Other, such as bank 33 or 756, gets no header, trailer or count check, just widths and
// totals.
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

// The order of the tests decides: a bank listed before the layout tests ignores its layout, so 399
// gives 240 even with "CNAB 400". Bank 745 comes after the "CNAB 240" test, so with that layout it
// gives 240 and not -1.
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

namespace {

// 1. Widths: the first line of another width is reported, once.
template <typename Lines>
void checkWidths(const FileCheckInput& in, const Lines& lines, QStringList& messages) {
    // A negative width means that the line's first three characters choose it, and lines of other
    // kinds are passed over. With 0, the first line that has any text is reported.
    const int width = LarguraEsperada(in.banco, in.leiaute);
    for (int i = 0; i < lines.size(); ++i) {
        int expected = width;
        if (width < 0) {
            if (lines.startsWith(i, "PAY"))
                expected = 600;
            else if (lines.startsWith(i, "TRL"))
                expected = 100;
            else
                continue;
        }
        if (lines.width(i) != expected) {
            messages << QStringLiteral("Arquivo com erro na linha %1 (Tamanho inválido).\r").arg(i + 1) + kTenteNovamente;
            // Only this step ends; the headers are still checked. A short line reported here can
            // therefore still raise an error later, and the messages gathered so far are then lost
            // with the list.
            return;
        }
    }
}

// The file header and the batch header of a CNAB 240 file: the bank's code at 1-3 and the
// record types 0 and 1 at 8.
template <typename Lines>
bool cnab240HeadersFit(const Lines& lines, int bankCode, QStringList& messages) {
    // The emptiness test has to come first, as does the line count in the next condition, so that
    // a missing line becomes a header message and not an error about a number. The codes are
    // compared as numbers, so "001" equals 1.
    if (lines.size() == 0 || numberAt(lines, 0, 1, 3) != bankCode || numberAt(lines, 0, 8, 8) != 0) {
        messages << kHeaderArquivo;
        return false;
    }
    if (lines.size() < 2 || numberAt(lines, 1, 1, 3) != bankCode || numberAt(lines, 1, 8, 8) != 1) {
        messages << kHeaderLote;
        return false;
    }
    return true;
}

// The header of a file numbered line by line: record type 0 at 1 and sequence 1 at the
// line's last six positions.
template <typename Lines>
bool sequencedHeaderFits(const Lines& lines, int sequenceFrom, const QString& fault, QStringList& messages) {
    if (lines.size() == 0 || numberAt(lines, 0, 1, 1) != 0 || numberAt(lines, 0, sequenceFrom, sequenceFrom + 5) != 1) {
        messages << fault;
        return false;
    }
    return true;
}

// 2. Headers: the number of header lines, or nothing when a fault ends the check.
template <typename Lines>
std::optional<int> checkHeaders(Family family, int banco, const Lines& lines, QStringList& messages) {
    // The 495 and 315 are where the last six positions start on lines of 500 and 320.
    switch (family) {
    case Family::Brasil:
    case Family::Cnab240:
    case Family::Hsbc: {
        const int bankCode = family == Family::Brasil ? 1 : banco;
        return cnab240HeadersFit(lines, bankCode, messages) ? std::optional<int>(2) : std::nullopt;
    }
    case Family::Pagfor500:
        return sequencedHeaderFits(lines, 495, kHeaderArquivo, messages) ? std::optional<int>(1) : std::nullopt;
    case Family::Unibanco320:
        return sequencedHeaderFits(lines, 315, kHeaderLinha1, messages) ? std::optional<int>(1) : std::nullopt;
    case Family::Citibank:
    case Family::Other:
        break;
    }
    // Zero is a result and not a fault: the optional holds a value, so check() goes on, with no
    // header lines to skip.
    return 0;
}

// L of the trailer: the header line and the lines read after the headers.
template <typename Lines>
qint64 countedLines(const Lines& lines, int headerLines) {
    // For a file of 10 lines this gives 10 with one header line, 9 with two and 9 with none. The
    // lower bound keeps an empty file at 0 and not -1.
    return headerLines > 0 ? 1 + (lines.size() - headerLines) : qMax<qint64>(0, lines.size() - 1);
}

// Every line after the headers must hold a number at the positions.
template <typename Lines>
void readEvery(const Lines& lines, int headerLines, int first, int last) {
    // The numbers are thrown away; the point is the error that numberAt raises on the first line
    // without one.
    for (int i = headerLines; i < lines.size(); ++i)
        numberAt(lines, i, first, last);
}

// The trailer of a file numbered line by line: record type 9 and the line count as its
// sequence.
template <typename Lines>
void checkSequencedTrailer(const Lines& lines, int headerLines, int sequenceFrom, const QString& fault,
                           QStringList& messages) {
    const int last = lines.size() - 1;
    // All record types are read before any sequence number, so a bad type on a late line is
    // reported ahead of a bad sequence on an early one. The sequence is compared with the count
    // for the trailer alone: with 10 lines it must carry 10.
    readEvery(lines, headerLines, 1, 1);
    readEvery(lines, headerLines, sequenceFrom, sequenceFrom + 5);
    if (numberAt(lines, last, 1, 1) != 9)
        messages << fault;
    else if (numberAt(lines, last, sequenceFrom, sequenceFrom + 5) != countedLines(lines, headerLines))
        messages << kFaltandoLinhas;
}

// The Citibank trailer carries the number of payment lines.
template <typename Lines>
void checkCitibankTrailer(const Lines& lines, QStringList& messages) {
    const int last = lines.size() - 1;
    // The size test protects the index, which is -1 for an empty file; this family gets no header
    // check that would have stopped it. The return keeps positions 4 to 18 from being read on a
    // line that isn't a trailer.
    if (lines.size() == 0 || !lines.startsWith(last, "TRL")) {
        messages << registroTrailler(countedLines(lines, 0));
        return;
    }
    qint64 payLines = 0;
    for (int i = 0; i < lines.size(); ++i)
        payLines += lines.startsWith(i, "PAY") ? 1 : 0;
    if (numberAt(lines, last, 4, 18) != payLines)
        messages << kFaltandoLinhas;
}

// 3. Trailer.
template <typename Lines>
void checkTrailer(Family family, const Lines& lines, int headerLines, QStringList& messages) {
    // The families that read this line directly have passed a header check that needs at least one
    // line, so the index is never -1 for them.
    const int last = lines.size() - 1;
    switch (family) {
    case Family::Brasil:
    case Family::Hsbc:
    case Family::Cnab240:
        readEvery(lines, headerLines, 8, 8);
        if (numberAt(lines, last, 8, 8) != 9)
            messages << (family == Family::Cnab240 ? registroTrailler(countedLines(lines, headerLines)) : kFinalArquivo);
        break;
    case Family::Pagfor500:
        checkSequencedTrailer(lines, headerLines, 495, kFinalArquivo, messages);
        break;
    case Family::Unibanco320:
        checkSequencedTrailer(lines, headerLines, 315, registroTrailler(countedLines(lines, headerLines)), messages);
        break;
    case Family::Citibank:
        checkCitibankTrailer(lines, messages);
        break;
    case Family::Other:
        break;
    }
}

// 4. Counts: the dialog's counters against the detail records written.
void checkCounts(const FileCheckInput& in, Family family, qint64 countedLines, QStringList& messages) {
    // For the first three families the counters must differ by the detail records: 14 generated
    // and 4 titles need 10 details. Unibanco adds them instead, so 6 and 4 need 10. The 500-wide
    // file uses its own lines less header and trailer, 12 giving 10.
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
        if (double(countedLines - 2) != in.quantidadeDetalhes)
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
}

// 5. Totals, to the cent.
void checkTotals(const FileCheckInput& in, QStringList& messages) {
    // Comparing the texts with two decimals absorbs binary rounding: 0.1 + 0.2 and 0.3 differ as
    // doubles, but both read 0.30.
    if (money(in.valorTotalArquivo) != money(in.valorTotalPagamento))
        messages << QStringLiteral("O Valor Total a Pagar não confere com a soma \rdos valores de pagamento de cada título!");
}

template <typename Lines>
QStringList check(const FileCheckInput& in, const Lines& lines) {
    QStringList messages;
    checkWidths(in, lines, messages);
    const Family family = familyOf(in.banco, in.leiaute);
    const std::optional<int> headerLines = checkHeaders(family, in.banco, lines, messages);
    if (!headerLines)
        return messages;
    checkTrailer(family, lines, *headerLines, messages);
    checkCounts(in, family, countedLines(lines, *headerLines), messages);
    checkTotals(in, messages);
    return messages;
}

} // namespace

QStringList ValidaArquivoPagamento(const FileCheckInput& in) {
    // The bytes win when both are filled. When both are empty the texts are checked as a file of
    // no lines, which the families with a header report as a header fault.
    if (!in.file.isEmpty())
        return check(in, ByteLines{in.file});
    return check(in, TextLines{in.lines});
}

} // namespace praxo::pagamento
