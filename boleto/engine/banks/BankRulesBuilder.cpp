/*
 * Both functions always throw an Error with the bank's code and name, so the bool operations that
 * call them need no return value.
 */
#include "BankRulesBuilder.h"

#include "platform/Errors.h"

namespace praxo::boleto::rules {

void recusarRemessa(const char* codigo, const QString& nome) {
    throw Error(QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2")
                    .arg(QLatin1String(codigo), nome));
}

void recusarRetorno(const char* codigo, const QString& nome) {
    throw Error(QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2")
                    .arg(QLatin1String(codigo), nome));
}

} // namespace praxo::boleto::rules
