// Instalments of a receivable title ("Gerar Parcelas Contas Receber"): copies of the title
// with the next instalment numbers and due dates a fixed date or a step of days apart.
#pragma once

#include "forms/base/BaseForms.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace praxo {

class Dataset;
class Session;

// A title number as the instalments continue it: "123/2" with separator "/" gives prefix
// "123" and next counter 3; a number without separator is all instalment.
struct InicioParcelas {
    QString prefixo;
    int contador = 1;  // the first copy's instalment
};
InicioParcelas ProximaParcela(const QString& numero, const QString& separador);

class TF_GerarParcelasContasReceber : public TF_Single_Form {
    Q_OBJECT
public:
    // `titulo`: the list's title dataset on the source title; `grava` saves the editor's row.
    TF_GerarParcelasContasReceber(Session& session, Dataset& titulo, std::function<void()> grava, QWidget* parent = nullptr);

    QLineEdit* Edit1;  // count
    QLineEdit* Edit2;  // day step
    QLabel* Label_Valor;
    QLabel* Label_Vencimento;
    QRadioButton* Fixo;
    QRadioButton* ProjecaoDias;
    QToolButton* B_OK;

    QString v_numero_titulo;
    double v_new_sequencial = 0;

    // Prepared by the editor before each showing.
    void Prepara(double valor, const QDate& vencimentoOriginal);
    void B_OKClick();

private:
    void regra();

    Session& session_;
    Dataset& titulo_;
    std::function<void()> grava_;
    QDate base_;
};

} // namespace praxo
