// praxo-host's remittance form: the host's TF_ArquivoRemessaDetalhe, its queries bound to
// the host's own session, filled for one remittance of one account the way the ERP's
// remittance screen fills them before it calls the writer the account names.
#pragma once

#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"

#include <QString>

#include <optional>

namespace praxo {
class Session;
}

namespace praxo::host {

// An open (or sent) remittance of one of the company's accounts.
struct RemessaConta {
    qlonglong sequencialRemessa = 0;
    qlonglong numeroRemessa = 0;
    qlonglong sequencialConta = 0;
    qlonglong numeroConta = 0;
    int banco = 0;
    int empresa = 0;
    bool enviada = false;
};

class HostRemittanceForm : public TF_ArquivoRemessaDetalhe {
public:
    explicit HostRemittanceForm(Session& session);

    // The remittance `numeroRemessa` of the company's account `numeroConta` (`banco` 0: any
    // bank, refused when two banks have that account number).
    static RemessaConta Localiza(Session& session, int empresa, qlonglong numeroConta, int banco,
                                 qlonglong numeroRemessa);

    // Opens the queries for the remittance, chooses the layout (the account's unless one is
    // given) and the output path. Raises when the account names no writer or the remittance
    // has no approved instruction to send.
    void Prepara(const RemessaConta& remessa, std::optional<int> layout, const QString& saida);

    // The writer export the account names (the account's own, else its bank's).
    const QString& NomeGerador() const { return gerador_; }

private:
    Session* session_;
    QString gerador_;
};

} // namespace praxo::host
