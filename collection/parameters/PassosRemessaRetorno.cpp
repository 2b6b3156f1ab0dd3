/*
 * Finds the remittance and the return that a homologation refers to, writes a remittance's stored
 * lines to a local file, and generates the test remittance. The single lookups answer nullopt when
 * nothing qualifies, while the two search functions only build SQL text whose parameters the
 * caller binds. Two shared SQL tails, one for eligible remittances and one for test titles, keep
 * the functions that use them on the same set of rows. Generation locks the account, numbers the
 * remittance and ties the instructions to it before a single commit.
 */
#include "PassosRemessaRetorno.h"

#include "boleto/issuing/webservice/OperacoesPlugBoleto.h"

#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "platform/Field.h"
#include "platform/AsideFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace praxo::parametros {

namespace {

// Starts at FROM so that each user puts its own column list in front and appends further
// conditions or an ordering behind. The regexp strips all but digits from the file name:
// "CB0105.REM" leaves "0105" and qualifies, while "teste.rem" or a null name leaves an empty text
// and does not.
const char* kRemessasDaConta = R"SQL(FROM praxo_fin.remessa r
 WHERE r.sequencial_conta_corrente = :CONTA
   AND r.codigo_empresa = :EMPRESA
   AND r.data_envio IS NOT NULL
   AND r.situacao = 'G'
   AND regexp_replace(coalesce(r.nome_arquivo, ''), '[^0-9]', '', 'g') <> ''
   AND EXISTS (SELECT 1 FROM praxo_fin.instrucao_titulo it WHERE it.sequencial_remessa = r.sequencial_remessa))SQL";

// The test titles of an account's collection kind.
const char* kTitulosTeste = R"SQL(FROM praxo_fin.titulo_receber t
 WHERE t.homologacao = 1 AND t.codigo_empresa = :EMPRESA AND t.id_especie_cobranca = :ESPECIE
   AND COALESCE(t.seq_conta_correspondente, t.sequencial_conta_corrente) = :CONTA)SQL";

} // namespace

// Adds the remittance number to the shared conditions, so a number typed by hand is accepted only
// if SqlPesquisaRemessas would also have listed it.
std::optional<RemessaHomologacao> LocalizaRemessaHomologacao(Session& s, qint64 conta, int empresa, qint64 numero) {
    Dataset r;
    s.Select(r,
             QStringLiteral("SELECT r.sequencial_remessa, r.data_envio, r.usuario, r.nome_arquivo ") +
                 QString::fromLatin1(kRemessasDaConta) + QStringLiteral(" AND r.numero_remessa = :NUMERO"),
             {{QStringLiteral("CONTA"), conta}, {QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("NUMERO"), numero}});
    if (r.IsEmpty())
        return std::nullopt;
    // Fields are read by position, so the SELECT list above and the members of RemessaHomologacao
    // must keep the same order.
    return RemessaHomologacao{r.Fields(0).AsLargeInt(), r.Fields(1).Value(), r.Fields(2).AsString(), r.Fields(3).AsString()};
}

QString SqlPesquisaRemessas() {
    return QStringLiteral("SELECT r.sequencial_remessa AS \"Remessa\", r.numero_remessa AS \"Número Remessa\", "
                          "r.data_envio AS \"Data Envio\", r.usuario AS \"Usuário\" ") +
           QString::fromLatin1(kRemessasDaConta) + QStringLiteral(" ORDER BY r.data_envio DESC, r.numero_remessa");
}

// Looks the return up by its key alone. The company and account conditions belong to
// SqlPesquisaRetornos, so a key that did not come from that search is not tied to either of them
// here.
std::optional<RetornoHomologacao> LocalizaRetornoHomologacao(Session& s, qint64 retorno) {
    Dataset r;
    s.Select(r,
             QStringLiteral("SELECT sequencial_retorno, data, nome_arquivo FROM praxo_fin.retorno WHERE sequencial_retorno = :R "
                            "AND regexp_replace(coalesce(nome_arquivo, ''), '[^0-9]', '', 'g') <> ''"),
             {{QStringLiteral("R"), retorno}});
    if (r.IsEmpty())
        return std::nullopt;
    return RetornoHomologacao{r.Fields(0).AsLargeInt(), r.Fields(1).Value(), r.Fields(2).AsString()};
}

// EXISTS keeps one row per return, however many of its lines belong to the account; a join would
// repeat the return for each line.
QString SqlPesquisaRetornos() {
    return QStringLiteral(
        "SELECT r.sequencial_retorno AS \"Número Retorno\", r.data AS \"Data\" FROM praxo_fin.retorno r "
        "WHERE r.codigo_empresa = :EMPRESA AND regexp_replace(coalesce(r.nome_arquivo, ''), '[^0-9]', '', 'g') <> '' "
        "AND EXISTS (SELECT 1 FROM praxo_fin.arquivo_retorno a WHERE a.sequencial_retorno = r.sequencial_retorno "
        "AND a.sequencial_conta_corrente = :CONTA) ORDER BY r.data DESC");
}

QString PastaPrivada() {
    const QString pasta = QDir(QDir::tempPath()).filePath(QStringLiteral("QUARLEND-%1").arg(QString::fromLocal8Bit(qgetenv("USER"))));
    // Creating a folder that already exists changes nothing, so the checks below decide whether it
    // may be used. The file information is read after this step in order to see the folder just
    // made.
    QDir().mkpath(pasta);
    const QFileInfo info(pasta);
    // A folder someone else made (or a link planted there) is not ours to write into.
    if (!info.isDir() || info.isSymLink() || !info.isWritable() || info.ownerId() != ::getuid())
        throw Error(QStringLiteral("A pasta temporária %1 não pode ser usada.").arg(pasta));
    // Rights are narrowed once ownership is established. The execute right stays because a folder
    // cannot be entered without it.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pasta;
}

// The text comes from a database function applied to the remittance's row, and is written as
// UTF-8.
QString GravaArquivoRemessa(Session& s, qint64 sequencialRemessa) {
    Dataset r;
    s.Select(r, QStringLiteral("SELECT praxo_fin.arquivo_remessa(sequencial_remessa) AS arquivo, nome_arquivo"
                                      " FROM praxo_fin.remessa WHERE sequencial_remessa = :R"),
             {{QStringLiteral("R"), sequencialRemessa}});
    // An unknown key and a remittance without text both give an empty path, and this is decided
    // before the private folder is created.
    if (r.IsEmpty() || r.Fields(0).AsString().isEmpty())
        return {};
    const QString caminho = QDir(PastaPrivada()).filePath(NomeArquivoSeguro(r.Fields(1).AsString(), QStringLiteral(".txt")));
    WriteFileAside(caminho, r.Fields(0).AsString().toUtf8());
    return caminho;
}

// An account whose highest number is 41 gets 42, and one with no remittance gets 1. The value is
// reserved only while the caller holds the account lock, as GeraRemessaHomologacao does; called
// alone it is just a preview.
qint64 ProximoNumeroRemessa(Session& s, qint64 conta) {
    return s.SelectValue(QStringLiteral("SELECT coalesce(max(numero_remessa), 0) + 1 FROM praxo_fin.remessa "
                                        "WHERE sequencial_conta_corrente = :C"),
                         {{QStringLiteral("C"), conta}})
        .toLongLong();
}

qint64 GeraRemessaHomologacao(Session& s, int empresa, int banco, qint64 conta, const QVariant& especie) {
    Transaction t(s);
    // The account's remittances are numbered one after another: lock the account so that
    // two generations never take the same number.
    s.Execute(QStringLiteral("SELECT 1 FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = :C FOR UPDATE"),
              {{QStringLiteral("C"), conta}});
    // The key is drawn first because the insert, the update of the instructions and the answer all
    // need it.
    const qint64 chave = s.SelectValue(QStringLiteral("SELECT nextval('praxo_fin.sq_remessa')")).toLongLong();
    s.Execute(QStringLiteral("INSERT INTO praxo_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, data_remessa, "
                             "numero_remessa, usuario, sequencial_conta_corrente, situacao) VALUES (:K, :EMPRESA, :BANCO, "
                             "LOCALTIMESTAMP(0), :NUMERO, current_user, :CONTA, 'G')"),
              {{QStringLiteral("K"), chave},
               {QStringLiteral("EMPRESA"), empresa},
               {QStringLiteral("BANCO"), banco},
               {QStringLiteral("NUMERO"), ProximoNumeroRemessa(s, conta)},
               {QStringLiteral("CONTA"), conta}});
    // Runs after the insert so that the remittance exists when instructions point to it. The
    // subquery picks the titles by the same conditions as IdsIntegracaoTitulos. A null especie
    // matches no title, since SQL equality with null is never true, and the remittance would then
    // carry no instructions.
    s.Execute(QStringLiteral("UPDATE praxo_fin.instrucao_titulo SET sequencial_remessa = :K WHERE sequencial_titulo_receber IN "
                             "(SELECT t.sequencial_titulo_receber ") +
                  QString::fromLatin1(kTitulosTeste) + QLatin1Char(')'),
              {{QStringLiteral("K"), chave},
               {QStringLiteral("EMPRESA"), empresa},
               {QStringLiteral("ESPECIE"), especie},
               {QStringLiteral("CONTA"), conta}});
    t.Commit();
    return chave;
}

// Titles without an id keep their place as empty texts, so the list has one entry per test title
// and the caller can tell how many still lack an id.
QStringList IdsIntegracaoTitulos(Session& s, int empresa, qint64 conta, const QVariant& especie) {
    Dataset r;
    s.Select(r,
             QStringLiteral("SELECT coalesce(t.id_integracao_plugboleto, '') ") + QString::fromLatin1(kTitulosTeste) +
                 QStringLiteral(" ORDER BY t.sequencial_titulo_receber"),
             {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("ESPECIE"), especie}, {QStringLiteral("CONTA"), conta}});
    QStringList ids;
    for (r.First(); !r.Eof(); r.Next())
        ids << r.Fields(0).AsString();
    return ids;
}

} // namespace praxo::parametros
