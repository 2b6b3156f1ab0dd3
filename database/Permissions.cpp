/*
 * Answers permission questions through one replaceable check for the whole process, which allows
 * everything until another is installed.
 */
#include "Permissions.h"

namespace praxo {
namespace {

int allowEverything(const QString&, const QString&) { return 1; }

// Being a function-local static, the check is ready at first use.
VerificacaoPermissao& current() {
    static VerificacaoPermissao check = allowEverything;
    return check;
}

} // namespace

int PermissaoAcao(const QString& acao, const QString& formulario) { return current()(acao, formulario); }

void SetVerificacaoPermissao(VerificacaoPermissao verificacao) {
    current() = verificacao ? std::move(verificacao) : VerificacaoPermissao(allowEverything);
}

} // namespace praxo
