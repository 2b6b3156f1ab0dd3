/*
 * Lets the user pick a file and describe it, then stores the bytes in a separate step from the
 * row. The chosen path waits in arquivoAnexado while the dataset receives just the file name and
 * the description. On saving, antesDeGravar checks both fields before the post, and gravaArquivo
 * then updates the stored row by its id, so the row has to exist before the bytes are written.
 */
#include "TF_Titulo_Pagar_Detalhe_Anexos.h"

#include "AttachmentFiles.h"

#include "database/Session.h"
#include "forms/base/BotaoPesquisa.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>

namespace praxo {

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(TCachedQuery& anexos, QWidget* parent)
    : TF_DetailGrid2(parent), table_(anexos) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"));
    setWindowTitle(QStringLiteral("Título Pagar Detalhe Anexos"));
    MainTable = &anexos;
    auto* form = new QFormLayout(Body);
    edtArquivo = new TDBEdit(anexos, QStringLiteral("NOME_ARQUIVO"), Body);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    edtArquivo->setReadOnly(true);
    B_Anexo = BotaoPesquisa(edtArquivo, QStringLiteral("B_Anexo"));
    auto* arquivo = new QHBoxLayout;
    arquivo->addWidget(edtArquivo, 1);
    arquivo->addWidget(B_Anexo);
    form->addRow(QStringLiteral("Arquivo"), arquivo);
    edtDescricao = new TDBEdit(anexos, QStringLiteral("DESCRICAO"), Body);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(250);
    form->addRow(QStringLiteral("Descrição"), edtDescricao);
    FirstTabField = edtArquivo;
    connect(B_Anexo, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_AnexoClick(); }); });
    OnShow = [this] { FormShowAnexos(); };
    // The handler captures this dialog, so the dialog has to be alive whenever the dataset posts.
    table_.BeforePost = [this](Dataset& d) { antesDeGravar(d); };
    // The row is in the database by now; its file joins it in the same transaction.
    OnCommit = [this](bool excluindo) {
        // A deletion leaves no row to receive the bytes.
        if (!excluindo)
            gravaArquivo();
    };
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShowAnexos() {
    // A path left from an earlier showing would otherwise be written into the row now being
    // edited.
    arquivoAnexado.clear();
    edtArquivo->Reload();
    edtDescricao->Reload();
    edtArquivo->setFocus();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick() {
    const std::optional<QString> escolhido = Dialogs().ChooseFile(QStringLiteral("Anexo"), {}, QStringLiteral("*.*"), false);
    if (!escolhido || escolhido->trimmed().isEmpty())
        return;
    // The full path is needed to read the file at saving; the row gets the bare name, so
    // "/tmp/nota.pdf" is stored as "nota.pdf".
    arquivoAnexado = escolhido->trimmed();
    edtDescricao->setFocus();
    if (table_.State() != DatasetState::Edit && table_.State() != DatasetState::Insert)
        table_.Edit();
    table_.FieldByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(QFileInfo(arquivoAnexado).fileName());
    edtArquivo->Reload();
}

// Throwing from here stops the post. Values made of spaces count as empty, and a missing file is
// reported before a missing description.
void TF_Titulo_Pagar_Detalhe_Anexos::antesDeGravar(Dataset& d) {
    auto recusa = [](const QString& mensagem) {
        Dialogs().Message(MessageKind::Error, CaptionFor(MessageKind::Error), mensagem, mbOK, mbOK);
        throw Abort();
    };
    if (d.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString().trimmed().isEmpty())
        recusa(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."));
    if (d.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed().isEmpty())
        recusa(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique."));
}

void TF_Titulo_Pagar_Detalhe_Anexos::gravaArquivo() {
    if (arquivoAnexado.isEmpty())
        return;
    // The file is read at saving, not when chosen, so it must still be readable at that moment.
    const QByteArray conteudo = LeArquivoAnexo(arquivoAnexado);
    table_.DataSession().Execute(
        QStringLiteral("UPDATE praxo_fin.titulo_pagar_anexos SET arquivo = :arquivo WHERE id_titulo_pagar_anexos = :id"),
        {{QStringLiteral("arquivo"), conteudo},
         {QStringLiteral("id"), table_.FieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).Value()}});
    // Reached after a successful update; a later save without a new choice then leaves the stored
    // bytes alone.
    arquivoAnexado.clear();
}

} // namespace praxo
