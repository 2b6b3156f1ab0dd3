// The instalment dialog of the payable-title editor: how many instalments, how they fall
// due and whether they are forecasts; OK creates them all in one transaction.
#pragma once

#include "forms/base/BaseForms.h"

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace praxo {

class Session;

class TF_GerarParcelasContasPagar : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasPagar(Session& session, QWidget* parent = nullptr);

    QLineEdit* Edit1;           // "Parcelas"
    QRadioButton* DataFixa;     // VeveveRadioGroup1 items
    QRadioButton* DiaFixo;
    QRadioButton* ProjecaoDias;
    QLineEdit* cxDateEdit1;     // base date
    QLineEdit* Edit2;           // "Prazo"
    QLineEdit* edtDiaFixo;
    QLabel* Label7;             // value of one instalment
    QRadioButton* ManterOrigem; // cxRadioGroup1 items
    QRadioButton* Previsao;
    QWidget* Panel2;
    QLineEdit* EditEmpresaLocal;
    QToolButton* B_Local;  // the local-company search (F3 in the field)
    QLabel* Label10;
    QLineEdit* cxDateEdit2;     // "Emissão"
    QToolButton* B_OK;

    QString v_numero_titulo;
    double v_new_sequencial = 0;

    // Set by the editor: the title the instalments continue, its local company and issue
    // date, and the editor's save and apportionment check run before generating.
    double Titulo = 0;
    QString LocalTitulo;
    QDate EmissaoTitulo;
    std::function<void()> AntesDeGerar;

    void Prepara(double valor, const QDate& base);
    void B_OKClick();
    void ModoClick();
    void OrigemClick();
    void EditEmpresaLocalExit();
    void B_LocalClick();

private:
    Session& session_;
};

} // namespace praxo
