/*
 * Decides whether an item credits the payee's account and, if it does, lists the payee details
 * left blank. RunSteps::validate asks only for items with nothing yet logged through
 * PaymentRun::Log, and logs each string returned; a single logged row makes logCheck abort before
 * the file is opened. The functions keep no state and work from the item and their arguments
 * alone.
 */
#include "PayeeCheck.h"

#include "ItemFields.h"

namespace praxo::pagamento {
namespace {

// Blank, or digits that are all zeros: no bank, agency, account or tax number.
bool vazio(const records::Row& item, const char* column) {
    const QString v = item.Text(column).trimmed();
    // Only a letter or a nonzero digit counts as content, so "000-0" is empty and "00010" is not.
    for (const QChar c : v)
        if (c != u'0' && (c.isDigit() || c.isLetter()))
            return false;
    return true;
}

} // namespace

bool CreditaContaFavorecido(const records::Row& item, int bancoPagamento) {
    if (item.Text(QStringLiteral("TIPO")).trimmed() != QLatin1String("D"))
        return false;
    const QString mod = item.Text(QStringLiteral("MODALIDADE_PAGAMENTO")).trimmed();
    // The same code differs by bank: "03" is an account credit by default but not for 409. For 422
    // and 745 the false result makes ProblemasFavorecido return an empty list.
    switch (bancoPagamento) {
    case 409: return IsOneOf(mod, {"01", "02"});  // other banks' accounts, Unibanco's own
    case 422:
    case 745: return false;                        // own kind codes, checked by their generators
    default: return IsOneOf(mod, {"01", "03", "05", "41", "43"});  // credit, DOC, savings, TED
    }
}

QStringList ProblemasFavorecido(const records::Row& item, int bancoPagamento, const PayeeFields& layout) {
    QStringList problemas;
    if (!CreditaContaFavorecido(item, bancoPagamento))
        return problemas;
    QStringList faltam;
    const QString mod = item.Text(QStringLiteral("MODALIDADE_PAGAMENTO")).trimmed();
    // A kind in ownBankKinds waives the bank alone; agency and account stay required.
    if (!layout.ownBankKinds.contains(mod) && vazio(item, "CODIGO_BANCO_FORNECEDOR"))
        faltam << QStringLiteral("banco");
    if (vazio(item, "CODIGO_AGENCIA_FORNECEDOR"))
        faltam << QStringLiteral("agência");
    if (vazio(item, "CONTA_CORRENTE"))
        faltam << QStringLiteral("conta corrente");
    if (!faltam.isEmpty())
        problemas << QStringLiteral("Dados bancários do favorecido não preenchidos (%1)!").arg(faltam.join(QStringLiteral(", ")));
    if (!layout.supplierForBlankPayee) {
        QStringList favorecido;
        if (item.Text(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO")).trimmed().isEmpty())
            favorecido << QStringLiteral("nome");
        if (vazio(item, "CNPJ_FAVORECIDO"))
            favorecido << QStringLiteral("CPF/CNPJ");
        if (!favorecido.isEmpty())
            problemas << QStringLiteral("Favorecido sem %1 na modalidade de pagamento!").arg(favorecido.join(QStringLiteral(" e ")));
    }
    return problemas;
}

} // namespace praxo::pagamento
