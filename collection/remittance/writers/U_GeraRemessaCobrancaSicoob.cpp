// Sicoob's collection remittance (bank 756): layout choice 0 writes its CNAB 240 version,
// whose lot trailer counts only the segments; choice 1 its 400-character file, one detail
// per instruction numbered by the query.
#include "Cnab400Layouts.h"
#include "SicoobLayouts.h"

#include "UnitsBrasilCnab240Banks.h"

#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"

namespace praxo::remessa {
namespace {

int segmentosDoLote(int rows) { return 3 * rows; }

void GeraRemessaCobrancaSicoob(WriterRun& run) {
    if (run.Form().rgLayout.ItemIndex == 0)
        cnab240::EscreveLote(run, sicoob::Cnab240(), segmentosDoLote);
    else
        cnab400::HeaderDetailsTrailer(run, sicoob::Header400(), sicoob::Detail400(), sicoob::Trailer400());
}

std::vector<const RecordLayout*> tabelas() {
    const cnab240::Tabelas& t = sicoob::Cnab240();
    return {&t.fileHeader, &t.lotHeader, &t.segmentP, &t.segmentQ, &t.segmentR, &t.lotTrailer, &t.fileTrailer,
            &sicoob::Header400(), &sicoob::Detail400(), &sicoob::Trailer400()};
}

} // namespace

WriterDescription GeraRemessaCobrancaSicoobWriter() {
    return cnab240::ComLote({QStringLiteral("ex_gera_remessa_cobranca_sicoob"),
                             QStringLiteral("U_GeraRemessaCobrancaSicoob"),
                             QStringLiteral("GeraRemessaCobrancaSicoob"),
                             Cnab240Message(QStringLiteral("o Banco informado")),
                             LayoutMessage(QStringLiteral("o Banco informado")),
                             {0, 1},
                             LineNumbers::Query,
                             tabelas(),
                             GeraRemessaCobrancaSicoob},
                            {0});
}

} // namespace praxo::remessa
