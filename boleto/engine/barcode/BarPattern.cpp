// The interleaved 2 of 5 pattern of the barcode: digits in pairs, the first drawn by the
// bars and the second by the spaces between them.
#include "boleto/engine/model/TbqCobCodBar.h"

namespace praxo::boleto {
namespace {

constexpr const char* DigitPatterns[10] = {"00110", "10001", "01001", "11000", "00101",
                                           "10100", "01100", "00011", "10010", "01010"};

} // namespace

QString TbqCobCodBar::SequenciaBarras() const {
    QByteArray work;
    work.reserve((Codigo.size() + 1) * 5);
    for (QChar c : Codigo) {
        const char16_t u = c.unicode();
        if (u < '0' || u > '9') return QStringLiteral("Erro");
        work.append(DigitPatterns[u - '0'], 5);
    }
    // An odd count gets a leading zero digit so that the digits pair up.
    if (Codigo.size() % 2 != 0) work.prepend(DigitPatterns[0], 5);

    QString result = QStringLiteral("0000");
    result.reserve(work.size() + 7);
    for (qsizetype block = 0; block + 10 <= work.size(); block += 10)
        for (int i = 0; i < 5; ++i) {
            result += QLatin1Char(work[block + i]);
            result += QLatin1Char(work[block + 5 + i]);
        }
    result += QStringLiteral("100");
    return result;
}

} // namespace praxo::boleto
