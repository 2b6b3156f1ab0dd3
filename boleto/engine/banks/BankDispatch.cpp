#include "BankDispatch.h"

#include "BankRegistry.h"

#include "boleto/engine/model/TbqTitulo.h"
#include "boleto/engine/text/TextRoutines.h"

#include "platform/Errors.h"

namespace praxo::boleto {
namespace {

const char* const BoletosIndisponiveis = "Os boletos para o banco %1 não estão disponíveis";

[[noreturn]] void raise(const char* message, const QString& code) { throw Error(QString::fromUtf8(message).arg(code)); }

// The payee bank's rules for one of the title's operations.
const BankRules& rulesOfTitle(const TbqTitulo& titulo, QString& shownCode) {
    const QString code = CodigoBancoDoTitulo(titulo);
    shownCode = CodigoBancoNaMensagem(code);
    const BankRules* rules = FindBankRules(code);
    if (!rules) raise(BoletosIndisponiveis, shownCode);
    return *rules;
}

} // namespace

QString CodigoBancoDoTitulo(const TbqTitulo& titulo) {
    const QString& code = titulo.Cedente.ContaBancaria.Banco.Codigo();
    // The model keeps codes at three characters already; only an empty one needs the pad.
    return code.size() == 3 ? code : Formatar(code, 3, false, u'0');
}

QString CodigoBancoNaMensagem(const QString& codigo3) {
    return codigo3 == QLatin1String("229") ? QStringLiteral("237") : codigo3;
}

QString NomeDoBanco(const QString& codigo) {
    const QString code = Formatar(codigo, 3, false, u'0');
    const BankRules* rules = FindBankRules(code);
    if (!rules) raise("O banco %1 não está disponível", code);
    if (!rules->GetNomeBanco) raise("O nome do banco %1 não está disponível", code);
    return rules->GetNomeBanco();
}

QString DigitoNossoNumeroDoBanco(const TbqTitulo& titulo) {
    QString shown;
    const BankRules& rules = rulesOfTitle(titulo, shown);
    if (!rules.CalcularDigitoNossoNumero)
        raise("O cálculo do dígito do nosso número para o banco %1 não está disponível", shown);
    return rules.CalcularDigitoNossoNumero(titulo);
}

QString CampoLivreDoBanco(const TbqTitulo& titulo) {
    QString shown;
    const BankRules& rules = rulesOfTitle(titulo, shown);
    if (!rules.GetCampoLivreCodigoBarra)
        raise("A geração de código de barras para títulos do banco %1 não está disponível", shown);
    return rules.GetCampoLivreCodigoBarra(titulo);
}

bool FormatarBoletoDoBanco(const TbqTitulo& titulo, BoletoTexts& textos) {
    const BankRules* rules = FindBankRules(CodigoBancoDoTitulo(titulo));
    if (!rules || !rules->FormatarBoleto) return false;
    rules->FormatarBoleto(titulo, textos);
    return true;
}

} // namespace praxo::boleto
