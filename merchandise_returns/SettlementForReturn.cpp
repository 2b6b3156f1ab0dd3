/*
 * Opens the settlement screen for a return with the wizard's values already filled in. ShowModal
 * builds a new screen on each call, lets FormShow prepare it, then sets the boxes, date and texts,
 * disables the listed controls and runs it modally.
 */
#include "SettlementForReturn.h"

#include "forms/base/ModalPresenter.h"
#include "receivables/settlement/TF_Recebimento_Titulo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace praxo {

LiquidacaoDevolucao::LiquidacaoDevolucao(Session& session, QWidget* owner) : session_(session), owner_(owner) {}

void LiquidacaoDevolucao::ShowModal() {
    liquidacao::TF_Recebimento_Titulo tela(session_, owner_);
    tela.devolucao = devolucao;
    tela.devolucao_integral = devolucao_integral;
    // Runs before the settings below, so that they replace whatever it puts in the controls.
    tela.FormShow();
    // The local box offers row 0 too, and both boxes start on it.
    if (tela.ComboBox_Local->findData(0) < 0)
        tela.ComboBox_Local->insertItem(0, tela.ComboBox_Empresa->itemText(0), 0);
    tela.ComboBox_Local->setCurrentIndex(tela.ComboBox_Local->findData(0));
    tela.ComboBox_Empresa->setCurrentIndex(tela.ComboBox_Empresa->findData(0));
    tela.DataBase->setDate(DataBase);
    // setDate does not emit editingFinished, so it is emitted by hand for the handlers connected
    // to it.
    emit tela.DataBase->editingFinished();
    tela.ComboBox1->setCurrentIndex(ComboBox1);
    tela.ComboBox1Change();
    tela.Edit2->setText(Edit2);
    tela.L_Nome->setText(Label2);
    // The wizard names the company boxes as the screen's original did.
    const QHash<QString, QString> nomes{{QStringLiteral("DBLookupComboBox1"), QStringLiteral("ComboBox_Local")},
                                        {QStringLiteral("DBLookupComboBox3"), QStringLiteral("ComboBox_Empresa")}};
    // A name without an entry in the map is looked up unchanged, and one that matches no widget is
    // skipped.
    for (const QString& nome : Desabilitados)
        if (QWidget* w = tela.findChild<QWidget*>(nomes.value(nome, nome)))
            w->setEnabled(false);
    RunModal(tela);
}

} // namespace praxo
