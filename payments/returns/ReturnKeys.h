// The item key a record carries in its reference field, and the look-up that turns it into
// the payment item or the transfer item of the row. A key whose kind the file does not tell
// (no "D" or "T" before it) is looked up as both; when both are open it is ambiguous and
// gives no row.
#pragma once

#include "ReturnLookups.h"

#include <QString>

#include <optional>

namespace praxo::pagamento {

class ReturnRun;

enum class RegraChave : std::uint8_t {
    Digitos,  // the reference's digits; none: no key
    Extrai,   // the reference's digits, 0 when none
    Inteira,  // the whole trimmed reference must be a number
};

struct Chave {
    enum Tipo : std::uint8_t { Item, Transferencia, Ambos } tipo = Ambos;
    bool valida = false;
    qint64 numero = 0;
    QString texto;   // what NUMERO_PAGAMENTO shows
    QString motivo;  // why there is no key
};

Chave ChaveDaReferencia(RegraChave regra, const QString& referencia, Chave::Tipo tipo);

struct Achado {
    QString tipo;           // "D" a payment item, "T" a transfer item
    qint64 titulo = 0;      // the title's key, or the transfer's own
    qint64 modalidade = 0;  // 0 for a transfer
};

// The item of the key; without one, the record is noted in the form's summary with its
// line, reference and reason.
std::optional<Achado> Localizar(ReturnRun& run, TextoBusca texto, const Chave& chave, int linha, const QString& referencia);

} // namespace praxo::pagamento
