// The barcode types and field tables in the database, as the modality form and the bank
// register use them. Every value is a bound parameter.
#pragma once

#include "BoletoReading.h"

#include <QString>

namespace praxo {
class Session;
}

namespace praxo::modality {

// BuscaTipoCodBarPadrao: the bank's default type, 0 when it has none.
qint64 DefaultBarcodeType(Session& session, int codigoBanco);

// The type's fields of one kind of code (0 barcode, 1 typeable line) in ORDEM order.
std::vector<StoredField> FieldsOfType(Session& session, qint64 idTipoCodBar, int tipo);

// The ORDEM a new field of the type is proposed: one more than its barcode fields' highest.
int NextFieldOrder(Session& session, qint64 idTipoCodBar);

// The type's description when it belongs to the bank; empty otherwise.
QString TypeDescription(Session& session, qint64 idTipoCodBar, int codigoBanco);

// Whether NOME_CAMPO names a column of the instruction row, compared as the catalogue
// writes it (upper case).
bool IsInstructionColumn(Session& session, const QString& nomeCampo);

// Copies a type and its fields to another bank in one transaction; the new type's key, 0
// when the origin type does not exist. Raises with the screen's message for a destination
// bank that does not exist and, after rolling back, for any database error.
qint64 CopyBarcodeType(Session& session, qint64 idTipoCodBarOrigem, const QString& bancoDestino);

} // namespace praxo::modality
