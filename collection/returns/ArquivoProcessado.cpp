#include "ArquivoProcessado.h"

#include "database/Session.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace praxo {

bool GuardaArquivoRetorno(Session& session, qint64 retorno, const QString& caminho) {
    QFile arquivo(caminho);
    if (caminho.isEmpty() || !arquivo.exists())
        return false;
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler o arquivo de retorno \"%1\": %2")
                        .arg(caminho, arquivo.errorString()));
    session.Execute(QStringLiteral("UPDATE praxo_fin.retorno SET arquivo_retorno = :bytes, nome_arquivo = :nome"
                                   " WHERE sequencial_retorno = :retorno"),
                    {{QStringLiteral("bytes"), arquivo.readAll()},
                     {QStringLiteral("nome"), QFileInfo(caminho).fileName()},
                     {QStringLiteral("retorno"), retorno}});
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
