// The amount in words on the cheque face: fixed cut positions, the closing ")" and the
// asterisk fill, with and without the amount in figures before the words.
#include "payables/cheques/ChequeFace.h"
#include "payables/cheques/ChequeWords.h"

#include <gtest/gtest.h>

#include <QString>

namespace praxo::cheque {
namespace {

QString letras(int n) {
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'A' + i % 26);
    return s;
}
QString estrelas(int n) { return QString(n, QLatin1Char('*')); }

struct Caso {
    const char* nome;
    int tamanho;      // characters of the words
    QString valor;    // amount in figures; empty: the company prints none
    QString linha1, linha2;
};

TEST(ChequeWords, CutsAndFillsBothLines) {
    const QString v8 = QStringLiteral("1.234,56");
    const Caso casos[] = {
        {"curtas sem valor", 30, {}, QLatin1Char('(') + letras(30) + estrelas(23) + QLatin1Char(')'),
         QLatin1Char('(') + estrelas(54) + QLatin1Char(')')},
        {"longas sem valor", 70, {}, QLatin1Char('(') + letras(55),
         letras(70).mid(55) + estrelas(38) + QLatin1Char(')')},
        {"curtas com valor de 8", 30, v8, QStringLiteral("(1.234,56)(") + letras(30) + estrelas(12) + QLatin1Char(')'),
         QLatin1Char('(') + estrelas(57) + QLatin1Char(')')},
        // Words that fill line 1 exactly go on to line 2, which closes them at once.
        {"exatas sem valor", 55, {}, QLatin1Char('(') + letras(55), estrelas(53) + QLatin1Char(')')},
        // One position short: line 1 ends on the blank, line 2 starts the filler over.
        {"uma a menos sem valor", 54, {}, QLatin1Char('(') + letras(54), estrelas(53) + QLatin1Char(')')},
        {"longas com valor de 8", 60, v8, QStringLiteral("(1.234,56)(") + letras(44),
         letras(60).mid(44) + estrelas(37) + QLatin1Char(')')},
    };
    for (const Caso& c : casos) {
        const LinhasExtenso l = ExtensoCheque(letras(c.tamanho), !c.valor.isEmpty(), c.valor);
        EXPECT_EQ(l.linha1, c.linha1) << c.nome;
        EXPECT_EQ(l.linha2, c.linha2) << c.nome;
    }
}

TEST(ChequeWords, PayeeIsFilledTo55) {
    EXPECT_EQ(NominalCheque(letras(40)), letras(40) + estrelas(15));
    EXPECT_EQ(NominalCheque(QString()), estrelas(55));
    EXPECT_EQ(NominalCheque(letras(60)), letras(60));
}

TEST(ChequeWords, AmountsInWords) {
    const std::pair<double, const char*> casos[] = {
        {0.01, "UM CENTAVO"},
        {0.99, "NOVENTA E NOVE CENTAVOS"},
        {1.00, "UM REAL"},
        {2.50, "DOIS REAIS E CINQUENTA CENTAVOS"},
        {100.00, "CEM REAIS"},
        {1234.56, "MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"},
        {1000000.00, "UM MILHÃO DE REAIS"},
        {999999999.99, "NOVECENTOS E NOVENTA E NOVE MILHÕES NOVECENTOS E NOVENTA E NOVE MIL NOVECENTOS E NOVENTA E "
                       "NOVE REAIS E NOVENTA E NOVE CENTAVOS"},
    };
    for (const auto& [valor, texto] : casos)
        EXPECT_EQ(PalavrasDoValor(valor), QString::fromUtf8(texto)) << valor;
}

TEST(ChequeWords, MonthNames) {
    EXPECT_EQ(NomeMes(3), QStringLiteral("Março"));
    EXPECT_EQ(NomeMes(12, true), QStringLiteral("DEZEMBRO"));
    EXPECT_EQ(NomeMes(13), QString());
}

} // namespace
} // namespace praxo::cheque
