// The return screen's import and processing buttons: the file goes to the boleto web
// service, to the outside component or to the account's reader, as the account says; the
// old lines go only together with a good read of the new file.
#include "TF_ArquivoRetorno.h"
#include "TF_ArquivoRetornoDetalheTela.h"

#include "collection/plugboleto/RetornoPlugBoleto.h"
#include "collection/readers/ReaderRegistry.h"
#include "collection/readers/ReturnFile.h"
#include "collection/readers/ReturnLayoutCheck.h"
#include "collection/returns/ProcessamentoRetorno.h"
#include "collection/returns/RegistroImportacao.h"
#include "collection/returns/TF_ArquivoRetornoDetalhe.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "forms/base/CachedQuery.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/InputFile.h"

#include <QFileInfo>
#include <QPushButton>

namespace praxo {

namespace {

// The return file the user picks, from the folder of the last import; the folder of the
// chosen file becomes the company's return folder.
std::optional<QString> escolheArquivoRetorno(int empresa) {
    TF_ArquivoRetorno* lista = F_ArquivoRetorno();
    const std::optional<QString> arquivo = Dialogs().ChooseFile(QStringLiteral("Arquivo de Retorno"),
                                                                lista ? lista->DiretorioRetorno : QString(), QString(),
                                                                false);
    if (arquivo && !arquivo->isEmpty() && lista)
        lista->SetarDiretorioRetorno(QFileInfo(*arquivo).absolutePath(), empresa);
    return arquivo;
}

} // namespace

bool TF_ArquivoRetornoDetalheTela::importa(const QString& arquivo) {
    Query conta(session_);
    conta.SQL = QStringLiteral("SELECT r.codigo_banco, r.codigo_empresa, r.sequencial_conta_corrente, c.numero_conta,"
                               "       coalesce(c.layout_retorno, 1) AS layout_retorno"
                               "  FROM praxo_fin.retorno r"
                               "  LEFT JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = r.sequencial_conta_corrente"
                               " WHERE r.sequencial_retorno = :retorno");
    conta.ParamByName(QStringLiteral("retorno"), retorno());
    conta.Open();
    if (conta.IsEmpty())
        throw Error(QStringLiteral("O retorno %1 não está gravado: informe a conta corrente antes de importar.")
                        .arg(retorno()));
    // The old lines go only together with a good read of the new file.
    Transaction transacao(session_);
    TF_ArquivoRetornoDetalhe form(&session_, nullptr);
    Dataset& h = form.Cabecalho();
    h.Append();
    h.FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).SetAsLargeInt(retorno());
    h.FieldByName(QStringLiteral("CODIGO_BANCO")).SetAsInteger(conta.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger());
    h.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(conta.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger());
    h.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))
        .SetAsLargeInt(conta.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsLargeInt());
    h.FieldByName(QStringLiteral("NUMERO_CONTA")).SetAsLargeInt(conta.FieldByName(QStringLiteral("NUMERO_CONTA")).AsLargeInt());
    h.Post();
    form.LeCabecalho();
    form.rgLayout.ItemIndex = conta.FieldByName(QStringLiteral("LAYOUT_RETORNO")).AsInteger();
    form.ArquivoImportado = arquivo;
    const QString leitor = form.NomeLeitorRetorno();
    // A file that is not a return of the reader's layout is refused before anything goes.
    form.Verificado = {arquivo, readers::VerificaLayoutRetorno(leitor, form.rgLayout.ItemIndex,
                                                               conta.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger(),
                                                               arquivo)};
    form.ExcluiLinhas();
    // The grid shows the lines as stored: the form lets each go once the database has it.
    form.AoLiberarLinha = [](Dataset&) {};
    try {
        if (leitor.isEmpty())
            throw ErroCarregandoDll(QStringLiteral("erro tratado"));
        readers::ImportaRetorno(leitor, form);
        form.ConcluiLeitura();
    } catch (const ErroCarregandoDll&) {
        ShowError(QStringLiteral("Não foi possível Importar os títulos do arquivo retorno!"));
        return false;   // rolled back: the old lines stay
    }
    // A file whose every line was refused keeps nothing: the clerk reads why each was refused,
    // and the old lines stay.
    if (const std::optional<QString> nenhuma = NenhumaLinhaImportada(form)) {
        constexpr int kMostradas = 20;  // a box the clerk can read; the count names the rest
        QStringList texto{*nenhuma};
        for (const LinhaRejeitada& r : form.LinhasRejeitadas) {
            if (texto.size() > kMostradas) {
                texto << QStringLiteral("... e mais %1 linha(s) recusada(s).")
                             .arg(form.LinhasRejeitadas.size() - std::size_t(kMostradas));
                break;
            }
            texto << QStringLiteral("Linha %1: %2").arg(r.Linha).arg(r.Motivo);
        }
        ShowError(texto.join(u'\n'));
        return false;
    }
    GravaLogImportacao(form);
    // The list names a return by the file it came from.
    session_.Execute(QStringLiteral("UPDATE praxo_fin.retorno SET nome_arquivo = :nome WHERE sequencial_retorno = :retorno"),
                     {{QStringLiteral("nome"), QFileInfo(arquivo).fileName()}, {QStringLiteral("retorno"), retorno()}});
    transacao.Commit();
    ArquivoImportado = arquivo;
    return true;
}

void TF_ArquivoRetornoDetalheTela::B_ImportarArquivoClick() {
    // A number typed but not yet taken (the edit still has the focus) is taken now: a return
    // is never imported without its account.
    if (!cabecalho("NUMERO_CONTA").isNull() && cabecalho("SEQUENCIAL_CONTA_CORRENTE").toLongLong() <= 0)
        DBEContaCorrenteExit();
    if (cabecalho("NUMERO_CONTA").isNull() || cabecalho("SEQUENCIAL_CONTA_CORRENTE").toLongLong() <= 0) {
        ShowError(QStringLiteral("Cota Corrente não informada! Por favor, verifique! "));
        return;
    }
    // What the import reads of the return is what is stored.
    gravaCabecalho();
    // The road is the account's: accounts registered at the boleto web service send the file
    // to the service; files of the outside boleto component are not read here.
    Query road(session_);
    road.SQL = QStringLiteral("SELECT trim(coalesce(c.tipo_remessa, '')) AS tipo, coalesce(c.utiliza_cobrebemx, 0) AS cobrebemx"
                              "  FROM praxo_fin.retorno r"
                              "  JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = r.sequencial_conta_corrente"
                              " WHERE r.sequencial_retorno = :retorno");
    road.ParamByName(QStringLiteral("retorno"), retorno());
    road.Open();
    if (!road.IsEmpty()) {
        const QString tipo = road.FieldByName(QStringLiteral("TIPO")).AsString();
        if (tipo == QLatin1String("PM") || tipo == QLatin1String("PA")) {
            enviaServicoBoletos();
            return;
        }
        if (road.FieldByName(QStringLiteral("COBREBEMX")).AsInteger() == 1) {
            ShowError(QStringLiteral("A conta lê seus retornos pelo componente de boletos CobreBemX, que não está "
                                     "disponível neste sistema."));
            return;
        }
    }
    if (!linhas_->IsEmpty() &&
        Dialogs().Message(MessageKind::Confirmation, QStringLiteral(".:: Confirmação ::."),
                          QStringLiteral("Deseja realmente sobrepor os registros já carregados?\r\r"
                                         "OBS: TODOS OS REGISTROS DESSE RETORNO SERÃO APAGADOS!"),
                          mbYes | mbNo, mbNo) != mbYes)
        return;
    const std::optional<QString> arquivo = escolheArquivoRetorno(cabecalho("CODIGO_EMPRESA").toInt());
    bool importou = false;
    if (arquivo && !arquivo->isEmpty()) {
        try {
            importou = importa(*arquivo);
        } catch (const Abort&) {
            // the reader has shown why; nothing was kept
        } catch (const Error& e) {
            ShowError(e.message());
        }
    }
    recarrega();
    estadoBotoes();
    if (!importou)
        return;
    // One box: the import concluded, and whether to process now.
    const QString concluido = QStringLiteral("Processo de Importação de títulos do Arquivo concluído!");
    if (B_ProcessarRetorno->isEnabled())
        processa(concluido + QStringLiteral("\r\r"));
    else
        ShowInformation(concluido);
}

void TF_ArquivoRetornoDetalheTela::enviaServicoBoletos() {
    const std::optional<QString> arquivo = escolheArquivoRetorno(cabecalho("CODIGO_EMPRESA").toInt());
    if (!arquivo || arquivo->isEmpty())
        return;
    try {
        // The file's text as the service takes it: every line ending with CR LF.
        QByteArray texto;
        const readers::ReturnFile linhas = readers::ReturnFile::FromBytes(ReadInputFile(*arquivo));
        for (int i = 0; i < linhas.LineCount(); ++i)
            texto.append(linhas.Line(i)).append("\r\n");
        // The old lines go only together with an upload the service took.
        Transaction transacao(session_);
        session_.Execute(QStringLiteral("DELETE FROM praxo_fin.arquivo_retorno WHERE sequencial_retorno = :retorno"),
                         {{QStringLiteral("retorno"), retorno()}});
        enviaArquivoRetorno(ConexoesPlugBoleto{session_}, cabecalho_, texto);
        transacao.Commit();
        ArquivoImportado = *arquivo;
    } catch (const Abort&) {
        // the upload has shown the service's answer; nothing was kept
    } catch (const Error& e) {
        ShowError(e.message());
    }
    recarrega();
    estadoBotoes();
}

void TF_ArquivoRetornoDetalheTela::B_ProcessarRetornoClick() { processa(QString()); }

void TF_ArquivoRetornoDetalheTela::processa(const QString& antes) {
    const Params chave{{QStringLiteral("retorno"), retorno()}};
    const int marcadas = session_
                             .SelectValue(QStringLiteral("SELECT count(*) FROM praxo_fin.arquivo_retorno"
                                                         " WHERE sequencial_retorno = :retorno AND coalesce(seleciona, 0) = 1"
                                                         "   AND coalesce(excluido, 0) = 0"),
                                          chave)
                             .toInt();
    QString pergunta = antes + QStringLiteral("Deseja processar o retorno?");
    if (marcadas > 0)
        pergunta += QStringLiteral("\r\r%1 linha(s) marcada(s) em \"Excluir\" será(ão) excluída(s) do processamento: "
                                   "não será(ão) verificada(s) nem baixada(s).")
                        .arg(marcadas);
    if (Dialogs().Message(MessageKind::Confirmation, QStringLiteral(".:: Confirmação ::."), pergunta, mbYes | mbNo, mbNo) !=
        mbYes)
        return;
    processou_ = true;
    try {
        ProcessamentoRetorno run(session_, retorno());
        run.ArquivoImportado = ArquivoImportado;
        run.PerguntaProcessar = false;  // asked above
        run.ExcluiMarcadas = true;      // the clerk's ticks, kept only by a run that commits
        run.Executa();
    } catch (const Error& e) {
        ShowError(e.message());
    }
    recarrega();
    estadoBotoes();
}

} // namespace praxo
