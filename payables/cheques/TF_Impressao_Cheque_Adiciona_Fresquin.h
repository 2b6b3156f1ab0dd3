// "Adicionar Cheques": lists the account's unnumbered cheques, or the numbered ones of a
// period, that are not in the print list; OK (or a double click) puts the current one in.
#pragma once

#include "forms/base/BaseForms.h"

#include <memory>

class QLineEdit;
class QRadioButton;

namespace praxo {

class Query;
class TDBGrid;
class TF_Impressao_Cheque_Fresquin;

class TF_Impressao_Cheque_Adiciona_Fresquin : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Impressao_Cheque_Adiciona_Fresquin(TF_Impressao_Cheque_Fresquin& tela, QWidget* parent = nullptr);
    ~TF_Impressao_Cheque_Adiciona_Fresquin() override;

    QRadioButton* NaoImpressos;  // LumbraRadioGroup1 items
    QRadioButton* Impressos;
    QLineEdit* DateEdit1;  // period, "dd/mm/yyyy"
    QLineEdit* DateEdit2;
    QToolButton* b_executa;
    QToolButton* b_cancela;
    TDBGrid* DBGrid1;

    void LumbraRadioGroup1Click();
    void b_executaClick();
    // "&OK": adds the current row and stays open.
    void B_SairClick();
    void b_cancelaClick();
    void DBGrid1DblClick() { B_SairClick(); }
    Query& Cheques() { return *Q_Cheques; }

private:
    TF_Impressao_Cheque_Fresquin& tela_;
    std::unique_ptr<Query> Q_Cheques;
};

} // namespace praxo
