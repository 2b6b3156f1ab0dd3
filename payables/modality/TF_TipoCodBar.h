// The barcode-type screens of the bank register: "Tipo de CodBar" edits one type and lists
// its field table, "Detalhes Pagamento Eletrônico" edits one field, and "Copiar Configuração
// do Boleto de um Banco para Outro" copies a type with its fields to another bank.
#pragma once

#include "forms/base/BaseForms.h"
#include "forms/base/TF_DetailGrid2.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace praxo {

class Session;
class TCachedQuery;
class TDBEdit;
class GroupedFieldGrid;

class TF_Config_Boleto : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Config_Boleto(Session& session, TCachedQuery& fields, QWidget* parent = nullptr);
    TDBEdit* DBEdit2;     // NOME_CAMPO
    QToolButton* B_Campo; // the instruction's columns, as the catalogue writes them
    QComboBox* Tipo;      // " Tipo ": "Código Barra" 0, "Linha Digitável" 1
    // Leaving "Campo": an unknown column is refused; a new row's empty description takes it.
    void DBEdit2Exit();
    void B_CampoClick();

private:
    Session& session_;
    TCachedQuery& fields_;
};

class TF_TipoCodBar : public TF_DetailGrid2 {
    Q_OBJECT
public:
    // `types` is the bank register's type dataset (its current row is the type edited).
    TF_TipoCodBar(Session& session, TCachedQuery& types, QWidget* parent = nullptr);
    ~TF_TipoCodBar() override;

    TDBEdit* dbDescricaoTipo;
    QCheckBox* Chk_Padrao;
    GroupedFieldGrid* grdCfgBoleto;  // grouped by "Tipo"
    std::unique_ptr<TCachedQuery> Q_Config_Boleto;
    TF_Config_Boleto* F_Config_Boleto;

    void ReabreCampos();
    void ChamaCadastroConfigBoleto(QObject* sender);

private:
    Session& session_;
    TCachedQuery& types_;
};

class TF_Copia_Config_Boleto : public TFilter {
    Q_OBJECT
public:
    TF_Copia_Config_Boleto(Session& session, QWidget* parent = nullptr);
    double codigoBancoOrigem = 0;
    double idTipoCodBarOrigem = 0;
    QLabel* L_BancoOrigem;
    QLabel* L_TipoCodBarOrigem;
    QLineEdit* edtBanco;
    QToolButton* b_banco;
    QLabel* L_BancoDestino;
    void b_bancoClick();
    void edtBancoExit();
    void B_OKClick() override;

private:
    Session& session_;
};

} // namespace praxo
