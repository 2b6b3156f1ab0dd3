/*
 * Reads files chosen for attaching and turns stored attachments back into files that the shell can
 * open. AbreAnexo fetches the name and bytes by key, GravaAnexoTemporario writes them under the
 * name NomeAnexoSeguro returns, and the resulting path goes to the shell and back to the caller. A
 * missing row or a folder that cannot be created ends in an Error.
 */
#include "AttachmentFiles.h"

#include "database/LookupRoutines.h"
#include "database/Query.h"
#include "platform/Errors.h"
#include "platform/Shell.h"
#include "platform/AsideFile.h"
#include "platform/InputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace praxo {

// Separators are replaced before "..": "../a:b.pdf" first becomes ".._a_b.pdf" and then
// "__a_b.pdf".
QString NomeAnexoSeguro(const QString& nome) {
    QString base;
    for (const QChar c : nome)
        base += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
                    ? QLatin1Char('_')
                    : c;
    base.replace(QStringLiteral(".."), QStringLiteral("_"));
    base = base.trimmed();
    // An empty name or "." would point at the folder itself instead of a file in it, so a fixed
    // name is used.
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

QByteArray LeArquivoAnexo(const QString& caminho) { return ReadInputFile(caminho, kMaximoAnexo); }

// The origin selects both the table and its key column, so idAnexo must be a key of that same
// table.
QString AbreAnexo(Session& session, double idAnexo, OrigemAnexo origem) {
    const std::unique_ptr<Query> q = AbreConsulta(
        session,
        origem == OrigemAnexo::NotaEntrada
            ? QStringLiteral("SELECT nome_arquivo, arquivo FROM praxo_mat.nota_entrada_anexos WHERE id_nota_entrada_anexos = :id")
            : QStringLiteral("SELECT nome_arquivo, arquivo FROM praxo_fin.titulo_pagar_anexos WHERE id_titulo_pagar_anexos = :id"),
        {{QStringLiteral("id"), idAnexo}});
    if (q->IsEmpty())
        throw Error(QStringLiteral("Anexo %1 não encontrado.").arg(idAnexo, 0, 'f', 0));
    const QString caminho = GravaAnexoTemporario(q->FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString(),
                                                 q->FieldByName(QStringLiteral("ARQUIVO")).AsBytes());
    Shell().Open(caminho);
    return caminho;
}

} // namespace praxo
