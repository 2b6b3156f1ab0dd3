// What most readers share: one bank code, the instruction table's settlement; variants of a
// reader's field table are overlays of its base table.
#include "ReaderTables.h"

#include <algorithm>
#include <cstring>

namespace praxo::readers {

ReaderDescription BankReader(const char* exportName, const char* body, int bank, const QString& fileNameSubject,
                             const QString& layoutSubject) {
    ReaderDescription d;
    d.exportName = exportName;
    d.body = body;
    d.codes = {bank, bank, bank, bank};
    d.fileNameSubject = fileNameSubject;
    d.layoutSubject = layoutSubject;
    d.settlement = {SettlementRule::Kind::Lookup, {}};
    return d;
}

FieldTable OverlayFields(FieldTable base, std::initializer_list<LineField> changes,
                         std::initializer_list<const char*> dropped) {
    for (const char* name : dropped)
        std::erase_if(base, [name](const LineField& f) { return std::strcmp(f.name, name) == 0; });
    for (const LineField& change : changes) {
        auto it = std::find_if(base.begin(), base.end(), [&change](const LineField& f) {
            return f.into == change.into && std::strcmp(f.name, change.name) == 0;
        });
        if (it != base.end())
            *it = change;
        else
            base.push_back(change);
    }
    return base;
}

} // namespace praxo::readers
