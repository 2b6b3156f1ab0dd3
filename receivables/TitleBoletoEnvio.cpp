// The boleto page's "Envia": the title's newest boleto handed to the notification composer
// as an attachment for the customer's entity, with the tags of the company, customer, agent,
// invoice and due date. The document is written under its base name with ".pdf" into a
// folder only this user can read, which goes when the composer closes.
#include "TF_Titulo_Receber_Novo_Detalhe.h"

#include "boleto/issuing/webservice/OperacoesPlugBoleto.h"
#include "database/LookupRoutines.h"
#include "database/Session.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/Notificacoes.h"
#include "forms/base/TF_Notify.h"
#include "platform/Dataset.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Field.h"
#include "platform/AsideFile.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

namespace praxo {

// Works in two stages: the boleto row is read and its PDF put on disk, then the title's data is
// read and turned into tags, an attachment and, where the company's parameters ask for it, a
// subject and text. Everything gathered is local to the call, and the title comes from the form's
// current record through value(). A missing boleto or a declined question returns before anything
// is written, while a failed folder or a missing title throws an Error before the composer is
// built. The modal run comes last, once the composer holds all its data.
void TF_Titulo_Receber_Novo_Detalhe::EnviaBoletoClick() {
    const double titulo = value(QStringLiteral("CHAVE")).toDouble();
    Dataset boleto;
    // The boleto id breaks ties between rows with the same creation date, so the row chosen is the
    // one the boleto page lists first. The key is cast to qint64 so that it is bound as an integer
    // and not as a floating-point number.
    session_.Select(boleto,
                    QStringLiteral("SELECT nome_arquivo, boleto_impresso FROM praxo_fin.titulo_receber_boleto\n"
                                   " WHERE sequencial_titulo_receber = CAST(:titulo AS bigint)\n"
                                   " ORDER BY data_criacao DESC, sequencial_titulo_receber_boleto DESC LIMIT 1"),
                    {{QStringLiteral("titulo"), qint64(titulo)}});
    if (boleto.IsEmpty()) {
        // Yes goes through the button's own click, so the checks of AtualizarBoletoClick apply and
        // a disabled button does nothing. Sending does not resume after a new boleto is issued;
        // the user presses "Envia" again.
        if (Dialogs().Message(MessageKind::Warning, CaptionFor(MessageKind::Warning),
                              QStringLiteral("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"), mbYes | mbNo, mbNo) == mbYes)
            b_atualizar_boleto->click();
        return;
    }
    if (!Confirm(QStringLiteral("Deseja Gerar Notificação para o Título Selecionado?")))
        return;
    // The stored name is only a base name here: no folder of its own, always ".pdf".
    const QString nome = NomeArquivoSeguro(boleto.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString().trimmed());
    // Declared before the composer and so destroyed after it, which keeps the attached file on
    // disk for as long as the composer exists. Its destructor also removes the folder when a later
    // step throws.
    QTemporaryDir pasta;  // created readable by this user only
    if (!pasta.isValid())
        throw Error(QStringLiteral("Não foi possível criar a pasta temporária do boleto: %1").arg(pasta.errorString()));
    const QString caminho = pasta.filePath(nome);
    WriteFileAside(caminho, boleto.FieldByName(QStringLiteral("BOLETO_IMPRESSO")).Value().toByteArray());

    Dataset dados;
    session_.Select(dados, QStringLiteral(
        "SELECT e.cnpj AS empresa_cnpj, e.razao_social AS empresa_razao_social, e.endereco AS empresa_endereco,\n"
        "       e.cep AS empresa_cep, e.uf AS empresa_uf, e.cidade AS empresa_cidade, c.cgc AS cliente_cnpj,\n"
        "       c.razao_social AS razao_social_cliente, c.id_entidade, r.razao_social AS razao_social_representante,\n"
        "       (SELECT ns.numero_nota FROM praxo_ven.nota_saida ns WHERE ns.sequencial_nota_saida = t.sequencial_nota_saida) AS nota_saida,\n"
        "       t.data_vencimento, t.codigo_empresa\n"
        "  FROM praxo_fin.titulo_receber t\n"
        "  LEFT JOIN praxo_fis.empresa e ON e.codigo_empresa = t.codigo_empresa\n"
        "  LEFT JOIN praxo_fin.cliente c ON c.codigo_cliente = t.codigo_cliente\n"
        "  LEFT JOIN praxo_fin.representante r ON r.codigo_representante = t.codigo_representante\n"
        " WHERE t.sequencial_titulo_receber = CAST(:titulo AS bigint)"),
        {{QStringLiteral("titulo"), qint64(titulo)}});
    // Company, customer and agent are outer joins, so a missing one only leaves its columns null.
    // An empty result therefore means that the title itself is gone.
    if (dados.IsEmpty())
        throw Error(QStringLiteral("Título %1 não encontrado.").arg(qint64(titulo)));
    auto campo = [&dados](const char* nomeCampo) { return dados.FieldByName(QLatin1String(nomeCampo)).AsString(); };
    // Held by shared_ptr because the same entity is handed to the composer in a list and still
    // read below for the attachment.
    auto entidade = std::make_shared<TEntidade>();
    entidade->idEntidade = dados.FieldByName(QStringLiteral("ID_ENTIDADE")).AsFloat();
    // Tags about overdue, open or remittance data are registered with an empty value, since this
    // query reads nothing for them. A tag added here needs its column in the SELECT above under
    // the alias passed to campo.
    const std::pair<const char*, QString> tags[] = {
        {"<EMPRESA_CNPJ>", campo("EMPRESA_CNPJ")},
        {"<EMPRESA_RAZAO_SOCIAL>", campo("EMPRESA_RAZAO_SOCIAL")},
        {"<EMPRESA_ENDERECO>", campo("EMPRESA_ENDERECO")},
        {"<EMPRESA_CEP>", campo("EMPRESA_CEP")},
        {"<EMPRESA_UF>", campo("EMPRESA_UF")},
        {"<EMPRESA_CIDADE>", campo("EMPRESA_CIDADE")},
        {"<LISTA_ANEXO>", nome},
        {"<CLIENTE_CNPJ>", campo("CLIENTE_CNPJ")},
        {"<CLIENTE_RAZAO_SOCIAL>", campo("RAZAO_SOCIAL_CLIENTE")},
        {"<CLIENTE_LISTA_ATRASADOS>", {}},
        {"<CLIENTE_TOTAL_ATRASADOS>", {}},
        {"<CLIENTE_LISTA_VENCER>", {}},
        {"<CLIENTE_TOTAL_VENCER>", {}},
        {"<CLIENTE_LISTA_ABERTOS>", {}},
        {"<CLIENTE_TOTAL_ABERTOS>", {}},
        {"<CLIENTE_LIMITE_CREDITO>", {}},
        {"<CLIENTE_SALDO_LIMITE_CREDITO>", {}},
        {"<DATA_REMESSA>", {}},
        {"<CONTA_REMESSA>", {}},
        {"<AGENCIA_REMESSA>", {}},
        {"<CLIENTE_TITULOS_VENCIMENTO_DIA>", {}},
        {"<RAZAO_SOCIAL_REPRESENTANTE>", campo("RAZAO_SOCIAL_REPRESENTANTE")},
        {"<TITULO_NUMERO_NOTA>", campo("NOTA_SAIDA")},
        {"<TITULO_DATA_VENCIMENTO>", FormatDate(dados.FieldByName(QStringLiteral("DATA_VENCIMENTO")).AsDate())}};
    for (const auto& [tag, valor] : tags)
        entidade->adicionarTag(QLatin1String(tag), valor);

    const double empresa = dados.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
    TF_Notify composer(session_, this);
    composer.gerenciarNotificacoes(1, QStringLiteral("PRAXO_VEN.ENTIDADE"), {entidade}, empresa, true);
    const qint64 tamanho = QFileInfo(caminho).size();
    // Adding 1023 before the division rounds the size up to whole KB: 1 byte gives "1 KB", 2048
    // bytes give "2 KB" and 2049 give "3 KB".
    composer.adicionarAnexo(TAnexo{nome, caminho, QStringLiteral("%1 KB").arg((tamanho + 1023) / 1024), entidade->idEntidade},
                            entidade->idEntidade);
    Dataset parametros;
    session_.Select(parametros,
                    QStringLiteral("SELECT p.enviar_email_boleto, a.assunto, a.mensagem FROM praxo_fin.parametros p\n"
                                   "  LEFT JOIN praxo.auto_texto a ON a.id_auto_texto = p.id_auto_texto AND a.id_processo_notificacao = 1\n"
                                   " WHERE p.codigo_empresa = CAST(:empresa AS integer)"),
                    {{QStringLiteral("empresa"), qint64(empresa)}});
    // The company's text is used only when its parameter row exists and the setting is 1. The
    // subject replaces what the field holds, while the message is appended after any text already
    // there.
    if (!parametros.IsEmpty() && parametros.FieldByName(QStringLiteral("ENVIAR_EMAIL_BOLETO")).AsInteger() == 1) {
        composer.edtAssunto->setText(parametros.FieldByName(QStringLiteral("ASSUNTO")).AsString());
        composer.meMensagens->appendPlainText(parametros.FieldByName(QStringLiteral("MENSAGEM")).AsString());
    }
    RunModal(composer);
}

} // namespace praxo
