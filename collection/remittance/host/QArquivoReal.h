// The older per-title datasets of the host's remittance form, Q_ArquivoReal and
// Q_ArquivoItau, over the database: their statements, their binding to the host's session,
// and their opening for the writer that reads one of them.
#pragma once

#include <QString>

namespace praxo {
class Session;
class TF_ArquivoRemessaDetalhe;
}

namespace praxo::remessa {

// Parameter SEQUENCIAL_REMESSA.
QString SqlArquivoReal();
QString SqlArquivoItau();

// Binds Q_ArquivoReal and Q_ArquivoItau to the session.
void LigaConsultasAntigas(TF_ArquivoRemessaDetalhe& form, Session& session);

// Opens the dataset the writer `gerador` reads, when it reads one of these, for the
// remittance; the other writers need neither, so nothing is run for them.
void AbreConsultaDoGerador(TF_ArquivoRemessaDetalhe& form, const QString& gerador, qlonglong sequencialRemessa);

} // namespace praxo::remessa
