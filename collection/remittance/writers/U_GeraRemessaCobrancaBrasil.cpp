// Banco do Brasil CNAB 400 remittance (CBR643 with seven-digit agreements): header "0",
// one detail "7" per instruction, a fine record "5" after every registration, trailer "9";
// lines numbered by the writer's own counter.
#include "BrasilLayouts.h"
#include "CommonRules.h"

#include "Units.h"

#include "platform/Dataset.h"

#include <cmath>

namespace praxo::remessa {
namespace {

using namespace rules;

const QString kSubject = QStringLiteral("o Banco do Brasil");

// Protest days that the bank's instruction code itself carries (157-158).
bool diasCodificados(qint64 dias) {
    // A day count listed here doubles as the instruction code itself: primeiraInstrucao writes 5
    // days as "05" and 45 days as "45". Adding a value here therefore changes both what goes out
    // at 157-158 and what diasProtestoInvalidos accepts.
    switch (dias) {
    case 3: case 4: case 5: case 10: case 15: case 20: case 25: case 30: case 45: return true;
    default: return false;
    }
}

// Protest days the bank takes at 392-393 with instruction "06".
bool diasInformados(qint64 dias) { return (dias >= 6 && dias <= 29) || dias == 35 || dias == 40; }

// Padding to two digits makes "1" and "01" the same instruction. Both primeiraInstrucao and the
// decision to write a fine record compare against "01" and depend on this.
QString instrucao(const Row& row) {
    return CompletaZerosEsquerda(row.Text(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")), 2);
}

// The portfolio is compared as text, so only exactly "31" or "51" gives "SD ". The trailing blank
// brings the value to the three positions of 89-91, which has no padding rule of its own.
QString carteiraSdAi(const Row& row) {
    const QString carteira = row.Text(QStringLiteral("CARTEIRA_IMPRESSAO"));
    return carteira == QLatin1String("31") || carteira == QLatin1String("51") ? QStringLiteral("SD ")
                                                                               : QStringLiteral("AI ");
}

// Charge type and portfolio must both match, otherwise five blanks fill 102-106. Type 2 in
// portfolio 17 gives "04DSC", while type 4 in portfolio 11 falls through to the blanks, because
// type 4 is paired with 17 alone.
QString tipoCobranca(const Row& row) {
    const qint64 tipo = row.Integer(QStringLiteral("TIPO_COBRANCA"));
    if (tipo != 2 && tipo != 3 && tipo != 4)
        return QStringLiteral("     ");
    const qint64 carteira = row.Integer(QStringLiteral("CARTEIRA_IMPRESSAO"));
    if (tipo == 2 && (carteira == 11 || carteira == 17))
        return QStringLiteral("04DSC");
    if (tipo == 3 && (carteira == 11 || carteira == 17))
        return QStringLiteral("08VDR");
    if (tipo == 4 && carteira == 17)
        return QStringLiteral("02VIN");
    return QStringLiteral("     ");
}

// Only the first letter counts, in either case: "Sim" and "s" give "A", while an empty column
// gives "N".
QString aceite(const Row& row) {
    return UpperAscii(row.Text(QStringLiteral("ACEITE_COBRANCA")).left(1)) == QLatin1String("S")
               ? QStringLiteral("A")
               : QStringLiteral("N");
}

// Rule P: the first coded instruction.
QString primeiraInstrucao(const Row& row) {
    // Instructions other than a registration carry no coded protest instruction, whatever the
    // protest columns hold.
    if (instrucao(row) != QLatin1String("01"))
        return QStringLiteral("00");
    const qint64 dias = row.Integer(QStringLiteral("DIAS_PROTESTO"));
    // Zero days is settled before the lookups, since neither set of days contains 0 and it would
    // otherwise end as "06" or "00".
    if (dias == 0)
        return QStringLiteral("07");
    if (diasCodificados(dias))
        return CompletaZerosEsquerda(QString::number(dias), 2);
    // Days without a code of their own go out as "06" only if the title asks for it in
    // INSTRUCAO_1. With 7 days and INSTRUCAO_1 = 6, this gives "06" and diasProtesto puts "07" at
    // 392-393; with another INSTRUCAO_1 the result is "00" and the days are not sent.
    return CompletaZerosEsquerda(row.Text(QStringLiteral("INSTRUCAO_1")), 2) == QLatin1String("06")
               ? QStringLiteral("06")
               : QStringLiteral("00");
}

// Rule D: the protest days at 392-393. Days that the instruction code already carries (or
// none) leave the field blank; the writer refuses any other days before the record is written.
QString diasProtesto(const Row& row) {
    // The number at 392-393 belongs to a registration whose INSTRUCAO_1 is "06", so these two
    // guards must stay the same as those in diasProtestoInvalidos. If they drifted apart, a row
    // could pass the check and still lose its days here.
    if (row.Number(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")) != 1)
        return QStringLiteral("  ");
    if (CompletaZerosEsquerda(row.Text(QStringLiteral("INSTRUCAO_1")), 2) != QLatin1String("06"))
        return QStringLiteral("  ");
    const qint64 dias = row.Integer(QStringLiteral("DIAS_PROTESTO"));
    if (diasInformados(dias))
        return CompletaZerosEsquerda(row.Text(QStringLiteral("DIAS_PROTESTO")), 2);
    return QStringLiteral("  ");
}

// Days are checked only where they would matter: on a registration with INSTRUCAO_1 "06". There,
// 31 days is in neither set and is refused, 45 passes as a coded value, 7 as an informed one, and
// 0 as no protest days. The same 31 days with another INSTRUCAO_1 passes, and primeiraInstrucao
// answers "00".
bool diasProtestoInvalidos(const Row& row) {
    if (row.Number(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")) != 1)
        return false;
    if (CompletaZerosEsquerda(row.Text(QStringLiteral("INSTRUCAO_1")), 2) != QLatin1String("06"))
        return false;
    const qint64 dias = row.Integer(QStringLiteral("DIAS_PROTESTO"));
    return !diasInformados(dias) && !diasCodificados(dias) && dias != 0;
}

// The fine percentage as a whole number, rounded (half away from zero): a fine of at least
// 0.5% is sent.
qint64 percentualMulta(const Row& row) {
    // For example, 0.5 rounds to 1 and counts as a fine, while 0.49 rounds to 0 and does not. The
    // rounded number serves only as this test; the percentage written to the file comes from
    // PORCENTAGEM_MULTA_CHAR, with its decimals as the query formats them.
    return qint64(std::round(row.Number(QStringLiteral("PORCENTAGEM_MULTA"))));
}

// codigoMulta, dataMulta and valorMulta share the threshold of 1, so the fields of record "5"
// agree: either "2" with the query's date and percentage, or "9" with zeros in both. Change the
// threshold in all three together.
QString codigoMulta(const Row& row) { return percentualMulta(row) < 1 ? QStringLiteral("9") : QStringLiteral("2"); }
QString dataMulta(const Row& row) {
    return percentualMulta(row) < 1 ? QStringLiteral("000000") : row.Text(QStringLiteral("DATA_MULTA"));
}
// The twelve zeros match the width of 11-22.
QString valorMulta(const Row& row) {
    return percentualMulta(row) < 1 ? QString(12, u'0') : row.Text(QStringLiteral("PORCENTAGEM_MULTA_CHAR"));
}

// Each layout is built on first use and then lives until the program ends, which lets the writer's
// description keep its address. Positions start at 1 and include both ends. The line number is the
// fixed "000001", so the header is written without the counter.
const RecordLayout& header() {
    static const RecordLayout layout{QStringLiteral("registro 0 (header)"), 400, false, {
        {1, 1, Lit("0")},
        {2, 2, Lit("1")},
        {3, 9, Lit("REMESSA")},
        {10, 11, Lit("01")},
        {12, 19, Lit("COBRANCA")},
        {20, 26, Blanks()},
        {27, 30, Col("PREFIXO_AGENCIA"), FirstZeros},
        {31, 31, Col("DIGITO_AGENCIA"), FirstUpperBlanks},
        {32, 39, Col("CONTA_CORRENTE"), FirstZeros},
        {40, 40, Col("DIGITO_CONTA_CORRENTE"), FirstBlanks},
        {41, 46, Zeros()},
        {47, 76, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {77, 94, Lit("001BANCO DO BRASIL")},
        {95, 100, Col("DATA_REMESSA"), ZerosLeft},
        {101, 107, Col("NUMERO_REMESSA"), ZerosLeft},
        {108, 129, Blanks()},
        {130, 136, Col("CODIGO_EMPRESA_BANCO"), FirstZeros},
        {137, 394, Blanks()},
        {395, 400, Lit("000001")},
    }};
    return layout;
}

// The ranges follow one another from 1 to 400 without gap or overlap, so widening one field means
// moving its neighbours. The Choice fields call the functions above for the row being written;
// primeiraInstrucao at 157-158 and diasProtesto at 392-393 describe the same protest and have to
// be changed as a pair.
const RecordLayout& detalhe() {
    static const RecordLayout layout{QStringLiteral("registro 7 (detalhe)"), 400, true, {
        {1, 1, Lit("7")},
        {2, 3, Col("TIPO_INSCRICAO_EMPRESA"), FirstZeros},
        {4, 17, Col("INSCRICAO_EMPRESA"), ZerosLeft},
        {18, 21, Col("PREFIXO_AGENCIA"), FirstZeros},
        {22, 22, Col("DIGITO_AGENCIA"), FirstUpperBlanks},
        {23, 30, Col("CONTA_CORRENTE"), FirstZeros},
        {31, 31, Col("DIGITO_CONTA_CORRENTE"), FirstBlanks},
        {32, 38, Col("CODIGO_EMPRESA_BANCO"), FirstZeros},
        {39, 63, Col("SEU_NUMERO"), FirstUpperBlanks},
        {64, 80, Col("NOSSO_NUMERO"), {cut(), upper(), padZeros()}},
        {81, 82, Lit("00")},
        {83, 84, Lit("00")},
        {85, 88, Blanks()},
        {89, 91, Choice("carteira SD/AI", carteiraSdAi)},
        {92, 94, Col("VARIACAO_CARTEIRA"), FirstZeros},
        {95, 95, Lit("0")},
        {96, 101, Zeros()},
        {102, 106, Choice("tipo de cobrança", tipoCobranca)},
        {107, 108, Col("CARTEIRA_IMPRESSAO"), {trim(), padZeros()}},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), ZerosLeft},
        {111, 120, Col("NUMERO_TITULO"), FirstUpperBlanks},
        {121, 126, Col("DATA_VENCIMENTO"), ZerosLeft},
        {127, 139, Col("VALOR"), ZerosLeft},
        {140, 142, Lit("001")},
        {143, 147, Lit("00000")},
        {148, 149, Lit("01")},
        {150, 150, Choice("aceite", aceite)},
        {151, 156, Col("DATA_EMISSAO"), ZerosLeft},
        {157, 158, Choice("primeira instrução codificada", primeiraInstrucao)},
        {159, 160, Lit("00")},
        {161, 173, Col("VALOR_MORA_DIARIA"), ZerosLeft},
        {174, 179, Col("DATA_DESCONTO"), ZerosLeft},
        {180, 192, Col("VALOR_DESCONTO"), ZerosLeft},
        {193, 205, Zeros()},
        {206, 218, Col("VALOR_ABATIMENTO"), ZerosLeft},
        {219, 220, Col("TIPO_INSCRICAO_CLIENTE"), BlanksRight},
        {221, 234, Col("CPF_CNPJ_CLIENTE"), ZerosLeft},
        {235, 271, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {272, 274, Blanks()},
        {275, 311, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {312, 326, Blanks()},
        {327, 334, Col("CEP_CLIENTE"), ZerosLeft},
        {335, 349, Col("CIDADE_CLIENTE"), FirstUpperBlanksNormalised},
        {350, 351, Col("UF_CLIENTE"), FirstUpperBlanksNormalised},
        {352, 391, Col("OBSERVACAO"), FirstUpperBlanksNormalised},
        {392, 393, Choice("dias de protesto", diasProtesto)},
        {394, 394, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

// No field here identifies the title: the record belongs to the "7" just before it, so nothing may
// be written between the two. It is written for every registration, even without a fine, in which
// case code "9" and the zeros say so.
const RecordLayout& multa() {
    static const RecordLayout layout{QStringLiteral("registro 5 (multa)"), 400, true, {
        {1, 1, Lit("5")},
        {2, 3, Lit("99")},
        {4, 4, Choice("código da multa", codigoMulta)},
        {5, 10, Choice("data da multa", dataMulta), ZerosLeft},
        {11, 22, Choice("percentual da multa", valorMulta), ZerosLeft},
        {23, 25, Col("DIAS_RECEB_APOS_VENCIMENTO"), ZerosLeft},
        {26, 394, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

// The trailer holds no totals, only its own line number, which must be the last one the counter
// gives out.
const RecordLayout& trailer() {
    static const RecordLayout layout{QStringLiteral("registro 9 (trailer)"), 400, false, {
        {1, 1, Lit("9")},
        {2, 394, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

void recusaDiasProtesto(WriterRun& run) {
    const Row& row = run.Current();
    // The title number is cut, put in upper case and padded to ten, the width of 111-120, so that
    // the message shows it much as the record would.
    const QString titulo = CompletaBrancosDireita(UpperAscii(row.Text(QStringLiteral("NUMERO_TITULO")).left(10)), 10);
    run.Refuse(QStringLiteral("Dias de Protesto Inválido para a Instrução 01 - Registro de titulos\r") +
               QStringLiteral("Título: ") + titulo + QStringLiteral("\rDias Protesto informado: ") +
               row.Text(QStringLiteral("DIAS_PROTESTO")) +
               QStringLiteral("\rDias Protesto Permitido: 0,3,4,5,6 a 30,35,40 e 45"));
}

void GeraRemessaCobrancaBrasil(WriterRun& run) {
    Dataset& query = run.Query();
    // The agreement is read from the first row alone and its characters are counted, so leading
    // zeros count too: "0123456" has seven. Seven is also the width of the agreement's field in
    // the header (130-136) and in the detail (32-38).
    const QString convenio = run.Current().Text(QStringLiteral("CODIGO_EMPRESA_BANCO"));
    if (convenio.size() == 6)
        run.Refuse(QStringLiteral("Layout \"CNAB400\" não disponível para convênios de 6 dígitos do Banco do Brasil."));
    if (convenio.size() != 7)
        run.Refuse(QStringLiteral("Layout \"CNAB400\" para convênios de %1 dígitos não disponível para o Banco do Brasil.\r"
                                  "Convênio informado: %2")
                       .arg(convenio.size())
                       .arg(convenio));

    run.Write(header());
    run.Line = 2;
    for (; !query.Eof(); query.Next()) {
        // The check has to come before WriteCounted, because diasProtesto would quietly turn
        // invalid days into blanks. The header and the earlier rows have already been written by
        // then.
        if (diasProtestoInvalidos(run.Current()))
            recusaDiasProtesto(run);
        run.WriteCounted(detalhe());
        if (instrucao(run.Current()) == QLatin1String("01"))
            run.WriteCounted(multa());
    }
    // The loop leaves the query past its last row; this puts it back on the first before the
    // trailer is written.
    query.First();
    run.WriteCounted(trailer());
}

} // namespace

namespace brasil {
// These accessors hand out the layouts of this writer to others. The CBR641 writer uses the same
// header, fine record and trailer, so a change to any of those alters its remittances as well.
const RecordLayout& Header() { return header(); }
const RecordLayout& Detalhe7() { return detalhe(); }
const RecordLayout& Multa() { return multa(); }
const RecordLayout& Trailer() { return trailer(); }
} // namespace brasil

// The accepted layout is 1 alone, and the tables listed are the very objects the writer passes to
// Write and WriteCounted.
WriterDescription GeraRemessaCobrancaBrasilWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_brasil"),
            QStringLiteral("U_GeraRemessaCobrancaBrasil"),
            QStringLiteral("GeraRemessaCobrancaBrasil"),
            Cnab240Message(kSubject),
            LayoutMessage(kSubject),
            {1},
            LineNumbers::Counter,
            {&header(), &detalhe(), &multa(), &trailer()},
            GeraRemessaCobrancaBrasil};
}

} // namespace praxo::remessa
