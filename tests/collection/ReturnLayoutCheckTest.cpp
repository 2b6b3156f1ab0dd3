// The import's check that a file is a return of its reader's layout: refused files name
// the first bad line, good files (also with blank lines at the end) pass, and every layout
// item a reader reads has the look of its files declared.
#include "ReaderTestSupport.h"

#include "collection/readers/ReaderRegistry.h"
#include "collection/readers/ReturnFile.h"
#include "collection/readers/ReturnLayoutCheck.h"
#include "platform/Errors.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>

using namespace praxo;
using namespace praxo::readers;
using namespace praxo::test;

namespace {

// Feeds return files to the layout check and compares the answer: an empty text when the file
// passes, or a part of the message it is refused with. Most bad files are made in memory from good
// fixtures, by cutting a line or overwriting header columns, and the check then runs on the bytes
// without a file on disk. Another test walks through the registered readers and looks for a
// declared file layout behind each item. The last one goes on to the import itself, where a file
// already checked is handed over through the form's Verificado and used once.
QByteArray fixture(const char* name) {
    QFile f(FixturePath(QString::fromLatin1(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

QByteArray randomBytes() {
    // The fixed seed gives the same 5000 bytes in each run, so a failure can be repeated.
    QRandomGenerator g(15);
    QByteArray b;
    for (int i = 0; i < 5000; ++i)
        b.append(char(1 + g.bounded(255)));   // no NUL: the file loader refuses those itself
    return b;
}

// The fixture with line n (1-based) cut to its first `width` bytes.
QByteArray cutLine(QByteArray bytes, int n, int width) {
    // Splitting at \n leaves the \r at the end of each line; it is noted before the cut and put
    // back after it, so width counts the characters of the record without its line end. n has to
    // be the number of an existing line.
    QList<QByteArray> lines = bytes.split('\n');
    QByteArray& l = lines[n - 1];
    const bool cr = l.endsWith('\r');
    l = l.left(width) + (cr ? "\r" : "");
    return lines.join('\n');
}

// The fixture with the header's columns from `start` (1-based) replaced by `text`.
QByteArray header(QByteArray bytes, int start, const char* text) {
    // The text replaces as many bytes as it has itself, so the line keeps its width and is not
    // refused for that. With start 77, "000" lands on bytes 76 to 78, counted from 0.
    bytes.replace(start - 1, qsizetype(qstrlen(text)), text);
    return bytes;
}

// The error of the check, empty when the file passes.
QString check(const char* reader, int layout, int accountBank, const QByteArray& bytes) {
    const ReaderDescription* d = FindReader(QString::fromLatin1(reader));
    EXPECT_NE(d, nullptr) << reader;
    // A refusal arrives as an exception of type Error; one of another type passes through and
    // fails the test.
    try {
        VerificaLayoutRetorno(*d, layout, accountBank, QStringLiteral("RET.RET"), ReturnFile::FromBytes(bytes));
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

TEST(ReturnLayoutCheck, RefusesFilesThatAreNotReturnsOfTheReadersLayout) {
    const QByteArray bradesco = fixture("bradesco-400-two-titles.ret");
    const QByteArray cnab240 = fixture("cnab240-240-two-titles.ret");
    const struct {
        const char* what;
        const char* reader;
        // An item number has its meaning within its reader: 0 is checked as CNAB 240 for the
        // cnab240 reader, while the last test shows that the Bradesco reader has nothing to check
        // for 0.
        int layout;
        // The bank of the return's account. It need not match in each case: the Itaú reader
        // accepts its own bank's file even with 237 here.
        int bank;
        QByteArray bytes;
        const char* error;   // a part of the message; empty: the file passes
    } cases[] = {
        {"good file", "ex_importa_retorno_cobranca_bradesco", 1, 237, bradesco, ""},
        {"blank lines at the end", "ex_importa_retorno_cobranca_bradesco", 1, 237, bradesco + "\r\n\r\n  \r\n\x1a", ""},
        {"CNAB 444 item, 400 wide", "ex_importa_retorno_cobranca_bradesco", 2, 237, bradesco, ""},
        {"good CNAB 240", "ex_importa_retorno_cobranca_cnab240", 0, 70, cnab240, ""},
        {"header naming no bank", "ex_importa_retorno_cobranca_santander", 1, 33, fixture("santander-400-two-titles.ret"), ""},
        {"bank the reader's files carry", "ex_importa_retorno_cobranca_creditpartners", 1, 237,
         fixture("cb-creditpartners-400-two-titles.ret"), ""},
        {"random bytes", "ex_importa_retorno_cobranca_bradesco", 1, 237, randomBytes(),
         "não é um retorno CNAB 400: a linha 1 não é o registro header de retorno (esperado \"02RETORNO\" (colunas 1 a 9))"},
        {"empty file", "ex_importa_retorno_cobranca_bradesco", 1, 237, QByteArray("\r\n"),
         "não é um retorno CNAB 400: está vazio"},
        {"another bank's file", "ex_importa_retorno_cobranca_bradesco", 1, 237, fixture("brasil-400-two-titles.ret"),
         "é um retorno do banco 1 (linha 1, colunas 77 a 79), e a conta do retorno é do banco 237"},
        {"a short line", "ex_importa_retorno_cobranca_bradesco", 1, 237, cutLine(bradesco, 3, 120),
         "a linha 3 tem 120 caracteres, e as linhas do layout têm 400"},
        {"a short header", "ex_importa_retorno_cobranca_bradesco", 1, 237, cutLine(bradesco, 1, 399),
         "a linha 1 tem 399 caracteres"},
        {"a blank line inside", "ex_importa_retorno_cobranca_bradesco", 1, 237,
         cutLine(bradesco, 2, 0), "a linha 2 tem 0 caracteres"},
        {"a CNAB 240 file to a CNAB 400 reader", "ex_importa_retorno_cobranca_bradesco", 1, 237, cnab240,
         "a linha 1 não é o registro header de retorno"},
        {"a CNAB 400 file to the CNAB 240 item", "ex_importa_retorno_cobranca_cnab240", 0, 237, bradesco,
         "não é um retorno CNAB 240: a linha 1 não é o registro header de retorno"},
        {"a CNAB 240 remittance", "ex_importa_retorno_cobranca_cnab240", 0, 70,
         [&] {
             QByteArray remessa = cnab240;
             // Index 142 is column 143. The rest of the file stays as it was, so this digit alone
             // turns a good file into a refused one.
             remessa[142] = '1';   // file code 1: a remittance
             return remessa;
         }(),
         "a linha 1 não é o registro header"},
        {"the Itaú reader set on the Bradesco account", "ex_importa_retorno_cobranca_itau_jan00", 1, 237, bradesco,
         "é um retorno do banco 237 (linha 1, colunas 77 a 79), e o leitor ex_importa_retorno_cobranca_itau_jan00 lê "
         "retornos do banco 341"},
        {"the Itaú reader's own file on another bank's account", "ex_importa_retorno_cobranca_itau_jan00", 1, 237,
         fixture("itau-400-payment-and-unknown-title.ret"), ""},
        {"a header bank of zeros", "ex_importa_retorno_cobranca_itau_jan00", 1, 237, header(bradesco, 77, "000"),
         "não diz de que banco é: o header (linha 1, colunas 77 a 79) traz \"000\" no lugar do código do banco"},
        {"a header bank of letters", "ex_importa_retorno_cobranca_itau_jan00", 1, 237, header(bradesco, 77, "BCO"),
         "não diz de que banco é: o header (linha 1, colunas 77 a 79) traz \"BCO\" no lugar do código do banco"},
        {"a CNAB 240 header bank of letters", "ex_importa_retorno_cobranca_cnab240", 0, 70, header(cnab240, 1, "X7"),
         "não diz de que banco é: o header (linha 1, colunas 1 a 3) traz \"X70\" no lugar do código do banco"},
        {"another bank's CNAB 240", "ex_importa_retorno_cobranca_sicoob", 0, 756, cnab240,
         "é um retorno do banco 70 (linha 1, colunas 1 a 3), e a conta do retorno é do banco 756"},
    };
    for (const auto& c : cases) {
        const QString error = check(c.reader, c.layout, c.bank, c.bytes);
        // A refusal must carry both the expected part and the quoted file name; the part is
        // decoded as UTF-8 for its accented letters.
        if (QByteArrayView(c.error).isEmpty())
            EXPECT_TRUE(error.isEmpty()) << c.what << ": " << error.toStdString();
        else
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.error)) && error.contains(QLatin1String("\"RET.RET\"")))
                << c.what << ": " << error.toStdString();
    }
}

TEST(ReturnLayoutCheck, EveryLayoutItemAReaderReadsHasTheLookOfItsFiles) {
    for (const ReaderDescription& r : AllReaders())
        for (int item : r.layouts) {
            const auto has = [item](const ReturnLayout& l) {
                return std::find(l.items.begin(), l.items.end(), item) != l.items.end();
            };
            // One declared layout can serve several items, so the first whose list holds the item
            // is taken. The assertion after it ends the test at the first item without one,
            // because the iterator is read further down.
            const auto it = std::find_if(r.returnLayouts.begin(), r.returnLayouts.end(), has);
            ASSERT_NE(it, r.returnLayouts.end()) << r.exportName << " item " << item;
            const bool segments = std::find(r.segmentLayouts.begin(), r.segmentLayouts.end(), item) !=
                                  r.segmentLayouts.end();
            // A file read as CNAB 240 segments is 240 wide; the others as wide as the reader's record.
            EXPECT_EQ(it->widths.front(), segments ? 240 : r.recordWidth) << r.exportName << " item " << item;
        }
}

class ReturnLayoutCheckRead : public ReaderTest {};

TEST_F(ReturnLayoutCheckRead, TheReadingReadsTheLinesTheCheckRead) {
    const QByteArray bradesco = fixture("bradesco-400-two-titles.ret");
    const QString path = WriteTempFile(QStringLiteral("CB1901A.RET"), bradesco);
    const char* leitor = "ex_importa_retorno_cobranca_bradesco";
    std::shared_ptr<const ReturnFile> lido = VerificaLayoutRetorno(QString::fromLatin1(leitor), 1, 237, path);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->LineCount(), 5);
    // The file is written again after the check: the reading takes the lines checked.
    WriteTempFile(QStringLiteral("CB1901A.RET"), cutLine(bradesco, 3, 0));
    form->Verificado = {path, lido};
    lido.reset();
    Read(leitor, path);
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 3);
    EXPECT_TRUE(form->LinhasRejeitadas.empty());
    EXPECT_FALSE(form->Verificado.arquivo);   // taken once
    // Another file, or the same once its copy was taken, is copied again as it is now.
    form->cdsRetorno.EmptyDataSet();
    Read(leitor, path);
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 2);
    form->cdsRetorno.EmptyDataSet();
    // The copy offered here is complete and its path ends in the same file name, but the folder
    // differs. The 2 records expected show that the folder counts too; with this copy there would
    // be 3.
    form->Verificado = {QStringLiteral("/outro/CB1901A.RET"),
                        VerificaLayoutRetorno(QString::fromLatin1(leitor), 1, 237, FixturePath("bradesco-400-two-titles.ret"))};
    Read(leitor, path);
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 2);
    // A layout with nothing to check reads nothing ahead.
    EXPECT_FALSE(VerificaLayoutRetorno(QString::fromLatin1(leitor), 0, 237, path));
}

} // namespace
