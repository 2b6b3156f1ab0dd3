/*
 * Fills a report's logo picture from the session's company, trying only while Tag is 0.
 */
#include "ReportLogo.h"

#include "database/CompanyRoutines.h"

namespace praxo {

void ReportLogo::Carrega(Session* sessao) {
    if (!Enabled || Tag != 0)
        return;
    // Set before the load, so an attempt that fails or has no session is not repeated.
    Tag = 1;
    if (sessao)
        Picture = QImage::fromData(LogotipoEmpresa(*sessao));
}

} // namespace praxo
