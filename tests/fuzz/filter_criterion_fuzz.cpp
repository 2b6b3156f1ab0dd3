// libFuzzer target: arbitrary bytes as the criterion a clerk types or pastes into the old
// filter dialog, read over a list of a text, a number and a date column. Nothing may crash
// (however deep the parentheses), leak or trip the sanitizer; a criterion that reads binds
// each of its values, one parameter per placeholder, and a refused one builds nothing.
// Run by tests/fuzz/run-fuzz.sh.
#include "forms/base/FiltroCriterio.h"

#include <QRegularExpression>

#include <cstdint>
#include <cstdlib>

using namespace praxo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<CampoFiltro> campos = {
        {QStringLiteral("\"nome\""), QStringLiteral("Nome"), QStringLiteral("NOME"), FieldType::String},
        {QStringLiteral("\"nome_fantasia\""), QStringLiteral("Nome Fantasia"), QStringLiteral("NOME_FANTASIA"),
         FieldType::String},
        {QStringLiteral("\"valor\""), QStringLiteral("Valor"), QStringLiteral("VALOR"), FieldType::Float},
        {QStringLiteral("\"data_vencimento\""), QStringLiteral("Vencimento"), QStringLiteral("DATA_VENCIMENTO"),
         FieldType::Date},
    };
    static const QRegularExpression marca(QStringLiteral(":filtro_[0-9]+"));
    const QString criterio = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const CondicaoFiltro lido = LeCriterio(criterio, campos);
    if (!lido.erro.isEmpty()) {
        if (!lido.condicao.isEmpty()) std::abort();
        return 0;
    }
    // Nothing typed reaches the statement but through a parameter.
    qsizetype marcas = 0;
    for (auto it = marca.globalMatch(lido.condicao); it.hasNext(); it.next()) ++marcas;
    if (marcas != qsizetype(lido.valores.Items().size())) std::abort();
    return 0;
}
