/*
 * Lets the return wizard enter a refund title through the payables list and its editor. The caller
 * fills the inherited fields and Q_TituloPagar_Params, then calls NovoTituloModal, which hands
 * them on and opens the editor. TituloAtual afterwards compares the list's current key with the
 * one noted before the editor, so it gives 0 until an entry has been made.
 */
#include "PayableForReturn.h"

#include "database/Query.h"
#include "payables/PayableQuery.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"

#include <QToolButton>

namespace praxo {

ListaTitulosPagar::ListaTitulosPagar(Session& session, QWidget* owner)
    : lista_(std::make_unique<praxo::TF_Titulo_Pagar>(session, owner)) {}

// Defaulted here because the header only forward-declares the list type, and unique_ptr needs the
// complete type to delete it.
ListaTitulosPagar::~ListaTitulosPagar() = default;

QVariant ListaTitulosPagar::PrimeiraEmpresa() {
    Query& empresas = *lista_->Q_Empresa;
    if (!empresas.Active())
        empresas.Open();
    empresas.First();
    return empresas.IsEmpty() ? QVariant() : empresas.FieldByName(QStringLiteral("CODIGO_EMPRESA")).Value();
}

void ListaTitulosPagar::AbreTitulos() {
    const QVariant* empresa = Q_TituloPagar_Params.Find(QStringLiteral("empresa"));
    const QVariant* chave = Q_TituloPagar_Params.Find(QStringLiteral("Chave"));
    lista_->Abre(empresa ? empresa->toInt() : 0, chave ? chave->toDouble() : 0);
}

void ListaTitulosPagar::NovoTituloModal() {
    lista_->utiliza_devolucao = utiliza_devolucao;
    lista_->v_EmpresaDevolucao = v_EmpresaDevolucao;
    lista_->v_ClienteDevolucao = v_ClienteDevolucao;
    lista_->v_ValorDevolucao = v_ValorDevolucao;
    // A list already open is kept as it is, so changed parameters need a call to AbreTitulos
    // first.
    if (!lista_->Q_TituloPagar->Active())
        AbreTitulos();
    // Must be read before NovoRegistro: with 501 before and 502 after, TituloAtual gives 502; with
    // 501 both times it gives 0.
    chaveAntes_ = chaveCorrente();
    TF_Titulo_Pagar_Detalhe& editor = *lista_->F_Titulo_Pagar_Detalhe;
    editor.AtivaOuDesativa = AtivaOuDesativa;
    editor.b_parcela->setEnabled(b_parcela_Enabled);
    editor.NovoRegistro(*lista_->Q_TituloPagar);
    novoFeito_ = true;
}

// The title just saved: the list's current row after the editor, when it is not the row
// that was current before (a cancelled entry goes back to that one, which is no refund).
double ListaTitulosPagar::TituloAtual() {
    if (!novoFeito_)
        return 0;
    const double chave = chaveCorrente();
    return chave != chaveAntes_ ? chave : 0;
}

double ListaTitulosPagar::chaveCorrente() const {
    const PayableQuery& titulos = *lista_->Q_TituloPagar;
    if (!titulos.Active() || titulos.IsEmpty())
        return 0;
    return titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).AsFloat();
}

} // namespace praxo
