// The old filter's criterion read into a condition: captions (the longest that fits, or the
// field's own name, quoted or not), the Portuguese operators and connectors, parentheses,
// Brazilian values bound as parameters, and a refusal naming what does not read.
#include "forms/base/FiltroCriterio.h"

#include <QDate>

#include <gtest/gtest.h>

namespace praxo {
namespace {

// Each entry gives the quoted column for the condition, the caption, the field name and the type
// that decides how a value is read. "Nome" stands before "Nome Fantasia" and is its beginning, so
// taking the first caption that matches would misread the longer one.
const std::vector<CampoFiltro> kCampos = {
    {QStringLiteral("\"nome\""), QStringLiteral("Nome"), QStringLiteral("NOME"), FieldType::String},
    {QStringLiteral("\"nome_fantasia\""), QStringLiteral("Nome Fantasia"), QStringLiteral("NOME_FANTASIA"), FieldType::String},
    {QStringLiteral("\"valor\""), QStringLiteral("Valor"), QStringLiteral("VALOR"), FieldType::Float},
    {QStringLiteral("\"data_vencimento\""), QStringLiteral("Vencimento"), QStringLiteral("DATA_VENCIMENTO"), FieldType::Date},
};

// Flattens the bound parameters into one comparable line, such as "filtro_1=1234.5 filtro_2=2000".
// Dates are written in ISO form, so the result does not depend on a locale.
QString valores(const Params& p) {
    QStringList v;
    for (const auto& [nome, valor] : p.Items())
        v << nome + QLatin1Char('=') +
                 (valor.typeId() == QMetaType::QDate ? valor.toDate().toString(Qt::ISODate) : valor.toString());
    return v.join(QLatin1Char(' '));
}

TEST(FiltroCriterio, ReadsTheClerksCriterionIntoABoundCondition) {
    struct Caso {
        const char* criterio;
        const char* condicao;
        const char* valores;
    };
    // An empty criterion is valid and gives an empty condition. A doubled quote inside a quoted
    // value stands for one quote. The wildcards go into the bound value and not into the
    // condition: contendo 'abc' binds %abc%, iniciado por "A" binds A%, and finalizado por "z"
    // binds %z.
    const Caso casos[] = {
        {"", "", ""},
        {"Nome = \"O'Hara \"\"Jr\"\"\"", "\"nome\" = :filtro_1", "filtro_1=O'Hara \"Jr\""},
        {"nome fantasia contendo 'abc'", "\"nome_fantasia\" like :filtro_1", "filtro_1=%abc%"},
        {"Valor >= 1.234,50 e Valor < 2000", "\"valor\" >= :filtro_1 AND \"valor\" < :filtro_2", "filtro_1=1234.5 filtro_2=2000"},
        {"Vencimento entre 01/02/2027 e 28/02/2027", "\"data_vencimento\" BETWEEN :filtro_1 AND :filtro_2",
         "filtro_1=2027-02-01 filtro_2=2027-02-28"},
        {"( Nome iniciado por \"A\" OU \"DATA_VENCIMENTO\" <> 15/03/2027 ) E Nome finalizado por \"z\"",
         "( \"nome\" like :filtro_1 OR \"data_vencimento\" <> :filtro_2 ) AND \"nome\" like :filtro_3",
         "filtro_1=A% filtro_2=2027-03-15 filtro_3=%z"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.criterio);
        const CondicaoFiltro lido = LeCriterio(QString::fromUtf8(c.criterio), kCampos);
        EXPECT_EQ(lido.erro, QString());
        EXPECT_EQ(lido.condicao, QString::fromUtf8(c.condicao));
        EXPECT_EQ(valores(lido.valores), QString::fromUtf8(c.valores));
    }
}

TEST(FiltroCriterio, ARefusalNamesWhatDoesNotReadAndBuildsNothing) {
    struct Caso {
        const char* criterio;
        const char* erro;
    };
    // The messages are compared whole, so a change of wording must be made here too. 31/02/2027
    // has the shape of a date but is no day of the calendar. Text after a complete comparison is
    // refused unless a connector comes first, whatever that text says.
    const Caso casos[] = {
        {"Cidade = \"X\"", "não há campo \"Cidade\" na lista"},
        {"Nome", "falta o operador depois de Nome"},
        {"Nome =", "falta o valor de Nome"},
        {"Nome = \"aberto", "falta fechar as aspas do valor \"aberto"},
        {"Valor = 12x", "12x não é um número (Valor)"},
        {"Vencimento = 31/02/2027", "Data Inválida: 31/02/2027 (Vencimento). Estilo válido : DD/MM/AAAA"},
        {"Vencimento entre 01/02/2027 28/02/2027", "esperado \"e\" e o valor final depois de Vencimento entre"},
        {"( Nome = \"a\"", "falta fechar um parêntese"},
        {"Nome = \"a\" Valor = 1", "esperado E ou OU antes de \"Valor = 1\""},
        {"Nome = \"a\" E", "o critério termina sem a comparação que falta"},
        {"Nome = \"a\"; drop table x", "esperado E ou OU antes de \"; drop table x\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.criterio);
        const CondicaoFiltro lido = LeCriterio(QString::fromUtf8(c.criterio), kCampos);
        EXPECT_EQ(lido.erro, QString::fromUtf8(c.erro));
        // Holds also where a valid comparison came before the error, as in Nome = "a" E: no
        // half-built condition is handed back.
        EXPECT_EQ(lido.condicao, QString());
    }
}

// Parentheses nest up to fifty deep; a deeper text, however long (a paste of thousands),
// is refused with the reason, open or closed, and builds nothing.
TEST(FiltroCriterio, ParenthesesNestOnlySoDeep) {
    // Wraps one comparison in n parentheses, closed or left open: 2 and true give ((Nome = "a")).
    const auto aninhado = [](int n, bool fecha) {
        return QString(n, QLatin1Char('(')) + QStringLiteral("Nome = \"a\"") + (fecha ? QString(n, QLatin1Char(')')) : QString());
    };
    const CondicaoFiltro cinquenta = LeCriterio(aninhado(50, true), kCampos);
    EXPECT_EQ(cinquenta.erro, QString());
    // All fifty pairs reach the condition; none is folded away as redundant.
    EXPECT_EQ(cinquenta.condicao.count(QLatin1Char('(')), 50);
    EXPECT_EQ(valores(cinquenta.valores), QStringLiteral("filtro_1=a"));
    const QString recusa = QStringLiteral("o critério tem mais de 50 parênteses abertos um dentro do outro");
    // 51 is the first depth past the limit. The last text is never closed, yet the reason must be
    // the depth and not the missing parenthesis, so the limit has to act while the text is still
    // being opened.
    for (const auto& [n, fecha] : {std::pair{51, true}, std::pair{5000, true}, std::pair{200000, false}}) {
        SCOPED_TRACE(n);
        const CondicaoFiltro lido = LeCriterio(aninhado(n, fecha), kCampos);
        EXPECT_EQ(lido.erro, recusa);
        EXPECT_EQ(lido.condicao, QString());
        EXPECT_TRUE(lido.valores.Items().empty());
    }
}

TEST(FiltroCriterio, AValueIsShownAsTheCriterionReadsItBack) {
    // Text is put in quotes and its inner quotes are doubled; a number loses its outer blanks but
    // keeps its Brazilian form; a date stays as typed.
    EXPECT_EQ(ValorNoCriterio(QStringLiteral("diz \"oi\""), FieldType::String), QStringLiteral("\"diz \"\"oi\"\"\""));
    EXPECT_EQ(ValorNoCriterio(QStringLiteral(" 1.234,50 "), FieldType::Float), QStringLiteral("1.234,50"));
    EXPECT_EQ(ValorNoCriterio(QStringLiteral("15/03/2027"), FieldType::Date), QStringLiteral("15/03/2027"));
    // The round trip: the text written for the criterion is read back into the value it started
    // from, quotes included.
    const QString texto = QStringLiteral("Nome = ") + ValorNoCriterio(QStringLiteral("diz \"oi\""), FieldType::String);
    EXPECT_EQ(valores(LeCriterio(texto, kCampos).valores), QStringLiteral("filtro_1=diz \"oi\""));
}

} // namespace
} // namespace praxo
