/*
 * Defines Banco Safra's records for three versions and the loop that writes the two later ones.
 * Small functions over the current row choose instructions, dates and amounts, and the layouts
 * call them through Choice while a record is being written. The third version's detail is the
 * base, the second is laid over it and the first over the second, so a change to a lower table
 * shows in the ones above unless they replace that position. One test, AbatimentoMovido, decides
 * both what the detail leaves out and when record "6" follows.
 */
#include "SafraSeriesLayouts.h"

#include "Cnab400Layouts.h"

#include "platform/Dataset.h"

namespace praxo::remessa::safraserie {

using namespace rules;
using namespace cnab400;

namespace {

const QString kSafra = QStringLiteral("o Banco Safra");

double numero(const Row& row, const char* column) { return row.Number(QString::fromLatin1(column)); }
bool registro(const Row& row) { return numero(row, "CODIGO_INSTRUCAO_COBRANCA") == 1; }
bool protesto(const Row& row) { return row.Integer(QStringLiteral("DIAS_PROTESTO")) != 0; }
bool juros(const Row& row) { return numero(row, "VALOR_MORA_DIARIA_S_FORMATO") > 0; }
bool multa(const Row& row) { return numero(row, "PORCENTAGEM_MULTA") > 0; }

// Zero days give the literal "00", the same case in which protesto() is false, so the field and
// the protest instruction agree.
QString diasProtesto(const Row& row) {
    return protesto(row) ? row.Text(QStringLiteral("DIAS_PROTESTO")) : QStringLiteral("00");
}

// 0 gives "1", 1 and 4 give "2", and any other type gives "0". The result must stay one character,
// since position 108 has no padding rule.
QString tipoCobranca(const Row& row) {
    const qint64 tipo = row.Integer(QStringLiteral("TIPO_COBRANCA"));
    if (tipo == 0)
        return QStringLiteral("1");
    return tipo == 1 || tipo == 4 ? QStringLiteral("2") : QStringLiteral("0");
}

// Versions 1 and 2: interest or not, then protest or not.
QString primeiraInstrucaoV1(const Row& row) { return juros(row) ? QStringLiteral("01") : QStringLiteral("08"); }
QString segundaInstrucaoV1(const Row& row) { return protesto(row) ? QStringLiteral("10") : QStringLiteral("00"); }

// Version 3: only a registration carries instructions; a simple-collection title chooses
// among protest, interest and fine.
QString instrucaoV3(const Row& row, bool primeira) {
    if (!registro(row))
        return QStringLiteral("00");
    // A type other than 0 has one slot for interest and one for the fine; DIAS_PROTESTO plays no
    // part in its instructions.
    if (row.Integer(QStringLiteral("TIPO_COBRANCA")) != 0) {
        if (primeira)
            return juros(row) ? QStringLiteral("01") : QStringLiteral("00");
        return multa(row) ? QStringLiteral("16") : QStringLiteral("00");
    }
    // With type 0, three possible instructions share two slots. Interest, fine and protest give
    // "16" and "10"; interest and fine without protest give "01" and "16"; interest and protest
    // give "01" and "10".
    if (primeira) {
        // Without interest the fine has no instruction code: a title with only a fine gives "08"
        // and "00", and the fine then shows only in the block that abatimentoV3 builds.
        if (!juros(row))
            return QStringLiteral("08");
        return protesto(row) && multa(row) ? QStringLiteral("16") : QStringLiteral("01");
    }
    if (protesto(row))
        return QStringLiteral("10");
    return juros(row) && multa(row) ? QStringLiteral("16") : QStringLiteral("00");
}
QString primeiraInstrucaoV3(const Row& row) { return instrucaoV3(row, true); }
QString segundaInstrucaoV3(const Row& row) { return instrucaoV3(row, false); }

// Versions 1 and 2 have no instruction for a fine, so its daily value is added to the daily
// interest: 1.50 and 0.25 go as 1.75. The third version sends the interest alone, because it
// reports the fine separately.
QString jurosComMulta(const Row& row) {
    return choices::CentavosDigitos(numero(row, "VALOR_MORA_DIARIA_S_FORMATO") + numero(row, "VALOR_MULTA_DIARIA"));
}
QString jurosV3(const Row& row) { return choices::CentavosDigitos(numero(row, "VALOR_MORA_DIARIA_S_FORMATO")); }

// A positive discount with the date "000000" takes the due date instead; otherwise the date goes
// as it is. The amount passed in must be the one written in 180-192, or date and value would
// disagree.
QString dataDesconto(const Row& row, double desconto) {
    const QString data = row.Text(QStringLiteral("DATA_DESCONTO"));
    return data == QLatin1String("000000") && desconto > 0 ? row.Text(QStringLiteral("DATA_VENCIMENTO")) : data;
}
// The first version has no record "6" and sends the abatement inside the discount: a discount of 0
// and an abatement of 500 give a discount of 500, which also triggers the due date rule above.
double descontoMaisAbatimento(const Row& row) { return numero(row, "VALOR_DESCONTO") + numero(row, "VALOR_ABATIMENTO"); }
QString dataDescontoV1(const Row& row) { return dataDesconto(row, descontoMaisAbatimento(row)); }
QString dataDescontoV2(const Row& row) { return dataDesconto(row, numero(row, "VALOR_DESCONTO")); }
QString descontoV1(const Row& row) { return NumberText(descontoMaisAbatimento(row)); }
QString descontoV2(const Row& row) { return NumberText(numero(row, "VALOR_DESCONTO")); }

// Zero when the abatement goes in record "6", so it is not sent twice. An abatement on any other
// instruction stays in the detail.
double abatimentoNaLinha(const Row& row) { return AbatimentoMovido(row) ? 0 : numero(row, "VALOR_ABATIMENTO"); }
QString abatimentoV2(const Row& row) { return NumberText(abatimentoNaLinha(row)); }

// Version 3: without an abatement, a registration with a fine sends the fine's date and
// percentage (percentage as "####0.00" in digits, formatted N to 4 and cut) in its place.
QString abatimentoV3(const Row& row) {
    // This is the amount left on the line, not the column. A registration whose abatement moved to
    // record "6" therefore has 0 here, and with a fine it sends both the fine block and the record
    // "6".
    const double abatimento = abatimentoNaLinha(row);
    if (abatimento != 0 || !multa(row) || !registro(row))
        return NumberText(abatimento);
    const QString percentual = FormataCampo(choices::CentavosDigitos(numero(row, "PORCENTAGEM_MULTA")), u'N', 4, true);
    // Six characters of date, four of percentage and three zeros fill the 13 positions of 206-218.
    // A date of "100325" and a fine of 12.5 give "1003251250000".
    return CompletaZerosEsquerda(row.Text(QStringLiteral("DATA_MULTA")), 6) + percentual + QStringLiteral("000");
}

// Reads the column directly, because abatimentoNaLinha is 0 in exactly the cases where record "6"
// is written.
QString abatimentoRegistro6(const Row& row) { return NumberText(numero(row, "VALOR_ABATIMENTO")); }

// Padded here to the 15 positions of 377-391, as the trailer's field has no rule of its own.
QString valorTotal(const Row& row) { return Centavos(numero(row, "VALOR_TOTAL_TITULOS"), 15); }

} // namespace

// Shared by the detail's amount and the writing loop. If the two tested different conditions, an
// abatement could be sent twice or not at all.
bool AbatimentoMovido(const Row& row) { return numero(row, "VALOR_ABATIMENTO") > 0 && registro(row); }

const RecordLayout& Header() {
    static const RecordLayout layout{QStringLiteral("registro 0 (header)"), 400, false, {
        {1, 1, Lit("0")},
        {2, 2, Lit("1")},
        {3, 9, Lit("REMESSA")},
        {10, 11, Lit("01")},
        {12, 19, Lit("COBRANCA")},
        {20, 26, Blanks()},
        {27, 40, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), ZerosLeft},
        {41, 46, Blanks()},
        {47, 76, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {77, 90, Lit("422BANCO SAFRA")},
        {91, 94, Blanks()},
        {95, 100, Col("DATA_REMESSA"), ZerosLeft},
        {101, 391, Blanks()},
        {392, 394, Col("NUMERO_REMESSA"), ZerosLeft},
        {395, 400, Lit("000001")},
    }};
    return layout;
}

const RecordLayout& HeaderV1() {
    static const RecordLayout layout = Overlay(Header(), {{392, 394, Col("NUMERO_REMESSA"), FirstZeros}});
    return layout;
}

// Fields without a rule, such as 108, 150 and 157-160, depend on their source giving the exact
// width.
const RecordLayout& DetalheV3() {
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Col("TIPO_INSCRICAO_EMPRESA"), ZerosLeft},
        {4, 17, Col("INSCRICAO_EMPRESA"), BlanksRight},
        {18, 31, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), ZerosLeft},
        {32, 37, Blanks()},
        {38, 62, Col("SEU_NUMERO"), FirstUpperBlanks},
        {63, 71, Col("NOSSO_NUMERO"), FirstUpperZeros},
        {72, 101, Blanks()},
        {102, 102, Lit("0")},
        {103, 104, Col("MOEDA"), ZerosLeft},
        {105, 105, Blanks()},
        {106, 107, Choice("DIAS_PROTESTO", diasProtesto), ZerosLeft},
        {108, 108, Choice("TIPO_COBRANCA", tipoCobranca)},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), ZerosLeft},
        {111, 120, Col("NUMERO_TITULO"), FirstUpperBlanks},
        {121, 126, Col("DATA_VENCIMENTO"), ZerosLeft},
        {127, 139, Col("VALOR"), ZerosLeft},
        {140, 142, Lit("422")},
        {143, 147, Zeros()},
        {148, 149, Lit("01")},
        {150, 150, Choice("aceite", choices::AceiteExato)},
        {151, 156, Col("DATA_EMISSAO"), ZerosLeft},
        {157, 158, Choice("primeira instrução", primeiraInstrucaoV3)},
        {159, 160, Choice("segunda instrução", segundaInstrucaoV3)},
        {161, 173, Choice("VALOR_MORA_DIARIA_S_FORMATO", jurosV3), {digits(), padZeros()}},
        {174, 179, Choice("DATA_DESCONTO", dataDescontoV2), ZerosLeft},
        {180, 192, Choice("VALOR_DESCONTO", descontoV2), ZerosLeft},
        {193, 205, Zeros()},
        {206, 218, Choice("VALOR_ABATIMENTO", abatimentoV3), ZerosLeft},
        {219, 220, Col("TIPO_INSCRICAO_CLIENTE"), ZerosLeft},
        {221, 234, Col("CPF_CNPJ_CLIENTE"), ZerosLeft},
        {235, 274, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {275, 314, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {315, 324, Col("BAIRRO_CLIENTE"), FirstUpperBlanksNormalised},
        {325, 326, Blanks()},
        {327, 334, Col("CEP_CLIENTE"), ZerosLeft},
        {335, 349, Col("CIDADE_CLIENTE"), FirstUpperBlanksNormalised},
        {350, 351, Col("UF_CLIENTE"), FirstUpperBlanksNormalised},
        {352, 381, Blanks()},
        {382, 388, Blanks()},
        // The title's bank as the query gives it: three digits for Safra.
        {389, 391, Col("CODIGO_BANCO")},
        {392, 394, Col("NUMERO_REMESSA"), ZerosLeft},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

const RecordLayout& DetalheV2() {
    static const RecordLayout layout = Overlay(DetalheV3(), {
        {157, 158, Choice("primeira instrução", primeiraInstrucaoV1)},
        {159, 160, Choice("segunda instrução", segundaInstrucaoV1)},
        {161, 173, Choice("VALOR_MORA_DIARIA_S_FORMATO", jurosComMulta), {digits(), padZeros()}},
        {206, 218, Choice("VALOR_ABATIMENTO", abatimentoV2), ZerosLeft},
    });
    return layout;
}

// Positions 206-218 are zeros because the abatement is already part of the discount in 180-192.
// Line numbers come from the query, as there are no records "6" to shift them.
const RecordLayout& DetalheV1() {
    static const RecordLayout layout = Overlay(DetalheV2(), {
        {174, 179, Choice("DATA_DESCONTO", dataDescontoV1), ZerosLeft},
        {180, 192, Choice("VALOR_DESCONTO", descontoV1), ZerosLeft},
        {206, 218, Zeros()},
        {392, 394, Col("NUMERO_REMESSA"), FirstZeros},
        {395, 400, Col("SEQUENCIAL_LINHA"), ZerosLeft},
    });
    return layout;
}

const RecordLayout& Registro6() {
    static const RecordLayout layout{QStringLiteral("registro 6 (abatimento)"), 400, true, {
        {1, 1, Lit("6")},
        {2, 2, Zeros()},
        {3, 17, Zeros()},
        {18, 25, Zeros()},
        {26, 26, Zeros()},
        {27, 41, Zeros()},
        {42, 49, Zeros()},
        {50, 86, Blanks()},
        {87, 101, Choice("VALOR_ABATIMENTO", abatimentoRegistro6), ZerosLeft},
        {102, 391, Blanks()},
        {392, 394, Col("NUMERO_REMESSA"), ZerosLeft},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

const RecordLayout& Trailer() {
    static const RecordLayout layout{QStringLiteral("registro 9 (trailer)"), 400, false, {
        {1, 1, Lit("9")},
        {2, 368, Blanks()},
        {369, 376, Col("QTD_TITULOS"), ZerosLeft},
        {377, 391, Choice("VALOR_TOTAL_TITULOS", valorTotal)},
        {392, 394, Col("NUMERO_REMESSA"), ZerosLeft},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

const RecordLayout& TrailerV1() {
    static const RecordLayout layout = Overlay(Trailer(), {
        {392, 394, Col("NUMERO_REMESSA"), FirstZeros},
        {395, 400, Col("TOTAL_LINHAS"), ZerosLeft},
    });
    return layout;
}

void EscreveComRegistro6(WriterRun& run, const RecordLayout& detalhe) {
    // Comes before any read of the row: the starting line number and the trailer both need a first
    // title.
    RecusaRemessaVazia(run, kSafra);
    Dataset& query = run.Query();
    // Taken once and read again after each Next(), so the loop relies on this reference following
    // the query's current row.
    const Row& row = run.Current();
    run.Write(Header());
    // Set after the header, whose number is the fixed "000001". Starting from 2, two titles of
    // which the first has a moved abatement give detail 2, record "6" 3, detail 4 and trailer 5.
    run.Line = int(row.Integer(QStringLiteral("SEQUENCIAL_LINHA")));
    for (; !query.Eof(); query.Next()) {
        run.WriteCounted(detalhe);
        if (AbatimentoMovido(row))
            run.WriteCounted(Registro6());
    }
    // The loop ends past the last row, while the trailer still reads QTD_TITULOS,
    // VALOR_TOTAL_TITULOS and NUMERO_REMESSA from the current one, so the query must go back to a
    // title first.
    query.First();
    run.WriteCounted(Trailer());
}

} // namespace praxo::remessa::safraserie
