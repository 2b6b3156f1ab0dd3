// The tab "Anexos" of the title editor: the title's attachments, added and changed one at a
// time in the attachment dialog, deleted after the confirmation, opened through the shell.
#include "TF_Titulo_Pagar_Detalhe.h"

#include "AttachmentFiles.h"
#include "PayableQuery.h"
#include "RowQuery.h"
#include "TF_Titulo_Pagar.h"
#include "TF_Titulo_Pagar_Detalhe_Anexos.h"
#include "TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"

#include "database/SessionRoutines.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ModalPresenter.h"
#include "platform/Dialogs.h"

namespace praxo {

// Sets up the cached query of the title's attachments and the dialog that edits it. Both
// B_AdicionaAnexosClick and the other attachment buttons rely on these two objects.
void TF_Titulo_Pagar_Detalhe::criaAnexos() {
    anexos_ = std::make_unique<TCachedQuery>(session_, QStringLiteral("Q_TituloPagarAnexos"));
    Q_TituloPagarAnexos = anexos_.get();
    // The file's bytes are never read here: only the dialog writes them, by their own statement.
    Q_TituloPagarAnexos->SQL = QStringLiteral(
        "SELECT a.id_titulo_pagar_anexos, a.sequencial_titulo_pagar, a.descricao, a.nome_arquivo\n"
        "  FROM praxo_fin.titulo_pagar_anexos a\n"
        " WHERE a.sequencial_titulo_pagar = :sequencial_titulo_pagar\n"
        " ORDER BY a.id_titulo_pagar_anexos");
    Q_TituloPagarAnexos->UpdateTable = QStringLiteral("praxo_fin.titulo_pagar_anexos");
    Q_TituloPagarAnexos->KeyFields = {QStringLiteral("ID_TITULO_PAGAR_ANEXOS")};
    Q_TituloPagarAnexos->SetCachedUpdates(true);
    // A new attachment gets its own key and the key of the title being edited, so the title must
    // already have its key when the insert starts.
    Q_TituloPagarAnexos->AfterInsert = [this](Dataset& d) {
        d.FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"))
            .SetValue(ProximoSequencial(session_, QStringLiteral("praxo_fin.sq_titulo_pagar_anexos")));
        d.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetValue(value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")));
    };
    // Each open updates the buttons, so the handlers that close and reopen the query need not call
    // botoesAnexos themselves.
    Q_TituloPagarAnexos->AfterOpen = [this](Dataset&) { botoesAnexos(); };
    F_Titulo_Pagar_Detalhe_Anexos = new TF_Titulo_Pagar_Detalhe_Anexos(*Q_TituloPagarAnexos, this);
}

// "Modifica" and "Exclui" only while the title has an attachment.
void TF_Titulo_Pagar_Detalhe::botoesAnexos() {
    const bool tem = Q_TituloPagarAnexos->Active() && !Q_TituloPagarAnexos->IsEmpty();
    // Having an attachment is not enough: AtivaOuDesativa must be true as well. A button that does
    // not exist is skipped.
    for (const char* nome : {"B_ModificaAnexos", "B_ExcluiAnexos"})
        if (QWidget* b = Controle(QLatin1String(nome)))
            b->setEnabled(tem && AtivaOuDesativa);
}

void TF_Titulo_Pagar_Detalhe::AbreAnexoAtual() {
    if (!Q_TituloPagarAnexos->Active() || Q_TituloPagarAnexos->IsEmpty())
        return;
    AbreAnexo(session_, Q_TituloPagarAnexos->FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).AsFloat());
}

// Outside edit mode the first click only puts the title into edit, and a second click is needed to
// add. In edit mode SalvaAntesDoFilho comes before the dialog, because the attachment refers to
// the title.
void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick() {
    if (!emEdicao()) {
        lista_.Q_TituloPagar->Edit();
        return;
    }
    SalvaAntesDoFilho();
    F_Titulo_Pagar_Detalhe_Anexos->NovoRegistro(*Q_TituloPagarAnexos);
    // The title may no longer be in edit after the save and the dialog, so edit mode is restored
    // for the user to carry on.
    if (!emEdicao())
        lista_.Q_TituloPagar->Edit();
    Q_TituloPagarAnexos->Close();
    Q_TituloPagarAnexos->Open();
}

// Unlike adding, this calls SalvaAntesDoFilho only for a title still being inserted, and it does
// not reopen the list afterwards.
void TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick() {
    if (!Q_TituloPagarAnexos->Active() || Q_TituloPagarAnexos->IsEmpty())
        return;
    if (lista_.Q_TituloPagar->State() == DatasetState::Insert)
        SalvaAntesDoFilho();
    F_Titulo_Pagar_Detalhe_Anexos->AlteraRegistro(*Q_TituloPagarAnexos);
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick() {
    if (!Q_TituloPagarAnexos->Active() || Q_TituloPagarAnexos->IsEmpty())
        return;
    F_Titulo_Pagar_Detalhe_Anexos->ExcluiRegistro(*Q_TituloPagarAnexos);
    // Reopening rereads the remaining attachments and, through AfterOpen, disables the buttons if
    // the last one is gone.
    Q_TituloPagarAnexos->Close();
    Q_TituloPagarAnexos->Open();
}

void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick() {
    if (!Q_NotaEntrada->Active() || Q_NotaEntrada->IsEmpty())
        return;
    TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada anexos(session_, this);
    // Abre must run before the window is shown: its false answer means the invoice has no
    // attachments, and the user gets a warning instead of an empty list.
    if (!anexos.Abre(Q_NotaEntrada->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsString().toLongLong())) {
        Dialogs().Message(MessageKind::Warning, CaptionFor(MessageKind::Warning),
                          QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."), mbOK, mbOK);
        return;
    }
    RunModal(anexos);
}

} // namespace praxo
