// Itaú CNAB 400 remittance (bank 341), of the older generation: it walks the form's own
// dataset Q_ArquivoItau, whose columns arrive at their widths; header, one detail per title,
// trailer, line numbers from the dataset. No layout switch and no message of its own: a
// value longer or shorter than its field stops the file with an error instead of shifting
// the line.
#include "Cnab400Layouts.h"
#include "UnitsOtherBanks.h"

#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"

namespace praxo::remessa {

const RecordLayout& BancoRealDetalhe();

namespace {

using namespace rules;
using namespace cnab400;

const RecordLayout& header() {
    static const RecordLayout layout = Overlay(Header(), {
        {27, 30, Lit("0504")},
        {31, 32, Lit("00")},
        {33, 37, Col("CONTA"), BlanksRight},
        {38, 38, Col("DIGITO_CONTA_CORRENTE"), ZerosLeft},
        {39, 46, Blanks()},
        {47, 76, Col("NOME_EMPRESA"), BlanksRight},
        {77, 79, Lit("341")},
        {80, 94, Lit("BANCO ITAU SA  ")},
    });
    return layout;
}

// Banco Real's detail, the other layout of that generation, with Itaú's fields.
const RecordLayout& detalhe() {
    static const RecordLayout layout = Overlay(BancoRealDetalhe(), {
        {4, 17, Col("INSCRICAO"), ZerosLeft},
        {18, 21, Col("PREFIXO_AGENCIA")},
        {22, 23, Lit("00")},
        {24, 28, Col("CONTA"), BlanksRight},
        {29, 29, Col("DIGITO_CONTA_CORRENTE"), ZerosLeft},
        {30, 33, Blanks()},
        {34, 37, Lit("0000")},
        {63, 70, Col("NUMERO_TITULO_BANCO"), BlanksRight},
        {71, 83, Zeros()},
        {84, 86, Col("CARTEIRA")},
        {87, 107, Blanks()},
        {108, 108, Col("TIPO_CARTEIRA")},
        {111, 120, Col("NUMERO_TITULO")},
        {140, 142, Lit("341")},
        {148, 149, Lit("01")},
        {150, 150, Lit("N")},
        {157, 158, Lit("81")},
        {159, 160, Lit("05")},
        {161, 173, Blanks()},
        {206, 218, Zeros()},
        {392, 393, Lit("05")},
        {394, 394, Blanks()},
    });
    return layout;
}

void GeraRemessaCobrancaItau(WriterRun& run) { HeaderDetailsTrailer(run, header(), detalhe(), TrailerQuery()); }

Dataset& arquivoItau(TF_ArquivoRemessaDetalhe& form) { return form.Q_ArquivoItau; }

} // namespace

WriterDescription GeraRemessaCobrancaItauWriter() {
    WriterDescription writer{QStringLiteral("ex_gera_remessa_cobranca_itau"), QStringLiteral("U_GeraRemessaCobrancaItau"),
                             QStringLiteral("GeraRemessaCobrancaItau"), QString(), QString(), kEveryLayout,
                             LineNumbers::Query, {&header(), &detalhe(), &TrailerQuery()}, GeraRemessaCobrancaItau};
    writer.dataset = arquivoItau;
    return writer;
}

} // namespace praxo::remessa
