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
    QStringList numeros;  // the whole numbers the layout allows (a bank with two layouts: two)
    // Bradesco for its correspondent 422: the last 8 digits of the number, read only for a
    // title of that correspondent.
    QString ultimos8;
    // Unregistered HSBC: the number without its last three characters.
    QString semTresUltimos;
    QString erro;  // set when the field fails a check digit of its own
};

// The readings of a 25-digit free field of bank `codigo3` ("104"); none for a bank whose
// free field is not read here.
std::optional<LeituraCampoLivre> NossoNumeroNoCampoLivre(QStringView codigo3, QStringView campoLivre);

} // namespace praxo::boleto
