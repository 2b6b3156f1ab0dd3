/*
 * Converts between PIX key kinds and their stored codes, limits what can be typed key by key, and
 * checks the finished key. PixTyped guards the text while it grows; CheckPixKey judges the whole
 * of it, because a missing "@" or a wrong length shows only at the end.
 */
#include "PixKey.h"

namespace praxo::modality {
namespace {

bool digitsOnly(PixKind kind) { return kind == PixKind::Telefone || kind == PixKind::CpfCnpj; }

bool allDigits(const QString& text) {
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

} // namespace

// Code and enum value are one apart: "03" reads as 3 and gives CpfCnpj, whose value is 2. Blank,
// non-numeric or out-of-range text such as "06" gives None.
PixKind PixKindOfCode(const QString& tipoChave) {
    bool ok = false;
    const int code = tipoChave.trimmed().toInt(&ok);
    if (!ok || code < 1 || code > 5) return PixKind::None;
    return PixKind(code - 1);
}

QString PixKindCode(PixKind kind) {
    if (kind == PixKind::None) return {};
    return QStringLiteral("0%1").arg(int(kind) + 1);
}

int PixMaxLength(PixKind kind) {
    switch (kind) {
    case PixKind::Telefone: return 14;
    case PixKind::Email: return 77;
    case PixKind::CpfCnpj: return 14;
    default: return 40;
    }
}

QString PixTyped(PixKind kind, const QString& text, QChar key, bool backspace) {
    if (backspace) return text.left(text.size() - 1);
    if (digitsOnly(kind) && (key < u'0' || key > u'9')) return text;
    QString result = text;
    // With "1" in the memo and "1" pressed, the text becomes "+551" and then "+5511". The prefix
    // goes in before the length test, so the 14 places hold "+55" and eleven digits.
    if (kind == PixKind::Telefone && result.size() == 1 && result[0] >= u'0' && result[0] <= u'9')
        result = QStringLiteral("+55") + result;
    if (result.size() >= PixMaxLength(kind)) return result;
    return result + key;
}

PixCheck CheckPixKey(PixKind kind, const QString& key) {
    const QString trimmed = key.trimmed();
    if (kind == PixKind::Email && !trimmed.isEmpty() && !trimmed.contains(u'@'))
        return {false, QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."), {}};
    // Only digits: a key typed with dots and dashes would be refused by the bank.
    if (kind == PixKind::CpfCnpj && !trimmed.isEmpty() &&
        ((trimmed.size() != 11 && trimmed.size() != 14) || !allDigits(trimmed)))
        return {false, QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."), {}};
    return {true, {}, key.toUpper()};
}

bool BanrisulAccountEditable(bool kindGroupEnabled, PixKind kind) {
    return !kindGroupEnabled || kind == PixKind::DadosBancarios || kind == PixKind::None;
}

} // namespace praxo::modality
