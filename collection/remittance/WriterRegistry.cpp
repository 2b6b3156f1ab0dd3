/*
 * Collects the writer descriptions of five unit tables into one list, built and checked on first
 * use, and finds a writer in it by export name. Narrowing a query and running a writer both start
 * from that lookup, but an unknown name leaves the query untouched in the first and raises an
 * Error in the second.
 */
#include "WriterRegistry.h"

#include "TF_ArquivoRemessaDetalhe.h"

#include "writers/Units.h"
#include "writers/UnitsOtherBanks.h"
#include "writers/UnitsFurtherBanks.h"
#include "writers/UnitsBrasilCnab240Banks.h"
#include "writers/UnitsMidsizeBanks.h"

#include "platform/Errors.h"

namespace praxo::remessa {
namespace {

std::vector<WriterDescription> build() {
    std::vector<WriterDescription> all;
    for (auto unit : kUnits)
        all.push_back(unit());
    for (auto unit : kOtherBankUnits)
        all.push_back(unit());
    for (auto unit : kFurtherBankUnits)
        all.push_back(unit());
    for (auto unit : kBrasilCnab240BankUnits)
        all.push_back(unit());
    for (auto unit : kMidsizeBankUnits)
        all.push_back(unit());
    QStringList problems;
    for (const WriterDescription& writer : all)
        problems << CheckWriter(writer);
    // Each pair is compared once, so a name registered three times gives three lines. A duplicate
    // must stop the build because FindWriter returns the first match and would never reach the
    // second.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            if (all[i].exportName == all[j].exportName)
                problems << all[i].exportName + QStringLiteral(": registrado duas vezes");
    if (!problems.isEmpty())
        throw Error(QStringLiteral("Tabelas de remessa inválidas:\n") + problems.join(u'\n'));
    return all;
}

} // namespace

const std::vector<WriterDescription>& Writers() {
    // The list lives until the program ends and is never changed, so pointers from FindWriter stay
    // valid. If build throws, the next call builds again.
    static const std::vector<WriterDescription> writers = build();
    return writers;
}

const WriterDescription* FindWriter(const QString& exportName) {
    for (const WriterDescription& writer : Writers())
        if (writer.exportName == exportName)
            return &writer;
    return nullptr;
}

void NarrowToWriter(TFormQuery& query, const QString& exportName) {
    if (const WriterDescription* writer = FindWriter(exportName))
        NarrowToWriter(query, *writer);
}

void NarrowToWriter(TFormQuery& query, const WriterDescription& writer) {
    // An empty result selects every column.
    if (query.SelectsColumns && query.EveryColumn)
        query.Columns = ColumnsForWriter(writer, query.EveryColumn());
}

void GeraRemessaCobranca(const QString& exportName, TF_ArquivoRemessaDetalhe& form) {
    const WriterDescription* writer = FindWriter(exportName);
    if (!writer)
        throw Error(QStringLiteral("Gerador de remessa \"%1\" não disponível.").arg(exportName));
    RunWriter(*writer, form);
}

} // namespace praxo::remessa
