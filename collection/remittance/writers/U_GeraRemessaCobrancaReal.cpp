// Banco Real CNAB 400 remittance (bank 356), of the older generation: it walks the form's
// own dataset Q_ArquivoReal, whose columns arrive at their widths, writes a detail "1" and a
// message record "8" per title and a trailer with the number and total of the titles; line
// numbers from the dataset. No layout switch and no message of its own: a value longer or
// shorter than its field stops the file with an error instead of shifting the line.
#include "CommonRules.h"
#include "UnitsOtherBanks.h"

#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"

namespace praxo::remessa {
namespace {

using namespace rules;

// QUEBRA carries the line end between the two records and the type "8" of the second.
QString tipoMensagem(const Row& row) {
    QString quebra = row.Text(QStringLiteral("QUEBRA"));
    quebra.remove(u'\r').remove(u'\n');
    return quebra;
}

const RecordLayout& header() {
    static const RecordLayout layout{QStringLiteral("registro 0 (header)"), 400, false, {
        {1, 1, Lit("0")},
        {2, 26, Lit("1REMESSA01COBRANCA       ")},
        {27, 27, Lit("0")},
        {28, 31, Col("AGENCIA")},
        {32, 32, Lit("0")},
        {33, 39, Col("CONTA"), BlanksRight},
        {40, 46, Blanks()},
        {47, 76, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {77, 79, Lit("356")},
        {80, 94, Lit("BANCO REAL     ")},
        {95, 100, Col("DATA_REMESSA"), ZerosLeft},
        {101, 108, Lit("01600BPI")},
        {109, 394, Blanks()},
        {395, 400, Lit("000001")},
    }};
    return layout;
}

const RecordLayout& detalhe() {
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Lit("02")},
        {4, 11, Choice("CNPJ_EMPRESA", [](const Row& r) { return r.Text(QStringLiteral("CNPJ_EMPRESA")).mid(0, 8); }), ZerosLeft},
        {12, 15, Choice("CNPJ_EMPRESA", [](const Row& r) { return r.Text(QStringLiteral("CNPJ_EMPRESA")).mid(8, 4); }), ZerosLeft},
        {16, 17, Choice("CNPJ_EMPRESA", [](const Row& r) { return r.Text(QStringLiteral("CNPJ_EMPRESA")).mid(12, 2); }), ZerosLeft},
        {18, 18, Lit("0")},
        {19, 22, Col("AGENCIA")},
        {23, 23, Lit("0")},
        {24, 30, Col("CONTA"), BlanksRight},
        {31, 37, Blanks()},
        {38, 62, Col("SEQUENCIAL_TITULO_RECEBER"), BlanksRight},
        {63, 64, Lit("00")},
        {65, 71, Col("NUMERO_TITULO_BANCO")},
        {72, 72, Lit("1")},
        {73, 74, Lit("00")},
        {75, 75, Lit("0")},
        {76, 88, Zeros()},
        {89, 95, Blanks()},
        {96, 104, Zeros()},
        {105, 107, Blanks()},
        {108, 108, Col("CARTEIRA")},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA")},
        {111, 120, Col("NUMERO_TITULO"), BlanksRight},
        {121, 126, Col("DATA_VENCIMENTO")},
        {127, 139, Col("VALOR")},
        {140, 142, Lit("356")},
        {143, 147, Lit("00000")},
        {148, 149, Lit("07")},
        {150, 150, Lit("A")},
        {151, 156, Col("DATA_EMISSAO")},
        {157, 158, Lit("00")},
        {159, 160, Blanks()},
        {161, 161, Lit("0")},
        {162, 173, Col("MORA_DIARIA")},
        {174, 179, Col("DATA_DESCONTO")},
        {180, 192, Col("DESCONTO")},
        {193, 205, Zeros()},
        {206, 218, Col("ABATIMENTO")},
        {219, 220, Col("TIPO_INSCRICAO")},
        {221, 234, Col("CNPJ"), ZerosLeft},
        {235, 274, Col("RAZAO_SOCIAL"), BlanksRight},
        {275, 314, Col("ENDERECO"), BlanksRight},
        {315, 326, Col("BAIRRO"), BlanksRight},
        {327, 334, Col("CEP"), BlanksRight},
        {335, 349, Col("CIDADE"), BlanksRight},
        {350, 351, Col("UF"), BlanksRight},
        {352, 391, Blanks()},
        {392, 392, Lit("0")},
        {393, 394, Lit("07")},
        {395, 400, Col("SEQUENCIAL_LINHA")},
    }};
    return layout;
}

const RecordLayout& mensagem() {
    static const RecordLayout layout{QStringLiteral("registro 8 (mensagem)"), 400, true, {
        {1, 1, Choice("QUEBRA", tipoMensagem)},
        {2, 2, Lit("1")},
        {3, 3, Lit("0")},
        {4, 7, Col("AGENCIA")},
        {8, 8, Lit("0")},
        {9, 15, Col("CONTA"), BlanksRight},
        {16, 25, Col("NUMERO_TITULO"), BlanksRight},
        {26, 94, Col("MENSAGEM1"), BlanksRight},
        {95, 95, Lit("3")},
        {96, 164, Col("MENSAGEM2"), BlanksRight},
        {165, 165, Lit("3")},
        {166, 234, Blanks()},
        {235, 235, Blanks()},
        {236, 304, Blanks()},
        {305, 305, Blanks()},
        {306, 374, Blanks()},
        {375, 375, Blanks()},
        {376, 391, Blanks()},
        {392, 394, Lit("000")},
        {395, 400, Col("SEQUENCIAL_LINHA2")},
    }};
    return layout;
}

const RecordLayout& trailer() {
    static const RecordLayout layout{QStringLiteral("registro 9 (trailer)"), 400, false, {
        {1, 1, Lit("9")},
        {2, 7, Col("QUANTIDADE_TITULOS")},
        {8, 20, Col("VALOR_TOTAL")},
        {21, 394, Blanks()},
        {395, 400, Col("TOTAL_LINHAS")},
    }};
    return layout;
}

void GeraRemessaCobrancaReal(WriterRun& run) {
    Dataset& query = run.Query();
    run.Write(header());
    for (; !query.Eof(); query.Next()) {
        run.Write(detalhe());
        run.Write(mensagem());
    }
    query.First();
    run.Write(trailer());
}

Dataset& arquivoReal(TF_ArquivoRemessaDetalhe& form) { return form.Q_ArquivoReal; }

} // namespace

// Shared with the Itaú writer, whose detail is this one with its own fields.
const RecordLayout& BancoRealDetalhe() { return detalhe(); }

WriterDescription GeraRemessaCobrancaRealWriter() {
    WriterDescription writer{QStringLiteral("ex_gera_remessa_cobranca_real"), QStringLiteral("U_GeraRemessaCobrancaReal"),
                             QStringLiteral("GeraRemessaCobrancaReal"), QString(), QString(), kEveryLayout,
                             LineNumbers::Query, {&header(), &detalhe(), &mensagem(), &trailer()},
                             GeraRemessaCobrancaReal};
    writer.dataset = arquivoReal;
    return writer;
}

} // namespace praxo::remessa
