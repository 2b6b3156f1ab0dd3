// Creates further instalments of a stored payable title: each a copy of the title's row
// with its own key, number, due date and value, and a copy of its cost lines scaled to the
// instalment's value. All instalments of a run are one transaction, taken under a lock of
// the title's number series, so a duplicate number or any error leaves none of them.
#pragma once

#include "InstalmentRules.h"

#include <QDate>
#include <QString>

#include <functional>

namespace praxo {

class Session;

struct PedidoParcelas {
    double titulo = 0;          // the stored title the instalments continue
    int quantidade = 0;
    ModoVencimento modo = ModoVencimento::ProjecaoDias;
    QDate base;
    int prazoDias = 30;
    bool previsao = false;      // the new instalments are forecasts (origin "P")
    QVariant empresaLocal;      // with `previsao`
    QDate emissao;              // with `previsao`
};

struct ParcelasGeradas {
    double ultimaChave = 0;     // 0 when none was made
    QString ultimoNumero;
    int quantidade = 0;
};

// The message of a number already used by a title of the same company, species and supplier.
QString MensagemParcelaDuplicada();

// Raises `Error` (the duplicate's message among them) and then nothing is left written.
ParcelasGeradas GeraParcelas(Session& session, const PedidoParcelas& pedido);

} // namespace praxo
