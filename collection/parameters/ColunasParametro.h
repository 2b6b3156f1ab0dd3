// The columns of a collection-parameter row: the defaults of a new row, the columns its
// insert and update write, and the columns it repeats from the bank, account, portfolio and
// collection-kind registers, with the labels the consistency check names.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace praxo {

class Dataset;

namespace parametros {

enum class Cadastro { Banco, Conta, Carteira, Especie };

struct ColunaRepetida {
    Cadastro cadastro;
    const char* colunaCadastro;  // column of the register
    const char* colunaLinha;     // column of the parameter row
    const char* rotulo;          // label in the consistency message
};

// The register's name after "Cadastro de" in the consistency message.
QString NomeCadastro(Cadastro cadastro);
// Every repeated column, in the order the consistency check compares them.
const std::vector<ColunaRepetida>& ColunasRepetidas();

// Columns the insert writes (the key and the company among them).
const QStringList& ColunasInsert();
// Columns the update writes besides the insert's (homologation steps and synchronisation).
const QStringList& ColunasSoUpdate();

// The values a new row starts with (the keys are set by the caller).
void AplicaPadroes(Dataset& row);

} // namespace parametros
} // namespace praxo
