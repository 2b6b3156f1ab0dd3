// Code tables of the CNAB files: a bank's two-digit (or three-digit) codes and the model's
// members they stand for, read in one direction and written in the other.
#pragma once

#include <QString>

#include <span>
#include <optional>

namespace praxo::boleto::cnab {

template <typename E>
struct Codigo {
    int codigo;
    E membro;
};

// The member of a code; `outro` for a code not in the table.
template <typename E>
E MembroDe(std::span<const Codigo<E>> tabela, int codigo, E outro) {
    for (const auto& c : tabela)
        if (c.codigo == codigo) return c.membro;
    return outro;
}

// The first code of a member; none when the table lacks it.
template <typename E>
std::optional<int> CodigoDe(std::span<const Codigo<E>> tabela, E membro) {
    for (const auto& c : tabela)
        if (c.membro == membro) return c.codigo;
    return std::nullopt;
}

inline QString DoisDigitos(int codigo) {
    if (codigo < 0 || codigo > 99) return QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0'));
    const char16_t texto[2] = {char16_t(u'0' + codigo / 10), char16_t(u'0' + codigo % 10)};
    return QString(reinterpret_cast<const QChar*>(texto), 2);
}

} // namespace praxo::boleto::cnab
