// Banco Pine CNAB 400 remittance (bank 643): the company code (agreement, else collection
// identification) in header and details, an invoice record "4" after each title that has an
// invoice; lines numbered by the writer's own counter.
#include "Cnab400Layouts.h"
#include "UnitsOtherBanks.h"

#include "platform/Dataset.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace cnab400;

// Settles one company code from the first title, stores it in run.Values and then writes header,
// details, invoice records and trailer in a single pass over the query. Header and details both
// read that stored code, so it has to be there before the first record goes out. Most of each
// layout comes from shared CNAB 400 tables, with only Pine's own ranges laid over them.
const QString kSubject = QStringLiteral("o Banco Pine S/A");
// The layouts repeat this text as a literal in Value(); a change here has to be made there too, or
// the code is not found.
const QString kCodigoEmpresa = QStringLiteral("código da empresa");

// Decides both fine fields together, so they cannot disagree: a percentage above zero gives code
// "2" and days "01", otherwise "0" and "00".
bool temMulta(const Row& row) { return row.Number(QStringLiteral("PORCENTAGEM_MULTA")) > 0; }
QString codigoMulta(const Row& row) { return temMulta(row) ? QStringLiteral("2") : QStringLiteral("0"); }
QString diasMulta(const Row& row) { return temMulta(row) ? QStringLiteral("01") : QStringLiteral("00"); }

const RecordLayout& header() {
    static const RecordLayout layout = Overlay(Header(), {
        {27, 34, Value("código da empresa"), ZerosLeft},
        {35, 46, Blanks()},
        {47, 76, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {77, 79, Lit("643")},
        {80, 94, Lit("PINE S/A       ")},
    });
    return layout;
}

const RecordLayout& detalhe() {
    // The company code is filled with blanks on the right to 20 positions here, while the header
    // fills it with zeros on the left to 8: "1234" becomes "00001234" there. The client's name and
    // the guarantor's are held to 30 characters each, with the ten positions after them blank.
    static const RecordLayout layout = Overlay(Detail(), {
        {18, 37, Value("código da empresa"), BlanksRight},
        {63, 73, Col("NOSSO_NUMERO"), FirstUpperZeros},
        {74, 86, Blanks()},
        {87, 89, Blanks()},
        {90, 90, Choice("código da multa", codigoMulta)},
        // The column always carries 13 digits; they are written whole.
        {91, 103, Col("PORCENTAGEM_MULTA_4C"), {padZeros(11)}},
        {104, 105, Choice("dias da multa", diasMulta)},
        {106, 107, Blanks()},
        {108, 108, Col("CARTEIRA_IMPRESSAO"), FirstBlanks},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), FirstZeros},
        {111, 120, Col("NUMERO_TITULO"), ZerosLeft},
        {140, 142, Col("CODIGO_BANCO")},
        {143, 146, Zeros()},
        {147, 147, Lit("0")},
        {150, 150, Choice("aceite", AceitePrimeiraLetra)},
        {235, 264, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {265, 274, Blanks()},
        {352, 381, Choice("SACADOR_AVALISTA", SacadorQuandoImpresso), FirstUpperBlanksNormalised},
        {382, 391, Blanks()},
        {394, 394, Lit("0")},
        {395, 400, LineNumber(), ZerosLeft},
    });
    return layout;
}

// Pine leaves the second and third invoices of the record blank where ABC writes zeros.
const RecordLayout& notaFiscal() {
    static const RecordLayout layout = Overlay(InvoiceRecord(), {
        {110, 161, Blanks()},
        {190, 241, Blanks()},
    });
    return layout;
}

void GeraRemessaCobrancaPine(WriterRun& run) {
    Dataset& query = run.Query();
    const Row& row = run.Current();
    // Read once, from the row the query stands on at the start, so every detail carries the first
    // title's code even if a later row has another. An empty agreement falls back to the
    // collection identification.
    const QString convenio = row.Text(QStringLiteral("CODIGO_EMPRESA_BANCO"));
    run.Values.insert(kCodigoEmpresa,
                      convenio.isEmpty() ? row.Text(QStringLiteral("IDENTIFICACAO_EMPRESA_COBRANCA")) : convenio);
    run.Write(header());
    run.Line = 2;
    for (; !query.Eof(); query.Next()) {
        run.WriteCounted(detalhe());
        // row was taken before the loop and is relied on to follow the query from title to title.
        // Only a null NOTA_SAIDA leaves the invoice record out; the counter then goes straight on
        // to the next detail.
        if (!row.IsNull(QStringLiteral("NOTA_SAIDA")))
            run.WriteCounted(notaFiscal());
    }
    query.First();
    run.WriteCounted(TrailerCounter());
}

} // namespace

WriterDescription GeraRemessaCobrancaPineWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_pine"), QStringLiteral("U_GeraRemessaCobrancaPine"),
            QStringLiteral("GeraRemessaCobrancaPine"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Counter, {&header(), &detalhe(), &notaFiscal(), &TrailerCounter()},
            GeraRemessaCobrancaPine};
}

} // namespace praxo::remessa
