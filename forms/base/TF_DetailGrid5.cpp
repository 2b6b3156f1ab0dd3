/*
 * Extends the record editor with translated questions, its own delete prompt and a different way
 * of finishing the focused control. Its button handlers and close query push typed text into the
 * row first, then hand over to the base, which calls back into the overridden Grava and
 * perguntaGravar.
 */
#include "TF_DetailGrid5.h"

#include "CachedQuery.h"
#include "SqlMarkers.h"

#include "platform/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace praxo {

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : TF_DetailGrid2(parent) {
    setWindowTitle(QStringLiteral("F_DetailGrid5"));
    B_Novo->setToolTip(QStringLiteral("Gravar e inserir um registro"));
    B_Grava->setToolTip(QStringLiteral("Gravar e fechar a tela"));
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    AddSeparator(QStringLiteral("Template_Separator1"), B_Novo);
    AddSeparator(QStringLiteral("Template_Separator2"), B_Sair);
    if (auto* modifica = PopupMenu2->findChild<QAction*>(QStringLiteral("Modifica1")))
        modifica->setShortcut(QKeySequence(Qt::Key_Return));
    siLang_F_DetailGrid5.Strings = {
        {QStringLiteral("IDS_0"),
         {QStringLiteral("Deseja excluir registro?"), QStringLiteral("Desea borrar el registro?"),
          QStringLiteral("Do you delete record?")}},
        {QStringLiteral("IDS_1"),
         {QStringLiteral("Dados alterados. Deseja gravar o registro?"), QStringLiteral("Desea gravar el registro?"),
          QStringLiteral("Do you save record?")}}};
}

QString TF_DetailGrid5::perguntaGravar() const { return siLang_F_DetailGrid5.GetText(QStringLiteral("IDS_1")); }

// With true, a button that was disabled before the consultation stays disabled afterwards. The
// base method is not virtual, so a call through a TF_DetailGrid2 reference does not come here.
void TF_DetailGrid5::ConsultaRegistro(TCachedQuery& table) { consulta(table, true); }

void TF_DetailGrid5::ExcluiRegistro(TCachedQuery& table, bool Pergunta, int& Retorno) {
    // Without the question, Retorno is also an input: the row is deleted only if the caller passed
    // mrYes.
    if (Pergunta)
        Retorno = Dialogs().Message(MessageKind::Confirmation, CaptionFor(MessageKind::Confirmation),
                                    siLang_F_DetailGrid5.GetText(QStringLiteral("IDS_0")), mbYes | mbNo, mbYes) == mbYes
                      ? mrYes
                      : 7;
    if (Retorno != mrYes)
        return;
    excluiNaTransacao(table);
}

// The focused control is not finished here, so a direct caller runs ExecutaOnExit first, as the
// handlers below do.
void TF_DetailGrid5::Grava() { gravaNaTransacao(); }

void TF_DetailGrid5::ExecutaOnExit() {
    // Every data-aware control writes its text when it loses the focus; an edit box also
    // runs its exit logic once.
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused))
        return;
    focused->clearFocus();
    // Queued events are delivered while the control is still without focus, before it gets the
    // focus back.
    QApplication::sendPostedEvents();
    if (auto* edit = qobject_cast<QLineEdit*>(focused))
        emit edit->editingFinished();
    if (focused->focusPolicy() != Qt::NoFocus && focused->isEnabled())
        focused->setFocus();
}

void TF_DetailGrid5::B_NovoClick() {
    ExecutaOnExit();
    TF_DetailGrid2::B_NovoClick();
}

void TF_DetailGrid5::B_GravaClick() {
    ExecutaOnExit();
    TF_DetailGrid2::B_GravaClick();
}

bool TF_DetailGrid5::FormCloseQuery() {
    // Text still sitting in the focused control must reach the row before the base looks for
    // changes, or the window could close without asking.
    if (MainTable && !NO_Update &&
        (MainTable->State() == DatasetState::Edit || MainTable->State() == DatasetState::Insert))
        ExecutaOnExit();
    return TF_DetailGrid2::FormCloseQuery();
}

void TF_DetailGrid5::CliqueTitulo(Query& query, const QString& fieldName) {
    // A title without a field leaves the statement as it is.
    if (!fieldName.isEmpty())
        ReordenaLinhas(query, fieldName, true);
}

} // namespace praxo
