// Printing through the web service: a print batch per registered title recorded on the
// title, and one PDF of several boletos saved and handed to the shell. The download follows
// the print request after a fixed wait (a setting); nothing is retried.
#include "OperacoesPlugBoleto.h"

#include "EnderecosPlugBoleto.h"
#include "HttpPlugBoleto.h"
#include "RespostaJson.h"

#include "database/Query.h"
#include "database/Session.h"
#include "platform/Clock.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "platform/HostPaths.h"
#include "platform/Shell.h"
#include "routines/json/FieldMaps.h"
#include "platform/AsideFile.h"

#include <QDir>
#include <QFile>
#include <QThread>

namespace praxo {
namespace {

const QString kConsulta = QStringLiteral("consulta de boletos");
const QString kImpressao = QStringLiteral("impressão de boletos");

// The test also keeps a negative setting from turning into a huge unsigned wait. The calling
// thread is blocked meanwhile.
void espera(int ms) {
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

// An empty result marks a title without an integration id; both print operations below leave such
// titles out.
QString id(const Dataset& linha) {
    const Field* f = linha.FindField(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// "_dados" of a boleto query: the list of boletos.
Json consultaBoletos(const HttpPlugBoleto& http, const QString& consulta) {
    const RespostaJson r(http.Get(urlBoletos(http.Config()) + consulta).corpo, kConsulta);
    return r.Lista({"_dados"});
}

// Asks for a print batch and fetches it after the wait; "FALHA" in the answer ends the
// whole operation after telling the user the service's reason.
QByteArray imprimeLote(const HttpPlugBoleto& http, const Dataset& titulos, const QStringList& ids, int esperaMs,
                       const QString& idFalha) {
    // montaJsonImpressao fills the request from the current row of titulos, so the caller must
    // have the cursor on a title, not past the end.
    const RespostaHttp resposta =
        http.Post(urlImpressaoLote(http.Config()), TextoJson(montaJsonImpressao(titulos, MapaImpressao(), ids)));
    // The word is searched in the raw answer before any parsing. With an empty idFalha this branch
    // is skipped and the answer goes straight to the protocol lookup.
    if (resposta.Texto().contains(QLatin1String("FALHA")) && !idFalha.isEmpty()) {
        const RespostaJson r(http.Get(urlBoletos(http.Config()) + consultaMotivoFalha(idFalha)).corpo, kConsulta);
        const Json& boletos = r.Lista({"_dados"});
        if (boletos.empty())
            throw Error(QStringLiteral("A resposta do serviço de boletos (%1) não traz o boleto %2.").arg(kConsulta, idFalha));
        const QString motivo = RespostaJson::TextoDe(RespostaJson::Chave(boletos[0], "motivo", kConsulta));
        ShowWarning(QStringLiteral("Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."));
        ShowError(motivo);
        // The user has already seen the warning and the reason, so the exception carries no text
        // of its own.
        throw Abort();
    }
    const QString protocolo = RespostaJson(resposta.corpo, kImpressao).Texto({"_dados", "protocolo"});
    // The protocol names the batch to download. The fetch is tried only once, so the wait has to
    // cover the time the service needs to produce the PDF.
    espera(esperaMs);
    QByteArray pdf = http.Get(urlImpressaoLoteCobranca(http.Config(), protocolo)).corpo;
    // Checked before the bytes are returned, so neither the table nor the output file receives an
    // answer that is not a PDF.
    ExigePdf(pdf);
    return pdf;
}

// Tells whether the title already has a stored boleto; LIMIT 1 suffices because only existence
// counts.
bool temDocumento(Session& host, double titulo) {
    const QVariant v = host.SelectValue(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER"
                                                       " FROM PRAXO_FIN.TITULO_RECEBER_BOLETO "
                                                       "  WHERE SEQUENCIAL_TITULO_RECEBER = :PARAMETRO LIMIT 1"),
                                        {{QStringLiteral("PARAMETRO"), qlonglong(titulo)}});
    return !v.isNull() && v.toLongLong() != 0;
}

void gravaArquivo(const QString& caminho, const QByteArray& bytes) {
    WriteFileAside(caminho, bytes);
}

} // namespace

// Reduces a name to a plain ASCII file name with the given extension. With ".pdf", "a\Boleto
// 1.PDF" loses its folder and extension, the space becomes an underscore, and "Boleto_1.pdf"
// results.
QString NomeArquivoSeguro(const QString& nome, const QString& extensao) {
    QString base = nome;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = base.mid(base.lastIndexOf(QLatin1Char('/')) + 1);
    if (base.endsWith(extensao, Qt::CaseInsensitive))
        base.chop(extensao.size());
    QString safe;
    // isLetterOrNumber also accepts accented letters, hence the separate ASCII test; "é" becomes
    // an underscore.
    for (QChar c : base)
        safe += (c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.')) ? c : QChar(u'_');
    // Leading dots are removed before the other dots become underscores; in the reverse order ".a"
    // would turn into "_a" instead of "a".
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    safe.replace(QLatin1Char('.'), QLatin1Char('_'));
    // The cut comes before the extension is added, so a long name never loses it. A name made only
    // of dots is empty by now and becomes "arquivo".
    safe = safe.left(120);
    if (safe.isEmpty())
        safe = QStringLiteral("arquivo");
    return safe + extensao;
}

// Looks only at the opening signature: it refuses a JSON or HTML answer sent with a success
// status, but does not prove that the document is complete.
void ExigePdf(const QByteArray& bytes) {
    if (!bytes.startsWith("%PDF-"))
        throw Error(QStringLiteral("O serviço de boletos não devolveu um documento PDF."));
}

void gravaTituloReceberBoleto(Session& host, const TDadosBoleto& dados, const QString& modulo,
                              const QString& justificativa) {
    // The module decides the origin code: FINANCEIRO gives M, GESTAO_VENDAS gives A. For other
    // modules origin and justification are both stored as NULL, even when a justification was
    // passed.
    QString origem, texto;
    if (modulo == QLatin1String("FINANCEIRO"))
        origem = QStringLiteral("M"), texto = justificativa;
    else if (modulo == QLatin1String("GESTAO_VENDAS"))
        origem = QStringLiteral("A"), texto = justificativa;
    try {
        host.Execute(QStringLiteral(
            "INSERT INTO PRAXO_FIN.TITULO_RECEBER_BOLETO (SEQUENCIAL_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER,"
            " NOME_ARQUIVO, BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA)"
            " VALUES (nextval('praxo_fin.sq_titulo_receber_boleto'), :TITULO, :NOME_ARQUIVO, :BOLETO, current_user,"
            " LOCALTIMESTAMP(0), :ORIGEM, :VALOR, :JUSTIFICATIVA)"),
            {{QStringLiteral("TITULO"), qlonglong(dados.sequencialTitulo)},
             {QStringLiteral("NOME_ARQUIVO"), NomeArquivoSeguro(dados.nomeArquivo)},
             {QStringLiteral("BOLETO"), dados.arquivoBoleto},
             {QStringLiteral("ORIGEM"), origem.isEmpty() ? QVariant() : QVariant(origem)},
             {QStringLiteral("VALOR"), dados.valorBoleto},
             {QStringLiteral("JUSTIFICATIVA"), texto.isEmpty() ? QVariant() : QVariant(texto)}});
    } catch (const Error& e) {
        // The failure is shown and not raised again, so the print loop goes on to the next title.
        // The caller gets no sign that the row is missing.
        Dialogs().Message(MessageKind::Information, QString(), e.message(), mbOK, mbOK);
    }
}

// Handles one title at a time: query its status, request and download its PDF, then store it if
// the origin asks for that. Titles without an id, unknown to the service or in a status that
// cannot be selected are passed over without a message.
void imprimeBoletosPlugBoleto(const ConexoesPlugBoleto& cx, Dataset& titulos, const QString& modulo,
                              const QString& origem, const QString& justificativa) {
    const HttpPlugBoleto http = criaHttpPlugBoleto();
    for (titulos.First(); !titulos.Eof(); titulos.Next()) {
        const QString idIntegracao = id(titulos);
        if (idIntegracao.isEmpty())
            continue;
        const Json boletos = consultaBoletos(http, consultaVariosIds({idIntegracao}));
        if (boletos.empty())
            continue;
        const QString situacao = RespostaJson::TextoDe(RespostaJson::Chave(boletos[0], "situacao", kConsulta)).toUpper();
        if (!situacaoSelecionavel(situacao))
            continue;
        // The title's own id is given as idFalha, so a failure shows the reason and the exception
        // ends the loop, leaving the later titles unprinted.
        const QByteArray pdf = imprimeLote(http, titulos, {idIntegracao}, http.Config().esperaImpressaoMs, idIntegracao);
        const double titulo = titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).AsFloat();
        // TITULOS_RECEBER adds a row on each print, E-DOC only when the title has none yet. With
        // another origin the batch is still requested, but nothing is stored.
        const bool grava = origem == QLatin1String("TITULOS_RECEBER") ||
                           (origem == QLatin1String("E-DOC") && !temDocumento(cx.host, titulo));
        if (!grava)
            continue;
        TDadosBoleto dados;
        dados.sequencialTitulo = titulo;
        const Field* valor = titulos.FindField(QStringLiteral("VALOR"));
        dados.valorBoleto = valor && !valor->IsNull() ? valor->AsFloat() : 0.0;
        // The hyphens in the date matter: with slashes, NomeArquivoSeguro would keep only what
        // follows the last one.
        dados.nomeArquivo = QStringLiteral("pb_%1_%2.pdf")
                                .arg(LocalNow().date().toString(QStringLiteral("dd-MM-yyyy")), idIntegracao);
        dados.arquivoBoleto = pdf;
        gravaTituloReceberBoleto(cx.host, dados, modulo, justificativa);
    }
}

// Fetches one PDF for all the selectable titles, saves it under a fixed name and returns its path.
// Each run replaces the file of the one before.
QString solicitaPdfBoletos(const ConexoesPlugBoleto& cx, Dataset& titulos, const QString& acao, const QString& pasta,
                           LogPlugBoleto* log) {
    const HttpPlugBoleto http = criaHttpPlugBoleto();
    // pasta is joined to the name directly, so it must end with a separator; the program folder
    // gets its slash here.
    const QString destino = pasta.isEmpty() ? HostProgramDir() + QStringLiteral("/QUARLENDPlugBoleto.pdf")
                                            : pasta + QStringLiteral("QUARLENDPlugBoleto.pdf");
    // A query is read afresh; rows built in memory are taken as they are.
    if (auto* query = dynamic_cast<Query*>(&titulos)) {
        query->Close();
        query->Open();
    }
    QStringList ids;
    for (titulos.First(); !titulos.Eof(); titulos.Next())
        if (const QString i = id(titulos); !i.isEmpty())
            ids << i;
    const Json boletos = consultaBoletos(http, consultaVariosIds(ids));
    if (boletos.empty())
        adicionaLinhaLog(log, QStringLiteral("Não foi possível solicitar os Boletos"), CorLog::Vermelho);
    // The ids to print come from the service's answer, not from the rows, so titles it does not
    // know or whose status is not selectable drop out.
    QStringList imprimir;
    for (const Json& boleto : boletos)
        if (situacaoSelecionavel(RespostaJson::TextoDe(RespostaJson::Chave(boleto, "situacao", kConsulta)).toUpper()))
            imprimir << RespostaJson::TextoDe(RespostaJson::Chave(boleto, "idintegracao", kConsulta));
    // The walk above left the cursor past the end. Moving to the last row gives the print request
    // a title to take its fields from.
    titulos.Last();
    // The empty idFalha turns the failure lookup off, since that lookup explains a single boleto
    // and this batch can hold several.
    const QByteArray pdf = imprimeLote(http, titulos, imprimir, http.Config().esperaPdfMs, QString());
    // The old file is removed only after the new PDF has arrived and been checked, so a failed
    // download leaves it in place.
    if (QFile::exists(destino) && !QFile::remove(destino))
        throw Error(QStringLiteral("Não foi possível substituir o arquivo \"%1\".").arg(destino));
    gravaArquivo(destino, pdf);
    // With any other action the file is just saved, and the caller uses the returned path.
    if (acao == QLatin1String("Print"))
        Shell().Print(destino);
    else if (acao == QLatin1String("Open"))
        Shell().Open(destino);
    return destino;
}

} // namespace praxo
