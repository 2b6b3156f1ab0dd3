// The boleto issuing run over the database: the model filled from the title query, the
// observation placeholders, the nosso-número range, the stored boleto and its PDF, the
// homologation stamp and comparison, and the batch that goes on past a failing title.
#include "EmissaoFixture.h"

#include "boleto/issuing/emissao/BoletosArmazenados.h"
#include "boleto/issuing/emissao/FaixaNossoNumero.h"
#include "boleto/engine/layouts/BoletoOutput.h"
#include "boleto/issuing/form/TF_eDocImpressaoBoleto.h"
#include "database/ClausulaIn.h"
#include "database/Transaction.h"
#include "platform/Errors.h"
#include "routines/text/Scrambler.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace praxo::test {
namespace {

using boleto::TF_eDocImpressaoBoleto;

// Runs the form the way most tests need it: option 0 asks for the face value and the base date is
// the day the fixture's clock is pinned to. "M" and "teste" come back later in the origem and
// justificativa columns of the stored row. The sixth argument is the one that forces a new boleto;
// false here lets a stored one be reused.
bool issue(TF_eDocImpressaoBoleto& form) {
    return form.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0, QDate(2026, 12, 16), QStringLiteral("teste"), false,
                            false, false);
}

// Waits up to a minute and returns standard output alone. The exit code and standard error are not
// looked at, so a program that does not start gives an empty string and the caller's expectation
// on the text is what fails. Callers look the program up with findExecutable first.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(EmissaoTest, BanksIssuedAsBradescoPrintItsBankAndThePortfolioOf741) {
    // The three titles sit in accounts of banks 237, 741 and 107, yet all must come out as bank
    // 237. Titles 103 and 104 share a carteira row that prints "06": the title of 741 must turn
    // that into "19", while the one of 107 keeps "06".
    struct Caso {
        double titulo;
        const char* banco;
        const char* carteira;
    } casos[] = {{101, "237", "09"}, {103, "237", "19"}, {104, "237", "06"}};
    for (const Caso& c : casos) {
        const boleto::TbqTitulo m = Modelo(c.titulo);
        EXPECT_EQ(m.Cedente.ContaBancaria.Banco.Codigo(), QLatin1String(c.banco)) << c.titulo;
        EXPECT_EQ(m.Carteira, QLatin1String(c.carteira)) << c.titulo;
    }
}

TEST_F(EmissaoTest, ModelCarriesPayeePayerAndTheExpandedObservation) {
    const boleto::TbqTitulo m = Modelo(101);
    EXPECT_EQ(m.Cedente.Nome, QStringLiteral("INDÚSTRIA MODELO LTDA"));
    // The account row holds '0045678', seven digits; the model must carry it padded with zeros on
    // the left to nine.
    EXPECT_EQ(m.Cedente.CodigoCedente, QStringLiteral("000045678"));
    EXPECT_EQ(m.Cedente.DigitoCodigoCedente, QStringLiteral("9"));
    EXPECT_EQ(m.Cedente.ContaBancaria.CodigoAgencia, QString());  // the agency comes from the run's query
    EXPECT_EQ(m.Sacado.Nome, QStringLiteral("COMERCIAL PAGADORA LTDA"));
    EXPECT_EQ(m.Sacado.NumeroCPFCGC, QStringLiteral("44555666000172"));
    EXPECT_EQ(m.Sacado.Endereco.CEP, QStringLiteral("18035000"));
    // The fixture's observation callback appends the whole expanded text as one entry, so one
    // instruction is expected here even though it has two sentences. Splitting it into lines
    // happens later, when the boleto is issued.
    ASSERT_EQ(m.Instrucoes.size(), 1);
    // The account's text is "... multa de <multa>%. <dias protesto>.". The title's fine of 2
    // becomes "2,00", and the carteira's 5 days become the whole protest sentence; the final
    // period belongs to the text, not to the placeholder.
    EXPECT_EQ(m.Instrucoes.at(0), QStringLiteral("Após o vencimento cobrar multa de 2,00%. Sujeito a Protesto após 5 dias do Vencimento."));
}

TEST_F(EmissaoTest, DaysOfProtestAreABareNumberWithoutTheSentenceFlag) {
    Exec(QStringLiteral("UPDATE praxo_fin.conta_corrente SET gerar_obs_padrao_variaveis = 0 WHERE sequencial_conta_corrente = 10"));
    // With the flag off, <dias protesto> gives just "5", and the period of the observation text
    // follows it. value(0) returns an empty string when there is no instruction, so a missing
    // observation fails the comparison instead of stopping the program.
    EXPECT_EQ(Modelo(101).Instrucoes.value(0), QStringLiteral("Após o vencimento cobrar multa de 2,00%. 5."));
    Exec(QStringLiteral("UPDATE praxo_fin.conta_corrente SET gerar_obs_padrao_variaveis = 1 WHERE sequencial_conta_corrente = 10;"
                        "UPDATE praxo_fin.carteira SET dias_protesto = 0 WHERE codigo_carteira = 1"));
    // Zero days of protest expand to nothing even with the sentence flag on. The space and the
    // period around the placeholder stay, which leaves the ". ." at the end.
    EXPECT_EQ(Modelo(101).Instrucoes.value(0), QStringLiteral("Após o vencimento cobrar multa de 2,00%. ."));
}

TEST_F(EmissaoTest, NossoNumeroRangeWarnsAndAnswersUsedUpOnlyPastItsEnd) {
    // ultimo is the last number given, and the check is made on the one after it. With an end of
    // 1000, a counter at 999 leads to 1000, which still fits but already warns; a counter at 1000
    // leads to 1001, which is past the end. The two 900 rows differ in the flag alone, and the
    // last row shows that an account without an end has no limit to warn about.
    struct Caso {
        int ultimo, resta, flag;
        QVariant fim;
        bool esgotada;
        const char* mensagem;  // the start of the box, empty when none
    } casos[] = {
        {999, 0, 0, 1000, false, "A faixa de nosso-número acabou!"},
        {1000, 0, 0, 1000, true, "A faixa de nosso-número acabou!"},
        {900, 100, 1, 1000, false, "A faixa de nosso-número atual está acabando!!"},
        {900, 100, 0, 1000, false, ""},
        {5000, 0, 1, QVariant(), false, ""},
    };
    for (const Caso& c : casos) {
        // Numbering type 'B' makes the bank's counter the one that is read, while the end of the
        // range, the remaining quantity and the message flag still come from the account. The
        // fixture starts with type 'C', so this has to be set for these cases.
        Exec(QStringLiteral("UPDATE praxo_fin.banco SET tipo_numeracao_boleto = 'B', numero_boleto = %1 WHERE codigo_banco = 237;"
                            "UPDATE praxo_fin.conta_corrente SET nosso_numero_fim = %2, quantidade_resta_msg = %3, flag_mensagem = %4"
                            " WHERE sequencial_conta_corrente = 10")
                 .arg(c.ultimo)
                 .arg(c.fim.isNull() ? QStringLiteral("NULL") : c.fim.toString())
                 .arg(c.resta)
                 .arg(c.flag));
        // The recorded boxes pile up over the loop; without clearing them, a warning from an
        // earlier row would be taken for one of this row.
        dialogs->ClearShown();
        // The same check is asked in both forms, the one with the detailed result and the one with
        // a plain yes or no, and they must agree on whether the range is used up. The boxes are
        // read after both calls.
        const boleto::VerificacaoFaixa v = boleto::VerificaFaixa(*session, 237, 10);
        EXPECT_EQ(v.resultado == boleto::ResultadoFaixa::Esgotada, c.esgotada) << c.ultimo;
        EXPECT_EQ(boleto::verificaFaixaNossoNumero(*session, 237, 10), c.esgotada) << c.ultimo;
        // An empty text starts with the terminating zero, which is how a row says that no box may
        // appear.
        if (*c.mensagem) {
            // This has to stop the test when the list is empty, because first() below needs at
            // least one element.
            ASSERT_FALSE(Boxes().isEmpty()) << c.ultimo;
            EXPECT_TRUE(Boxes().first().startsWith(QStringLiteral("Limite da Faixa de Nosso Número atingido ...|") +
                                                   QString::fromUtf8(c.mensagem)))
                << Boxes().first().toStdString();
        } else {
            EXPECT_TRUE(Boxes().isEmpty()) << c.ultimo;
        }
    }
}

TEST_F(EmissaoTest, AccountNumberedRangeNamesTheAccountAndAFailedReadIsNoUsedUpRange) {
    // The fixture's numbering type 'C' is kept, so the counter is the account's own and the
    // message names the account rather than speaking of the range in general.
    Exec(QStringLiteral("UPDATE praxo_fin.conta_corrente SET numero_boleto = 1000, nosso_numero_fim = 1000 WHERE sequencial_conta_corrente = 10"));
    const boleto::VerificacaoFaixa v = boleto::VerificaFaixa(*session, 237, 10);
    EXPECT_EQ(v.resultado, boleto::ResultadoFaixa::Esgotada);
    EXPECT_TRUE(v.mensagem.startsWith(QStringLiteral("A faixa de nosso-número da conta corrente 55501-7(INDÚSTRIA MODELO LTDA) acabou!")))
        << v.mensagem.toStdString();
    // The current number shown is the one about to be given, 1000 + 1 = 1001, not the counter as
    // stored. The lines are parted by a carriage return alone.
    EXPECT_TRUE(v.mensagem.contains(QStringLiteral(" Atual  -> 1001\r Limite -> 1000")));

    // A text where the bank code belongs makes the read itself fail. That must come back as Falhou
    // with the error text, since taking it for a used-up range would block an account that still
    // has numbers.
    const boleto::VerificacaoFaixa falha = boleto::VerificaFaixa(*session, QStringLiteral("não é banco"), 10);
    EXPECT_EQ(falha.resultado, boleto::ResultadoFaixa::Falhou);
    EXPECT_FALSE(falha.erro.isEmpty());
    // The session stays usable after the failed read.
    EXPECT_EQ(Value(QStringLiteral("SELECT 1")).toInt(), 1);
}

TEST_F(EmissaoTest, NoQualifyingTitleIsReportedByMessage) {
    TF_eDocImpressaoBoleto form(*session);
    Titulos({105});  // a species that is not collection
    // This flag decides how a failed run reaches the caller: when true, the error is thrown with
    // its own message; when false, the message goes to a box and a bare Abort is thrown. The same
    // empty run is tried both ways.
    form.ImpressaoBoletoPelaTelaTituloReceber = true;
    try {
        issue(form);
        // Reached when nothing was thrown; without it, a run that quietly succeeds would pass the
        // test.
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não há boletos a serem impressos!"));
    }
    form.ImpressaoBoletoPelaTelaTituloReceber = false;
    EXPECT_THROW(issue(form), Abort);
    EXPECT_EQ(Boxes().last(), QStringLiteral(".:: Erro ::.|Não há boletos a serem impressos!"));
}

TEST_F(EmissaoTest, IssuedBoletoIsStoredAndItsPageShowsTheDatabaseValues) {
    TF_eDocImpressaoBoleto form(*session);
    // With Imprimir at 0 the finished file is opened for viewing, which is why the shell request
    // further down has the verb "open".
    form.Imprimir = 0;
    Titulos({101});
    // A title that fails is reported in a box, so the boxes are printed when the run does not
    // succeed.
    ASSERT_TRUE(issue(form)) << Boxes().join(u'\n').toStdString();
    ASSERT_EQ(form.Emitidos.size(), 1u);
    const auto& b = form.Emitidos.front();
    EXPECT_TRUE(b.novo);
    // The account's counter gave the number; the row, its file and the typeable line are stored.
    EXPECT_EQ(Value(QStringLiteral("SELECT numero_titulo_banco FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 101")),
              QVariant(QStringLiteral("501")));
    EXPECT_EQ(Value(QStringLiteral("SELECT linha_digitavel_boleto FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 101"))
                  .toString(),
              b.linhaDigitavel);
    // The stored bytes are compared with the file on disk, so the PDF must be written completely
    // before the row is saved, and must not be touched afterwards.
    QFile pdf(b.arquivo);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(Value(QStringLiteral("SELECT boleto_impresso FROM praxo_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = 101"))
                  .toByteArray(),
              pdf.readAll());
    // The observation is one text on the account but is stored one sentence per instruction
    // column. Joining with || gives NULL as soon as one column is NULL, so this single comparison
    // also fails on a column that was left unfilled. The value is the face value, 1500.00, because
    // the run used option 0.
    EXPECT_EQ(Value(QStringLiteral("SELECT nome_arquivo || '|' || linha_instrucao_1 || '|' || linha_instrucao_2 || '|' || origem"
                                   "  || '|' || justificativa || '|' || valor_boleto"
                                   "  FROM praxo_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = 101"))
                  .toString(),
              QFileInfo(b.arquivo).fileName() +
                  QStringLiteral("|Após o vencimento cobrar multa de 2,00%.|Sujeito a Protesto após 5 dias do Vencimento.|M|teste|1500.00"));
    // The merged file of the run was opened.
    ASSERT_EQ(shell->requests.size(), 1u);
    EXPECT_EQ(shell->requests.front().verb, QStringLiteral("open"));
    EXPECT_TRUE(shell->requests.front().path.endsWith(QStringLiteral("Merge.pdf")));

    // From here on the test needs outside programs to read the page. The checks on the database
    // and the shell have already run, so a machine without these programs loses the page checks
    // alone.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    const QString page = run(pdftotext, {b.arquivo, QStringLiteral("-")});
    // The page shows formatted values where the tables hold bare digits: the CNPJ gets its mask,
    // and agency and payee code are joined with their check digits as "1234-0/000045678-9". The
    // agency is present here, unlike in the model test, because the full run supplies it from its
    // query.
    for (const char* texto : {"INDÚSTRIA MODELO LTDA", "RUA DAS FLORES,10 - CENTRO - CAMPINAS - SP - CEP: 13010000",
                              "CNPJ: 11.222.333/0001-81", "1234-0/000045678-9", "COMERCIAL PAGADORA LTDA",
                              "44.555.666/0001-72", "Após o vencimento cobrar multa de 2,00%.",
                              "Sujeito a Protesto após 5 dias do Vencimento."})
        EXPECT_TRUE(page.contains(QString::fromUtf8(texto))) << texto;
    EXPECT_TRUE(page.contains(b.linhaDigitavel));

    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (pdftoppm.isEmpty() || zbarimg.isEmpty()) GTEST_SKIP() << "pdftoppm or zbarimg is not installed";
    QTemporaryDir pasta;
    // 200 dots per inch gives the bars enough pixels to be decoded. pdftoppm adds a page number to
    // the prefix "p", so the folder is listed below instead of assuming a file name.
    run(pdftoppm, {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"), b.arquivo, pasta.filePath(QStringLiteral("p"))});
    QStringList imagens;
    for (const QFileInfo& f : QDir(pasta.path()).entryInfoList({QStringLiteral("*.png")})) imagens << f.absoluteFilePath();
    ASSERT_FALSE(imagens.isEmpty());
    // Raw output leaves out the symbology prefix and quiet mode the statistics, so after trimming
    // the line end just the barcode digits should remain.
    const QString lido = run(zbarimg, QStringList{QStringLiteral("-q"), QStringLiteral("--raw")} + imagens).trimmed();
    // The barcode read from the page is the one behind the stored typeable line.
    QString digitos = b.linhaDigitavel;
    // Without dots and spaces the typeable line has 47 digits: the 44 of the barcode in another
    // order, plus one check digit for each of its first three fields.
    digitos.remove(u'.').remove(u' ');
    // The positions compared below hold for exactly 44 digits; a second barcode found on the page
    // would make the text longer and stop the test here.
    ASSERT_EQ(lido.size(), 44) << lido.toStdString();
    // The first field of the typeable line is the bank and currency (barcode digits 0 to 3)
    // followed by the first five digits of the free field (19 to 23). Its tenth digit is a check
    // digit that the barcode does not have, so the comparison ends before it.
    EXPECT_EQ(lido.left(4) + lido.mid(19, 5), digitos.left(4) + digitos.mid(4, 5));
    // The general check digit, the due date factor and the value stand together in both: from
    // position 4 in the barcode, and from position 32 in the typeable line, after fields of 10, 11
    // and 11 digits.
    EXPECT_EQ(lido.mid(4, 15), digitos.mid(32, 15));
}

TEST_F(EmissaoTest, InstructionsTooLongForTheBoletoAreMarkedOnThePageAndReported) {
    QString frases;
    // Twelve short sentences, each closed by a period, because the text is divided into
    // instruction lines at the sentences. Eight of them fit the stored columns and four are left
    // over.
    for (int i = 1; i <= 12; ++i) frases += QStringLiteral("Frase %1. ").arg(i);
    // The billing method's eight lines, the observation and the updated value's two lines
    // are more than the instruction box holds.
    Exec(QStringLiteral("UPDATE praxo_fin.conta_corrente SET observacao_boleto = '%1' WHERE sequencial_conta_corrente = 10;"
                        "UPDATE praxo.config_praxo SET calculo_faturamento = 'METODO_B'")
             .arg(frases));
    TF_eDocImpressaoBoleto form(*session);
    Titulos({101});
    // Option 2 asks for the updated value, and the base date is five days after the due date of
    // 2027-01-15. That is what adds the updated value's own lines to the instruction box.
    ASSERT_TRUE(form.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 2, QDate(2027, 1, 20), QString(), false, false, false));
    // Sentences 9 to 12 do not fit the eight stored lines: each is named.
    ASSERT_EQ(form.Avisos.size(), 1) << form.Avisos.join(u'\n').toStdString();
    EXPECT_EQ(form.Avisos.front(), QStringLiteral("Título 101: instrução cortada para caber no boleto: \"Frase 9. Frase 10. Frase 11. Frase 12.\""));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    const QString page = run(pdftotext, {form.Emitidos.front().arquivo, QStringLiteral("-")});
    EXPECT_TRUE(page.contains(QStringLiteral("(instruções cortadas)"))) << page.toStdString();
}

TEST_F(EmissaoTest, InvoiceKeysIssueTheInvoicesTitlesAndTheNumberPlaceholderReadsTheInvoice) {
    Exec(QStringLiteral("INSERT INTO praxo_ven.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota) VALUES (900, 1, 4567);"
                        "INSERT INTO praxo_fin.relacionamento_titulo_receber (sequencial_relacionamento, sequencial_titulo_receber,"
                        " sequencial_nota_saida) VALUES (1, 102, 900);"
                        "UPDATE praxo_fin.conta_corrente SET observacao_boleto = 'Referente a nota <numero nota>.'"
                        " WHERE sequencial_conta_corrente = 10"));
    // List 9 carries the invoice keys and list 10 the title keys. Both belong to the session and
    // keep their content between runs, so a list is emptied before it is filled.
    LimpaClausulaIn(*session, 9);
    InsereClausulaIn(*session, 9, 900.0);
    Titulos({101});  // title keys play no part on the invoice road
    TF_eDocImpressaoBoleto form(*session);
    ASSERT_TRUE(form.GerenciarGeracaoBoleto(boleto::opVisualizar, false, false));
    ASSERT_EQ(form.Emitidos.size(), 1u);
    // Title 102 hangs on invoice 900, while the title list names 101. Getting 102 alone shows
    // which list the run followed.
    EXPECT_EQ(form.Emitidos.front().titulo, 102);
    // This road records the origin as 'A', where the runs through issue() record 'M'. The
    // placeholder gives the invoice's own number, 4567, and not its key, 900.
    EXPECT_EQ(Value(QStringLiteral("SELECT origem || '|' || linha_instrucao_1 FROM praxo_fin.titulo_receber_boleto")).toString(),
              QStringLiteral("A|Referente a nota 4567."));
}

TEST_F(EmissaoTest, StoredBoletoIsReusedWithoutANewNumberUnlessRegenerated) {
    TF_eDocImpressaoBoleto form(*session);
    Titulos({101});
    ASSERT_TRUE(issue(form));
    // The second run finds the boleto stored by the first and hands it out again: novo is false,
    // no row is added and the counter stays at 501, one step from its start of 500.
    ASSERT_TRUE(issue(form));
    EXPECT_FALSE(form.Emitidos.front().novo);
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber_boleto")).toInt(), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT numero_boleto FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = 10")).toInt(), 501);
    // The sixth argument is now true, which makes a new boleto although one is stored. The old row
    // is kept and a second is added, so the count goes to 2 and code that reads the boleto must
    // choose between rows.
    ASSERT_TRUE(form.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0, QDate(2026, 12, 16), QString(), true, false, false));
    EXPECT_TRUE(form.Emitidos.front().novo);
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber_boleto")).toInt(), 2);
    // The title keeps its nosso número when it is issued again.
    EXPECT_EQ(Value(QStringLiteral("SELECT numero_boleto FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = 10")).toInt(), 501);
}

// The account's counter stands at 500 and its next number is 501. A number another title
// of the same account holds (however written) is not given again: the title is refused
// naming the holder, and neither the counter nor the title changes. The same number in
// another account is no clash.
TEST_F(EmissaoTest, ACounterBehindTheAccountsNumbersGivesNoDuplicate) {
    // dono is the title that already holds the number. Titles 102 and 101 share account 10, so
    // both "501" and "000501" clash, the zeros on the left not counting. Title 103 is in account
    // 20, where the same number does no harm.
    struct Caso {
        double dono;
        const char* numero;
        bool recusa;
    } casos[] = {{102, "501", true}, {102, "000501", true}, {103, "501", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero + std::to_string(int(c.dono)));
        // The cases share one database, so everything an earlier case may have changed is put back
        // first: boletos, numbers and counter. The last statement then gives the number to its
        // holder and must come after the resets, or they would wipe it out.
        Exec(QStringLiteral("DELETE FROM praxo_fin.titulo_receber_boleto;"
                            "UPDATE praxo_fin.titulo_receber SET numero_titulo_banco = NULL WHERE sequencial_titulo_receber IN (101, 102);"
                            "UPDATE praxo_fin.titulo_receber SET numero_titulo_banco = '77' WHERE sequencial_titulo_receber = 103;"
                            "UPDATE praxo_fin.conta_corrente SET numero_boleto = 500 WHERE sequencial_conta_corrente = 10;"
                            "UPDATE praxo_fin.titulo_receber SET numero_titulo_banco = '%1' WHERE sequencial_titulo_receber = %2")
                 .arg(QLatin1String(c.numero))
                 .arg(c.dono));
        TF_eDocImpressaoBoleto form(*session);
        Titulos({101});
        // The answer is not checked, because a refused title does not throw in this mode: it is
        // listed in Falhas, and the outcome is read from there and from the tables.
        issue(form);
        // Counter, number of title 101 and count of stored boletos in one text. The coalesce is
        // needed because a missing number would otherwise turn the whole joined text into NULL.
        const QString estado = Value(QStringLiteral(
            "SELECT (SELECT numero_boleto FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = 10) || ' ' || "
            "coalesce((SELECT numero_titulo_banco FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = 101), '-') || ' ' || "
            "(SELECT count(*) FROM praxo_fin.titulo_receber_boleto)")).toString();
        if (c.recusa) {
            ASSERT_EQ(form.Falhas.size(), 1u);
            EXPECT_TRUE(form.Falhas.front().mensagem.contains(QStringLiteral(
                "O nosso número 501 da conta 55501 já é do título 102 (chave 102): o contador de boletos (NUMERO_BOLETO da "
                "conta corrente) está atrás dos números que a conta já deu")))
                << form.Falhas.front().mensagem.toStdString();
            EXPECT_TRUE(form.Emitidos.empty());
            // The counter is back at 500, the title has no number and nothing is stored: the
            // refusal undoes the step to 501 as well, so trying again meets the same clash instead
            // of skipping a number.
            EXPECT_EQ(estado, QStringLiteral("500 - 0"));
        } else {
            EXPECT_TRUE(form.Falhas.empty());
            EXPECT_EQ(estado, QStringLiteral("501 501 1"));
        }
    }
}

TEST_F(EmissaoTest, StoredBoletoWithoutNameIsWrittenUnderTheDefaultName) {
    // Two boletos of the same title, a day apart. The later one has a name made of blanks, which
    // must be treated like no name at all.
    Exec(QStringLiteral("INSERT INTO praxo_fin.titulo_receber_boleto (sequencial_titulo_receber_boleto, sequencial_titulo_receber,"
                        " data_criacao, nome_arquivo, boleto_impresso) VALUES"
                        " (1, 102, '2026-12-01 10:00', 'antigo.pdf', 'velho'), (2, 102, '2026-12-02 10:00', '  ', 'novo')"));
    const QString caminho = boleto::carregarBoleto(*session, 102);
    // The default name is "Tit", the title key 102, the date 16122026 and the time 091105, the
    // last two taken from the fixture's pinned clock. The name 'antigo.pdf' of the older row must
    // not be borrowed.
    EXPECT_EQ(QFileInfo(caminho).fileName(), QStringLiteral("Tit10216122026091105.pdf"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("novo"));
    // The last argument false sends the stored file to the printer. Title 101 has no stored
    // boleto, and the call below answers false for it without raising an error.
    EXPECT_TRUE(boleto::ImprimeBoletoGerado(*session, 102, false));
    EXPECT_EQ(shell->requests.back().verb, QStringLiteral("print"));
    EXPECT_FALSE(boleto::ImprimeBoletoGerado(*session, 101, true));
}

TEST_F(EmissaoTest, BatchGoesOnPastAFailingTitleAndNeverCommitsTheCallersTransaction) {
    // Status 'P' makes title 101 fail. This is done before the caller's transaction begins, so it
    // outlasts the rollback and the last part of the test can rely on it.
    Exec(QStringLiteral("UPDATE praxo_fin.titulo_receber SET situacao_aprovacao = 'P' WHERE sequencial_titulo_receber = 101"));
    TF_eDocImpressaoBoleto form(*session);
    Titulos({101, 102});
    {
        // The batch runs inside a transaction that belongs to the caller. The failing title has to
        // be undone on its own, leaving the outer transaction usable for title 102 and for the
        // queries below.
        Transaction caller(*session);
        // The run answers true although a title failed; a caller that wants to know about failures
        // must look at Falhas.
        EXPECT_TRUE(issue(form));
        ASSERT_EQ(form.Falhas.size(), 1u);
        EXPECT_EQ(form.Falhas.front().titulo, 101);
        EXPECT_EQ(form.Falhas.front().mensagem,
                  QStringLiteral("Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!"));
        ASSERT_EQ(form.Emitidos.size(), 1u);
        EXPECT_EQ(form.Emitidos.front().titulo, 102);
        EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber_boleto")).toInt(), 1);
        EXPECT_TRUE(Boxes().last().startsWith(QStringLiteral(".:: Erro ::.|Título 101: Atenção!")));
        // If the batch had committed anything by itself, this rollback could not remove it. The
        // row count of 0 and the counter back at 500 are the proof.
        caller.Rollback();
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber_boleto")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT numero_boleto FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = 10")).toInt(), 500);

    // In the title screens' batch mode the failure comes back as the error itself.
    form.ImpressaoBoletoPelaTelaTituloReceber = true;
    Titulos({101});
    EXPECT_THROW(issue(form), Error);
}

TEST_F(EmissaoTest, OutsideComponentAccountsAreRefusedByName) {
    // The account is marked as using an outside component, which must end in a clear refusal
    // before any boleto is stored for the title.
    Exec(QStringLiteral("UPDATE praxo_fin.conta_corrente SET utiliza_cobrebemx = 1 WHERE sequencial_conta_corrente = 10"));
    TF_eDocImpressaoBoleto form(*session);
    form.ImpressaoBoletoPelaTelaTituloReceber = true;
    Titulos({101});
    try {
        issue(form);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("não está disponível neste sistema"))) << e.message().toStdString();
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber_boleto")).toInt(), 0);
}

TEST_F(EmissaoTest, HomologationStampsWhileRunningAndRefusesAChangedObservationOnceHomologated) {
    // Homologado '0' means that homologation is still running: boletos are issued, with a warning,
    // and the key is stamped. With '1' the stored key is compared instead, as the second half of
    // the test shows.
    Exec(QStringLiteral("INSERT INTO praxo_fin.homologacao_boleto (id_homologacao_boleto, homologado, id_especie_cobranca,"
                        " sequencial_conta_corrente) VALUES (1, '0', 1, 10)"));
    TF_eDocImpressaoBoleto form(*session);
    form.ImpressaoBoletoPelaTelaTituloReceber = true;
    Titulos({101});
    ASSERT_TRUE(issue(form));
    Titulos({102});
    ASSERT_TRUE(issue(form));
    // Two runs of one title each leave two history rows, one for each boleto issued.
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.historico_homologacao WHERE tipo = 'B'")).toInt(), 2);
    EXPECT_TRUE(Boxes().contains(QStringLiteral(".:: Advertência ::.|ATENÇÃO! Conta Corrente em Homologação!")));
    // The key is stored scrambled, and mode "D" turns it back into text with parts separated by
    // '|'. Its 58 parts have indexes 0 to 57, so adding or removing a part changes the number that
    // the comparison works with.
    const QString chave = CriptografaTexto(QStringLiteral("D"), Value(QStringLiteral("SELECT chave_boleto FROM praxo_fin.homologacao_boleto")).toString(), QString());
    EXPECT_EQ(chave.split(u'|').size(), 58);

    Exec(QStringLiteral("UPDATE praxo_fin.homologacao_boleto SET homologado = '1';"
                        "UPDATE praxo_fin.conta_corrente SET observacao_boleto = 'Outra observação.' WHERE sequencial_conta_corrente = 10"));
    Titulos({101});
    try {
        // A new boleto is forced because title 101 already has one stored, and reusing it would
        // not put the changed observation to the test.
        form.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), 0, QDate(2026, 12, 16), QString(), true, false, false);
        FAIL() << "no refusal";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!"));
    }
    EXPECT_TRUE(form.VDivergenciaHomologacao);
    // Joining all rows into one text also proves that nothing but the observation was found
    // different. The texts are compared with their placeholders unexpanded, so the values of a
    // single title do not count as a change of setup. The row is there although the run ended in
    // an error, so recording it must not be undone with the boleto.
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(campo_alterado || ':' || valor_antigo || '>' || valor_novo, ';')"
                                   "  FROM praxo_fin.divergencia_homologacao_boleto WHERE sequencial_titulo_receber = 101"))
                  .toString(),
              QStringLiteral("Observação:Após o vencimento cobrar multa de <multa>%. <dias protesto>.>Outra observação."));
    // Still the boleto from the first half; the refused run added none.
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = 101")).toInt(), 1);
}

TEST_F(EmissaoTest, HomologatedAccountWithAnEmptyKeyReportsTheNumberOfParts) {
    // The account counts as homologated but has no key, so there is nothing to compare part by
    // part.
    Exec(QStringLiteral("INSERT INTO praxo_fin.homologacao_boleto (id_homologacao_boleto, homologado, id_especie_cobranca,"
                        " sequencial_conta_corrente, chave_boleto) VALUES (1, '1', 1, 10, NULL)"));
    TF_eDocImpressaoBoleto form(*session);
    form.ImpressaoBoletoPelaTelaTituloReceber = true;
    Titulos({101});
    EXPECT_THROW(issue(form), Error);
    // The sides are reported as the index of their last part: -1 for the empty key and 57 for the
    // 58 parts of the current setup. The difference in number is recorded in place of differences
    // in single fields.
    EXPECT_EQ(Value(QStringLiteral("SELECT campo_alterado || '|' || valor_antigo || '|' || valor_novo"
                                   "  FROM praxo_fin.divergencia_homologacao_boleto")).toString(),
              QStringLiteral("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE|-1|57"));
    EXPECT_TRUE(Boxes().contains(
        QStringLiteral(".:: Erro ::.|Houve Alteração na quantidade de registro que compõem a chave de homologação!")));
}

TEST_F(EmissaoTest, TheValueOptionsTakeTheBaseDateOrTheDatabaseDateAsTheCurrencySays) {
    // 101 in reais and 102 in another currency, both overdue, each with a receipt of 100
    // five days ago.
    Exec(QStringLiteral("UPDATE praxo_fin.titulo_receber SET data_vencimento = current_date - 10 WHERE sequencial_titulo_receber = 101;"
                        "UPDATE praxo_fin.titulo_receber SET codigo_indice = 2 WHERE sequencial_titulo_receber = 102;"
                        "INSERT INTO praxo_fin.recebimento_titulo (sequencial_recebimento_titulo, sequencial_titulo_receber, data,"
                        " valor_bruto, valor_liquido) VALUES (1, 101, current_date - 5, 100, 100), (2, 102, current_date - 5, 100, 100)"));
    // The rows above are dated from the database's own date, so the base dates must start from it
    // too. The fixture's pinned clock would not move along with it.
    const QDate hoje = Value(QStringLiteral("SELECT current_date")).toDate();
    // diasBase is counted from the database's date and may be negative. The last row uses option
    // 0, which keeps the face value of 1500.00 although 100 has been received.
    struct Caso {
        double titulo;
        int opcao;
        int diasBase;
        const char* valor;  // the stored boleto's value
    } casos[] = {
        // Updated to the base date 30 days out: 1400 open, 28 of fine, 40 days of 0.50.
        {101, 2, 30, "1448.00"},
        // Open value: today for reais (the receipt counts), the base date for another
        // currency (the receipt came after it).
        {101, 1, -10, "1400.00"},
        {102, 1, -10, "250.75"},
        {101, 0, 30, "1500.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.titulo << " option " << c.opcao);
        // Leaves one stored row per case, which lets the query below read the value without naming
        // the title.
        Exec(QStringLiteral("DELETE FROM praxo_fin.titulo_receber_boleto"));
        TF_eDocImpressaoBoleto form(*session);
        Titulos({c.titulo});
        ASSERT_TRUE(form.GerarBoleto(QStringLiteral("M"), QStringLiteral("I"), c.opcao, hoje.addDays(c.diasBase),
                                     QStringLiteral("teste"), true, false, false))
            << Boxes().join(u'\n').toStdString();
        EXPECT_EQ(Value(QStringLiteral("SELECT valor_boleto::text FROM praxo_fin.titulo_receber_boleto")).toString(),
                  QLatin1String(c.valor));
    }
    // The updated value at the base date is the package's dated value, not today's.
    EXPECT_EQ(Value(QStringLiteral("SELECT pkg_titulo_receber.valor_atualizado(101, current_date + 30)::text")).toString(),
              QStringLiteral("1448.00"));
    // Ten days late instead of forty: 1400 open, 28 of fine and 10 x 0.50 = 5 give 1433.00. The
    // 15.00 between this and the value above is the interest of the 30 further days.
    EXPECT_EQ(Value(QStringLiteral("SELECT pkg_titulo_receber.valor_atualizado(101, current_date)::text")).toString(),
              QStringLiteral("1433.00"));
}

TEST_F(EmissaoTest, ThePrintButtonSendsTheInvoicesBoletosToTheEngineAndKeepsNothing) {
    // Two invoices of 101 and 102; 101 not approved, and the account homologated with an
    // empty key: neither stops the print button.
    Exec(QStringLiteral("INSERT INTO praxo_ven.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota) VALUES"
                        " (901, 1, 4568), (900, 1, 4567);"
                        "INSERT INTO praxo_fin.relacionamento_titulo_receber (sequencial_relacionamento, sequencial_titulo_receber,"
                        " sequencial_nota_saida) VALUES (1, 101, 901), (2, 102, 900);"
                        "UPDATE praxo_fin.titulo_receber SET situacao_aprovacao = 'P' WHERE sequencial_titulo_receber = 101;"
                        "INSERT INTO praxo_fin.homologacao_boleto (id_homologacao_boleto, homologado, id_especie_cobranca,"
                        " sequencial_conta_corrente) VALUES (1, '1', 1, 10)"));
    // Titles 101 and 102 are tied to invoices 901 and 900, so the order of the invoices is the
    // reverse of the order of the titles. That makes the numbering order visible in the results.
    LimpaClausulaIn(*session, 9);
    InsereClausulaIn(*session, 9, 900.0);
    InsereClausulaIn(*session, 9, 901.0);
    // The recording output takes the place of the engine and keeps each request, so nothing is
    // shown or printed.
    auto saida = std::make_shared<boleto::RecordingBoletoOutput>();
    boleto::SetSaidaBoleto(saida);
    // The output is set for the whole program, so it is put back by a destructor: a failing ASSERT
    // leaves the test early, and later tests would otherwise still write to this recorder.
    struct Restaura {
        ~Restaura() { boleto::SetSaidaBoleto(nullptr); }
    } restaura;
    TF_eDocImpressaoBoleto form(*session);
    form.ImpressaoBoletoPelaTelaTituloReceber = true;
    form.Imprimir = 0;
    form.B_ImpressaoLaserClick();
    ASSERT_EQ(saida->pedidos.size(), 2u) << Boxes().join(u'\n').toStdString();
    EXPECT_EQ(saida->pedidos[0].acao, QStringLiteral("visualizar"));
    // In invoice order, each with its new nosso número.
    ASSERT_EQ(form.Emitidos.size(), 2u);
    EXPECT_EQ(form.Emitidos[0].titulo, 102);
    EXPECT_EQ(form.Emitidos[1].titulo, 101);
    // The list is ordered by title: 101 has 502 and 102 has 501, because invoice 900, with title
    // 102, was numbered first.
    EXPECT_EQ(Value(QStringLiteral("SELECT string_agg(numero_titulo_banco, ',' ORDER BY sequencial_titulo_receber)"
                                   "  FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber IN (101, 102)")).toString(),
              QStringLiteral("502,501"));
    EXPECT_FALSE(saida->pedidos[0].linhaDigitavel.isEmpty());
    // Nothing stored, no typeable line on the titles, no check, no file opened or mailed.
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber_boleto")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.titulo_receber WHERE linha_digitavel_boleto IS NOT NULL")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo_fin.divergencia_homologacao_boleto")).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM praxo.notificacao")).toInt(), 0);
    EXPECT_TRUE(shell->requests.empty());

    form.Imprimir = 1;
    form.B_ImpressaoLaserClick();
    // The recorder is not cleared between the clicks, so the two requests of the second click
    // follow the first two, and index 3 is the last of them.
    ASSERT_EQ(saida->pedidos.size(), 4u);
    EXPECT_EQ(saida->pedidos[3].acao, QStringLiteral("imprimir"));
    // The numbers stay: the titles already had theirs.
    EXPECT_EQ(Value(QStringLiteral("SELECT numero_boleto FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = 10")).toInt(), 502);

    // With no invoice in the list the button has nothing to send. The batch flag set above is
    // still true, so the message arrives as a thrown error.
    LimpaClausulaIn(*session, 9);
    try {
        form.B_ImpressaoLaserClick();
        FAIL() << "no refusal";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não há boletos a serem impressos!"));
    }
}

} // namespace
} // namespace praxo::test
