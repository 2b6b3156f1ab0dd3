// "Detalhe Recebimento Cheque": one received cheque, typed or read from its magnetic line by
// a CMC-7 reader on the workstation's serial port (or a reader that types into the code
// field). A line read fills bank, agency, cheque number, account and the code; a line that
// is not 30 characters fills nothing.
#pragma once

#include "LiquidacaoDados.h"

#include "forms/base/BaseForms.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;

namespace praxo::liquidacao {

struct ContextoLiquidacao;
class LeitorCheque;

class TF_Recebimento_Titulo_Cheque_Detalhe : public TF_Global_Form5 {
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Cheque_Detalhe(ContextoLiquidacao& contexto, QWidget* parent = nullptr);

    // Edits the cheque modally; true when it was saved ("&Grava").
    bool Edita(Cheque& cheque, bool inserindo);

    QLineEdit *CODIGO_BANCO, *CODIGO_AGENCIA, *NUMERO_CONTA, *NUMERO_CHEQUE, *CODIGO_BARRA, *CODIGO_ESPECIE, *PORTADOR,
        *VALOR;
    QLabel *L_Banco, *L_Cliente, *L_Leitor;
    QDateEdit *VENCIMENTO_ORIGINAL, *VENCIMENTO;
    QToolButton *B_Novo, *B_Grava, *B_Sair2, *B_Configurar, *B_CodigoBarra;
    // The bank and kind searches (F3 in their fields); the bank's is off while the reader is in use.
    QToolButton *SB_Banco, *SB_Especie;
    QLabel* L_Especie;
    LeitorCheque* Leitor;
    int utiliza_leitor_cheque = 0;
    QString Tipo_Leitor;

    // A line from the reader or the code field; false ("Quantidade de caracteres inválida
    // para o código de barras !") when it is not a cheque line.
    bool LeLinha(const QString& linha);
    bool CODIGO_BARRAExit();
    void CODIGO_BANCOExit();
    void CODIGO_ESPECIEExit();
    void SB_BancoClick();
    void SB_EspecieClick();
    void B_GravaClick();

private:
    // False (after its message) when the reader could not be opened.
    bool configuraLeitor();

    ContextoLiquidacao& contexto_;
    Cheque* cheque_ = nullptr;
    bool inserindo_ = false;
    bool gravado_ = false;
};

} // namespace praxo::liquidacao
