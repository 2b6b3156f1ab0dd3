// "Detalhes do Banco": one bank of the register with its payment-file settings, the cheque
// layout (a drawing of a cheque whose parts open the position dialogs), its barcode types,
// its statement mapping and its financial products.
#pragma once

#include "forms/base/TF_DetailGrid2.h"

#include <memory>

class QCheckBox;
class QTabWidget;

namespace praxo {

class Session;
class TCachedQuery;
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TF_Banco_Detalhe_Extrato_Bancario;
class TF_TipoCodBar;

class TF_Banco_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Banco_Detalhe(Session& session, TCachedQuery& bancos, QWidget* parent = nullptr);
    ~TF_Banco_Detalhe() override;

    TDBEdit* DBEdit_Codigo;   // "Banco"
    TDBEdit* DBEdit_Nome;     // "Nome"
    TDBEdit* DBEdit_HomePage; // "Página Web"
    QCheckBox* Chk_Correspondente;  // "Banco Correspondente"
    QTabWidget* PageControl1;
    // "Pagamento Eletrônico"
    TDBEdit* DBEdit_Remessa;  // "Gera Remessa" (lower case)
    TDBEdit* DBEdit_Retorno;  // "Processa Retorno" (lower case)
    TDBComboBox* DBComboBox_Leiaute;
    TDBEdit* DBEdit_ISPB;
    TDBEdit* DBEdit_VersaoLayout;
    TDBEdit* DBEdit_Densidade;
    TDBEdit* DBEdit_NumeroInicial;
    // "Cheque"
    TDBEdit* DBEdit_QtdLinhas;
    TDBEdit* DBEdit_Largura;
    TDBEdit* DBEdit_DigitoImpressora;
    TDBEdit* DBEdit_QtdCheques;
    QToolButton* b_Valor;
    QToolButton* b_Extenso1;
    QToolButton* b_Extenso2;
    QToolButton* b_Nominal;
    QToolButton* b_Data;
    QToolButton* b_Ano;
    QToolButton* b_Vencimento;
    // "Tipos de Códigos de Barra"
    std::unique_ptr<TCachedQuery> Q_TipoCodBar;
    TDBGrid* grdTipoCodBar;
    QToolButton* bt_AdicionaTpCodBar;
    QToolButton* bt_ModificaTpCodBar;
    QToolButton* bt_ExcluirTpCodBar;
    QToolButton* b_copiaTpCodBar;
    // "Extrato Bancário"
    std::unique_ptr<TCachedQuery> Q_Extrato;
    TDBGrid* grdExtrato;
    QToolButton* bt_AdicionaExtrato;
    QToolButton* bt_ModificaExtrato;
    QToolButton* bt_ExcluiExtrato;
    // "Produtos Financeiros"
    std::unique_ptr<TCachedQuery> Q_Produto;
    TDBGrid* grdProduto;
    QToolButton* bt_AdicionaProduto;
    QToolButton* bt_ExcluiProduto;

    TF_TipoCodBar* F_TipoCodBar;
    TF_Banco_Detalhe_Extrato_Bancario* F_Extrato;

    // Values of a new bank; the checks before the bank row is written.
    void BancosAfterInsert();
    void BancosBeforePost();
    void DBEdit_CodigoExit();
    void HabilitaCamposBanco(bool habilita);

    void bt_AdicionaTpCodBarClick();
    void bt_ModificaTpCodBarClick();
    void bt_ExcluirTpCodBarClick();
    void b_copiaTpCodBarClick();
    void bt_AdicionaExtratoClick();
    void bt_ModificaExtratoClick();
    void bt_ExcluiExtratoClick();
    void bt_AdicionaProdutoClick();
    void bt_ExcluiProdutoClick();
    // The cheque drawing's buttons: the dialog of that field, shown modally.
    void AbreCheque(QToolButton* botao);

private:
    void build();
    void abreFilhos();
    void mostraColunasDasListas();
    // A bank being inserted or edited is saved first, then put back into edit.
    void gravaBancoAntes();
    int codigoBanco() const;

    Session& session_;
    TCachedQuery& bancos_;
};

} // namespace praxo
