// The detail dialog of the collection-instruction screen ("Detalhes Instrução"): the date
// (always the server's day), complement and observation of the pending row being added.
// OK checks the complement by the instruction's kind: "N" a number not below zero, "D" a
// date; the dialog stays open on a refusal.
#pragma once

#include "forms/base/BaseForms.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

namespace praxo {

class Dataset;
class Session;
class TF_Instrucao_Titulo;

class TF_Instrucao_Titulo_Detalhe : public TFilter {
    Q_OBJECT
public:
    TF_Instrucao_Titulo_Detalhe(Session& session, TF_Instrucao_Titulo& tela);

    QDateEdit* DBDateEdit1;
    QLineEdit* DBEdit1;       // complement
    QPlainTextEdit* DBMemo1;  // observation, at most 1024 characters

    void FormShow();
    void B_OKClick() override;
    // Writes the dialog's date, complement and observation into the pending row.
    void GravaLinha(Dataset& linha);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Session& session_;
    TF_Instrucao_Titulo& tela_;
};

} // namespace praxo
