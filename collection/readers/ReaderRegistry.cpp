/*
 * Gathers the descriptions returned by the family functions into one list, indexes them by export
 * name, and runs the one an export asks for. List and index are built together on the first lookup
 * and stay constant afterwards, so the pointers handed out remain valid.
 */
#include "ReaderRegistry.h"

#include "ReaderEngine.h"
#include "ReaderTables.h"
#include "ReaderTablesItauDaycoval.h"
#include "ReaderTablesCnab240Regional.h"

#include "collection/returns/TF_ArquivoRetornoDetalhe.h"

#include <QHash>

namespace praxo::readers {

namespace {

struct Registry {
    std::vector<ReaderDescription> readers;
    QHash<QString, std::size_t> byName;

    Registry() {
        for (auto family : {ProsperReaders, BradescoReaders, BrasilReaders, UnibancoRuralHsbcReaders, SafraReaders,
                            CitibankReaders, VoiterPineCruzeiroReaders, UbsPactualReaders, FactoringNaReaders,
                            ItauReaders, FactoringItauReaders, DaycovalGroupReaders, Cnab240Readers, SicrediReaders,
                            CaixaReaders, SantanderReaders, BanestesGroupReaders, BicNordesteTrendReaders})
            for (ReaderDescription& d : family())
                readers.push_back(std::move(d));
        // The index holds positions in the list, so it is filled once the list is complete; of two
        // readers with the same name, the later one is found.
        for (std::size_t i = 0; i < readers.size(); ++i)
            byName.insert(QString::fromLatin1(readers[i].exportName), i);
    }
};

const Registry& registry() {
    static const Registry r;
    return r;
}

} // namespace

const ReaderDescription* FindReader(QStringView exportName) {
    const Registry& r = registry();
    const auto it = r.byName.constFind(exportName.toString());
    return it == r.byName.constEnd() ? nullptr : &r.readers[it.value()];
}

const std::vector<ReaderDescription>& AllReaders() { return registry().readers; }

void ImportaRetorno(QStringView exportName, TF_ArquivoRetornoDetalhe& form) {
    const ReaderDescription* reader = FindReader(exportName);
    if (!reader)
        throw ErroCarregandoDll(QStringLiteral("Leitor de retorno \"%1\" não existe.").arg(exportName));
    // A run hook takes over the whole call: the steps of RunReader, its file-name check included,
    // happen only if the hook does them.
    if (reader->hooks.run)
        reader->hooks.run(*reader, form);
    else
        RunReader(*reader, form);
}

} // namespace praxo::readers
