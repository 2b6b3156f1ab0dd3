// The bank of an account: its three-digit code, the code's check digit and the name the
// bank's rules give it.
#pragma once

#include <QString>

namespace praxo::boleto {

class TbqBanco {
public:
    // Exactly three characters or empty.
    const QString& Codigo() const { return codigo_; }
    // Right-aligned to three characters with "0" on the left (a longer value keeps its last
    // three, letters are upper-cased); "000" clears the code.
    void SetCodigo(const QString& value);

    // Modulo 11 of the code with weights 2-9; empty without a code.
    QString Digito() const;
    // From the bank's rules; raises "O banco %s não está disponível" for a code without them.
    QString Nome() const;

    void Assign(const TbqBanco& source) { SetCodigo(source.Codigo()); }

private:
    QString codigo_;
};

} // namespace praxo::boleto
