// The searches behind a receivable title's code fields, by field name: the title editor's,
// the complementary boleto's and those of the titles a conversion creates.
#pragma once

#include "forms/base/BotaoPesquisa.h"

#include <QVariant>

#include <optional>

namespace praxo {

// The rows a title's searches narrow by: the title row's client, company and local company
// and the configuration switches that restrict them.
struct ContextoPesquisaTitulo {
    QVariant cliente;
    QVariant empresa;
    QVariant empresaLocal;
    bool filtraAgente = false;    // only the agents of the client
    bool planoUnificado = false;  // the commitment is a leaf ledger account of the company
    // The ledger account whose cost objects the cost-object search offers; null: every
    // active one.
    QVariant contaContabil;
};

// Null for a field without a search of its own here.
std::optional<Pesquisa> PesquisaCampoTitulo(const QString& field);
std::optional<Pesquisa> PesquisaCampoTitulo(const QString& field, const ContextoPesquisaTitulo& contexto);

// Receipt commitments that are active for the finance side; with the unified chart only
// the codes of leaf ledger accounts of the company or of a company it is a branch of.
// Result: the code (column 2).
Pesquisa PesquisaEmpenhoTitulo(bool planoUnificado, const QVariant& empresa);
// Collection species by description. Result: the species (column 1).
Pesquisa PesquisaEspecieCobrancaTitulo();
// Banks by name. Result: the code (column 2).
Pesquisa PesquisaBancoTitulo();
// Accounts of the bank by name, with the agency and bank; when `empresaLocal` is given only
// those of that company or of a company it is a branch of. Result column as asked ("ID",
// the account's key, is column 5).
Pesquisa PesquisaContaCorrenteTitulo(const QVariant& banco, const std::optional<QVariant>& empresaLocal, int resultado);

// The condition "rows of the company :empresa or of a company it is a branch of" on the
// company column of `alias`.
QString EmpresaOuFilialTitulo(const QString& alias);

} // namespace praxo
