// The collection parameters of a company: the list of its accounts' parameter rows, from
// which the editor opens for a new, changed or deleted row, and the general collection
// parameters, written only through the lock button after a login holding the admin role.
#pragma once

#include "GravacaoParametro.h"

#include "forms/base/StatementQuery.h"
#include "forms/base/TF_EntryGrid5.h"

#include <functional>
#include <memory>

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QTabWidget;

namespace praxo {

class TDBGrid;
class TF_ParametrosCobrancaDetalhe;
namespace parametros {
struct CampoGeral;
}

class TF_ParametrosCobranca : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_ParametrosCobranca(Session& session, QWidget* parent = nullptr);
    ~TF_ParametrosCobranca() override;

    StatementQuery Q_ParametrosCobranca;  // the list's MainTable
    Query Q_Empresa;
    TCachedQuery Q_ParametrosGerais;
    QComboBox* DBLKEmpresa;
    QTabWidget* PGC_Principal;
    TDBGrid* CXG_ContasDeCobranca;
    QGroupBox* GBX_ImpressaoBoleto;
    QGroupBox* GBX_RemessaRetorno;
    QToolButton* B_Bloqueio;
    parametros::GravacaoParametro Gravacao;
    TF_ParametrosCobrancaDetalhe* F_ParametrosCobrancaDetalhe = nullptr;  // while an action runs
    int& VerificaMensagemGerarObservacaoPadraoVariaveis = Gravacao.VerificaMensagemGerarObservacaoPadraoVariaveis;

    // The login behind the lock button; answers whether it was accepted with the role.
    // Tests and the host replace it; the standard one shows the login dialog.
    std::function<bool()> LoginBloqueio;

    int Empresa() const;
    void FormShow() override;
    void Reabre();
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_BloqueioClick();
    void GravaBloqueioParametros();
    void AtualizaBotaoBloqueio();
    void AbreParametrosGerais();
    qint64 SequencialContaPadrao();
    // "Forma de Desconto": the abatement instruction shows only for 'I'; `limpa` clears it
    // for any other choice.
    void AplicaFormaDesconto(bool limpa);
    // One homologation default written into the company's general parameters.
    void GravaParametroHomologacao(const QString& coluna, const QVariant& valor);
    // "Exclui" only after a row whose account has no homologation record is clicked.
    void Ativa_Desativa_Botoes() override;
    bool ContaSemHomologacao(const QVariant& conta);

private:
    void montaParametrosGerais();
    QWidget* campoGeral(QFormLayout& form, QWidget* pai, const parametros::CampoGeral& c);
    void SaidaCampoGeral(const parametros::CampoGeral& c, QLineEdit* edit);
    QWidget* PNL_Abatimento = nullptr;
    bool excluiPermitido_ = false;
    void comEditor(const std::function<void(TF_ParametrosCobrancaDetalhe&)>& acao);
    void habilitaGrupos();
    Session& session_;
    int listenerMain_ = 0;
};

} // namespace praxo
