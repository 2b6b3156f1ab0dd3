/*
 * Builds the 400-character Caixa records as tables of position ranges and writes them in file
 * order. Each table is built on the first call and returned by reference after that; the V2 tables
 * restate just the positions that differ from the first form. The small functions ahead of the
 * tables pick the values that depend on the row, such as portfolio, title number and protest days.
 * Escreve walks the query with the tables its caller passes, so one loop serves both forms. It
 * puts the six message pieces into run.Values before it writes the message record that reads them.
 */
#include "CaixaLayouts.h"

#include "BoletoMessages.h"
#include "Cnab400Layouts.h"
#include "CommonRules.h"
#include "MessageLines.h"

#include "platform/Dataset.h"
#include "platform/Errors.h"

namespace praxo::remessa::caixa {

using namespace rules;

namespace {

bool empresaImprime(const Row& row) { return row.Number(QStringLiteral("IMPRIME_BOLETO")) == 1; }
bool registrada(const Row& row) { return row.Number(QStringLiteral("COBRANCA_REGISTRADA")) == 1; }

// The same IMPRIME_BOLETO test drives this code, the portfolio and the title number, so positions
// 28-29, 57-58 and 59-73 of one detail agree on who prints.
QString emissao(const Row& row) { return empresaImprime(row) ? QStringLiteral("20") : QStringLiteral("11"); }
// The first digit follows registration (1 registered, 2 not) and the second follows who prints (4
// the company, 1 the bank): a registered title that the company prints gets "14".
QString carteira(const Row& row) {
    if (empresaImprime(row))
        return registrada(row) ? QStringLiteral("14") : QStringLiteral("24");
    return registrada(row) ? QStringLiteral("11") : QStringLiteral("21");
}
// Positions 59-73 hold 15 digits; a number of 17 carries in its first two the portfolio
// written at 57-58, so the two fields together send it whole. Any other number longer than
// 15 is refused: cut, it would name a title the bank cannot settle back.
QString nossoNumero(const Row& row) {
    // When the bank prints, NOSSO_NUMERO is not read at all: the field goes out as fifteen zeros
    // whatever the column holds.
    if (!empresaImprime(row))
        return QString(15, u'0');
    const QString numero = row.Text(QStringLiteral("NOSSO_NUMERO")).trimmed().toUpper();
    // A shorter number is returned as it is; the field's ZerosLeft rule fills it to 15.
    if (numero.size() <= 15)
        return numero;
    // The surplus characters on the left decide. With portfolio "14", "14000000000012345" has the
    // prefix "14" and sends "000000000012345". A prefix of zeros alone is dropped at whatever
    // length, while "1" before 15 digits is refused, as is "24" under portfolio "14".
    const QString prefixo = numero.left(numero.size() - 15);
    const bool soZeros = prefixo.count(u'0') == prefixo.size();
    if (soZeros || (numero.size() == 17 && prefixo == carteira(row)))
        return numero.right(15);
    throw Error(QStringLiteral("%1o nosso número \"%2\" não cabe nas posições 57 a 73 do registro 1 (detalhe):"
                               " a carteira %3 e 15 dígitos.\nO arquivo de remessa não foi gerado.")
                    .arg(row.TitlePrefix(), numero, carteira(row)));
}
QString modalidade(const Row& row) { return registrada(row) ? QStringLiteral("01") : QStringLiteral("02"); }
// Escreve writes the message record just for rows with IMPRIME_BOLETO 0, so these are the two
// bank-printed portfolios of carteira; the message and its detail then name the same one.
QString carteiraMensagem(const Row& row) { return registrada(row) ? QStringLiteral("11") : QStringLiteral("21"); }
// An unregistered title returns an empty text, which BlanksRight turns into a blank at position
// 150.
QString aceite(const Row& row) { return registrada(row) ? row.Text(QStringLiteral("ACEITE_COBRANCA")) : QString(); }
bool protestar(const Row& row) { return row.Number(QStringLiteral("PROTESTAR")) == 1; }
QString instrucaoProtesto(const Row& row) { return protestar(row) ? QStringLiteral("01") : QStringLiteral("02"); }
// PROTESTAR picks both the instruction at 157-158 and the column of days at 392-393: "01" goes
// with DIAS_PROTESTO, "02" with DIAS_DEVOLUCAO. Change the two functions together, or the days
// would be read under the wrong instruction.
QString diasProtesto(const Row& row) {
    return row.Text(protestar(row) ? QStringLiteral("DIAS_PROTESTO") : QStringLiteral("DIAS_DEVOLUCAO"));
}
// The trip through an integer drops leading zeros, so "01" becomes "1" and the field's ZerosLeft
// rule restores the second digit.
QString tipoCliente(const Row& row) { return QString::number(row.Integer(QStringLiteral("TIPO_INSCRICAO_CLIENTE"))); }
// Without a fine the date is sent as zeros even if DATA_MULTA is filled, in step with the zero
// amount at 358-367.
QString dataMulta(const Row& row) {
    return row.Number(QStringLiteral("VALOR_MULTA_FORMATADO")) > 0 ? row.Text(QStringLiteral("DATA_MULTA"))
                                                                   : QStringLiteral("000000");
}

inline constexpr Rules MessageField{cut(), padBlanks(), normalise()};

} // namespace

// Ranges that are not listed here, such as 1-26 and 95-100, keep what the shared header gives
// them, so a change in cnab400::Header() reaches both Caixa headers.
const RecordLayout& Header() {
    static const RecordLayout layout = Overlay(cnab400::Header(), {
        {27, 30, Col("PREFIXO_AGENCIA"), FirstZeros},
        {31, 36, Col("CODIGO_EMPRESA_BANCO"), ZerosLeft},
        {37, 46, Blanks()},
        {47, 76, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {77, 94, Lit("104C ECON FEDERAL"), BlanksRight},
        {101, 389, Blanks()},
        {390, 394, Col("NUMERO_REMESSA"), ZerosLeft},
    });
    return layout;
}

// The fields follow one another from 1 to 400 without a gap, so widening one means moving or
// shrinking its neighbours, and DetailV2 must be checked as well since it lays its ranges over
// these.
const RecordLayout& Detail() {
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Col("TIPO_INSCRICAO_EMPRESA"), FirstZeros},
        {4, 17, Col("INSCRICAO_EMPRESA"), ZerosLeft},
        {18, 21, Col("PREFIXO_AGENCIA"), FirstZeros},
        {22, 27, Col("CODIGO_EMPRESA_BANCO"), ZerosLeft},
        {28, 29, Choice("emissão do boleto", emissao)},
        {30, 31, Lit("00")},
        {32, 56, Col("SEU_NUMERO"), FirstUpperBlanks},
        {57, 58, Choice("carteira", carteira)},
        {59, 73, Choice("nosso número", nossoNumero), ZerosLeft},
        {74, 76, Blanks()},
        {77, 106, Blanks()},
        {107, 108, Choice("modalidade", modalidade)},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), ZerosLeft},
        {111, 120, Col("NUMERO_TITULO"), FirstBlanks},
        {121, 126, Col("DATA_VENCIMENTO"), ZerosLeft},
        {127, 139, Col("VALOR"), ZerosLeft},
        {140, 142, Lit("104")},
        {143, 147, Lit("00000")},
        {148, 149, Col("ESPECIE_BOLETO"), ZerosLeft},
        {150, 150, Choice("aceite", aceite), BlanksRight},
        {151, 156, Col("DATA_EMISSAO"), ZerosLeft},
        {157, 158, Choice("instrução de protesto", instrucaoProtesto)},
        {159, 160, Lit("00")},
        {161, 173, Col("VALOR_MORA_DIARIA"), ZerosLeft},
        {174, 179, Col("DATA_DESCONTO"), ZerosLeft},
        {180, 192, Col("VALOR_DESCONTO"), ZerosLeft},
        {193, 205, Zeros()},
        {206, 218, Col("VALOR_ABATIMENTO"), ZerosLeft},
        {219, 220, Choice("tipo de inscrição do pagador", tipoCliente), ZerosLeft},
        {221, 234, Col("CPF_CNPJ_CLIENTE"), ZerosLeft},
        {235, 274, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {275, 314, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {315, 326, Col("BAIRRO_CLIENTE"), FirstUpperBlanksNormalised},
        {327, 334, Col("CEP_CLIENTE"), ZerosLeft},
        {335, 349, Col("CIDADE_CLIENTE"), FirstUpperBlanksNormalised},
        {350, 351, Col("UF_CLIENTE"), FirstUpperBlanksNormalised},
        {352, 357, Choice("data da multa", dataMulta), ZerosLeft},
        {358, 367, Col("VALOR_MULTA_FORMATADO"), ZerosLeft},
        {368, 389, Col("SACADOR_AVALISTA"), FirstUpperBlanksNormalised},
        {390, 391, Lit("00")},
        {392, 393, Choice("dias de protesto ou devolução", diasProtesto), ZerosLeft},
        {394, 394, Col("MOEDA"), ZerosLeft},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

// The names "mensagem 1" to "mensagem 6" are the keys that Escreve fills in run.Values and must
// match them letter by letter. The six fields of 40 take up 143-382 exactly.
const RecordLayout& Message() {
    static const RecordLayout layout{QStringLiteral("registro 2 (mensagem)"), 400, true, {
        {1, 1, Lit("2")},
        {2, 3, Col("TIPO_INSCRICAO_EMPRESA"), FirstZeros},
        {4, 17, Col("INSCRICAO_EMPRESA"), ZerosLeft},
        {18, 21, Col("PREFIXO_AGENCIA"), FirstZeros},
        {22, 27, Col("CODIGO_EMPRESA_BANCO"), ZerosLeft},
        {28, 31, Blanks()},
        {32, 56, Blanks()},
        {57, 58, Choice("carteira", carteiraMensagem)},
        {59, 73, Zeros()},
        {74, 106, Blanks()},
        {107, 108, Choice("modalidade", modalidade)},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), ZerosLeft},
        {111, 139, Blanks()},
        {140, 142, Lit("104")},
        {143, 182, Value("mensagem 1"), MessageField},
        {183, 222, Value("mensagem 2"), MessageField},
        {223, 262, Value("mensagem 3"), MessageField},
        {263, 302, Value("mensagem 4"), MessageField},
        {303, 342, Value("mensagem 5"), MessageField},
        {343, 382, Value("mensagem 6"), MessageField},
        {383, 394, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

// The seventh digit of the company code takes position 37, so the blanks that follow start at 38.
// The "007" splits the long blank range, whose rest is restated from 104.
const RecordLayout& HeaderV2() {
    static const RecordLayout layout = Overlay(Header(), {
        {31, 37, Col("CODIGO_EMPRESA_BANCO"), ZerosLeft},
        {38, 46, Blanks()},
        {101, 103, Lit("007")},
        {104, 389, Blanks()},
    });
    return layout;
}

// Three zeros and a seven-digit code fill the ten positions 18-27 that held a four-digit agency
// and a six-digit code. The interest date goes into what was blank, and the blanks on both sides
// are restated.
const RecordLayout& DetailV2() {
    static const RecordLayout layout = Overlay(Detail(), {
        {18, 20, Lit("000")},
        {21, 27, Col("CODIGO_EMPRESA_BANCO"), ZerosLeft},
        {74, 77, Blanks()},
        {78, 83, Col("DATA_MORA"), ZerosLeft},
        {84, 84, Lit("0")},
        {85, 106, Blanks()},
    });
    return layout;
}

// The message record names the company as CaixaV2's detail does, so that a seven-digit code
// fits it too.
const RecordLayout& MessageV2() {
    // These are the same two ranges as in DetailV2; keep them equal.
    static const RecordLayout layout = Overlay(Message(), {
        {18, 20, Lit("000")},
        {21, 27, Col("CODIGO_EMPRESA_BANCO"), ZerosLeft},
    });
    return layout;
}

void Escreve(WriterRun& run, const RecordLayout& header, const RecordLayout& detail, const RecordLayout& message) {
    Dataset& query = run.Query();
    // The reference is taken once and read after each Next, so it relies on Current() following
    // the query's position.
    const Row& row = run.Current();
    run.Write(header);
    run.Line = 2;
    for (; !query.Eof(); query.Next()) {
        run.WriteCounted(detail);
        if (row.Number(QStringLiteral("IMPRIME_BOLETO")) != 0)
            continue;
        // The message takes the rebate divided by 100, while the detail writes the column
        // undivided at 206-218: 1500 there is 15 here.
        const QString texto = mensagens::MontaObservacaoBoleto(
            kBancoModelo, row.Number(QStringLiteral("CHAVE")), row.Number(QStringLiteral("VALOR_ABATIMENTO")) / 100);
        // The 40 and the 6 mirror the width and number of the message fields in Message(); a
        // change on one side needs the other.
        const QStringList campos = mensagens::CortaPorPosicao(texto, 40, 6);
        for (int i = 0; i < campos.size(); ++i)
            run.Values[QStringLiteral("mensagem %1").arg(i + 1)] = campos[i];
        run.WriteCounted(message);
    }
    // The loop leaves the query past its last row; going back to the first gives the trailer a
    // current row again.
    query.First();
    run.WriteCounted(cnab400::TrailerCounter());
}

} // namespace praxo::remessa::caixa
