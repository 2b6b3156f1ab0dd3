// The boleto message templates: placeholders replaced wherever they stand and only as
// written, lookups that fail leaving their placeholder, the rebate sentence in Brazilian
// figures whatever the machine's locale, and the two ways a message fills its fields.
#include "collection/remittance/writers/BoletoMessages.h"
#include "collection/remittance/writers/MessageLines.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>

namespace praxo::remessa::mensagens {
namespace {

// A source held in memory stands in for the database, so the messages can be tested with chosen
// templates and chosen failures. It knows one bank, 748, and one title, 7; others get empty
// answers, and a flag makes a lookup throw instead. The fixture installs it before each test and
// removes it afterwards, and the tests change its template and flags between calls.
// TextoAbatimento and the functions that divide a message into lines are called directly and get
// all they need as arguments.
class Fonte final : public FonteMensagens {
public:
    QString modelo;
    bool modeloFalha = false, notaFalha = false, clienteFalha = false;
    QString Modelo(int banco) override {
        if (modeloFalha)
            throw Error(QStringLiteral("conexão perdida"));
        return banco == 748 ? modelo : QString();
    }
    QString NotaSaida(double chave) override {
        if (notaFalha)
            throw Error(QStringLiteral("tabela ausente"));
        return chave == 7 ? QStringLiteral("1234") : QString();
    }
    // No title has an order here, so the placeholder is removed and "pedido <numero pedido>."
    // becomes "pedido .".
    QString NumeroPedido(double) override { return {}; }
    // The customer comes first and the agent second: for title 7 they are 55 and 9. One call
    // answers for both, so its failure concerns both placeholders.
    std::pair<QString, QString> ClienteRepresentante(double chave) override {
        if (clienteFalha)
            throw Error(QStringLiteral("tabela ausente"));
        return chave == 7 ? std::pair{QStringLiteral("55"), QStringLiteral("9")} : std::pair<QString, QString>{};
    }
};

class BoletoMessages : public ::testing::Test {
protected:
    void SetUp() override { SetFonteMensagens(fonte); }
    // Without this the source would stay installed after the test and answer for tests that expect
    // another one.
    void TearDown() override { SetFonteMensagens(nullptr); }
    // The fixture keeps its own share of the source, so changes a test makes after SetUp are seen
    // by the next message.
    std::shared_ptr<Fonte> fonte = std::make_shared<Fonte>();
};

TEST_F(BoletoMessages, PlaceholdersAsWrittenWhereverTheyStand) {
    struct Case {
        const char* modelo;
        const char* mensagem;
    };
    // A placeholder must match in letter case, in inner spacing and in its closing bracket, or it
    // stays in the text as it is. An unknown one such as <outro> stays too.
    const Case cases[] = {
        {"NF <numero nota>, pedido <numero pedido>.", "NF 1234, pedido ."},
        {"<numero nota>/<numero nota>", "1234/1234"},
        {"<Numero Nota> <numero  nota> <numero nota", "<Numero Nota> <numero  nota> <numero nota"},
        {"cliente <codigo cliente> agente <codigo agente> <outro>", "cliente 55 agente 9 <outro>"},
        {"", ""},
    };
    for (const Case& c : cases) {
        fonte->modelo = QString::fromUtf8(c.modelo);
        EXPECT_EQ(MontaObservacaoBoleto(748, 7, 0), QString::fromUtf8(c.mensagem)) << c.modelo;
    }
    fonte->modelo = QStringLiteral("<codigo cliente>");
    EXPECT_EQ(MontaObservacaoBoleto(104, 7, 0), QString()) << "another bank's row";
    EXPECT_EQ(MontaObservacaoBoleto(748, 8, 0), QString()) << "no title row removes both";
}

TEST_F(BoletoMessages, AFailingLookupLeavesItsPlaceholderAndTheRestGoesOn) {
    fonte->modelo = QStringLiteral("<numero nota> <codigo cliente><valor abatimento>");
    fonte->notaFalha = true;
    // The failed invoice keeps its placeholder, the customer is still looked up, and the rebate of
    // 0 leaves nothing behind the 55.
    EXPECT_EQ(MontaObservacaoBoleto(748, 7, 0), QStringLiteral("<numero nota> 55"));
    fonte->notaFalha = false;
    fonte->clienteFalha = true;
    EXPECT_EQ(MontaObservacaoBoleto(748, 7, 15), QString::fromUtf8("1234 <codigo cliente> Conceder Abatimento de 15,00 "
                                                                   "sobre o Valor do Título"));
    fonte->modeloFalha = true;
    EXPECT_EQ(MontaObservacaoBoleto(748, 7, 15), QString()) << "the template failing gives an empty message";
}

TEST_F(BoletoMessages, RebateSentenceInBrazilianFiguresWhateverTheLocale) {
    const QLocale before;
    // The default locale is moved to one that writes 2,500.50, so a sentence formatted by the
    // default would come out with comma and point the wrong way round. The earlier default is put
    // back at the end, since it holds for the whole process.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    std::setlocale(LC_NUMERIC, "C");
    struct Case {
        double valor;
        const char* texto;
    };
    // Zero and negative rebates only remove the placeholder. The others show the grouping by
    // thousands, two decimals even for a whole amount, 1234567.891 ending in ,89, and the zero
    // kept before the comma in 0,05.
    const Case cases[] = {{0, "x"}, {-3, "x"}, {15, "x Conceder Abatimento de 15,00 sobre o Valor do Título"},
                          {2500.5, "x Conceder Abatimento de 2.500,50 sobre o Valor do Título"},
                          {1234567.891, "x Conceder Abatimento de 1.234.567,89 sobre o Valor do Título"},
                          {0.05, "x Conceder Abatimento de 0,05 sobre o Valor do Título"}};
    for (const Case& c : cases)
        EXPECT_EQ(TextoAbatimento(QStringLiteral("x<valor abatimento>"), c.valor), QString::fromUtf8(c.texto)) << c.valor;
    QLocale::setDefault(before);
}

TEST(MessageLines, CutByPositionTurnsLineBreaksIntoBlanks) {
    // The arguments are the width and then the number of fields. A CR LF pair becomes a single
    // blank, as a lone CR or LF does, giving "abc def ghi j", which is cut every four characters.
    // The last field is left short, not padded.
    const QStringList campos = CortaPorPosicao(QStringLiteral("abc\r\ndef\nghi\rj"), 4, 4);
    EXPECT_EQ(campos, (QStringList{QStringLiteral("abc "), QStringLiteral("def "), QStringLiteral("ghi "),
                                   QStringLiteral("j")}));
    // The number of fields is kept even when there is no text to fill them.
    EXPECT_EQ(CortaPorPosicao(QString(), 40, 2), (QStringList{QString(), QString()}));
}

TEST(MessageLines, WordWrap) {
    struct Case {
        const char* texto;
        int width;
        QStringList linhas;
    };
    // "um dois" is exactly 7 characters, so it fits in 7 and breaks at 6. A word longer than the
    // width is cut; blanks at the start of a text are kept, and so are empty lines. With three
    // blanks at a break, two still fit in the width of 4 and stay on the line, while the third is
    // the break itself.
    const Case cases[] = {
        {"um dois tres", 7, {"um dois", "tres"}},
        {"um dois tres", 6, {"um", "dois", "tres"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"  recuo e texto", 9, {"  recuo e", "texto"}},
        {"a\r\n\r\nb", 10, {"a", "", "b"}},
        {"um   dois", 4, {"um  ", "dois"}},
        {"", 10, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuebraPalavras(QString::fromUtf8(c.texto), c.width), c.linhas) << c.texto << " / " << c.width;
}

TEST(MessageLines, SicrediV1TakesFourNonBlankLines) {
    // The line holding only a blank is skipped without using up a place, so d is still the fourth
    // line and e is left out.
    EXPECT_EQ(LinhasQuebradas(QStringLiteral("a\n \nb\nc\nd\ne")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_EQ(LinhasQuebradas(QString()), (QStringList{QString(), QString(), QString(), QString()}));
    const QString longa = QString(79, u'x') + QStringLiteral(" fim");
    // The text has 83 characters, and its last word moves whole to the second line. value gives an
    // empty text if there is no second line, so a short list fails the check instead of stopping
    // the program.
    EXPECT_EQ(LinhasQuebradas(longa).value(1), QStringLiteral("fim")) << "no word is lost by the field's cut";
}

} // namespace
} // namespace praxo::remessa::mensagens
