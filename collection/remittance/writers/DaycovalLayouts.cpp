/*
 * Defines the records of bank 707 as a chain of overlays: the shared guarantor detail, Detalhe,
 * Detalhe102018 and DetalheV2, where a field not restated keeps the earlier version's rule. The
 * functions at the top choose a field's text by the title's bank, portfolio or instruction code.
 * Escreve joins the chosen detail to the common header, invoice record and trailer, and the run's
 * counter numbers the lines after the header.
 */
#include "DaycovalLayouts.h"

#include "Cnab400Layouts.h"

namespace praxo::remessa::daycoval {

using namespace rules;
using namespace cnab400;
namespace {

// The code is compared as text, so it must be exactly "707", with no zeros or blanks around it.
bool bancoDaycoval(const Row& row) { return row.Text(QStringLiteral("CODIGO_BANCO")) == QLatin1String("707"); }
bool carteira4(const Row& row) { return row.Text(QStringLiteral("CARTEIRA_REMESSA")) == QLatin1String("4"); }

// Bradesco's form of the number for titles at Bradesco, the bank's own otherwise.
QString nossoNumeroDoBanco(const Row& row) {
    return row.Text(QStringLiteral("CODIGO_BANCO")) == QLatin1String("237") ? row.Text(QStringLiteral("NOSSO_NUMERO_BRADESCO"))
                                                                            : row.Text(QStringLiteral("NOSSO_NUMERO"));
}

// The 13 blanks fill 71-83 completely. An empty text would be padded by FirstUpperZeros and go out
// as thirteen zeros.
QString nossoNumeroCarteira4(const Row& row) { return carteira4(row) ? nossoNumeroDoBanco(row) : QString(13, u' '); }
QString usoBancoCarteira4(const Row& row) {
    return carteira4(row) ? row.Text(QStringLiteral("USO_BANCO_COBRANCA")) : QString(24, u' ');
}

// 10/2018 and V2: the correspondent's number unless the title is Daycoval's own; the number
// at the other bank only for a registration.
QString nossoNumeroDaycoval(const Row& row) {
    return bancoDaycoval(row) ? row.Text(QStringLiteral("NOSSO_NUMERO"))
                              : row.Text(QStringLiteral("NOSSO_NUMERO_BCOCORRESPONDENTE"));
}
// InstrucaoCobranca fills the code to two digits, so a column holding "1" counts as "01" here.
bool registroEmOutroBanco(const Row& row) { return !bancoDaycoval(row) && InstrucaoCobranca(row) == QLatin1String("01"); }
QString nossoNumeroOutroBanco(const Row& row) {
    // Blanks at full width again, to keep FirstUpperZeros from adding zeros.
    return registroEmOutroBanco(row) ? nossoNumeroDoBanco(row) : QString(13, u' ');
}
QString usoBancoOutroBanco(const Row& row) {
    return registroEmOutroBanco(row) ? row.Text(QStringLiteral("USO_BANCO_COBRANCA")) : QString(24, u' ');
}
QString abatimentoNaInstrucao04(const Row& row) {
    // Under another instruction the rebate is sent as thirteen zeros, the width of 206-218, even
    // if the column holds a value.
    return InstrucaoCobranca(row) == QLatin1String("04") ? row.Text(QStringLiteral("VALOR_ABATIMENTO"))
                                                         : QStringLiteral("0000000000000");
}

// V2 sends discount and rebate together, dated at the due date when no discount date is set.
double descontoMaisAbatimento(const Row& row) {
    return row.Number(QStringLiteral("VALOR_DESCONTO")) + row.Number(QStringLiteral("VALOR_ABATIMENTO"));
}
// The sum is made on numbers, in the unit of the two columns: 1000 and 500 give 1500, which
// ZerosLeft then fills to 13 positions.
QString valorDescontoV2(const Row& row) { return NumberText(descontoMaisAbatimento(row)); }
QString dataDescontoV2(const Row& row) {
    const QString data = row.Text(QStringLiteral("DATA_DESCONTO"));
    // Only the exact text "000000" counts as no date. A rebate alone is enough to bring in the due
    // date; with both amounts zero the "000000" stays.
    return descontoMaisAbatimento(row) > 0 && data == QLatin1String("000000") ? row.Text(QStringLiteral("DATA_VENCIMENTO")) : data;
}

} // namespace

QString InstrucaoCobranca(const Row& row) {
    return CompletaZerosEsquerda(row.Text(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")), 2);
}

const RecordLayout& Header() {
    // The base must be named with its namespace: a plain Header() here is this same function,
    // which would enter its own static while it is still being built.
    static const RecordLayout layout = Overlay(cnab400::Header(), {
        {27, 46, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), BlanksRight},
        {47, 76, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {77, 94, Lit("707DAYCOVAL SA"), BlanksRight},
    });
    return layout;
}

const RecordLayout& Detalhe() {
    // The base's blank block at 63-108 is divided into 8, 13, 24 and 1 positions, 46 in all.
    // Instructions 1 and 2 become one field of zeros, and the line number moves from the query to
    // the counter.
    static const RecordLayout layout = Overlay(DetailWithGuarantor(), {
        {2, 3, Col("TIPO_INSCRICAO_SACADOR"), ZerosLeft},
        {18, 37, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), BlanksRight},
        {63, 70, Lit("00000000")},
        {71, 83, Choice("NOSSO_NUMERO", nossoNumeroCarteira4), FirstUpperZeros},
        {84, 107, Choice("USO_BANCO_COBRANCA", usoBancoCarteira4), FirstUpperBlanks},
        {108, 108, Col("CARTEIRA_REMESSA"), FirstUpperBlanks},
        {140, 142, Lit("707")},
        {150, 150, Col("ACEITE_COBRANCA"), FirstUpperBlanks},
        {157, 160, Lit("0000")},
        {394, 394, Col("MOEDA"), ZerosLeft},
        {395, 400, LineNumber(), ZerosLeft},
    });
    return layout;
}

const RecordLayout& Detalhe102018() {
    // The number at 63-70 is cut to its first eight characters. The daily interest goes out as
    // zeros whatever VALOR_MORA_DIARIA holds.
    static const RecordLayout layout = Overlay(Detalhe(), {
        {2, 3, Col("TIPO_INSCRICAO_SACADOR2"), ZerosLeft},
        {4, 17, Col("INSCRICAO_EMPRESA_SACADOR"), BlanksRight},
        {63, 70, Choice("NOSSO_NUMERO", nossoNumeroDaycoval), FirstUpperZeros},
        {71, 83, Choice("NOSSO_NUMERO", nossoNumeroOutroBanco), FirstUpperZeros},
        {84, 107, Choice("USO_BANCO_COBRANCA", usoBancoOutroBanco), FirstUpperBlanks},
        {161, 173, Zeros()},
        {206, 218, Choice("VALOR_ABATIMENTO", abatimentoNaInstrucao04), ZerosLeft},
        {352, 381, Col("SACADOR_AVALISTA_PREENCHIDO"), FirstUpperBlanksNormalised},
    });
    return layout;
}

const RecordLayout& DetalheV2() {
    // Amount and date are replaced together because both depend on the same sum of discount and
    // rebate.
    static const RecordLayout layout = Overlay(Detalhe102018(), {
        {174, 179, Choice("DATA_DESCONTO", dataDescontoV2), ZerosLeft},
        {180, 192, Choice("VALOR_DESCONTO", valorDescontoV2), ZerosLeft},
    });
    return layout;
}

const RecordLayout& NotaFiscal() {
    // The shared record has zeros in the amounts, dates and keys of the second and third invoices;
    // here one blank field replaces everything from 82 to 394.
    static const RecordLayout layout = Overlay(InvoiceRecord(), {{82, 394, Blanks()}});
    return layout;
}

const RecordLayout& Trailer() { return TrailerCounter(); }

void Escreve(WriterRun& run, const RecordLayout& detalhe) {
    // The order in the list is the order within a title: the detail first, then the invoice record
    // if its condition holds for the row. The caller picks the version through detalhe alone.
    CountedTitles(run, Header(), {{&detalhe}, {&NotaFiscal(), choices::TemNotaFiscal}}, Trailer());
}

} // namespace praxo::remessa::daycoval
