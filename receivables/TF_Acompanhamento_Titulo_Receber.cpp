/*
 * Edits one follow-up comment and its next date on the current row of a comment dataset supplied
 * by the caller. On show, the row is loaded into the controls and the tick box is set from whether
 * a date is stored. From then on typing in the memo goes into the dataset row, while the date box
 * is bound to its own column. The tick box only enables or disables the date box.
 */
#include "TF_Acompanhamento_Titulo_Receber.h"

#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QPlainTextEdit>

namespace praxo {
namespace {

const QString kWhite = QStringLiteral("background-color: white;");
const QString kButtonFace = QStringLiteral("background-color: #d4d0c8;");

} // namespace

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(TCachedQuery& comentarios, QWidget* parent)
    : TF_DetailGrid5(parent) {
    setObjectName(QStringLiteral("F_Acompanhamento_Titulo_Receber"));
    setWindowTitle(QStringLiteral("Acompanhamento de Cobrança"));
    MainTable = &comentarios;
    auto* form = new QFormLayout(Body);
    DBRichEdit_COMENTARIO = new QPlainTextEdit(Body);
    DBRichEdit_COMENTARIO->setObjectName(QStringLiteral("DBRichEdit_COMENTARIO"));
    form->addRow(QStringLiteral("Comentários"), DBRichEdit_COMENTARIO);
    cbProxAcompanhamento = new QCheckBox(QStringLiteral("Próximo Acompanhamento em"), Body);
    cbProxAcompanhamento->setObjectName(QStringLiteral("cbProxAcompanhamento"));
    DBEDATA_PROX_OCORRENCIA = new TDBEdit(comentarios, QStringLiteral("DATA_PROX_OCORRENCIA"), Body);
    DBEDATA_PROX_OCORRENCIA->setObjectName(QStringLiteral("DBEDATA_PROX_OCORRENCIA"));
    form->addRow(cbProxAcompanhamento, DBEDATA_PROX_OCORRENCIA);
    FirstTabField = DBRichEdit_COMENTARIO;
    // The memo writes the comment into the row as it is typed.
    connect(DBRichEdit_COMENTARIO, &QPlainTextEdit::textChanged, this, [this] {
        // carregaComentario sets this flag while it fills the memo; without the test, merely
        // showing a row would put it into edit.
        if (DBRichEdit_COMENTARIO->property("loading").toBool() || !MainTable)
            return;
        // A row being browsed has to enter Edit before its field is set; an empty dataset has no
        // row to edit and is left alone.
        if (MainTable->State() == DatasetState::Browse && !MainTable->IsEmpty())
            MainTable->Edit();
        if (MainTable->State() == DatasetState::Insert || MainTable->State() == DatasetState::Edit)
            MainTable->FieldByName(QStringLiteral("COMENTARIO")).SetValue(DBRichEdit_COMENTARIO->toPlainText());
    });
    connect(cbProxAcompanhamento, &QCheckBox::clicked, this, [this] { cbProxAcompanhamentoClick(); });
    OnShow = [this] { FormShowAcompanhamento(); };
    resize(520, 220);
}

void TF_Acompanhamento_Titulo_Receber::carregaComentario() {
    DBRichEdit_COMENTARIO->setProperty("loading", true);
    // A row being inserted counts as present even if the dataset still reports itself empty.
    const bool linha = MainTable->Active() && (!MainTable->IsEmpty() || MainTable->State() == DatasetState::Insert);
    DBRichEdit_COMENTARIO->setPlainText(linha ? MainTable->FieldByName(QStringLiteral("COMENTARIO")).AsString() : QString());
    DBRichEdit_COMENTARIO->setProperty("loading", false);
    DBEDATA_PROX_OCORRENCIA->Reload();
}

void TF_Acompanhamento_Titulo_Receber::habilitaData(bool habilitada) {
    DBEDATA_PROX_OCORRENCIA->setEnabled(habilitada);
    DBEDATA_PROX_OCORRENCIA->setStyleSheet(habilitada ? kWhite : kButtonFace);
}

void TF_Acompanhamento_Titulo_Receber::FormShowAcompanhamento() {
    carregaComentario();
    // Active is tested first, so no field is looked up on a closed dataset.
    const bool comData = MainTable->Active() && !MainTable->FieldByName(QStringLiteral("DATA_PROX_OCORRENCIA")).IsNull() &&
                         (!MainTable->IsEmpty() || MainTable->State() == DatasetState::Insert);
    // setChecked does not emit clicked, so the handler does not run and the date box has to be
    // enabled or disabled explicitly.
    cbProxAcompanhamento->setChecked(comData);
    habilitaData(comData);
}

void TF_Acompanhamento_Titulo_Receber::cbProxAcompanhamentoClick() {
    // Unticking leaves a date already typed in the field.
    habilitaData(cbProxAcompanhamento->isChecked());
}

} // namespace praxo
