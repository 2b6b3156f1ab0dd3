// "Modalidade de Pagamento": the editor of one payment instruction of a payable title. It
// edits the title editor's dataset (not owned); the paying bank's tab shows the sub-page of
// the kind of payment (the page tables), the boleto page reads the supplier's code by the
// barcode type's fields, and the workstation's serial reader fills the code edits.
#pragma once

#include "BarcodeReader.h"
#include "BoletoReading.h"
#include "PageRules.h"

#include "forms/base/TF_DetailGrid2.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace praxo {

class Session;
class TCachedQuery;
class TDBEdit;

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Modalidade(Session& session, TCachedQuery& table, QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

    QString leiaute_pagfor;
    double NovoCodBanco = 0;
    QString V_ModalidadePagamento;     // the kind the list banks' field rules last acted on
    modality::PageContext Contexto;   // the payable title the row belongs to

    QTabWidget* PageControl1;
    TDBEdit* DBEdit2;
    QLabel* DBText2;
    QToolButton* B_Leitor;
    QToolButton* B_AtualizaCadForn;
    modality::BarcodeReader* ComPortLeitor;

    void MostraTabBanco();
    // The page and field selection of the row's bank and kind.
    void ConfiguraPaginaModalidade();
    // The Banrisul, Safra, Sofisa and SICOOB lists, read again for the paying bank.
    void AbreConsultasBanco();
    void ModalidadeListaChange(QComboBox* list);
    void SetarCodBarraBoleto();
    void SetaValorCampoBoleto(bool todosCampos);
    void CarregaCamposBoleto();
    void ConectaLeitor();
    void ComDataPacketLeitorPacket(const QString& code);
    void Grava() override;
    // Refund mode (the title list's utiliza_devolucao): no new rows from the form, and saving
    // writes the row without the save checks of the form.
    bool utiliza_devolucao = false;
    // The editor's v_nota_entrada_fechado: the title comes from a closed incoming invoice,
    // so the form only shows the row (nothing editable, nothing saved, no close question).
    bool NotaEntradaFechada = false;
    bool FormCloseQuery() override;
    void B_GravaClick() override;
    // Enter in a code edit parses the code before the form moves on.
    void FormKeyPress(QWidget* focused, bool& swallowed) override;

    // A kind-of-payment list of a bank tab (by its objectName) chose entry `index`.
    void KindChosen(const QString& control, int index);
    // Leaving a payee-bank edit of a credit or boleto page, or a boleto page's type edit.
    void PayeeBankLeft(const QString& edit);
    void BarcodeTypeLeft(const QString& typeEdit);
    void DBEdit2Exit();
    // The bills-and-taxes page with barcode: leaving the barcode or a block of the line, and
    // its layout chosen; the GPS pages' INSS payment code left.
    void TaxBarcodeLeft();
    void TaxBlockLeft(int index);
    void TaxLayoutChosen();
    void InssCodeLeft(const QString& edit);
    void B_AtualizaCadFornClick();

    // Searches: each puts the chosen value into the row and runs the edit's exit.
    QToolButton* SpeedButton6 = nullptr;   // paying bank (only banks with a payment file)
    QToolButton* SpeedButton7 = nullptr;   // the bank register
    void SpeedButton6Click();
    void PesquisaBancoFornecedor(const QString& edit);
    void PesquisaTipoCodBar(const QString& typeEdit, const QString& payeeEdit);
    void PesquisaParametroInss(const QString& edit);
    void DBEdit11Exit();
    // Unibanco's GPS code list: column `resultField` of the chosen code into `column`.
    void PesquisaGpsUnibanco(const QString& edit, int resultField, const char* column);
    void psqFilialCitiBankClick();
    void dbeFilialCitiBankExit();
    // Opens the bank register (the editor, or the host, sets it); the form refreshes nothing.
    std::function<void(QWidget* parent)> CadastroBancos;
    void CadastroBancosClick();

    // The row as the rules see it, and the rules' changes written back into it.
    modality::Row RowValues() const;
    void WriteRow(const modality::Row& before, const modality::Row& after);

private:
    void buildTab(int bank, const QString& leiaute, const QString& caption);
    void applyState(const modality::FormState& state);
    void codeEditLeft(QLineEdit* edit);
    int bank() const;
    QWidget* boletoPageWidget(int bank);
    QTableWidget* gridOf(int bank) const;
    QComboBox* layoutOf(int bank) const;
    void gridEdited();
    void buildLookups(QWidget* tab, int bank, const QString& leiaute);
    void buildTaxPages(QWidget* tab, int bank, const QString& leiaute);
    void showTaxBlocks();
    void afterRules(const modality::Row& before, const modality::Row& after, const modality::FormState& state);
    void onExit(QLineEdit* edit, std::function<void()> handler);
    void buildSearches();
    void somenteLeitura();
    void favorecidoSomenteLeitura();
    void buildListBankLookups(QWidget* tab);
    void buildPageFields(QWidget* tab);
    TDBEdit* pageEdit(QWidget* page, const QString& pageName, const QString& column);
    QToolButton* searchButton(const QString& edit, const QString& button, const QString& hint, std::function<void()> action);
    QVariant pesquisa(const QString& sql, int resultField, bool wordSearch, const QVariantMap& params = {});
    void setColumn(const char* column, const QVariant& value);

    Session& session_;
    TCachedQuery& table_;
    bool loadingGrid_ = false;
};

} // namespace praxo
