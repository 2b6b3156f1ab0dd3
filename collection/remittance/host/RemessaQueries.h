// The statements behind the host's remittance form: the remittance query, the drawer's
// address, the company's parameters and the bank row with the account's overrides. praxo-host
// binds its form to them; the benchmarks and the database tests run the same statements.
#pragma once

#include "collection/remittance/WriterFrame.h"
#include "database/CursorWindow.h"

#include <QString>
#include <QStringList>

namespace praxo {
class Session;
class TF_ArquivoRemessaDetalhe;
}

namespace praxo::remessa {

// Parameters CODIGO_BANCO and SEQUENCIAL_REMESSA. Every column, in line order; or the
// columns given (the line count among them) but the line counter, which the rows' places
// give (LinhasDaRemessa), in the order of the lines' keys, the totals read once by the same
// statement.
QString SqlRemessaCNAB400(const QStringList& columns = {});
// The totals the statement of a writer's columns reads once over the whole remittance.
QStringList RemittanceTotals();
// The line counter the rows of the statement of those columns are numbered by (no name when
// the columns do not ask for it).
RowNumberColumn LinhasDaRemessa(const QStringList& columns);
// Parameters CODIGO_BANCO and SEQUENCIAL_REMESSA: the number of lines the remittance
// query gives the file (its TOTAL_LINHAS: the details plus header and trailer), counted
// without formatting a line.
QString SqlLinhasRemessa();
qint64 RemittanceLineCount(Session& session, int codigoBanco, qlonglong sequencialRemessa);
// Raises, with the writer's own refusal, when the remittance has more lines than the line
// counters of the writer of that export name number, or, for a layout index the writer
// writes as a CNAB 240 lot, more segments or lines than that lot's counters (`widths`
// positions) number: checked on the count, before the remittance query formats a line.
// Nothing when no writer has that name.
void RefuseLinesPastCounter(Session& session, const QString& exportName, int codigoBanco, qlonglong sequencialRemessa,
                            int layoutIndex = -1, LotCounterWidths widths = {});
// Parameter CNPJ.
QString SqlBradescoRegistro7();
// Parameter EMPRESA.
QString SqlParametros();
// Parameters CODIGO_BANCO and SEQUENCIAL_CONTA.
QString SqlBanco();

// Binds the form's queries to the session: opening one runs its statement with the
// parameter values set on it (values its statement does not name are left aside). The
// remittance query reads its rows through a cursor, chunkRows at a time.
void LigaConsultas(TF_ArquivoRemessaDetalhe& form, Session& session,
                   int chunkRows = CursorWindow::kDefaultChunkRows);

} // namespace praxo::remessa
