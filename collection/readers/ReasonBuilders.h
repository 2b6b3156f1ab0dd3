// Turning a line's reason field into the text of MOTIVO_REJEICAO, by the reader's style.
#pragma once

#include "ReaderDescription.h"

#include <QByteArrayView>
#include <QString>

namespace praxo::readers {

// A reason as it is stored: the bank's documented text as it stands, or "NN - texto" when the
// text is our own reading of the code; null when the table has no text for it.
QString StoredReason(const ReasonTable& table, int occurrence, const QString& code);

// The text of the first reason of a MOTIVO_REJEICAO, without its code.
QString FirstReasonText(const QString& motivo);

// The reason text of a line with that occurrence code: the texts of its reasons joined by
// ", "; a code without a text adds nothing.
QString BuildReasons(const ReasonRule& rule, QByteArrayView field, int occurrence);

// The text with "0" put in front up to the length; a longer text is returned as it is.
QString ZerosEsquerda(const QString& texto, int tamanho);

// Appends a description with ", " before it when the text already holds one.
void AdicionaMotivo(QString& texto, const QString& descricao);

} // namespace praxo::readers
