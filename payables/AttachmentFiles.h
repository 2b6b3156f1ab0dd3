// Opening a stored attachment of a payable title: its bytes are written into a fresh
// private folder under the temporary folder, under the stored name reduced to a plain base
// name, never executable, and the file is handed to the shell.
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

// Reads the attachment by its key and opens it through the shell; answers the file's path.
QString AbreAnexo(Session& session, double idAnexo);

} // namespace praxo
