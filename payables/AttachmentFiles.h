// The files of a payable title's attachments: a chosen file is read only when it is a regular
// file of bounded size; opening a stored one writes its bytes into a fresh private folder
// under the temporary folder, under the stored name reduced to a plain base name, never
// executable, and hands the file to the shell.
#pragma once

#include <QByteArray>
#include <QString>

namespace praxo {

class Session;

// The stored name as a base name: path separators, ".." and control characters replaced,
// so the file can only land in the folder it is written to.
QString NomeAnexoSeguro(const QString& nome);

// Writes the bytes into a new private folder under the temporary folder; answers the path.
QString GravaAnexoTemporario(const QString& nome, const QByteArray& conteudo);

// The largest file an attachment takes.
constexpr qint64 kMaximoAnexo = 64LL * 1024 * 1024;

// The bytes of a file chosen to attach; praxo::Error naming the path when it is not a regular
// file, is larger than kMaximoAnexo or cannot be read.
QByteArray LeArquivoAnexo(const QString& caminho);

// Where a stored attachment lives: a payable title's, or an entry invoice's.
enum class OrigemAnexo { Titulo, NotaEntrada };

// Reads the attachment by its key and opens it through the shell; answers the file's path.
QString AbreAnexo(Session& session, double idAnexo, OrigemAnexo origem = OrigemAnexo::Titulo);

} // namespace praxo
