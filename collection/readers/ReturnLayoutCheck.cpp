#include "ReturnLayoutCheck.h"

#include "FieldConversions.h"
#include "ReaderRegistry.h"
#include "ReturnFile.h"

#include "platform/Errors.h"

#include <QStringList>

#include <algorithm>

namespace praxo::readers {

namespace {

// Null means there is nothing to check against. The item has to be both among the reader's own
// layouts and in the items of one of its return layouts; when several list it, the first wins.
const ReturnLayout* layoutOf(const ReaderDescription& reader, int item) {
    if (std::find(reader.layouts.begin(), reader.layouts.end(), item) == reader.layouts.end())
        return nullptr;
    for (const ReturnLayout& l : reader.returnLayouts)
        if (std::find(l.items.begin(), l.items.end(), item) != l.items.end())
            return &l;
    return nullptr;
}

// An empty line counts as blank too, since all_of holds on an empty range. The byte 0x1A is the
// old DOS end-of-file mark, which can be left alone on a last line.
bool blank(QByteArrayView line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\x1a'; });
}

// Positions count from 1 and both ends are included, hence the minus one: start 77 with length 3
// gives "colunas 77 a 79".
QString columns(const Slice& s) {
    return s.length == 1 ? QStringLiteral("coluna %1").arg(s.start)
                         : QStringLiteral("colunas %1 a %2").arg(s.start).arg(s.start + s.length - 1);
}

// Lists each header test with its place. The CNAB 240 layout gives: "0000" (colunas 4 a 7), "0"
// (coluna 8), "2" (coluna 143).
QString expected(const ReturnLayout& l) {
    QStringList parts;
    for (const RecordTest& t : l.header) {
        QStringList values;
        for (const char* v : t.values)
            values << QStringLiteral("\"%1\"").arg(QLatin1String(v));
        parts << QStringLiteral("%1 (%2)").arg(values.join(QStringLiteral(" ou ")), columns(t.slice));
    }
    return parts.join(QStringLiteral(", "));
}

QString widths(const ReturnLayout& l) {
    QStringList w;
    for (int n : l.widths)
        w << QString::number(n);
    return w.join(QStringLiteral(" ou "));
}

// The bank the header names: its digits when the field holds a code other than zero; 0
// when the layout or the header names none (a blank field). A field that holds something
// else ("000", letters) names no bank the check could compare, and is refused: read on,
// the file would be settled by whatever reader the account has.
int headerBank(const ReturnLayout& l, QByteArrayView header, const QString& path) {
    if (!l.bank.Present())
        return 0;
    const QByteArrayView text = TrimBytes(FieldBytes(header, l.bank.start, l.bank.length));
    if (text.isEmpty())
        return 0;
    // toInt alone would accept a sign, so "+33" would pass as bank 33. Leading zeros are fine:
    // "033" reads as 33.
    const bool digits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int banco = digits ? text.toByteArray().toInt() : 0;
    if (banco == 0)
        throw Error(QStringLiteral("O arquivo \"%1\" não diz de que banco é: o header (linha 1, %2) traz \"%3\" "
                                   "no lugar do código do banco.")
                        .arg(path, columns(l.bank), QString::fromLatin1(text)));
    return banco;
}

} // namespace

void VerificaLayoutRetorno(const ReaderDescription& reader, int layoutItem, int accountBank, const QString& path,
                           const ReturnFile& file) {
    const ReturnLayout* l = layoutOf(reader, layoutItem);
    if (!l)
        return;
    const QString nome = QLatin1String(l->name);
    int last = file.LineCount();
    // Only the tail is dropped; a blank line between records stays and has to pass the width test
    // like the others.
    while (last > 0 && blank(file.Line(last - 1)))
        --last;
    if (last == 0)
        throw Error(QStringLiteral("O arquivo \"%1\" não é um retorno %2: está vazio, sem o registro header de retorno.")
                        .arg(path, nome));
    const QByteArrayView header = file.Line(0);
    for (const RecordTest& t : l->header)
        if (!t.Matches(header))
            throw Error(QStringLiteral("O arquivo \"%1\" não é um retorno %2: a linha 1 não é o registro header de "
                                       "retorno (esperado %3).")
                            .arg(path, nome, expected(*l)));
    // The header line is measured too. A layout may list several widths, and each line may have
    // any of them.
    for (int i = 0; i < last; ++i) {
        const int width = int(file.Line(i).size());
        if (std::find(l->widths.begin(), l->widths.end(), width) == l->widths.end())
            throw Error(QStringLiteral("O arquivo \"%1\" não é um retorno %2: a linha %3 tem %4 caracteres, e as "
                                       "linhas do layout têm %5.")
                            .arg(path, nome)
                            .arg(i + 1)
                            .arg(width)
                            .arg(widths(*l)));
    }
    if (const int banco = headerBank(*l, header, path); banco != 0) {
        // A reader of its own bank reads only the files its bank sends, whatever account it is
        // set on; a reader of any bank reads the account's.
        std::vector<int> aceitos{reader.codes.fileName, reader.codes.title, reader.codes.account,
                                 reader.codes.settlement};
        aceitos.insert(aceitos.end(), l->banks.begin(), l->banks.end());
        const bool doProprioBanco = std::any_of(aceitos.begin(), aceitos.end(), [](int b) { return b != 0; });
        // banco is not zero here, so the zeros that stand for "no bank" in aceitos cannot match
        // it.
        const bool doLeitor = std::find(aceitos.begin(), aceitos.end(), banco) != aceitos.end();
        // With reader codes of 422 and no layout banks, a file of 422 passes on any account. A
        // file of 33 on an account of 422 stops here; on an account of 33 it gets past and is
        // refused by the next test.
        if (!doLeitor && banco != accountBank)
            throw Error(QStringLiteral("O arquivo \"%1\" é um retorno do banco %2 (linha 1, %3), e a conta do "
                                       "retorno é do banco %4.")
                            .arg(path)
                            .arg(banco)
                            .arg(columns(l->bank))
                            .arg(accountBank));
        if (!doLeitor && doProprioBanco) {
            QStringList bancos;
            // The same code usually fills several of the reader's fields, so repeats are skipped:
            // four times 422 shows as "422".
            for (int b : aceitos)
                if (b != 0 && !bancos.contains(QString::number(b)))
                    bancos << QString::number(b);
            throw Error(QStringLiteral("O arquivo \"%1\" é um retorno do banco %2 (linha 1, %3), e o leitor %4 "
                                       "lê retornos do banco %5.")
                            .arg(path)
                            .arg(banco)
                            .arg(columns(l->bank))
                            .arg(QLatin1String(reader.exportName))
                            .arg(bancos.join(QStringLiteral(" ou "))));
        }
    }
}

std::shared_ptr<const ReturnFile> VerificaLayoutRetorno(QStringView exportName, int layoutItem, int accountBank,
                                                        const QString& path) {
    const ReaderDescription* reader = FindReader(exportName);
    // Tested before loading, so that no file is read when there would be nothing to check.
    if (!reader || !layoutOf(*reader, layoutItem))
        return nullptr;
    auto file = std::make_shared<const ReturnFile>(ReturnFile::Load(path));
    // An error raised here leaves the function, so the caller receives a file only after it
    // passed.
    VerificaLayoutRetorno(*reader, layoutItem, accountBank, path, *file);
    return file;
}

} // namespace praxo::readers
