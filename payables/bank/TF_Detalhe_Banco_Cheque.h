// Where one field of the cheque is printed for a bank: a line and a column of the text
// printer, typed straight into the bank row the bank editor is editing (which saves it).
// One dialog per field; the year adds its number of digits, the due date the text printed
// before it.
#pragma once

#include "forms/base/BaseForms.h"

class QComboBox;

namespace praxo {

class Dataset;
class TDBEdit;

class TF_Detalhe_Banco_Cheque : public TF_Single_Form {
    Q_OBJECT
public:
    TDBEdit* DBEdit_Linha;   // "Linha"
    TDBEdit* DBEdit_Coluna;  // "Coluna"

protected:
    TF_Detalhe_Banco_Cheque(Dataset& banco, const QString& nome, const QString& titulo, const QString& linha,
                            const QString& coluna, bool focaLinha, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    Dataset& banco_;

private:
    bool focaLinha_;
};

#define PRAXO_CHEQUE_DIALOG(Nome)                                      \
    class Nome : public TF_Detalhe_Banco_Cheque {                      \
    public:                                                            \
        explicit Nome(Dataset& banco, QWidget* parent = nullptr);      \
    };

PRAXO_CHEQUE_DIALOG(TF_Detalhe_Banco_Cheque_Valores)
PRAXO_CHEQUE_DIALOG(TF_Detalhe_Banco_Cheque_Extenso)
PRAXO_CHEQUE_DIALOG(TF_Detalhe_Banco_Cheque_Extenso2)
PRAXO_CHEQUE_DIALOG(TF_Detalhe_Banco_Cheque_Nominal)
PRAXO_CHEQUE_DIALOG(TF_Detalhe_Banco_Cheque_Data)
#undef PRAXO_CHEQUE_DIALOG

class TF_Detalhe_Banco_Cheque_Ano : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    explicit TF_Detalhe_Banco_Cheque_Ano(Dataset& banco, QWidget* parent = nullptr);
    QComboBox* DBLookupComboBox1;  // "Qtd. Caracteres": 4 "4 - AAAA", 2 "2 - AA"

protected:
    void showEvent(QShowEvent* event) override;
};

class TF_Detalhe_Banco_Cheque_Vencimento : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
public:
    explicit TF_Detalhe_Banco_Cheque_Vencimento(Dataset& banco, QWidget* parent = nullptr);
    TDBEdit* DBEdit_Descricao;  // "Descrição"
};

} // namespace praxo
