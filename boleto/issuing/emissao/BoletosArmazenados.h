// Stored boletos brought back: a title's last boleto written to the temporary folder,
// opened or printed, and the files of an issuing run merged into one and output.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace praxo {
class Session;
} // namespace praxo

namespace praxo::boleto {

// "Tit" + the title key as a plain number + the digits of the date and time written
// "dd/mm/yyyy hh:nn:ss" + ".pdf".
QString NomeArquivoBoletoPadrao(double sequencialTitulo, const QDateTime& agora);

// The path of the title's last boleto (latest DATA_CRIACAO) written into the temporary
// folder under its stored name; empty when the title has none or anything fails.
QString carregarBoleto(Session& session, double sequencialTitulo);

// Hands the title's last boleto to the shell ("open" when visualizar, else "print"); false
// when there is none or anything fails.
bool ImprimeBoletoGerado(Session& session, double sequencialTitulo, bool visualizar);

// Merges the files, in order, into "Merge.pdf" in the temporary folder and opens it (the
// user's output mode is "V", or imprimir is 0) or prints it. False when anything fails.
bool ImprimeBoletosGerados(Session& session, const QStringList& boletos, int imprimir);

// True when the database user's output mode (PRAXO_RH.FUNCIONARIO) is "V".
bool UsuarioSempreVisualiza(Session& session);

} // namespace praxo::boleto
