#include "AttachmentFiles.h"

#include "database/LookupRoutines.h"
#include "database/Query.h"
#include "platform/Errors.h"
#include "platform/Shell.h"
#include "platform/AsideFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace praxo {

QString NomeAnexoSeguro(const QString& nome) {
    QString base;
    for (const QChar c : nome)
        base += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
                    ? QLatin1Char('_')
                    : c;
    base.replace(QStringLiteral(".."), QStringLiteral("_"));
    base = base.trimmed();
    if (base.isEmpty() || base == QLatin1String("."))
        base = QStringLiteral("anexo");
    return base;
}

QString GravaAnexoTemporario(const QString& nome, const QByteArray& conteudo) {
    QTemporaryDir pasta(QDir(QDir::tempPath()).filePath(QStringLiteral("praxo-anexo-XXXXXX")));
    if (!pasta.isValid())
        throw Error(QStringLiteral("Não foi possível criar a pasta temporária do anexo: %1").arg(pasta.errorString()));
    pasta.setAutoRemove(false);  // the program that shows the file reads it after we return
    const QString caminho = QDir(pasta.path()).filePath(NomeAnexoSeguro(nome));
    WriteFileAside(caminho, conteudo);
    return caminho;
}

QByteArray LeArquivoAnexo(const QString& caminho) {
    const QFileInfo info(caminho);
    if (!info.exists() || !info.isFile())
        throw Error(QStringLiteral("O anexo %1 não é um arquivo comum.").arg(caminho));
    if (info.size() > kMaximoAnexo)
        throw Error(QStringLiteral("O anexo %1 tem %2 bytes; o limite é %3.").arg(caminho).arg(info.size()).arg(kMaximoAnexo));
    QFile file(caminho);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, file.errorString()));
    const QByteArray conteudo = file.read(kMaximoAnexo + 1);
    if (conteudo.size() > kMaximoAnexo)
        throw Error(QStringLiteral("O anexo %1 passa do limite de %2 bytes.").arg(caminho).arg(kMaximoAnexo));
    return conteudo;
}

QString AbreAnexo(Session& session, double idAnexo) {
    const std::unique_ptr<Query> q = AbreConsulta(
        session,
        QStringLiteral("SELECT nome_arquivo, arquivo FROM praxo_fin.titulo_pagar_anexos WHERE id_titulo_pagar_anexos = :id"),
        {{QStringLiteral("id"), idAnexo}});
    if (q->IsEmpty())
        throw Error(QStringLiteral("Anexo %1 não encontrado.").arg(idAnexo, 0, 'f', 0));
    const QString caminho = GravaAnexoTemporario(q->FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString(),
                                                 q->FieldByName(QStringLiteral("ARQUIVO")).AsBytes());
    Shell().Open(caminho);
    return caminho;
}

} // namespace praxo
