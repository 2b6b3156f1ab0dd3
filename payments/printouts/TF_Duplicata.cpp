/*
 * Builds the form's five queries on the one session passed in, each named after its member; the
 * other members keep their defaults.
 */
#include "TF_Duplicata.h"

namespace praxo::pagamento {

TF_Duplicata::TF_Duplicata(Session& sessao)
    : Q_NotaRomaneio(sessao, QStringLiteral("Q_NotaRomaneio")),
      Q_DuplicataImpressao(sessao, QStringLiteral("Q_DuplicataImpressao")),
      Q_QuantidadeRomaneio(sessao, QStringLiteral("Q_QuantidadeRomaneio")),
      Q_DuplicataRomaneio(sessao, QStringLiteral("Q_DuplicataRomaneio")),
      Q_ObservacaoTitulo(sessao, QStringLiteral("Q_ObservacaoTitulo")) {}

} // namespace praxo::pagamento
