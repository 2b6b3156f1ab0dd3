// Turning a line's reason field into the text of MOTIVO_REJEICAO, by the reader's style.
#pragma once

#include "ReaderDescription.h"

#include <QByteArrayView>
#include <QString>

namespace praxo::readers {

// A reason as it is shown and stored: "NN - texto", or the code alone when there is no text.
QString ReasonWithCode(const QString& code, const QString* text);

// The text of the first reason of a MOTIVO_REJEICAO, without its code.
QString FirstReasonText(const QString& motivo);

// The reason text of a line with that occurrence code: its reasons, each with its code,
// joined by ", ".
QString BuildReasons(const ReasonRule& rule, QByteArrayView field, int occurrence);

// The text with "0" put in front up to the length; a longer text is returned as it is.
QString ZerosEsquerda(const QString& texto, int tamanho);

// Appends a description with ", " before it when the text already holds one.
void AdicionaMotivo(QString& texto, const QString& descricao);

} // namespace praxo::readers
