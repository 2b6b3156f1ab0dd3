// The remittance batch: the service turns registered boletos into a bank remittance file.
// The answer is always read and checked: every failed item is recorded, and a remittance
// row is marked sent only for an answer that carries successes.
#include "OperacoesPlugBoleto.h"

#include "EnderecosPlugBoleto.h"
#include "HttpPlugBoleto.h"
#include "RespostaJson.h"

#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/Transaction.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/HostPaths.h"
#include "platform/Windows1252.h"
#include "platform/AsideFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace praxo {
namespace {

const QString kWhat = QStringLiteral("remessa de boletos");

// Adds one failure to the remittance's error table under a fresh sequence number. The insert names
// no columns, so the order of the values must follow the order of the table's columns.
void gravaErroRemessa(Session& s, qlonglong remessa, const QString& erro) {
    const double id = ProximoSequencial(s, QStringLiteral("PRAXO_FIN.SQ_ERROS_REMESSA_PLUGBOLETO"));
    s.Execute(QStringLiteral("INSERT INTO PRAXO_FIN.ERROS_REMESSA_PLUGBOLETO "
                             " VALUES(:ID_ERROS_REMESSA_PLUGBOLETO, :SEQUENCIAL_REMESSA, :ERRO, LOCALTIMESTAMP(0))"),
              {{QStringLiteral("ID_ERROS_REMESSA_PLUGBOLETO"), qlonglong(id)},
               {QStringLiteral("SEQUENCIAL_REMESSA"), remessa},
               {QStringLiteral("ERRO"), erro}});
}

// Overwrites the outcome of the remittance row, with today's date as the sending date. USUARIO is
// the database user of the session passed in, so the choice of connection decides the name
// recorded.
void atualizaRemessa(Session& s, qlonglong remessa, const QString& situacao, const QString& arquivo,
                     const QString& mensagem, const QString& nome) {
    s.Execute(QStringLiteral("UPDATE PRAXO_FIN.REMESSA SET SITUACAO = :SITUACAO, ARQUIVO = :ARQUIVO,"
                             " MENSAGEM = :MENSAGEM, NOME_ARQUIVO = :NOME_ARQUIVO, DATA_ENVIO = :DATA_ENVIO,"
                             " USUARIO = current_user WHERE SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA"),
              {{QStringLiteral("SITUACAO"), situacao},
               {QStringLiteral("ARQUIVO"), arquivo},
               {QStringLiteral("MENSAGEM"), mensagem},
               {QStringLiteral("NOME_ARQUIVO"), nome},
               {QStringLiteral("DATA_ENVIO"), LocalNow().date()},
               {QStringLiteral("SEQUENCIAL_REMESSA"), remessa}});
}

void gravaTexto(const QString& caminho, const QByteArray& bytes) {
    WriteFileAside(caminho, bytes);
}

// Shortens the service's situation to the letter kept on the row: "GERADA" gives G, "FALHA" gives
// F, and any other text, also in another case, gives E.
QString situacaoRemessa(const QString& situacao) {
    if (situacao == QLatin1String("GERADA"))
        return QStringLiteral("G");
    if (situacao == QLatin1String("FALHA"))
        return QStringLiteral("F");
    return QStringLiteral("E");
}

// A remittance file name from the service: a base name with its own short extension, or
// ".txt" when it has none that is plainly one.
QString nomeRemessa(const QString& nome) {
    // Backslashes become slashes first, because QFileInfo splits on them only on Windows. The
    // replacement works on a copy, as it changes the string in place.
    const QString base = QFileInfo(QString(nome).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    const QString suffix = QFileInfo(base).suffix();
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,4}$"));
    const QString ext = plain.match(suffix).hasMatch() ? QLatin1Char('.') + suffix : QStringLiteral(".txt");
    // The extension is cut off before the name is made safe and handed over separately.
    // "x\CB0101.REM" gives the base "CB0101.REM" of 10 characters; 10 - (3 + 1) leaves "CB0101",
    // with ".REM" as extension. With "a.remessa" the suffix is too long, so the whole base is
    // passed with ".txt".
    return NomeArquivoSeguro(base.left(base.size() - (plain.match(suffix).hasMatch() ? suffix.size() + 1 : 0)), ext);
}

} // namespace

// Works in three steps: send the ids, read the whole answer into memory, then write to the
// database and to disk. Errors are not caught here, so one raised before the transaction begins
// leaves the remittance row as it was.
void enviaRemessaPlugBoleto(const ConexoesPlugBoleto& cx, const QStringList& ids, qlonglong sequencialRemessa,
                            int empresa, bool automatico, const QString& pasta) {
    const HttpPlugBoleto http = criaHttpPlugBoleto();
    const RespostaHttp resposta = http.Post(urlRemessasLote(http.Config()), TextoJson(ListaIds(ids)));
    const RespostaJson r(resposta.corpo, kWhat);
    // Both lists are references into r, which must stay alive as long as they are used. A missing
    // list raises, while an empty one is accepted.
    const Json& sucessos = r.Lista({"_dados", "_sucesso"});
    const Json& falhas = r.Lista({"_dados", "_falha"});
    // Read every item before anything is written: a malformed answer changes nothing.
    struct Arquivo { QString nome; QByteArray conteudo; QString situacao; QString mensagem; };
    std::vector<Arquivo> arquivos;
    for (const Json& s : sucessos) {
        Arquivo a;
        a.nome = nomeRemessa(RespostaJson::TextoDe(RespostaJson::Chave(s, "arquivo", kWhat)));
        const QByteArray b64 = RespostaJson::TextoDe(RespostaJson::Chave(s, "remessa", kWhat)).toLatin1();
        // Without the abort flag Qt skips invalid characters and returns a damaged file; with it,
        // bad content is reported by file name.
        auto decoded = QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            throw Error(QStringLiteral("A resposta do serviço de boletos (%1) traz o arquivo \"%2\" fora de Base64.")
                            .arg(kWhat, a.nome));
        a.conteudo = decoded.decoded;
        a.situacao = situacaoRemessa(RespostaJson::TextoDe(RespostaJson::Chave(s, "situacao", kWhat)));
        a.mensagem = RespostaJson::TextoDe(RespostaJson::Chave(s, "mensagem", kWhat));
        arquivos.push_back(std::move(a));
    }
    QStringList erros;
    for (const Json& f : falhas)
        erros << RespostaJson::TextoDe(RespostaJson::Chave(f, "idintegracao", kWhat)) +
                     RespostaJson::TextoDe(RespostaJson::Chave(f, "_erro", kWhat));

    Session& s = cx.Propria();
    // The failure records and the change of the row become permanent together at Commit. Each way
    // out below has its own Commit, and a new one needs it too.
    Transaction transaction(s);
    for (const QString& erro : erros)
        gravaErroRemessa(s, sequencialRemessa, erro);

    if (automatico) {
        // Automatic mode fails only when not a single item succeeded. With a mix, the row is
        // marked sent and the failures stay in the error table.
        if (arquivos.empty()) {
            atualizaRemessa(s, sequencialRemessa, QStringLiteral("F"), QString(),
                            QStringLiteral("Remessa Automática recusada pelo PlugBoleto"),
                            QStringLiteral("Remessa Automatica ") + QString::number(sequencialRemessa));
            // The commit comes before the message, so that no transaction stays open while the
            // dialog waits for the user.
            transaction.Commit();
            ShowError(QStringLiteral("A Remessa Automática não foi aceita pelo PlugBoleto: %1 título(s) com falha.")
                          .arg(erros.size()));
            return;
        }
        gravaTexto(HostProgramDir() + QStringLiteral("/QUARLENDRemessaAutomatica.txt"), QByteArray("\r\n"));
        atualizaRemessa(s, sequencialRemessa, QStringLiteral("E"), QStringLiteral("\r\n"),
                        QStringLiteral("Remessa Encaminhada ao Banco"),
                        QStringLiteral("Remessa Automatica ") + QString::number(sequencialRemessa));
        transaction.Commit();
        Dialogs().Message(MessageKind::Information, QStringLiteral("PlugBoleto Automático"),
                          QStringLiteral("Remessa Automática enviada ao PlugBoleto com sucesso!"), mbOK, mbOK);
        return;
    }

    for (const Arquivo& a : arquivos) {
        QString nome = a.nome;
        QString gravado;
        // The file on disk gets a closing line break; the ARQUIVO column below keeps the content
        // as the service sent it, converted from Windows-1252.
        const QByteArray conteudo = a.conteudo + "\r\n";
        if (!pasta.isEmpty()) {
            gravado = QDir(pasta).filePath(a.nome);
            gravaTexto(gravado, conteudo);
            // With a given folder the row keeps the bare file name; a file chosen in the dialog is
            // recorded with its full path.
            ShowInformation(QStringLiteral("Arquivo de Remessa salvo em: ") + pasta);
        } else if (const std::optional<QString> escolhido =
                       Dialogs().ChooseFile(QStringLiteral("Salvar Arquivo de Remessa"), a.nome, QStringLiteral("txt"), true)) {
            gravado = *escolhido;
            gravaTexto(gravado, conteudo);
            nome = gravado;
        }
        // Runs also when the user cancels the dialog: the content is kept on the row under the
        // service's file name.
        atualizaRemessa(s, sequencialRemessa, a.situacao, fromWindows1252(a.conteudo), a.mensagem, nome);
        // Remembers the folder for the company, only after a file was really saved: "C:/rem/a.txt"
        // stores "C:/rem".
        if (!gravado.isEmpty())
            s.Execute(QStringLiteral("UPDATE PRAXO_FIN.PARAMETROS SET DIRETORIO_REMESSA = :DIRETORIO"
                                     " WHERE CODIGO_EMPRESA = :EMPRESA"),
                      {{QStringLiteral("DIRETORIO"), QFileInfo(gravado).absolutePath()},
                       {QStringLiteral("EMPRESA"), empresa}});
    }
    // Reached with no files too, which keeps the failure records of a batch refused as a whole.
    transaction.Commit();
}

} // namespace praxo
