// The return processors' look-ups on the library's database session, one statement each,
// with the program number of the processor that runs it and bound parameters only.
#pragma once

#include "ReturnLookups.h"

namespace praxo {
class Session;
}

namespace praxo::pagamento {

class SessionReturnLookups : public ReturnLookups {
public:
    // `localizaPagamento`: the return form's statement giving the item of a modality row.
    SessionReturnLookups(Session& session, QString localizaPagamento);

    std::optional<ItemEncontrado> Item(TextoBusca texto, qint64 sequencial) override;
    bool Transferencia(TextoBusca texto, qint64 sequencial) override;
    std::optional<ItemRastreado> Rastreamento(const QString& codigo) override;

private:
    Session* session_;
    QString localizaPagamento_;
};

} // namespace praxo::pagamento
