// The reader frame on what can go wrong: a refused file name, a layout the reader does not
// read, empty and odd files, lines whose handling fails (kept as rejected lines, the reading
// goes on), a title key taken from the file, and the hooks.
#include "ReaderTestSupport.h"

#include "collection/readers/ReaderEngine.h"
#include "collection/readers/ReaderRegistry.h"

using namespace praxo;
using namespace praxo::test;

namespace {

// Adds nothing to ReaderTest; it gives these tests a suite name of their own.
class ReaderFrame : public ReaderTest {};

// The common ending of the file name warnings. It starts with the line break because title and
// advice are shown as one message.
const QString kSecondLine = QStringLiteral("\nVerifique os prefixos e extensões de retorno, cadastrados no Banco.");

TEST_F(ReaderFrame, RefusedFileNameWarnsThenAbortsSilently) {
    // endsWith is case-sensitive by default, so the fixtures, which end in ".ret", are refused.
    form->NomeAceito = [](double, const QString& nome) { return nome.endsWith(QLatin1String(".RET")); };
    EXPECT_THROW(Read("ex_importa_retorno_cobranca_bradesco", "bradesco-400-two-titles.ret"), Abort);
    EXPECT_THROW(Read("ex_importa_retorno_cobranca_vale_cred", "bradesco-400-two-titles.ret"), Abort);
    EXPECT_THROW(Read("ex_importa_retorno_cobranca_brasil", "brasil-400-two-titles.ret"), Abort);
    // Exactly one message per reader: the warning comes before Abort is thrown, and Abort itself
    // adds no dialog. The texts differ only in the name each reader supplies.
    EXPECT_EQ(Messages(),
              QStringList({".:: Advertência ::. | Nome do arquivo fora do padrão para o Banco Bradesco." + kSecondLine,
                           ".:: Advertência ::. | Nome do arquivo fora do padrão para o Factoring ValeCred." + kSecondLine,
                           ".:: Advertência ::. | Nome do arquivo fora do padrão para o Banco do Brasil." + kSecondLine}));
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 0);
}

TEST_F(ReaderFrame, LayoutCnab240IsRefusedWithTheReadersName) {
    // The last argument is the index of the chosen layout: 0 is CNAB240 and -1 means nothing is
    // selected. Unlike a refused file name, a refused layout returns normally, without Abort.
    Read("ex_importa_retorno_cobranca_bradesco", "bradesco-400-two-titles.ret", 0);
    Read("ex_importa_retorno_cobranca_vale_cred", "bradesco-400-two-titles.ret", 0);
    Read("ex_importa_retorno_cobranca_prosper", "prosper-400-rejected-entry.ret", 0);
    EXPECT_EQ(Messages(), QStringList({".:: Advertência ::. | Layout \"CNAB240\" não disponível para o Bradesco.",
                                       ".:: Advertência ::. | Layout \"CNAB240\" não disponível para a ValeCred.",
                                       ".:: Advertência ::. | Layout \"CNAB240\" não disponível para o Prosper."}));
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 0);
    // No item at all: nothing read, nothing said.
    Read("ex_importa_retorno_cobranca_bradesco", "bradesco-400-two-titles.ret", -1);
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 0);
    // Still the three warnings from above, so the run with no layout selected added none.
    EXPECT_EQ(dialogs->Shown().size(), 3u);
}

TEST_F(ReaderFrame, EmptyFilesAndFilesWithoutDetailsGiveNoRows) {
    Read("ex_importa_retorno_cobranca_bradesco", "bradesco-400-empty.ret");
    EXPECT_EQ(form->ProgressaoImportacao.Max(), 0);
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 0);
    Read("ex_importa_retorno_cobranca_bradesco", "bradesco-400-header-trailer-only.ret");
    // The progress maximum counts all lines of the file, not just details: header and trailer give
    // 2, and the position must reach it even though neither line makes a row.
    EXPECT_EQ(form->ProgressaoImportacao.Max(), 2);
    EXPECT_EQ(form->ProgressaoImportacao.Position(), 2);
    EXPECT_EQ(form->LinhasArquivo, 2);
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 0);
    EXPECT_TRUE(form->LinhasRejeitadas.empty());
    EXPECT_TRUE(dialogs->Shown().empty());
}

TEST_F(ReaderFrame, AMissingFileIsAnErrorNamingIt) {
    try {
        Read("ex_importa_retorno_cobranca_bradesco", "/nao/existe/CB0101.RET");
        // FAIL returns from the test function and does not throw, so the handler below does not
        // catch it.
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("/nao/existe/CB0101.RET")) << e.message().toStdString();
    }
}

// The line ends before the amount field. What is present is read as usual, while a missing amount
// becomes 0 and a missing date an empty text. Absence is therefore not an error, in contrast to an
// amount that is present but malformed.
TEST_F(ReaderFrame, AShortLineIsReadWithItsMissingFieldsEmpty) {
    Read("ex_importa_retorno_cobranca_bradesco", "bradesco-400-short-line.ret");
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 1);
    EXPECT_EQ(At(0, "SEQUENCIAL_TITULO_RECEBER"), "1001");
    EXPECT_EQ(At(0, "CODIGO_OCORRENCIA"), "6");
    EXPECT_EQ(At(0, "DATA_MOVIMENTO"), "14/01/2026");
    EXPECT_EQ(At(0, "VALOR_PAGO"), "0");
    EXPECT_EQ(At(0, "DATA_CREDITO"), "");
    EXPECT_EQ(At(0, "LINHA"), "0");
    EXPECT_EQ(At(0, "OBS_IMPORTACAO"), "");
}

// An amount that is not plain digits is never read as another amount: the line is refused
// with the field, its column and its text, and nothing of it is kept.
TEST_F(ReaderFrame, LettersInAnAmountRefuseTheLineWithTheReason) {
    Read("ex_importa_retorno_cobranca_bradesco", "bradesco-400-letters-in-amount.ret");
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 0);
    ASSERT_EQ(form->LinhasRejeitadas.size(), 1u);
    // The column in the message is the one-based start of the field, not the place of the bad
    // character: the field starts at 254 and the X is its twelfth character, so it stands in
    // column 265.
    EXPECT_TRUE(form->LinhasRejeitadas.front().Motivo.contains(
        QStringLiteral("VALOR_PAGO (coluna 254) com \"00000001500X0\" não é um valor em dígitos")))
        << form->LinhasRejeitadas.front().Motivo.toStdString();
}

TEST_F(ReaderFrame, FilesInOtherEncodings) {
    // UTF-8: columns count bytes, so the plain detail line is read as it is.
    Read("ex_importa_retorno_cobranca_bradesco", "bradesco-400-utf8.ret");
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 1);
    EXPECT_EQ(At(0, "VALOR_PAGO"), "1500");
    // UTF-16: not a bank's text file at all.
    try {
        Read("ex_importa_retorno_cobranca_bradesco", "bradesco-400-utf16.ret");
        FAIL() << "no error";
    } catch (const Error& e) {
        // In UTF-16 each plain ASCII character carries a zero byte, so the check already trips on
        // the first line.
        EXPECT_TRUE(e.message().contains("caractere nulo na linha 1")) << e.message().toStdString();
    }
    // This is the row from the UTF-8 file above: the refused file neither adds rows nor clears
    // existing ones.
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 1);
}

// A form whose account lookup fails for one account, as a lost connection would.
class FailingForm : public TF_ArquivoRetornoDetalheMemoria {
public:
    void LocalizaChaveConta(double codigoBanco, double numeroConta, const QString& identificacao, double chaveTitulo,
                            double& chaveConta, double& original, double& caucionada, double carteira) override {
        // chaveConta is passed by reference, and the test is on its incoming value. Throwing
        // before the base call leaves the output arguments untouched; other accounts get the
        // normal lookup.
        if (chaveConta == 5)
            throw Error(QStringLiteral("conexão com o banco de dados perdida"));
        TF_ArquivoRetornoDetalheMemoria::LocalizaChaveConta(codigoBanco, numeroConta, identificacao, chaveTitulo,
                                                            chaveConta, original, caucionada, carteira);
    }
    int desfeitas = 0;
    // Counts the calls that undo a line and does nothing else.
    void DesfazLinha() override { ++desfeitas; }
};

TEST_F(ReaderFrame, AFailingLineIsCancelledKeptAndTheReadingGoesOn) {
    auto failing = std::make_unique<FailingForm>();
    // This form is built here and does not come from the fixture, so it needs its own header row,
    // with bank 237, before reading.
    failing->Cabecalho().AppendRecord({qlonglong(900), 237});
    failing->ArquivoImportado = FixturePath("bradesco-400-two-titles.ret");
    readers::ImportaRetorno(u"ex_importa_retorno_cobranca_bradesco", *failing);
    ASSERT_EQ(failing->LinhasRejeitadas.size(), 1u);
    EXPECT_EQ(failing->LinhasRejeitadas[0].Linha, 2);
    EXPECT_EQ(failing->LinhasRejeitadas[0].Motivo, "conexão com o banco de dados perdida");
    EXPECT_EQ(failing->desfeitas, 1);
    EXPECT_EQ(failing->cdsRetorno.RecordCount(), 2);
    // Browse shows that the half-filled record was cancelled; a dataset left in an edit state
    // would carry its values into the next line.
    EXPECT_EQ(failing->cdsRetorno.State(), DatasetState::Browse);
    failing->cdsRetorno.First();
    EXPECT_EQ(failing->cdsRetorno.FieldByName("LINHA").AsInteger(), 3);
    // A failed line is reported through LinhasRejeitadas alone, without a dialog.
    EXPECT_TRUE(dialogs->Shown().empty());
}

TEST_F(ReaderFrame, AMissingAbatementInstructionWarnsOncePerLineAndCancelsIt) {
    TituloMemoria t;
    t.chave = 1001;
    t.codigoBanco = 237;
    t.conta = 5;
    t.nossoNumero = QStringLiteral("12345");
    t.valorAberto = 1500;
    // This setting is what the warning is about; the rest of the title ties it to the first detail
    // line of the file.
    t.tipoDescontoCobranca = QStringLiteral("I");
    form->AdicionaTitulo(t);
    Read("ex_importa_retorno_cobranca_bradesco", "bradesco-400-two-titles.ret");
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_TRUE(dialogs->Shown()[0].text.startsWith("Nos parametros financeiros foi informado"));
    EXPECT_TRUE(dialogs->Shown()[0].text.endsWith("aba \"Cobrança, quadro Arquivos Remessa/Retorno, campo Forma de Desconto"));
    ASSERT_EQ(form->LinhasRejeitadas.size(), 1u);
    EXPECT_EQ(form->LinhasRejeitadas[0].Linha, 2);
    // The rejection reason repeats the text of the dialog after a fixed prefix, so the cause can
    // still be found once the dialog is closed.
    EXPECT_TRUE(form->LinhasRejeitadas[0].Motivo.startsWith("Linha cancelada após a mensagem: Nos parametros"));
    EXPECT_EQ(form->cdsRetorno.RecordCount(), 2);
}

TEST_F(ReaderFrame, ATitleKeyTakenFromTheFileMustBeATitleOfTheCompany) {
    // A copy, so changing the lookup mode does not touch the registered reader that other tests
    // use.
    readers::ReaderDescription direct = *readers::FindReader(u"ex_importa_retorno_cobranca_prosper");
    direct.titleLookup = readers::TitleLookup::KeyFromLineChecked;
    TituloMemoria other;
    other.chave = 4004;
    other.codigoEmpresa = 2;   // another company's title
    form->AdicionaTitulo(other);
    auto line = [](const QByteArray& titleKey) {
        // Record places each text at a one-based column. Ten digits fill columns 38 to 47, so the
        // 15-digit title key takes 48 to 62.
        return Record({{1, "1"}, {38, "0000000007" + titleKey}, {109, "06"}, {111, "140126"}, {254, "0000000010000"}});
    };
    // Three cases in file order: 2001 is a title of the company, 4004 exists but belongs to
    // company 2, and 9999 does not exist.
    form->ArquivoImportado = WriteTempFile("direct.ret", line("000000000002001") + "\n" + line("000000000004004") +
                                                             "\n" + line("000000000009999") + "\n");
    // RunReader takes the description itself, so the altered copy runs without being registered.
    readers::RunReader(direct, *form);
    ASSERT_EQ(form->cdsRetorno.RecordCount(), 3);
    EXPECT_EQ(At(0, "SEQUENCIAL_TITULO_RECEBER"), "2001");
    EXPECT_EQ(At(0, "OBS_IMPORTACAO"), "");
    // A bad key does not reject the line. The row is kept with key 0 and the reason in
    // OBS_IMPORTACAO, and a foreign title is treated just like an unknown one.
    for (int row : {1, 2}) {
        EXPECT_EQ(At(row, "SEQUENCIAL_TITULO_RECEBER"), "0");
        EXPECT_TRUE(At(row, "OBS_IMPORTACAO").contains(row == 1 ? "Chave Tít(4004) informada no arquivo"
                                                                : "Chave Tít(9999) informada no arquivo"))
            << At(row, "OBS_IMPORTACAO").toStdString();
    }
}

TEST_F(ReaderFrame, HooksRunWhereAReaderDiffers) {
    readers::ReaderDescription d = *readers::FindReader(u"ex_importa_retorno_cobranca_prosper");
    QStringList seen;
    d.hooks.afterFields = [&](readers::LineContext& ctx) {
        seen << QStringLiteral("fields %1").arg(ctx.titleKey);
        // Both hooks get the line's context by reference, so a key set here is the one the later
        // steps see.
        ctx.titleKey = 2001;   // a reader of its own key column
    };
    d.hooks.beforePost = [&](readers::LineContext& ctx) {
        seen << QStringLiteral("post %1").arg(ctx.titleKey);
        // The record is still open at this point, so a field set here is saved with the row.
        ctx.form.cdsRetorno.FieldByName("NOSSO_NUMERO_CORRESPONDENTE").SetAsString("X");
    };
    form->ArquivoImportado = WriteTempFile("hooks.ret", Record({{1, "1"}, {109, "02"}}));
    readers::RunReader(d, *form);
    // The first entry shows key 0, as the line carries none; the second shows 2001, which proves
    // both the order of the hooks and that the change lasted between them.
    EXPECT_EQ(seen, QStringList({"fields 0", "post 2001"}));
    EXPECT_EQ(At(0, "NOSSO_NUMERO_CORRESPONDENTE"), "X");
}

} // namespace
