// A postal address of the boleto model.
#pragma once

#include <QString>

namespace praxo::boleto {

class TbqEndereco {
public:
    QString Rua, Numero, Complemento, Bairro, Cidade;
    QString Estado;  // state code, at most 2 characters (SP)
    QString CEP;  // postal code, at most 8 characters
    QString EMail;

    void Assign(const TbqEndereco& source) { *this = source; }
};

inline constexpr int TamanhoEstado = 2;
inline constexpr int TamanhoCEP = 8;

} // namespace praxo::boleto
