#include "ArquivoProcessado.h"

#include "database/Session.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace praxo {

namespace {

// The size of a stored part: about a mebibyte, cut after a line's end.
constexpr qint64 kParte = 1 << 20;

} // namespace

bool GuardaArquivoRetorno(Session& session, qint64 retorno, const QString& caminho) {
    const QFileInfo info(caminho);
    if (caminho.isEmpty() || !info.exists())
        return false;
    QFile arquivo(caminho);
    if (!info.isFile() || !arquivo.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler o arquivo de retorno \"%1\": %2")
                        .arg(caminho, info.isFile() ? arquivo.errorString() : QStringLiteral("não é um arquivo comum")));
    session.Execute(QStringLiteral("UPDATE praxo_fin.retorno SET nome_arquivo = :nome WHERE sequencial_retorno = :retorno"),
                    {{QStringLiteral("nome"), info.fileName()}, {QStringLiteral("retorno"), retorno}});
    session.Execute(QStringLiteral("DELETE FROM praxo_fin.retorno_arquivo_parte WHERE sequencial_retorno = :retorno"),
                    {{QStringLiteral("retorno"), retorno}});
    // A part at a time, of whole lines: the run never holds the file whole, and no value
    // comes near the server's limit for one.
    QByteArray resto;
    int parte = 0;
    for (;;) {
        QByteArray bloco = resto + arquivo.read(kParte - resto.size());
        if (arquivo.error() != QFileDevice::NoError)
            throw Error(QStringLiteral("Não foi possível ler o arquivo de retorno \"%1\": %2")
                            .arg(caminho, arquivo.errorString()));
        if (bloco.isEmpty())
            break;
        resto.clear();
        const bool fim = arquivo.atEnd();
        if (!fim)
            if (const qsizetype quebra = bloco.lastIndexOf('\n'); quebra >= 0) {
                resto = bloco.mid(quebra + 1);
                bloco.truncate(quebra + 1);
            }
        session.Execute(QStringLiteral("INSERT INTO praxo_fin.retorno_arquivo_parte (sequencial_retorno, parte, dados)"
                                       " VALUES (:retorno, :parte, :dados)"),
                        {{QStringLiteral("retorno"), retorno}, {QStringLiteral("parte"), ++parte},
                         {QStringLiteral("dados"), bloco}});
        if (fim && resto.isEmpty())
            break;
    }
    return true;
}

QString RenomeiaArquivoBak(const QString& caminho) {
    const QFileInfo info(caminho);
    const QString nome = info.fileName();
    const int ponto = nome.lastIndexOf(QLatin1Char('.'));
    const QString base = ponto >= 0 ? nome.left(ponto) : nome;
    const QString bak = info.dir().filePath(base + QStringLiteral(".BAK"));
    if (!QFileInfo::exists(bak) && QFile::rename(caminho, bak))
        return bak;
    return {};
}

} // namespace praxo
