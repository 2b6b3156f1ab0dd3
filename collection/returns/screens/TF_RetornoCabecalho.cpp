/*
 * Edits the file name of a return directly in the caller's dataset and shows the return's number,
 * bank and date as a caption. A dataset listener calls mostra again on each event, so the caption
 * follows the current row. The dataset must outlive the window, whose destructor still uses it.
 */
#include "TF_RetornoCabecalho.h"

#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"

#include <QFormLayout>
#include <QLabel>

namespace praxo {

TF_RetornoCabecalho::TF_RetornoCabecalho(TCachedQuery& retorno, QWidget* parent)
    : TCF_DetailGrid7(parent), retorno_(retorno) {
    setObjectName(QStringLiteral("F_RetornoCabecalho"));
    setWindowTitle(QStringLiteral("Arquivo de Retorno"));
    auto* layout = new QFormLayout(Body);
    lblRetorno = new QLabel(Body);
    lblRetorno->setObjectName(QStringLiteral("lblRetorno"));
    edtNomeArquivo = new TDBEdit(retorno, QStringLiteral("NOME_ARQUIVO"), Body);
    layout->addRow(QStringLiteral("Retorno"), lblRetorno);
    layout->addRow(QStringLiteral("Nome do Arquivo"), edtNomeArquivo);
    listener_ = retorno.AddListener([this](DatasetEvent, int) { mostra(); });
    mostra();
    resize(480, 160);
}

TF_RetornoCabecalho::~TF_RetornoCabecalho() {
    // The listener captures this, so it has to go before the window does.
    retorno_.RemoveListener(listener_);
    delete edtNomeArquivo;
}

void TF_RetornoCabecalho::mostra() {
    // A row being inserted is shown even while the dataset counts as empty.
    if (!retorno_.Active() || (retorno_.IsEmpty() && retorno_.State() != DatasetState::Insert)) {
        lblRetorno->clear();
        return;
    }
    auto valor = [this](const char* campo) { return retorno_.FieldByName(QString::fromLatin1(campo)).AsString(); };
    lblRetorno->setText(QStringLiteral("%1 - %2 (%3)").arg(valor("SEQUENCIAL_RETORNO"), valor("NOME_BANCO"), valor("DATA")));
}

} // namespace praxo
