/*
 * Turns a title or a bank code into a three-character code, finds that bank's rules in the
 * registry and calls one operation through its function pointer. A missing bank or a null
 * operation ends in an Error naming the code, except in FormatarBoletoDoBanco, which reports
 * false. No state is kept here, so the calls need no order among themselves.
 */
#include "BankDispatch.h"

#include "BankRegistry.h"

#include "boleto/engine/model/TbqTitulo.h"
#include "boleto/engine/text/TextRoutines.h"

#include "platform/Errors.h"

namespace praxo::boleto {
namespace {

const char* const BoletosIndisponiveis = "Os boletos para o banco %1 não estão disponíveis";

// The text must hold %1 for the code, and is read as UTF-8 because the messages carry accents.
[[noreturn]] void raise(const char* message, const QString& code) { throw Error(QString::fromUtf8(message).arg(code)); }

// The payee bank's rules for one of the title's operations, or the caller's message.
const BankRules& rulesOfBank(const QString& code) {
    const BankRules* rules = FindBankRules(code);
    // The lookup uses the real code and only the message swaps it: the registry lists no
    // TbqBanco229, so a title of 229 fails with a text naming 237.
    if (!rules) raise(BoletosIndisponiveis, CodigoBancoNaMensagem(code));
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
    const QString code = CodigoBancoDoTitulo(titulo);
    const BankRules& rules = rulesOfBank(code);
    // Operations are plain function pointers, so a null one must be caught before the call.
    if (!rules.CalcularDigitoNossoNumero)
        raise("O cálculo do dígito do nosso número para o banco %1 não está disponível", CodigoBancoNaMensagem(code));
    return rules.CalcularDigitoNossoNumero(titulo);
}

QString CampoLivreDoBanco(const TbqTitulo& titulo) { return CampoLivreDoBanco(titulo, CodigoBancoDoTitulo(titulo)); }

QString CampoLivreDoBanco(const TbqTitulo& titulo, const QString& codigo3) {
    const BankRules& rules = rulesOfBank(codigo3);
    if (!rules.GetCampoLivreCodigoBarra)
        raise("A geração de código de barras para títulos do banco %1 não está disponível",
              CodigoBancoNaMensagem(codigo3));
    return rules.GetCampoLivreCodigoBarra(titulo);
}

bool FormatarBoletoDoBanco(const TbqTitulo& titulo, BoletoTexts& textos) {
    // Looks the bank up directly, since rulesOfBank would throw where a missing class is a normal
    // result.
    const BankRules* rules = FindBankRules(CodigoBancoDoTitulo(titulo));
    if (!rules || !rules->FormatarBoleto) return false;
    rules->FormatarBoleto(titulo, textos);
    return true;
}

} // namespace praxo::boleto
