#include "RemessaCopia.h"

#include "database/FileCopy.h"
#include "database/Session.h"

namespace praxo::remessa {

const FileCopyTable kCopiaRemessa{"praxo_fin.remessa_arquivo_parte", "sequencial_remessa"};

void GuardaCopiaRemessa(Session& session, qint64 sequencialRemessa, const QString& caminho) {
    // A remittance keeps one copy: the service's file in remessa.arquivo, or the host's parts.
    session.Execute(QStringLiteral("UPDATE praxo_fin.remessa SET arquivo = NULL WHERE sequencial_remessa = :remessa"),
                    {{QStringLiteral("remessa"), sequencialRemessa}});
    StoreFileCopy(session, kCopiaRemessa, sequencialRemessa, caminho);
}

} // namespace praxo::remessa
