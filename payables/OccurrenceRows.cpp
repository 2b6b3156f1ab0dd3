// The occurrences of the title editor: the dataset the occurrence dialog edits, its new-row
// defaults and checks, and the add and delete buttons. The database changes the title as an
// occurrence comes or goes, so the title is read back after each.
#include "TF_Titulo_Pagar_Detalhe.h"

#include "OccurrenceRules.h"
#include "PayableQuery.h"
#include "RowQuery.h"
#include "TF_Titulo_Pagar.h"
#include "TF_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "TF_Titulo_Pagar_Ocorrencia.h"

#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "forms/base/DataControls.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/ModalPresenter.h"
#include "platform/DatasetHelpers.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace praxo {

// ocorrencia_ owns the dataset and Q_HistoricoOcorrencia merely borrows it. The dataset is
// configured here but not opened: the title's key is bound by whoever opens it first, as
// b_add_ocorrenciaClick does.
void TF_Titulo_Pagar_Detalhe::criaOcorrencia() {
    ocorrencia_ = std::make_unique<TCachedQuery>(session_, QStringLiteral("Q_HistoricoOcorrencia"));
    Q_HistoricoOcorrencia = ocorrencia_.get();
    // Left joins keep an occurrence in the list even when its kind or a logistics record has no
    // matching row. OBSERVACAO_MOSTRAR carries the first 250 characters of the note, so a note of
    // 400 characters reaches MostraObservacaoOcorrencia cut to 250.
    Q_HistoricoOcorrencia->SQL = QStringLiteral(
        "SELECT h.id_historico_ocorrencia, h.data, h.usuario, h.id_ocorrencia_pagar, o.descricao AS descricao_ocorrencia,\n"
        "       h.complemento, substr(h.observacao, 1, 250) AS observacao_mostrar, h.observacao, h.data_criacao,\n"
        "       h.sequencial_titulo_pagar, o.campo_modificacao, o.atualiza_titulo, l.id_ocorrencia_logistica\n"
        "  FROM praxo_fin.historico_ocorrencia h\n"
        "  LEFT JOIN praxo_fin.ocorrencia_pagar o ON o.id_ocorrencia_pagar = h.id_ocorrencia_pagar\n"
        "  LEFT JOIN praxo_fin.ocorrencia_logistica l ON l.id_historico_ocorrencia = h.id_historico_ocorrencia\n"
        " WHERE h.sequencial_titulo_pagar = :sequencial_titulo_pagar\n"
        " ORDER BY h.data_criacao, h.id_historico_ocorrencia");
    Q_HistoricoOcorrencia->UpdateTable = QStringLiteral("praxo_fin.historico_ocorrencia");
    Q_HistoricoOcorrencia->KeyFields = {QStringLiteral("ID_HISTORICO_OCORRENCIA")};
    Q_HistoricoOcorrencia->SetCachedUpdates(true);
    // These columns come from the joined tables or from substr, not from
    // praxo_fin.historico_ocorrencia, so they have no place in a statement written against
    // UpdateTable.
    Q_HistoricoOcorrencia->AfterOpen = [](Dataset& d) {
        ExcludeFromUpdates(d, {"DESCRICAO_OCORRENCIA", "OBSERVACAO_MOSTRAR", "CAMPO_MODIFICACAO", "ATUALIZA_TITULO",
                               "ID_OCORRENCIA_LOGISTICA"});
    };
    Q_HistoricoOcorrencia->AfterInsert = [this](Dataset& d) {
        // One reading of the server clock fills both DATA and DATA_CRIACAO, so the two cannot fall
        // on different days around midnight. DATA_CRIACAO matters later:
        // VerificaExclusaoOcorrencia uses it to decide which occurrence must be deleted first.
        const QDateTime agora = DataHoraServidor(session_);
        d.FieldByName(QStringLiteral("ID_HISTORICO_OCORRENCIA"))
            .SetValue(ProximoSequencial(session_, QStringLiteral("praxo_fin.sq_historico_ocorrencia")));
        d.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetValue(value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")));
        d.FieldByName(QStringLiteral("USUARIO")).SetValue(UsuarioBanco(session_));
        d.FieldByName(QStringLiteral("DATA")).SetValue(agora.date());
        d.FieldByName(QStringLiteral("DATA_CRIACAO")).SetValue(agora);
    };
    Q_HistoricoOcorrencia->BeforePost = [this](Dataset& d) {
        // Leaves by throwing Abort, so each check below may take for granted that the ones before
        // it passed. Focus goes back to the dialog only while it is on screen.
        auto recusa = [this](MessageKind kind, const QString& message) {
            Dialogs().Message(kind, CaptionFor(kind), message, mbOK, mbOK);
            if (F_Titulo_Pagar_Detalhe_Ocorrencia && F_Titulo_Pagar_Detalhe_Ocorrencia->isVisible())
                F_Titulo_Pagar_Detalhe_Ocorrencia->DBEdit1->setFocus();
            throw Abort();
        };
        const QString codigo = d.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).AsString().trimmed();
        bool numerico = false;
        const qint64 kind = codigo.toLongLong(&numerico);
        // Conversion fails on empty text as well as on something like "12a", so both get this
        // message.
        if (!numerico)
            recusa(MessageKind::Warning, QStringLiteral("Informe a Ocorrência!"));
        const QVariantList k = LinhaUnica(session_,
                                          QStringLiteral("SELECT descricao, pkg_ocorrencia_pagar.permissao_usuario(id_ocorrencia_pagar)\n"
                                                         "  FROM praxo_fin.ocorrencia_pagar WHERE id_ocorrencia_pagar = :k"),
                                          {{QStringLiteral("k"), kind}});
        // An empty result means the code was not found; testing it first keeps k[1] from being
        // read out of an empty list. The message then names the typed code, since there is no
        // description to show.
        if (k.isEmpty() || k[1].toInt() != 1)
            recusa(MessageKind::Error, QStringLiteral("Operação não permitida! Usuário: \"") + UsuarioBanco(session_).trimmed() +
                                           QStringLiteral("\", não tem permissão na oocorrencia a pagar: \"") +
                                           (k.isEmpty() ? codigo : k[0].toString()) + QStringLiteral("\".  Por favor, verifique!"));
        if (d.FieldByName(QStringLiteral("COMPLEMENTO")).AsString().trimmed().isEmpty())
            recusa(MessageKind::Warning, QStringLiteral("Por Favor informe o Complemento!"));
    };
}

// Both buttons call this before touching an occurrence, because they read the title back
// afterwards and the clerk's pending changes have to be in the database by then. A settled title
// (DATA_BAIXA filled), one not being edited and a read-only one are left alone.
void TF_Titulo_Pagar_Detalhe::salvaTituloAberto() {
    PayableQuery& q = *lista_.Q_TituloPagar;
    if (!value(QStringLiteral("DATA_BAIXA")).isNull() || !emEdicao() || somenteLeitura_)
        return;
    if (ModoDevolucao())
        Gravar(q);
    else
        Grava();
    if (q.State() == DatasetState::Browse && !q.IsEmpty())
        q.Edit();
}

void TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick() {
    PayableQuery& q = *lista_.Q_TituloPagar;
    salvaTituloAberto();
    if (!Q_HistoricoOcorrencia->Active()) {
        Q_HistoricoOcorrencia->ParamByName(QStringLiteral("sequencial_titulo_pagar"), value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")));
        Q_HistoricoOcorrencia->Open();
    }
    if (ModoDevolucao()) {
        Q_HistoricoOcorrencia->Append();
        RunModal(*F_Titulo_Pagar_Detalhe_Ocorrencia);
        // A dialog closed without posting leaves the appended row pending; cancelling drops it, so
        // the dataset is back to browsing before it is reopened.
        if (Q_HistoricoOcorrencia->State() != DatasetState::Browse)
            Q_HistoricoOcorrencia->Cancel();
    } else {
        F_Titulo_Pagar_Detalhe_Ocorrencia->NovoRegistro(*Q_HistoricoOcorrencia);
    }
    RecarregaTituloPagar();
    if (!emEdicao() && !q.IsEmpty() && !somenteLeitura_)
        q.Edit();
    // Closing and reopening runs the query again with the key already bound, which brings in the
    // joined columns and the rows as the database now holds them.
    Q_HistoricoOcorrencia->Close();
    Q_HistoricoOcorrencia->Open();
}

void TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick() {
    if (!Q_HistoricoOcorrencia->Active() || Q_HistoricoOcorrencia->IsEmpty())
        return;
    // The key is taken before the save, which may move the dataset to another row; Locate uses it
    // below. The right to delete is checked before the save too, so a refusal there leaves the
    // title unwritten.
    const double id = Q_HistoricoOcorrencia->FieldByName(QStringLiteral("ID_HISTORICO_OCORRENCIA")).AsFloat();
    VerificaExclusaoOcorrencia(session_, id);
    salvaTituloAberto();
    // The save may have reopened nothing, but the row to delete is found again by its key.
    if (!Q_HistoricoOcorrencia->Locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), QVariant(id)))
        return;
    // The logistics screen owns an occurrence it recorded.
    const qint64 logistica = Q_HistoricoOcorrencia->FieldByName(QStringLiteral("ID_OCORRENCIA_LOGISTICA")).AsLargeInt();
    if (logistica > 0)
        refuse(MessageKind::Information,
               QStringLiteral("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (%1). Por favor, efetue a "
                              "exclusão pela tela de Ocorrência de Logística.")
                   .arg(logistica));
    // Cached updates are on, so Delete alone changes just the local copy. ApplyToDatabase sends
    // the deletion and CommitUpdates then clears the pending list, in that order.
    if (ModoDevolucao()) {
        Q_HistoricoOcorrencia->Delete();
        Q_HistoricoOcorrencia->ApplyToDatabase();
        Q_HistoricoOcorrencia->CommitUpdates();
    } else {
        F_Titulo_Pagar_Detalhe_Ocorrencia->ExcluiRegistro(*Q_HistoricoOcorrencia);
    }
    RecarregaTituloPagar();
    Q_HistoricoOcorrencia->Close();
    Q_HistoricoOcorrencia->Open();
}

void TF_Titulo_Pagar_Detalhe::MostraObservacaoOcorrencia() {
    if (!Q_HistoricoOcorrencia->Active() || Q_HistoricoOcorrencia->IsEmpty())
        return;
    const QString texto = Q_HistoricoOcorrencia->FieldByName(QStringLiteral("OBSERVACAO_MOSTRAR")).AsString();
    if (texto.isEmpty())
        return;
    TF_Titulo_Pagar_Ocorrencia viewer(this);
    viewer.mObservacao->appendPlainText(texto);
    RunModal(viewer);
}

} // namespace praxo
