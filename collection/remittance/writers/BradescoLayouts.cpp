/*
 * Holds the record tables of the Bradesco layout and the functions that choose or compose their
 * fields. Column fields are read from the current row, while Value fields take what the writer has
 * put in the run's values under the same name, so a writer must fill those before it writes the
 * record. The tables are built once and shared; variants are made by laying fields over them,
 * which leaves the base table as it is.
 */
#include "BradescoLayouts.h"

#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"

namespace praxo::remessa::bradesco {

using namespace rules;
using namespace choices;

const RecordLayout& Header() {
    static const RecordLayout layout{QStringLiteral("registro 0 (header)"), 400, false, {
        {1, 1, Lit("0")},
        {2, 2, Lit("1")},
        {3, 9, Lit("REMESSA")},
        {10, 11, Lit("01")},
        {12, 26, Lit("COBRANCA"), FA},
        {27, 46, Col("CODIGO_EMPRESA_BANCO"), FN},
        {47, 76, Col("NOME_EMPRESA"), UpperNormalisedFA},
        {77, 94, Lit("237BRADESCO"), FA},
        {95, 100, Col("DATA_REMESSA"), FN},
        {101, 108, Blanks()},
        {109, 110, Lit("MX")},
        {111, 117, Col("NUMERO_REMESSA"), FN},
        {118, 394, Blanks()},
        {395, 400, Lit("000001")},
    }};
    return layout;
}

// Returns a new table by value, so each caller owns its variant.
RecordLayout HeaderWithBank(const char* bankText) { return Overlay(Header(), {{77, 94, Lit(bankText), FA}}); }

// The last number comes from the run's line counter, so this trailer belongs to writers that count
// their lines as they write.
const RecordLayout& TrailerCounter() {
    static const RecordLayout layout{QStringLiteral("registro 9 (trailer)"), 400, false, {
        {1, 1, Lit("9")},
        {2, 394, Blanks()},
        {395, 400, LineNumber(), FN},
    }};
    return layout;
}

// The number comes from a column, so the query has to stand on a row when this trailer is written.
const RecordLayout& TrailerQuery() {
    static const RecordLayout layout = Overlay(TrailerCounter(), {{395, 400, Col("TOTAL_LINHAS"), FN}});
    return layout;
}

// Needs two values in the run: the beneficiary identification, which may stay the same for the
// whole file, and the nosso número, which must be renewed for each title or the previous title's
// number would be written again.
const RecordLayout& Detail() {
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 6, Zeros()},
        {7, 7, Lit("0")},
        {8, 12, Zeros()},
        {13, 19, Zeros()},
        {20, 20, Lit("0")},
        {21, 37, Value("identificação do beneficiário"), FN},
        {38, 62, Col("SEU_NUMERO"), UpperFA},
        {63, 65, Zeros()},
        {66, 66, Choice("indicador de multa", MultaIndicador)},
        {67, 70, Choice("PORCENTAGEM_MULTA_CHAR", MultaPercentual), FN},
        {71, 82, Value("nosso número")},
        {83, 92, Zeros()},
        {93, 93, Choice("emissão do boleto", EmissaoBoleto)},
        {94, 94, Lit("N")},
        {95, 104, Blanks()},
        {105, 105, Blanks()},
        {106, 106, Lit("2")},
        {107, 108, Blanks()},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), FN},
        {111, 120, Col("NUMERO_TITULO"), UpperFA},
        {121, 126, Col("DATA_VENCIMENTO"), FN},
        {127, 139, Col("VALOR"), FN},
        {140, 142, Zeros()},
        {143, 147, Zeros()},
        {148, 149, Choice("espécie", EspecieBradesco)},
        {150, 150, Choice("aceite", AceiteExato)},
        {151, 156, Col("DATA_EMISSAO"), FN},
        {157, 158, Col("INSTRUCAO_1"), FN},
        {159, 160, Col("INSTRUCAO_2"), FN},
        {161, 173, Col("VALOR_MORA_DIARIA"), FN},
        {174, 179, Col("DATA_DESCONTO"), FN},
        {180, 192, Choice("VALOR_DESCONTO", Desconto), FN},
        {193, 205, Zeros()},
        {206, 218, Choice("VALOR_ABATIMENTO", Abatimento), FN},
        {219, 220, Col("TIPO_INSCRICAO_CLIENTE"), FN},
        {221, 234, Col("CPF_CNPJ_CLIENTE"), FN},
        {235, 274, Col("RAZAO_SOCIAL_CLIENTE"), UpperFANormalised},
        {275, 314, Col("ENDERECO_CLIENTE"), UpperFANormalised},
        {315, 326, Blanks()},
        {327, 334, Col("CEP_CLIENTE"), FN},
        {335, 349, Col("CPF_CNPJ_AVALISTA"), FN},
        {350, 351, Blanks()},
        {352, 394, Col("SACADOR_AVALISTA_PREENCHIDO"), UpperFANormalised},
        {395, 400, LineNumber(), FN},
    }};
    return layout;
}

RecordLayout WithInvoiceKey(const RecordLayout& detail) {
    // The key takes 444 - 400 = 44 positions after the detail. The new name is built from the
    // given detail's, so variants stay distinguishable.
    return Extend(detail, 444, {{401, 444, Col("CHAVE_ACESSO_NFE"), ZerosLeft}},
                  detail.name + QStringLiteral(" com chave NF-e"));
}

// Takes the four address values from LeEnderecoSacador and the nosso número of the title just
// written, so it has to follow its detail before the next title replaces that value.
const RecordLayout& DrawerRecord() {
    static const RecordLayout layout{QStringLiteral("registro 7 (sacador)"), 400, true, {
        {1, 1, Lit("7")},
        {2, 46, Value("endereco")},
        {47, 54, Value("cep")},
        {55, 74, Value("cidade")},
        {75, 76, Value("uf")},
        {77, 366, Blanks()},
        {367, 382, Value("identificação curta do beneficiário")},
        {383, 394, Value("nosso número")},
        {395, 400, LineNumber(), FN},
    }};
    return layout;
}

// The widths add up to the field that receives the text: 4 + 5 + 7 + 1 = 17 for positions 21-37 of
// the detail, and 3 + 5 + 7 + 1 = 16 for positions 367-382 of record 7.
QString IdentificacaoBeneficiario(const Row& row, int carteiraWidth) {
    return FormataCampo(row.Text(QStringLiteral("CARTEIRA_IMPRESSAO")), u'N', carteiraWidth, true) +
           FormataCampo(row.Text(QStringLiteral("PREFIXO_AGENCIA")), u'N', 5, true) +
           FormataCampo(row.Text(QStringLiteral("CONTA_CORRENTE")), u'N', 7, true) +
           FormataCampo(row.Text(QStringLiteral("DIGITO_CONTA_CORRENTE")), u'N', 1, true);
}

bool ComChaveNfe(const Row& row) { return row.Integer(QStringLiteral("LAYOUT_REMESSA")) == 2; }

// Makes the same test as MultaPercentual, so indicator "2" goes with a percentage and "0" with
// "0000"; a change to one test must be made in both.
QString MultaIndicador(const Row& row) {
    return row.Number(QStringLiteral("PORCENTAGEM_MULTA_CHAR")) > 0 ? QStringLiteral("2") : QStringLiteral("0");
}

QString MultaPercentual(const Row& row) {
    return row.Number(QStringLiteral("PORCENTAGEM_MULTA_CHAR")) > 0 ? row.Text(QStringLiteral("PORCENTAGEM_MULTA_CHAR"))
                                                                   : QStringLiteral("0000");
}

// A discounted title has its rebate added to the discount, and Abatimento then writes "0" so that
// the rebate is not given twice. With VALOR_DESCONTO 1000 and VALOR_ABATIMENTO 500, positions
// 180-192 get 1500 and 206-218 get 0; another title keeps 1000 and 500.
QString Desconto(const Row& row) {
    if (TituloDescontado(row))
        return NumberText(row.Number(QStringLiteral("VALOR_DESCONTO")) + row.Number(QStringLiteral("VALOR_ABATIMENTO")));
    return row.Text(QStringLiteral("VALOR_DESCONTO"));
}

QString Abatimento(const Row& row) {
    return TituloDescontado(row) ? QStringLiteral("0") : row.Text(QStringLiteral("VALOR_ABATIMENTO"));
}

QString SacadorImpresso(const Row& row) {
    return row.Integer(QStringLiteral("IMPRIME_SACADOR_AVALISTA")) == 1 ? row.Text(QStringLiteral("SACADOR_AVALISTA"))
                                                                       : QString();
}

bool LeEnderecoSacador(WriterRun& run) {
    TFormQuery& lookup = run.Form().Q_BradescoRegistro7;
    // Closed first so that opening it runs the statement again with this tax number instead of
    // keeping rows of an earlier one.
    lookup.Close();
    lookup.ParamByName(QStringLiteral("CNPJ"), run.Current().Text(QStringLiteral("CPF_CNPJ_AVALISTA")));
    lookup.Open();
    lookup.First();
    QString address;
    // All four names are set even when there is no row, so no address of an earlier lookup stays
    // in the values.
    for (const QString& name : {kEndereco, kCep, kCidade, kUf}) {
        const QString value = lookup.IsEmpty() ? QString() : lookup.FieldByName(name).AsString();
        run.Values.insert(name, value);
        address += value;
    }
    // The parts are judged together: a row with only a state, for instance, still counts as an
    // address.
    return !TrimControl(address).isEmpty();
}

} // namespace praxo::remessa::bradesco
