/*
 * Builds a dialog around one read-only text box that starts empty; the opener puts the text into
 * the public mObservacao, since nothing here loads or saves it.
 */
#include "TF_Titulo_Pagar_Ocorrencia.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace praxo {

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(QWidget* parent) : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Ocorrencia"));
    setWindowTitle(QStringLiteral("Observação"));
    mObservacao = new QPlainTextEdit(Body);
    mObservacao->setObjectName(QStringLiteral("mObservacao"));
    mObservacao->setReadOnly(true);
    mObservacao->clear();
    auto* layout = new QVBoxLayout(Body);
    layout->addWidget(mObservacao);
    resize(480, 300);
}

} // namespace praxo
