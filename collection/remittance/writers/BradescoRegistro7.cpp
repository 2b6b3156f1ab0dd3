/*
 * Writes a whole file in which each detail may be followed by the drawer's address record. What
 * holds for the whole file is composed from the first row, before the loop moves the query; the
 * nosso número is renewed for each title.
 */
#include "BradescoRegistro7.h"

#include "platform/Dataset.h"

namespace praxo::remessa::bradesco {

void EscreveComRegistro7(WriterRun& run, const Registro7Records& records) {
    Dataset& query = run.Query();
    run.Values.insert(kBeneficiario, IdentificacaoBeneficiario(run.Current(), 4));
    run.Values.insert(kBeneficiarioCurto, IdentificacaoBeneficiario(run.Current(), 3));
    const bool drawer = LeEnderecoSacador(run);

    run.Write(*records.header);
    run.Line = 2;
    for (; !query.Eof(); query.Next()) {
        const Row& row = run.Current();
        run.Values.insert(kNossoNumero, choices::NossoNumeroBradesco(row.Text(QStringLiteral("NOSSO_NUMERO"))));
        run.WriteCounted(ComChaveNfe(row) ? *records.detailNfe : *records.detail);
        if (drawer)
            run.WriteCounted(DrawerRecord());
    }
    // The loop ends past the last row; the trailer is written with the query back on the first.
    query.First();
    run.WriteCounted(TrailerCounter());
}

std::vector<const RecordLayout*> Registro7Tables(const Registro7Records& records) {
    return {records.header, records.detail, records.detailNfe, &DrawerRecord(), &TrailerCounter()};
}

} // namespace praxo::remessa::bradesco
