/*
 * Shows the observation of the dataset's current row in a window with a single exit button. The
 * text is loaded again at each showing, so a reused window follows the row the cursor is on by
 * then.
 */
#include "TF_Titulo_Receber_Novo_Observacao_Instrucao.h"

#include "platform/Dataset.h"

#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

TF_Titulo_Receber_Novo_Observacao_Instrucao::TF_Titulo_Receber_Novo_Observacao_Instrucao(Dataset& instrucoes, QWidget* parent)
    : TFilter(parent), instrucoes_(instrucoes) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Observacao_Instrucao"));
    setWindowTitle(QStringLiteral("Observação Instrução"));
    // The explicit flags give the title bar minimise and close buttons but no maximise button.
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    B_OK->setText(QStringLiteral("&Sair"));
    SetToolButtonVisible(B_Cancela, false);
    auto* layout = new QVBoxLayout(Body);
    DBMemo_OBSERVACAO = new QPlainTextEdit(Body);
    DBMemo_OBSERVACAO->setObjectName(QStringLiteral("DBMemo_OBSERVACAO"));
    layout->addWidget(DBMemo_OBSERVACAO);
    resize(480, 300);
}

void TF_Titulo_Receber_Novo_Observacao_Instrucao::FormShowObservacao() {
    // A closed or empty dataset has no row to read, so the memo is shown blank.
    const QString texto = instrucoes_.Active() && !instrucoes_.IsEmpty()
                              ? instrucoes_.FieldByName(QStringLiteral("OBSERVACAO")).AsString() : QString();
    DBMemo_OBSERVACAO->setPlainText(texto);
    // Up to 500 characters fit the window; a longer text gets its vertical scroll bar.
    DBMemo_OBSERVACAO->setVerticalScrollBarPolicy(texto.size() < 501 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    DBMemo_OBSERVACAO->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The text and scroll bar policy are set before the base class handles the showing.
void TF_Titulo_Receber_Novo_Observacao_Instrucao::showEvent(QShowEvent* event) {
    FormShowObservacao();
    TFilter::showEvent(event);
}

} // namespace praxo
