// The payable-title list: owns the title dataset Q_TituloPagar with its row rules and the
// one title editor, which edits the list's current row in place. Its search state (company,
// situation boxes, field, operator and word) chooses the rows; the merchandise-return
// wizard drives it without showing it to enter a refund payable.
#pragma once

#include "forms/base/TF_EntryGrid2.h"

#include <QDate>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace praxo {

class ListSearchPanel;
struct ListSearchSetup;
class PayableQuery;
class Query;
class Session;
class TDBGrid;
class TF_Listagem;
class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar(Session& session, QWidget* parent = nullptr);
    ~TF_Titulo_Pagar() override;

    Session& DataSession() const { return session_; }
    PayableQuery* Q_TituloPagar;
    Query* Q_Empresa;
    TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe;

    // Search state.
    QComboBox* Combo_Empresa;  // item data = company code (0: "<Todas>")
    QCheckBox* CheckBox1;      // "Abertos"
    QCheckBox* CheckBox2;      // "Liquidados"
    QCheckBox* CheckBox3;      // "Vencidos"
    QCheckBox* CheckBox4;      // "PagFor"
    QComboBox* ComboBox1;      // search field
    QComboBox* ComboBox2;      // operator
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QToolButton* B_Pesquisa;
    TDBGrid* DBGrid1;

    QString sql_titulo_pagar;
    int utiliza_devolucao = 0;
    double v_EmpresaDevolucao = 0;
    double v_ClienteDevolucao = 0;
    double v_ValorDevolucao = 0;
    double v_ValorContrato = 0;
    bool titulo = false;
    bool v_CadastroContrato = false;
    bool vCapitalGiro = false;
    bool v_atualiza_modalidade = false;

    // ALTERA_TITULO_PAGAR of the company (Q_BloqueiaAlteracaoTitulo), reopened for a title's
    // company before a change.
    int AlteraTituloPagar() const { return alteraTituloPagar_; }
    void AbreBloqueiaAlteracaoTitulo(int empresa);

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void B_PesquisaClick();
    // The printout of the searched titles: supplier, amounts and their totals.
    void MontaListagem(TF_Listagem& listagem);
    void FormShow() override;

    // Opens the dataset with the given parameters (the opening step chooses the blocks);
    // unset situation flags count as neither.
    void Abre(int empresa, double chave, const QString& aberto = {}, const QString& liquidado = {},
              const QString& vencido = {}, int retornoPagfor = 0);
    void SetEmpresa(int codigo);
    int Empresa() const;

    // Row rules the editor relies on.
    bool habilitarDataEmissao(Dataset& dataSet);
    int DiasEmissaoTituloAvulso();
    bool ValidaDataEmissao(Dataset& dataSet);
    void AjustaTipoDesconto();
    // Whether the list counts as shown on screen (the editor's lock rules read it).
    bool ListaVisivel() const;

    // The workstation's date (the rules' "today"), from the injectable clock.
    static QDate Hoje();

private:
    void buildScreen();
    static ListSearchSetup searchSetup();
    void loadEmpresas();
    void bindRules();
    void beforeOpen();
    void afterInsert();
    void afterEdit();
    void beforePost();
    void afterPost();
    void beforeDelete();
    QVariant searchValue(int item) const;
    bool somenteTitulosDoUsuario();

    Session& session_;
    std::unique_ptr<PayableQuery> query_;
    std::unique_ptr<Query> empresas_;
    ListSearchPanel* search_ = nullptr;
    int alteraTituloPagar_ = 0;
};

// The library-wide list instance (the editor and the modality form reach the list here).
TF_Titulo_Pagar*& F_Titulo_Pagar();

} // namespace praxo
