// The exit rules of the parameter editor's coded and numbered fields: each reads its column
// from the row, fills the column's description, and, when the value is refused, tells the
// user, puts the row right as the rule says and throws Abort (the caller keeps the focus).
// Also the lookups of the credit account and of the payee address taken from the company.
#pragma once

#include <QString>
#include <QVariant>

namespace praxo {

class Dataset;
class Session;

namespace parametros {

// Puts the row in edit when it is browsed and sets the column.
void Define(Dataset& row, const QString& coluna, const QVariant& valor);

void RegraEspecie(Session& s, Dataset& row);
void RegraContaContabil(Session& s, Dataset& row);
void RegraInstrucaoRegistro(Session& s, Dataset& row);
void RegraDiasProtesto(Dataset& row);
void RegraDiasDevolucao(Dataset& row);
void RegraUF(Session& s, Dataset& row);
// False (and told) when the postal code is not registered; the value stays.
bool RegraCep(Session& s, const Dataset& row);
void RegraAutoTexto(Session& s, Dataset& row);

// The company's name with its tax number and its address into the payee columns that are
// empty; and the payee columns cleared.
void PreencheEnderecoEmpresa(Session& s, int empresa, Dataset& row);
void LimpaEnderecoBeneficiario(Dataset& row);

// The accounts of the company with that number (active or not): their keys, in key order.
QList<qint64> ContasDoNumero(Session& s, int empresa, const QString& numero);
// The number, name and company of an account; empty when the key is unknown.
struct ContaCredito {
    QString numero;
    QString nome;
    int empresa = 0;
};
ContaCredito DadosConta(Session& s, qint64 conta);

} // namespace parametros
} // namespace praxo
