// Bradesco: the "P" digit over carteira and nosso número, with variants for boletos issued
// through the correspondent banks 320, 422 (Safra's digit and the year) and 229 or 707
// (the payee code in place of the account). The plain digit and free field are shared with
// banks 329 and 457 (see BradescoFamily.h).
#include "BankClasses.h"
#include "BankRulesBuilder.h"
#include "BradescoFamily.h"
#include "RuleNotation.h"

namespace praxo::boleto {
namespace {
using namespace rules;

const QString& correspondente(const TbqTitulo& t) { return conta(t).BancoCorrespondente; }
bool eh(const TbqTitulo& t, const char* codigo) { return correspondente(t) == QLatin1String(codigo); }

// The 422 digit of a number: Safra's modulo 11, remainder 0 giving 1 and 1 giving 0.
QString digito422(const QString& numero) { return DigitoSafra(numero, 9, false); }

QString digito(const TbqTitulo& t) {
    if (eh(t, "320"))
        return digitoP(campo(t.Carteira, 2) + campo(conta(t).CodigoAgenciaCorrespondente, 2) + campo(t.NossoNumero, 9));
    if (eh(t, "422")) {
        const QString numero = campo(t.NossoNumero, 8);
        return digitoP(campo(t.Carteira, 2) + anoCorrente2() + numero + digito422(numero));
    }
    return digitoBradesco(t);
}

// Agency and carteira, which open the free field of the correspondent variants too.
QString prefixo(const TbqTitulo& t) { return campo(conta(t).CodigoAgencia, 4) + campo(t.Carteira, 2); }

QString campoLivre(const TbqTitulo& t) {
    if (eh(t, "229") || eh(t, "707"))
        return prefixo(t) + nossoNumero(t, 11) + campo(t.Cedente.CodigoCedente, 7) + u'0';
    if (eh(t, "422")) {
        const QString numero = campo(t.NossoNumero, 8);  // the correspondent's last 8 digits
        return prefixo(t) + anoCorrente2() + numero + digito422(numero) + campo(conta(t).NumeroConta, 7) + u'0';
    }
    return campoLivreBradesco(t);
}

void formatar(const TbqTitulo& t, BoletoTexts& b) {
    const auto& c = conta(t);
    const QString& cedente = t.Cedente.CodigoCedente;
    b.AgenciaCodigoCedente = campo(c.CodigoAgencia, 4) + u'-' + c.DigitoAgencia + u'/' +
                             campo(cedente, larguraCedente(cedente)) + u'-' + t.Cedente.DigitoCodigoCedente;
    b.EspecieDocumento = QStringLiteral("DM");
    if (correspondente(t).isEmpty() && c.NossoNumeroRegraPadrao == 1) {
        b.NossoNumero =
            campo(t.Carteira, 3) + u'/' + inicio(t.NossoNumero, 4) + u'/' + campo(t.NossoNumero, 7) + u'-' + digito(t);
        b.Carteira = campo(t.Carteira, 3);
        if (!Aparar(c.UsoBanco).isEmpty()) b.UsoBanco = campo(c.UsoBanco, 7);
    } else if (eh(t, "422")) {
        // The printed 422 digit is that of the whole nosso número, not of its last 8 digits.
        b.NossoNumero = campo(t.Carteira, 2) + u'/' + anoCorrente2() + campo(t.NossoNumero, 8) +
                        digito422(t.NossoNumero) + u'-' + digito(t);
        b.Carteira = campo(t.Carteira, 2);
        const QString uso = Aparar(c.UsoBanco);
        b.UsoBanco = uso.isEmpty() ? QStringLiteral("CIP130") : uso;
    } else {
        b.NossoNumero = campo(t.Carteira, 2) + u'/' + campo(t.NossoNumero, 11) + u'-' + digito(t);
        b.Carteira = campo(t.Carteira, 2);
        b.UsoBanco = c.UsoBanco;
    }
}

} // namespace

const BankRules& TbqBanco237() {
    static constexpr BankRules classe = bankClass<"237", u"BRADESCO S.A.">(CollectionFiles::None, {
        .GetCampoLivreCodigoBarra = campoLivre,
        .CalcularDigitoNossoNumero = digito,
        .FormatarBoleto = formatar,
    });
    return classe;
}

} // namespace praxo::boleto
