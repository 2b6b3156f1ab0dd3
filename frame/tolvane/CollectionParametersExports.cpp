// Tolvane's screen export of the collection parameters: the accounts' parameter rows with
// their editor, the general collection parameters and their lock.
#include "TolvaneScreen.h"
#include "collection/parameters/TF_ParametrosCobranca.h"
#include "collection/parameters/TF_ParametrosCobrancaDetalhe.h"
#include "frame/common/Export.h"
#include "frame/common/ScreenExports.h"

#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include <dlfcn.h>

namespace {
const praxo::RegisterScreenExport parametros("Ex_F_ParametrosCobranca");

// The writers and readers registered in Tolvane_2, which sits beside this library; asked
// through its export, so that neither library binds to the other's code. None when it
// cannot be loaded: the names are then typed.
QStringList nomesTolvane2(bool leitores) {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&nomesTolvane2), &info) || !info.dli_fname)
        return {};
    QLibrary tolvane2(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QStringLiteral("/libTolvane_2.so"));
    using Nomes = const char* (*)(int);
    const auto nomes = reinterpret_cast<Nomes>(tolvane2.resolve("PraxoCollectionNames"));
    if (!nomes)
        return {};
    const char* texto = nomes(leitores ? 1 : 0);
    return texto ? QString::fromLatin1(texto).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
}
} // namespace

PRAXO_EXPORT int Ex_F_ParametrosCobranca(void* /*ignored*/, bool modal) {
    return praxo::AbreTelaTolvane(modal, [](praxo::Session& session) -> QWidget* {
        praxo::TF_ParametrosCobrancaDetalhe::SetNomesRegistrados(nomesTolvane2);
        return new praxo::TF_ParametrosCobranca(session);
    });
}
