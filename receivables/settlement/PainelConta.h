// The receiving account of a settlement dialog: the account number typed (or chosen with the
// "..." search, F3 in the field) and the account's name, bank and agency shown beside it.
// Leaving the field checks the number against the accounts the settlement kind may move;
// a number none of them has is refused and the focus stays.
#pragma once

#include <QObject>

class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace praxo::liquidacao {

struct ContextoLiquidacao;
class LiquidacaoDados;

class PainelConta : public QObject {
    Q_OBJECT
public:
    // The widgets are made on `pai`; `comBanco`: the search also shows each account's bank.
    PainelConta(ContextoLiquidacao& contexto, LiquidacaoDados& dados, bool comBanco, QWidget* pai, QObject* dono);

    QLineEdit* Edit3;
    QToolButton* SB_Conta;
    QLabel *L_Conta, *L_Banco, *L_Agencia;

    // Caption, field with its button, then name, bank and agency: columns 0 to 4 of `linha`.
    void Coloca(QGridLayout& grade, int linha);

    // The account typed; false when none was found, which the clerk's own check (`usuario`)
    // refuses with its message.
    bool Edit3Exit(bool usuario);
    // The clerk's check run again by a button of the dialog; false when refused.
    bool Confere();
    void SB_ContaClick();

    // The account found by the last check; 0 when none.
    qint64 Sequencial() const { return sequencial_; }

private:
    ContextoLiquidacao& contexto_;
    LiquidacaoDados& dados_;
    bool comBanco_;
    QLabel* rotulo_;
    qint64 sequencial_ = 0;
};

} // namespace praxo::liquidacao
