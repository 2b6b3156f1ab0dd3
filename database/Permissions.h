// The user's permission for an action on a form (the print forms ask it for "print").
// Rights are kept elsewhere today, so the standard answer allows everything; a rights check
// replaces that answer in one place, for both libraries, through SetVerificacaoPermissao.
#pragma once

#include <QString>

#include <functional>

namespace praxo {

// 1 allowed, 0 denied.
using VerificacaoPermissao = std::function<int(const QString& acao, const QString& formulario)>;

int PermissaoAcao(const QString& acao, const QString& formulario);
// Installs the check PermissaoAcao answers with; an empty function restores "allow all".
void SetVerificacaoPermissao(VerificacaoPermissao verificacao);

} // namespace praxo
