/*
 * Tells codes apart by length, words the refusal of a failed check and strips the grouping marks
 * from a printed code. Printed text has to be stripped before KindOf sees it, since dots and
 * spaces would count in the length, and MessageOf needs the very text that was checked, because
 * the position in the Check indexes it.
 */
#include "CodeCheck.h"

namespace praxo::codbar {

// Looks at the length and, for 44 characters, the first one; 44 letters still count as a boleto
// until a check reads the digits.
CodeKind KindOf(QStringView code) noexcept {
    switch (code.size()) {
    case 44: return code[0] == u'8' ? CodeKind::Collection : CodeKind::Boleto;
    case 47: return CodeKind::BoletoLine;
    case 48: return CodeKind::CollectionLine;
    default: return CodeKind::Unknown;
    }
}

QString MessageOf(CodeKind kind, Check check, QStringView code) {
    const bool line = kind == CodeKind::BoletoLine || kind == CodeKind::CollectionLine;
    switch (check.fault) {
    case Fault::None:
        return {};
    case Fault::Length:
        if (kind == CodeKind::Unknown)
            return QStringLiteral("Atenção! O código informado tem %1 posições: um código de barras tem 44 dígitos, "
                                  "uma linha digitável 47 (boleto) ou 48 (arrecadação)!")
                .arg(code.size());
        return line ? QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!")
                    : QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    // A position of 20 reads code[19]. The three arguments are filled in one pass, so a "%2" typed
    // inside the code stays as it is.
    case Fault::NotDigit:
        return QStringLiteral("\"%1\" não é um número inteiro válido: o caractere \"%2\" na posição %3 não é um dígito.")
            .arg(code.toString(), QString(code[check.position - 1]), QString::number(check.position));
    case Fault::CheckDigit:
        if (kind == CodeKind::BoletoLine)
            return QStringLiteral("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!");
        if (kind == CodeKind::Boleto)
            return QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
        // Block digits are reported at 12, 24, 36 or 48; 4 is the general digit of the barcode
        // rebuilt from the line and takes the wording below.
        if (kind == CodeKind::CollectionLine && check.position != 4)  // a block's own digit
            return QStringLiteral("Atenção! Dígito Verificardo não confere!");
        return QStringLiteral("Atenção! Dígito Verificador não confere!");
    }
    return {};
}

QString DigitsOfPrintedCode(QStringView code) {
    QString digits;
    digits.reserve(code.size());
    for (const QChar c : code)
        if (c != u'.' && c != u'-' && !c.isSpace())
            digits += c;
    return digits;
}

} // namespace praxo::codbar
