// Banestes: the free field is the ASBACE key (nosso número, account, "4", bank code and
// two digits of its own); the nosso número has a two-digit check.
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

QString digito(const TbqTitulo& t) {
    const QString numero = campo(t.NossoNumero, 8);
    const QString d1 = M11(numero, 9);
    return d1 + M11(numero + d1, 10);
}

// Modulo 10 with products above 9 reduced by 9.
int digitoAsbaceModulo10(const QString& k) {
    int sum = 0, weight = 2;
    for (qsizetype i = k.size() - 1; i >= 0; --i) {
        int product = ValorDigito(k[i]) * weight;
        if (product > 9) product -= 9;
        sum += product;
        weight = weight == 2 ? 1 : 2;
    }
    const int r = sum % 10;
    return r == 0 ? 0 : 10 - r;
}

// The key's two digits: a first digit whose modulo 11 remainder would be 1 is raised
// (9 becomes 0) until it is not, and the raised digit is the one written.
QString digitoAsbace(const QString& k) {
    int d1 = digitoAsbaceModulo10(k);
    int r = RestoModulo11(QString(k + QString::number(d1)), 7);
    while (r == 1) {
        d1 = (d1 + 1) % 10;
        r = RestoModulo11(QString(k + QString::number(d1)), 7);
    }
    return QString::number(d1) + QString::number(r == 0 ? 0 : 11 - r);
}

QString campoLivre(const TbqTitulo& t) {
    const auto& c = conta(t);
    const QString k =
        nossoNumero(t, 8) + campo(c.NumeroConta.left(11) + c.DigitoConta, 11) + QStringLiteral("4021");
    return k + digitoAsbace(k);
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    b.AgenciaCodigoCedente =
        campo(c.CodigoAgencia, 4) + u'/' + campo(t.Cedente.CodigoCedente, 11) + u'-' + t.Cedente.DigitoCodigoCedente;
    b.NossoNumero = campo(t.NossoNumero, 8) + u'-' + digito(t);
    b.Carteira = campo(t.Carteira, 2);
    b.EspecieDocumento = QStringLiteral("DM");
    b.UsoBanco = Aparar(c.UsoBanco);
}

} // namespace

const BankRules& TbqBanco021() {
    static constexpr BankRules classe = bankClass<"021", u"BANESTES">(CollectionFiles::Refused, {
        .GetCampoLivreCodigoBarra = campoLivre,
        .CalcularDigitoNossoNumero = digito,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
