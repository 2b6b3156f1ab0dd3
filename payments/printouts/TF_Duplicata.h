// The host's trade-bill form: the queries, the amount-in-words component, the printer and
// the texts the two trade-bill printouts read and fill, under the host's member names. The
// host builds it on its own session and keeps it alive across calls: the special
// conditions are asked once per form.
#pragma once

#include "database/Query.h"
#include "platform/TextPrinter.h"
#include "routines/text/TExtenso.h"

#include <QString>

namespace praxo {
class Session;
}

namespace praxo::pagamento {

class TF_Duplicata {
public:
    explicit TF_Duplicata(Session& sessao);

    Query Q_NotaRomaneio;        // the loading list in view: SEQUENCIAL_ROMANEIO
    TExtenso ExtensoDuplicata;
    Query Q_DuplicataImpressao;  // the bills to print; its statement is rebuilt by the printouts
    Query Q_QuantidadeRomaneio;  // :SEQUENCIAL_ROMANEIO -> QUANTIDADE
    Query Q_DuplicataRomaneio;   // its statement text: the bills of a loading list
    QString TextoExtenso;
    QString LinhaExtenso1;
    QString LinhaExtenso2;
    QString LinhaExtenso3;
    QString SQLDuplicata;        // the base statement of the bills
    QString ArquivoDuplicata;    // the printer file's path
    TextPrinter RDprintDuplicata;
    Query Q_ObservacaoTitulo;
    QString CondicoesEspeciais;
    bool CondicoesInformadas = false;
};

} // namespace praxo::pagamento
