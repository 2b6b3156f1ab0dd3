// INTERCAP's CNAB 400 remittance (bank 630): header, one detail per title, trailer, every
// column field formatted and cut to its width; line numbers from the query.
#include "Cnab400Layouts.h"
#include "UnitsMidsizeBanks.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace cnab400;

// Builds the remittance by laying short lists of differences over the shared cnab400 header,
// formatted detail and query trailer, then passes the three results to HeaderDetailsTrailer. The
// description lists the same three tables. The rule set defined here serves the postal code and
// the protest days in the detail.
inline constexpr Rules UpperFNNormalised{upper(), formatN(), cut(), normalise()};

const QString kSubject = QStringLiteral("o Banco INTERCAP");

// "INTERCAP" has eight letters for the fifteen positions 80-94, so the FA rule has to supply the
// rest; the same holds for "COBRANCA" in 12-26.
const RecordLayout& header() {
    static const RecordLayout layout = Overlay(cnab400::Header(), {
        {12, 26, Lit("COBRANCA"), FA},
        {27, 46, Col("CODIGO_EMPRESA_BANCO"), FN},
        {47, 76, Col("NOME_EMPRESA"), UpperNormalisedFA},
        {77, 79, Lit("630"), FN},
        {80, 94, Lit("INTERCAP"), FA},
        {95, 100, Col("DATA_REMESSA"), FN},
    });
    return layout;
}

// SEU_NUMERO goes out only at 111-120, since 38-62 is blanked; a longer value loses everything
// after its tenth character.
const RecordLayout& detalhe() {
    static const RecordLayout layout = Overlay(FormattedDetail(), {
        {18, 37, Col("CODIGO_EMPRESA_BANCO"), FA},
        {38, 62, Blanks()},
        {63, 70, Lit("00000000")},
        {71, 107, Blanks()},
        {108, 108, Lit("1")},
        // The first ten characters of SEU_NUMERO: the account key.
        {111, 120, Col("SEU_NUMERO"), UpperFA},
        {140, 142, Lit("630")},
        {143, 146, Lit("0000")},
        {147, 147, Lit("0")},
        {327, 334, Col("CEP_CLIENTE"), UpperFNNormalised},
        {392, 393, Col("DIAS_PROTESTO"), UpperFNNormalised},
        {394, 394, Lit("0")},
    });
    return layout;
}

// Only the last six positions differ from the shared trailer: they take TOTAL_LINHAS from the
// query.
const RecordLayout& trailer() {
    static const RecordLayout layout = Overlay(TrailerQuery(), {{395, 400, Col("TOTAL_LINHAS"), FN}});
    return layout;
}

void GeraRemessaCobrancaINTERCAP(WriterRun& run) { HeaderDetailsTrailer(run, header(), detalhe(), trailer()); }

} // namespace

WriterDescription GeraRemessaCobrancaINTERCAPWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_intercap"), QStringLiteral("U_GeraRemessaCobrancaINTERCAP"),
            QStringLiteral("GeraRemessaCobrancaINTERCAP"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&header(), &detalhe(), &trailer()}, GeraRemessaCobrancaINTERCAP};
}

} // namespace praxo::remessa
