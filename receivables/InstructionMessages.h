// The texts the instruction screens show when a user may not use an instruction.
#pragma once

#include <QString>

namespace praxo {

// "Operação não permitida! Usuário: "X", não tem permissão na instrução de cobrança: "D".  Por favor, verifique"
inline QString MensagemSemPermissaoInstrucao(const QString& usuario, const QString& descricao) {
    return QStringLiteral("Operação não permitida! Usuário: \"") + usuario +
           QStringLiteral("\", não tem permissão na instrução de cobrança: \"") + descricao +
           QStringLiteral("\".  Por favor, verifique");
}

} // namespace praxo
