// The names of the registered remittance writers or return readers, for the collection
// parameters screen of the other library to offer (it never links this one's code).
#include "collection/readers/ReaderRegistry.h"
#include "collection/remittance/WriterRegistry.h"
#include "frame/common/Export.h"

#include <QByteArray>
#include <QStringList>

// One name a line (LF), sorted; `leitores` 1 for the readers, 0 for the writers. The text
// stays valid until the next call.
PRAXO_EXPORT const char* PraxoCollectionNames(int leitores) {
    static QByteArray texto;
    try {
        QStringList nomes;
        if (leitores)
            for (const auto& r : praxo::readers::AllReaders())
                nomes << QString::fromLatin1(r.exportName);
        else
            for (const auto& w : praxo::remessa::Writers())
                nomes << w.exportName;
        nomes.removeDuplicates();
        nomes.sort();
        texto = nomes.join(QLatin1Char('\n')).toLatin1();
    } catch (...) {
        texto.clear();
    }
    return texto.constData();
}
