/*
 * Checks the account number typed in a settlement dialog and keeps the key of the account found,
 * which Sequencial() hands out. Leaving the field, Confere and a choice in the search all end in
 * Edit3Exit, so the labels and the key change together in one place. The settlement kind and the
 * local company are read from the shared context at each check, so the context has to be filled
 * before the first one.
 */
#include "PainelConta.h"

#include "ControlesDialogo.h"
#include "ContextoLiquidacao.h"
#include "LiquidacaoDados.h"
#include "PesquisasLiquidacao.h"

#include "forms/base/ExitRule.h"
#include "forms/base/FormErrors.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace praxo::liquidacao {

PainelConta::PainelConta(ContextoLiquidacao& contexto, LiquidacaoDados& dados, bool comBanco, QWidget* pai, QObject* dono)
    : QObject(dono), contexto_(contexto), dados_(dados), comBanco_(comBanco) {
    Edit3 = new QLineEdit(pai);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    rotulo_ = new QLabel(QStringLiteral("Conta"), pai);
    L_Conta = Rotulo(pai, "L_Conta"), L_Banco = Rotulo(pai, "L_Banco"), L_Agencia = Rotulo(pai, "L_Agencia");
    SB_Conta = BotaoPesquisa(Edit3, QStringLiteral("SB_Conta"));
    LigaSaida(Edit3, [this] { Edit3Exit(true); });
    connect(SB_Conta, &QToolButton::clicked, this, [this] { RunGuarded([this] { SB_ContaClick(); }); });
}

void PainelConta::Coloca(QGridLayout& grade, int linha) {
    auto* caixa = new QHBoxLayout;
    caixa->setContentsMargins(0, 0, 0, 0);
    caixa->addWidget(Edit3), caixa->addWidget(SB_Conta);
    grade.addWidget(rotulo_, linha, 0), grade.addLayout(caixa, linha, 1);
    grade.addWidget(L_Conta, linha, 2), grade.addWidget(L_Banco, linha, 3), grade.addWidget(L_Agencia, linha, 4);
}

bool PainelConta::Edit3Exit(bool usuario) {
    const auto conta = dados_.Conta(Edit3->text(), contexto_.tipoBaixa, contexto_.empresaLocal);
    if (!conta) {
        // Key and labels are emptied before the message, so a refused number leaves nothing of the
        // previous account behind.
        sequencial_ = 0;
        L_Conta->clear(), L_Banco->clear(), L_Agencia->clear();
        if (usuario) {
            ShowError(QStringLiteral("Número de Conta Corrente Inválido !"));
            // Abort carries the refusal out to the caller; a quiet check returns false instead.
            throw Abort();
        }
        return false;
    }
    sequencial_ = conta->sequencial;
    L_Conta->setText(conta->nome);
    L_Banco->setText(conta->codigoBanco + QStringLiteral(" - ") + conta->nomeBanco);
    L_Agencia->setText(conta->codigoAgencia + QStringLiteral(" - ") + conta->nomeAgencia);
    return true;
}

bool PainelConta::Confere() {
    return RunFieldCheck(Edit3, [this] { return Edit3Exit(true); });
}

void PainelConta::SB_ContaClick() {
    Edit3->setFocus();
    const QVariant conta = AbrePesquisa(contexto_.session, Edit3->window(),
                                        PesquisaContaCorrente(contexto_.tipoBaixa, contexto_.empresaLocal, comBanco_));
    // A search closed without a choice keeps the number and the account already checked.
    if (conta.isNull())
        return;
    Edit3->setText(conta.toString());
    Confere();
}

} // namespace praxo::liquidacao
