// The tab "Títulos Liquidados" of the settlement screen: the settlements of a period and the
// titles of the chosen one; an entitled user cancels a whole settlement or takes one title
// out of a bank movement; the accounts of a settled line can be changed; a conversion's
// promissory notes are printed again.
#pragma once

#include "LiquidadosDados.h"

#include "database/Query.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QToolButton;

namespace praxo {
class Session;
class TDBGrid;
}

namespace praxo::liquidacao {

class TF_Recebimento_Titulo;

class TF_Recebimento_Titulo_Liquidados : public QWidget {
    Q_OBJECT
public:
    TF_Recebimento_Titulo_Liquidados(TF_Recebimento_Titulo& tela, Session& session);
    ~TF_Recebimento_Titulo_Liquidados() override;

    Query Q_Baixa;
    Query Q_Detalhe;
    QDateEdit *DateEdit_Inicial, *DateEdit_Final;
    QComboBox* ComboBox_TipoBaixa;
    QToolButton *b_executa, *b_cancelar, *b_imprime, *SpeedButton2, *b_modifica;
    TDBGrid *DBGrid_Movimento, *DBGrid_Detalhe;
    QLabel *L_ValorTotal, *L_Quantidade;

    void Mostra();
    void Executa();
    // Moves to a row of the list and shows its titles.
    void Seleciona(int linha);
    std::optional<Baixa> BaixaAtual() const;
    void b_cancelarClick();
    void SpeedButton2Click();
    void b_modificaClick();
    void b_imprimeClick();

private:
    TF_Recebimento_Titulo& tela_;
    Session& session_;
};

} // namespace praxo::liquidacao
