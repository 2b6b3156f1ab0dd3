// Where each bank's free field (barcode positions 20-44) carries the nosso número: the
// inverse of the banks' GetCampoLivreCodigoBarra, so that a scanned boleto names its title
// exactly. Each reading is the digits as the bank wrote them, zeros on the left included.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace praxo::boleto {

struct LeituraCampoLivre {
    QStringList numeros;  // the readings the layout allows (a bank with two layouts: two)
    QString erro;         // set when the field fails a check digit of its own
};

// The readings of a 25-digit free field of bank `codigo3` ("104"); none for a bank whose
// free field is not read here (or does not carry the number whole).
std::optional<LeituraCampoLivre> NossoNumeroNoCampoLivre(QStringView codigo3, QStringView campoLivre);

} // namespace praxo::boleto
