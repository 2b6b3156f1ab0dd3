// Each generator over the golden payments gives, byte for byte, the file built by hand from
// its layout (tests/data/payments, never written by a test). A mismatch names the line and
// the first position that differs.
#include "PaymentFixture.h"

#include "platform/Windows1252.h"

#include <gtest/gtest.h>

namespace praxo::pagamento::test {
namespace {

QString GoldenPath(const char* name) { return QStringLiteral(PRAXO_PAYMENTS_DATA "/") + QString::fromLatin1(name); }

// A credit, a boleto, a DARF and an FGTS payment, one batch each in a CNAB 240 file.
void cnab240Items(PaymentFixture& f) {
    f.AddItem();
    f.AddItem({{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("31")},
               {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("98")},
               {QStringLiteral("VALOR_BRUTO"), 780.40},
               {QStringLiteral("VALOR_DOCUMENTO"), 780.40},
               {QStringLiteral("DIGITO_CODIGO_BARRA"), QStringLiteral("5")},
               {QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("9876")},
               {QStringLiteral("CAMPO_LIVRE"), QStringLiteral("1091234567890123456789012")},
               {QStringLiteral("NOSSO_NUMERO"), QStringLiteral("000000000000123")},
               {QStringLiteral("RAZAO_SOCIAL_PAGADOR"), QStringLiteral("PRAXO DEMONSTRAÇÃO LTDA")},
               {QStringLiteral("TIPO_PESSOA_PAGADOR"), QStringLiteral("J")},
               {QStringLiteral("CNPJ_CPF_PAGADOR"), QStringLiteral("47.381.629/0001-92")}});
    f.AddItem({{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("16")},
               {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("22")},
               {QStringLiteral("VALOR_BRUTO"), 1234.56},
               {QStringLiteral("MULTA"), 10.0},
               {QStringLiteral("NOME_CONTRIBUINTE"), QStringLiteral("PRAXO DEMONSTRAÇÃO LTDA")},
               {QStringLiteral("CODIGO_RECEITA_TRIBUTO"), QStringLiteral("5952")},
               {QStringLiteral("TIPO_CONTRIBUINTE"), QStringLiteral("01")},
               {QStringLiteral("ID_CONTRIBUINTE"), QStringLiteral("47.381.629/0001-92")},
               {QStringLiteral("EXERCICIO"), QStringLiteral("30112026")},
               {QStringLiteral("NUMERO_REFERENCIA_TRIBUTO"), QStringLiteral("12345678901234567")}});
    f.AddItem({{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("11")},
               {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("22")},
               {QStringLiteral("VALOR_BRUTO"), 845.0},
               {QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("RECEITA FEDERAL")},
               {QStringLiteral("CODIGO_BARRA_BOLETO"), QStringLiteral("85810000008450000050112345678901234567890123")},
               {QStringLiteral("DATA_VENCIMENTO_BOLETO"), QDate(2026, 12, 21)},
               {QStringLiteral("DATA_PAGAMENTO_BOLETO"), QDate(2026, 12, 21)},
               {QStringLiteral("PAGAMENTO_FGTS"), 1.0},
               {QStringLiteral("CODIGO_RECEITA_TRIBUTO"), QStringLiteral("0181")},
               {QStringLiteral("TIPO_CONTRIBUINTE"), QStringLiteral("01")},
               {QStringLiteral("ID_CONTRIBUINTE"), QStringLiteral("47.381.629/0001-92")},
               {QStringLiteral("ID_FGTS"), QStringLiteral("1234567890123456")},
               {QStringLiteral("NUMERO_LACRE_CONECT_SOCIAL"), QStringLiteral("123456789")},
               {QStringLiteral("DIGITO_LACRE_CONECT_SOCIAL"), QStringLiteral("12")}});
}

// A credit, a boleto of another bank and a transfer.
void pagforItems(PaymentFixture& f) {
    f.ForBradesco();
    f.AddItem();
    f.AddItem({{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("31")},
               {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("98")},
               {QStringLiteral("VALOR_BRUTO"), 780.40},
               {QStringLiteral("VALOR_DOCUMENTO"), 780.40},
               {QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("04")},
               {QStringLiteral("DIGITO_CODIGO_BARRA"), QStringLiteral("5")},
               {QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("9876")},
               {QStringLiteral("CAMPO_LIVRE"), QStringLiteral("1091234567890123456789012")}});
    f.AddItem({{QStringLiteral("TIPO"), QStringLiteral("T")},
               {QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 0.0},
               {QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("03")},
               {QStringLiteral("NUMERO_TITULO"), QStringLiteral("TED/1")},
               {QStringLiteral("DATA_EMISSAO"), QStringLiteral("00000000")},
               {QStringLiteral("VALOR_BRUTO"), 320.0},
               {QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("JOSÉ DA SILVA")},
               {QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("F")},
               {QStringLiteral("CPF_FAVORECIDO"), QStringLiteral("529982247000025")},
               {QStringLiteral("CAMPO_LIVRE"), QStringLiteral("C")}});
}

struct GoldenCase {
    const char* exportName;
    const char* golden;
    void (*setup)(PaymentFixture&);
};

const GoldenCase kCases[] = {
    {"ex_gera_pagamento_eletronico_bradesco", "pagfor.rem", pagforItems},
    {"ex_gera_pagamento_eletronico_brasil", "brasil.rem", cnab240Items},
    {"ex_gera_pagamento_eletronico_cnab240", "cnab240.rem",
     [](PaymentFixture& f) {
         f.ForGeneric();
         cnab240Items(f);
     }},
};

class Golden : public testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, FileMatchesTheHandBuiltOne) {
    const GoldenCase& c = GetParam();
    PaymentFixture f;
    c.setup(f);
    const auto result = f.Run(QLatin1String(c.exportName));
    ASSERT_TRUE(result && result->sent) << f.Shown().join(QLatin1Char('|')).toStdString()
                                        << f.store.Messages().join(QLatin1Char('|')).toStdString();
    const QByteArray got = ReadBytes(result->path);
    const QByteArray expected = ReadBytes(GoldenPath(c.golden));
    ASSERT_FALSE(expected.isEmpty()) << c.golden;
    if (got == expected)
        return;
    const QList<QByteArray> g = got.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < std::min(g.size(), e.size()); ++i) {
        if (g[i] == e[i])
            continue;
        qsizetype p = 0;
        while (p < std::min(g[i].size(), e[i].size()) && g[i][p] == e[i][p])
            ++p;
        FAIL() << c.golden << ": line " << i + 1 << " differs at position " << p + 1 << "\n got: "
               << g[i].mid(p, 40).constData() << "\nwant: " << e[i].mid(p, 40).constData();
    }
    FAIL() << c.golden << ": " << g.size() << " lines, expected " << e.size();
}

INSTANTIATE_TEST_SUITE_P(Payments, Golden, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                             std::string name = info.param.golden;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
} // namespace praxo::pagamento::test
