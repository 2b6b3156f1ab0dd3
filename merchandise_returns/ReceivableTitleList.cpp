/*
 * Opens the receivables list for the return screens and passes their new and consult requests to
 * it. AbreTitulos carries the caller's parameters into the title query, and B_AlteraClick then
 * acts on that query's current row.
 */
#include "ReceivableTitleList.h"

#include "database/Query.h"
#include "receivables/TF_Titulo_Receber_Novo.h"
#include "receivables/TF_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/TitleQuery.h"

namespace praxo {

ListaTitulosReceber::ListaTitulosReceber(Session& session, QWidget* owner)
    : lista_(std::make_unique<praxo::TF_Titulo_Receber_Novo>(session, owner)) {}

ListaTitulosReceber::~ListaTitulosReceber() = default;

QVariant ListaTitulosReceber::PrimeiraEmpresa() {
    Query& empresas = *lista_->Q_Empresa;
    if (!empresas.Active())
        empresas.Open();
    empresas.First();
    return empresas.IsEmpty() ? QVariant() : empresas.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
}

void ListaTitulosReceber::AbreTitulos() {
    TitleQuery& titulos = *lista_->Q_Titulo_Receber;
    // Closed first so that Open runs the query again with the new values.
    titulos.Close();
    for (const auto& [nome, valor] : Q_Titulo_Receber_Params.Items())
        titulos.ParamByName(nome.toUpper(), valor);
    titulos.Open();
}

void ListaTitulosReceber::B_NovoClick() { lista_->B_NovoClick(); }

void ListaTitulosReceber::B_AlteraClick(bool somenteLeitura) {
    TitleQuery& titulos = *lista_->Q_Titulo_Receber;
    // Without a current row there is nothing to consult or edit, so the call does nothing.
    if (!titulos.Active() || titulos.IsEmpty())
        return;
    // Set on both paths, so an edit clears the flag that an earlier consultation left.
    lista_->SomenteLeitura = somenteLeitura;
    if (somenteLeitura)
        lista_->F_Titulo_Receber_Novo_Detalhe->ConsultaRegistro(titulos);
    else
        lista_->B_AlteraClick();
}

} // namespace praxo
