// The amounts and composed codes of a payment item that the layouts write: charges and
// deductions, the clearing code of Banco do Brasil, the rebuilt boleto barcode and the
// DARF Simples percentage.
#pragma once

#include "records/Row.h"

#include <QDate>
#include <QString>

#include <initializer_list>

namespace praxo::pagamento {

// The column as a date; an invalid date when null or when the query has no such column.
QDate ItemDate(const records::Row& item, const QString& column);
bool IsTransfer(const records::Row& item);  // TIPO "T"

// PAGFOR: charges C, deductions D and the paid amount P of an item.
struct PagforAmounts {
    double charges = 0;
    double deductions = 0;
    double paid = 0;
};
PagforAmounts AmountsPagfor(const records::Row& item, const QDate& payment, const QDate& today);

// Where the generators' item amounts part from PAGFOR's: modalities whose boleto without a
// document value carries no charges or deductions (PAGFOR "31", Safra "COB" and "CAB"), the
// daily discount only while today is before the original due date when there is no rebate
// (Itaú), and a daily discount that never goes below 0 once the due date has passed.
struct AmountSwitches {
    std::initializer_list<const char*> zeroWithoutDocument;
    bool dailyOnlyBeforeDue = false;
    bool dailyNeverNegative = false;
};
PagforAmounts ItemAmounts(const records::Row& item, const QDate& payment, const QDate& today,
                          const AmountSwitches& switches);

// CNAB 240: additions (expenses, boleto fee, interest, fine) and deductions (rebate, the
// discount while its date holds, the daily discount up to the original due date).
struct Cnab240Amounts {
    double additions = 0;
    double deductions = 0;
};
Cnab240Amounts AmountsCnab240(const records::Row& item, const QDate& payment, const QDate& today);

// Clearing code of Banco do Brasil's segment A for the item.
QString CompensacaoBrasil(const records::Row& item);

// The boleto's 44 characters from the instruction's boleto fields; without a document value
// the factor of `dueDate` and the amount to pay are used and the check digit recomputed.
// Not cut: a free field of more than 25 characters makes it longer.
QString CodigoBarrasBoleto(const records::Row& item, const QDate& dueDate);

// VALOR_BRUTO / VALOR_RECEITA_BRUTA_ACUMULADA × 10000, halves to even, seven digits.
QString PercentualSimples(double valorBruto, double receitaBruta);
// The same number without leading zeros, for layouts of other widths.
QString PercentualSimplesNumero(double valor, double receitaBruta);

} // namespace praxo::pagamento
