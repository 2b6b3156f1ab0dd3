// The two lines of the amount in words on a cheque face: the words are cut at fixed
// positions (never at word boundaries), closed with ")" and the rest of the line filled
// with "*" so that nothing can be written after them.
#pragma once

#include <QString>

namespace praxo::cheque {

struct LinhasExtenso {
    QString linha1;
    QString linha2;
};

// palavras: the amount in words in capitals. With imprimeValor the first line starts with
// the amount in figures ("(" + valorFormatado + ")(") and both lines give up its width.
LinhasExtenso ExtensoCheque(const QString& palavras, bool imprimeValor, const QString& valorFormatado);

// The amount in words of a cheque, in capitals ("CEM REAIS").
QString PalavrasDoValor(double valor);

} // namespace praxo::cheque
