// The FEBRABAN CNAB 240 collection remittance for the remittance's own bank: one lot of
// segments P, Q and R per instruction. Bank code, name, layout versions and density come from
// the query, so one writer serves several banks; banks 1, 341 and 756 keep a few fields in
// their own way. Layout choice 0 names the account by agency and account, choice 1 by the
// company's identification at the bank.
#include "Cnab240Layouts.h"

#include "UnitsBrasilCnab240Banks.h"

#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"

namespace praxo::remessa {
namespace {

// The lot counts its header, its segments and its trailer.
int registrosDoLote(int rows) { return 3 * rows + 2; }

void GeraRemessaCobrancaCNAB240(WriterRun& run) {
    const auto banco = cnab240::BancoDoCodigo(qint64(run.Current().Number(QStringLiteral("CODIGO_BANCO_REMESSA"))));
    const bool porIdentificacao = run.Form().rgLayout.ItemIndex == 1;
    cnab240::EscreveLote(run, cnab240::TabelasDe(banco, porIdentificacao), registrosDoLote);
}

} // namespace

WriterDescription GeraRemessaCobrancaCNAB240Writer() {
    return cnab240::ComLote({QStringLiteral("ex_gera_remessa_cobranca_cnab240"),
                             QStringLiteral("U_GeraRemessaCobrancaCNAB240"),
                             QStringLiteral("GeraRemessaCobrancaCNAB240"),
                             Cnab240Message(QStringLiteral("o Banco informado")),
                             LayoutMessage(QStringLiteral("o Banco informado")),
                             {0, 1},
                             LineNumbers::Counter,
                             cnab240::TodasAsTabelas(),
                             GeraRemessaCobrancaCNAB240},
                            {0, 1});
}

} // namespace praxo::remessa
