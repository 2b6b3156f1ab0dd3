// Whether the boleto printing of a bank account and collection kind was homologated.
#pragma once

#include <QString>

namespace praxo {

class Session;

// True when praxo_fin.homologacao_boleto holds a row for that collection kind and account,
// whatever the row holds. Without a row and with avisar, warns that boletos of that account
// cannot be issued.
bool BoletoHomologado(Session& session, const QString& conta, bool avisar, double idEspecieCobranca,
                      double sequencialContaCorrente);

} // namespace praxo
