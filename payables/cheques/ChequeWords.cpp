/*
 * Cuts the amount in words into the two lines of a cheque face. ExtensoCheque runs preenche over
 * positions 1 to 110 of the words, the first line's share and then the second's. When the words
 * already ended on the first line, asteriscos fills the second from the position preenche stopped
 * at.
 */
#include "ChequeWords.h"

#include "routines/text/TExtenso.h"

namespace praxo::cheque {

namespace {

// Fills from position a while the position is at most b; once the words run out the
// filler ends at position e. Positions count from 1; p is left after the last one used.
struct Preenchimento {
    QString texto;
    int p = 0;
    bool terminou = false;
};

Preenchimento preenche(const QString& w, int a, int b, int e) {
    Preenchimento f;
    int r = 0;
    f.p = a;
    while (f.p <= b && r <= 1) {
        if (f.p <= w.size()) {
            f.texto += w.at(f.p - 1);
            r = 0;
            ++f.p;
        } else if (r == 0) {
            // The first position past the words is used up without writing a character, so a line
            // closed here ends one short of e: "CEM REAIS" with e = 55 gives 9 letters, 44
            // asterisks and ")".
            r = 1;
            ++f.p;
        } else {
            if (f.p + 1 <= e) {
                f.texto += QString(e - f.p, QLatin1Char('*'));
                f.p = e + 1;
            }
            f.texto += QLatin1Char(')');
            f.terminou = true;
            r = 2;
            ++f.p;
        }
    }
    return f;
}

QString asteriscos(int de, int ate) { return de <= ate ? QString(ate - de + 1, QLatin1Char('*')) : QString(); }

} // namespace

LinhasExtenso ExtensoCheque(const QString& w, bool imprimeValor, const QString& valorFormatado) {
    LinhasExtenso out;
    if (!imprimeValor) {
        const Preenchimento l1 = preenche(w, 1, 55, 55);
        out.linha1 = QLatin1Char('(') + l1.texto;
        if (l1.terminou)
            out.linha2 = QLatin1Char('(') + asteriscos(l1.p, 110) + QLatin1Char(')');
        else
            out.linha2 = preenche(w, 56, 110, 110).texto;
        return out;
    }
    const int n = int(valorFormatado.size());
    // With "1.234,56" n is 8, so the words get positions 1 to 44.
    const Preenchimento l1 = preenche(w, 1, 52 - n, 52 - n);
    out.linha1 = QLatin1Char('(') + valorFormatado + QStringLiteral(")(") + l1.texto;
    if (l1.terminou)
        out.linha2 = QLatin1Char('(') + asteriscos(l1.p, 110 - n) + QLatin1Char(')');
    else
        out.linha2 = preenche(w, 53 - n, 110, 107 - n).texto;
    return out;
}

QString PalavrasDoValor(double valor) {
    TExtenso extenso;
    extenso.SetValor(valor);
    return extenso.Texto().toUpper();
}

} // namespace praxo::cheque
