/*
 * Turns the cheques selected on the cheque screen into receipts and hands the report back to that
 * screen to show or print. The base form's preview and print events both end in B_ImprimeClick,
 * told apart by its flag. Selection, session and account are read from the screen at each click
 * through a reference, so the screen must outlive this form.
 */
#include "TF_Relatorio_Recibo.h"

#include "ChequeReceipts.h"
#include "TF_Impressao_Cheque_Fresquin.h"

#include "database/SessionRoutines.h"
#include "forms/base/FormErrors.h"
#include "platform/Dialogs.h"

#include <QToolButton>

namespace praxo {

TF_Relatorio_Recibo::TF_Relatorio_Recibo(TF_Impressao_Cheque_Fresquin& tela, QWidget* parent)
    : TF_Print_Form(parent), tela_(tela) {
    setObjectName(QStringLiteral("F_Relatorio_Recibo"));
    setWindowTitle(QStringLiteral("Impressão de Recibos"));
    PrintDialog1 = [] {
        return Dialogs().Message(MessageKind::Confirmation, CaptionFor(MessageKind::Confirmation),
                                 QStringLiteral("Imprimir \"Recibos\"?"), mbYes | mbNo, mbYes) == mbYes;
    };
    EventoVisualizaFilho = [this] { B_ImprimeClick(false); };
    EventoImprimeFilho = [this] { B_ImprimeClick(true); };
}

void TF_Relatorio_Recibo::showEvent(QShowEvent* event) {
    TF_Print_Form::showEvent(event);
    // Runs after the base handler, so both buttons end up enabled at each showing, whatever state
    // it left them in.
    B_Visualiza->setEnabled(true);
    B_Imprime->setEnabled(true);
}

void TF_Relatorio_Recibo::B_ImprimeClick(bool imprime) {
    if (!PrintDialog1())
        return;
    const std::vector<qint64> movimentos = tela_.MovimentosSelecionados();
    if (imprime && !PrintDialog1())
        return;
    if (movimentos.empty())
        return;
    // The report is a local object, so the callback that receives it must be done with it before
    // returning.
    cheque::TF_Recibo_Cheque recibo(
        cheque::LeRecibos(tela_.DataSession(), movimentos, tela_.seq_conta, EmpresaAtual(tela_.DataSession())));
    if (imprime)
        tela_.ImprimeRelatorio(recibo);
    else
        tela_.MostraRelatorio(recibo);
}

} // namespace praxo
