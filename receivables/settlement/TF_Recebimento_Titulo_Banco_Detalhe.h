// "Detalhes Recebimento Título": one settlement line. The user types the gross value (the
// net follows) or the net value (the gross follows), the additions and discounts the
// company lets him change with their ledger accounts, the date when the opener allows it,
// and a note. "Grava" refuses an amount without its account and writes the line to the
// session's work table (in return mode it only keeps the edits); Tag tells the opener
// whether the line was confirmed (1) or left (0).
#pragma once

#include "ContextoLiquidacao.h"
#include "LinhaLiquidacao.h"

#include "forms/base/BaseForms.h"

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace praxo::liquidacao {

class TF_Recebimento_Titulo_Banco_Detalhe : public TF_Global_Form5 {
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Banco_Detalhe(ContextoLiquidacao& contexto, QWidget* parent = nullptr);

    // Opens the editor modally on the line; answers Tag. The line keeps the confirmed edits.
    int AlteraRegistro(LinhaLiquidacao& linha);
    int Tag = 0;
    // Locks the gross, net, addition and discount fields (changing only the accounts).
    void SomenteContas(bool on) { somenteContas_ = on; }
    void HabilitaData(bool on) { habilitaData_ = on; }
    // Where "Grava" writes the line; by default the session's work lines.
    std::function<void(const LinhaLiquidacao&)> OnGrava;

    QLineEdit *E_Especie, *E_Titulo, *E_Vencimento, *E_Valor, *E_Valor_Aberto;
    QLineEdit *VALOR_BRUTO, *VALOR_LIQUIDO, *ACRESCIMO1, *ACRESCIMO2, *DESCONTO1, *DESCONTO2;
    QLineEdit *CONTA_CA1, *CONTA_CA2, *CONTA_CD1, *CONTA_CD2;
    QLabel *L_CA1, *L_CA2, *L_CD1, *L_CD2;
    // The ledger-account searches beside the four account fields (F3 in the field).
    QToolButton *SB_CA1, *SB_CA2, *SB_CD1, *SB_CD2;
    QDateEdit* DATA;
    QLineEdit* OBSERVACAO;
    QRadioButton *RB_Bruto, *RB_Liquido;
    QToolButton *B_Novo, *B_Grava, *B_Sair2;

    void B_GravaClick();
    void B_SairClick2();
    // Net or gross from the parts, as typed so far (on leaving a value field).
    void Atualiza_Valor();
    // Opens the ledger-account search for an account field; the choice goes into it.
    void PesquisaConta(QLineEdit* campo);

private:
    void mostra();
    // With `somente`, only that amount is read and checked.
    bool leCampos(LinhaLiquidacao& l, QString& erro, const QLineEdit* somente = nullptr) const;
    void saiValor(QLineEdit* campo);
    void escreveCampos(const LinhaLiquidacao& l);
    void descricoes();

    ContextoLiquidacao& contexto_;
    LinhaLiquidacao* linha_ = nullptr;
    LinhaLiquidacao edicao_;
    bool somenteContas_ = false;
    bool habilitaData_ = false;
};

} // namespace praxo::liquidacao
