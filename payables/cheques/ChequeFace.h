// The face of a cheque on the bank's form: amount, amount in words (two lines), payee,
// place and date, and year, each at the bank's position shifted by the cheque's place on
// the form.
#pragma once

#include "ChequeLayout.h"

#include <QDate>
#include <QString>

namespace praxo {
class TextPrinter;
}

namespace praxo::cheque {

struct FaceCheque {
    double valor = 0;
    QString nominal;
    QDate data;
    bool imprimeValorExtenso = false;  // the company's imprimir_valor_extenso
};

// "Janeiro".."Dezembro"; capitais gives "JANEIRO".."DEZEMBRO".
QString NomeMes(int mes, bool capitais = false);

// The payee followed by "*" up to 55 characters (none when it already has 55 or more).
QString NominalCheque(const QString& nominal);

// Prints one face; lugar is the cheque's place on the form (0 for the first).
void ImprimeFace(TextPrinter& impressora, const LayoutCheque& layout, const FaceCheque& cheque, int lugar,
                 const QString& cidade);

// Refuses a layout the printer cannot use, naming the bank.
void ValidaLayout(const LayoutCheque& layout);

} // namespace praxo::cheque
