// The members of the boleto printout: each a page set-up and a table of items read like
// the pre-printed form, line by line. DireitaAntes items end in the column before theirs.
#include "BoletoPrintout.h"

#include "PrintoutFormats.h"

#include <array>

namespace praxo::pagamento {

namespace {

using A = Alinhamento;
using O = std::optional<QString>;
// No style bit is set, so the item adds nothing to the font. Styles are flags joined with |, as
// kNegrito12 shows.
constexpr FontesTexto kPadrao = 0;
constexpr FontesTexto kNegrito12 = negrito | comp12;

// Wraps an expression over c in a lambda without captures, which converts to the plain function
// pointer held by ItemBoleto and lets the tables be constexpr; the text itself is built when a
// page is printed. Returning O lets the expression give either a QString or an O. A comma must
// stand inside parentheses, because braces alone do not stop the preprocessor from splitting the
// argument there.
#define ITEM(expr) [](BoletoContexto & c) -> O { return expr; }

// Gives a filled optional even when the field is empty, so the item is still printed, as empty
// text. Leaving an item out takes an explicit O{}.
O campo(BoletoContexto& c, const char* nome) { return c.Texto(nome); }
O valor(BoletoContexto& c) { return FormataValor(c.Numero("VALOR")); }
// Cuts a piece out of the invoice text, with inicio counted from 1: fatura(c, 1, 55) becomes
// mid(0, 55), the first 55 characters. Without invoices the item is left out; when the text ends
// before inicio, mid gives an empty string and the item is still printed.
O fatura(BoletoContexto& c, int inicio, int quantidade) {
    const QString& texto = c.Faturas();
    return texto.isEmpty() ? O{} : O{texto.mid(inicio - 1, quantidade)};
}

// The amount and the client code end before column 81: an amount of 8 characters starts at 73 and
// fills 73 to 80. The boleto number comes from the running count in the context, not from a field.
// The dataset must carry the fields named here; this table reads the client ready-made from
// NOME_CGC_CLIENTE, while kBradesco joins RAZAO_SOCIAL and CNPJ_CLIENTE itself.
constexpr ItemBoleto kBrasil[] = {
    {2, 67, A::Coluna, kNegrito12, ITEM(campo(c, "DATA_VENCIMENTO"))},
    {5, 2, A::Coluna, kPadrao, ITEM(campo(c, "DATA_EMISSAO"))},
    {5, 14, A::Coluna, kPadrao, ITEM(campo(c, "NUMERO_TITULO"))},
    {5, 38, A::Coluna, kPadrao, ITEM(QStringLiteral("DM"))},
    {5, 47, A::Coluna, kPadrao, ITEM(QStringLiteral("N"))},
    {5, 51, A::Coluna, kPadrao, ITEM(campo(c, "DATA_EMISSAO"))},
    {6, 81, A::DireitaAntes, kPadrao, ITEM(valor(c))},
    {8, 2, A::Coluna, kPadrao, ITEM(FormataNumeroBoleto(c.NumeroBoleto()))},
    {9, 2, A::Coluna, kPadrao, ITEM(QStringLiteral("Permanencia por dia: ") + FormataMoeda(c.Numero("MORA_DIARIA")))},
    {10, 2, A::Coluna, kPadrao, ITEM(QStringLiteral("Apos o vencimento pagar somente no Banco do Brasil."))},
    {11, 2, A::Coluna, kPadrao, ITEM(QStringLiteral("CNPJ cedente : ") + c.Texto("CNPJ"))},
    {12, 2, A::Coluna, kPadrao, ITEM(QStringLiteral("PROTESTAR 05 DIAS APÓS O VENCIMENTO"))},
    {15, 6, A::Coluna, kPadrao, ITEM(campo(c, "NOME_CGC_CLIENTE"))},
    {16, 6, A::Coluna, kPadrao, ITEM(c.Texto("ENDERECO") + QStringLiteral(" - ") + c.Texto("BAIRRO"))},
    {17, 6, A::Coluna, kPadrao, ITEM(c.Texto("CEP") + QStringLiteral(" - ") + c.Texto("CIDADE"))},
    {17, 81, A::DireitaAntes, kPadrao, ITEM(campo(c, "CODIGO_CLIENTE_REPRESENTANTE"))},
};

constexpr ItemBoleto kBradesco[] = {
    {1, 68, A::Coluna, kNegrito12, ITEM(campo(c, "DATA_VENCIMENTO"))},
    {2, 1, A::Coluna, kPadrao, ITEM(campo(c, "CIDADE"))},
    {5, 1, A::Coluna, kPadrao, ITEM(campo(c, "DATA_EMISSAO"))},
    {5, 13, A::Coluna, kPadrao, ITEM(campo(c, "NUMERO_TITULO"))},
    {5, 43, A::Coluna, kPadrao, ITEM(campo(c, "DATA_EMISSAO"))},
    {6, 78, A::DireitaAntes, kPadrao, ITEM(valor(c))},
    {8, 1, A::Coluna, kPadrao, ITEM(FormataMoeda(c.Numero("VALOR_DESCONTO")))},
    {8, 23, A::Coluna, kPadrao, ITEM(campo(c, "DATA_DESCONTO"))},
    {8, 35, A::Coluna, kPadrao, ITEM(FormataMoeda(c.Numero("MORA_DIARIA")))},
    {10, 1, A::Coluna, kPadrao, ITEM(FormataNumeroBoleto(c.NumeroBoleto()))},
    {11, 1, A::Coluna, kPadrao, ITEM(QStringLiteral("CNPJ cedente: ") + c.Texto("CNPJ"))},
    {12, 1, A::Coluna, kPadrao, ITEM(QStringLiteral("PROTESTAR 05 DIAS APÓS O VENCIMENTO"))},
    {13, 1, A::Coluna, kPadrao,
     ITEM(c.Numero("VALOR_MINIMO_BOLETO") > c.Numero("VALOR")
              ? O{QStringLiteral("Taxa Adicional: ") + FormataNumero(c.Numero("TAXA_ADICIONAL"), QStringLiteral("###,##0.00"))}
              : O{})},
    {14, 1, A::Coluna, kPadrao, ITEM(campo(c, "observacao_especie"))},
    {15, 5, A::Coluna, kPadrao, ITEM(c.Texto("RAZAO_SOCIAL") + QStringLiteral(" - ") + c.Texto("CNPJ_CLIENTE"))},
    {16, 5, A::Coluna, kPadrao, ITEM(c.Texto("ENDERECO") + QStringLiteral(" - ") + c.Texto("BAIRRO"))},
    {17, 5, A::Coluna, kPadrao,
     ITEM(c.Texto("CEP") + QStringLiteral(" - ") + c.Texto("CIDADE") + QStringLiteral(" - ") + c.Texto("UF"))},
    {17, 78, A::DireitaAntes, kPadrao, ITEM(c.Texto("CODIGO_CLIENTE") + QStringLiteral("/") + c.Texto("CODIGO_REPRESENTANTE"))},
};

constexpr ItemBoleto kCredinosp[] = {
    {3, 62, A::Coluna, kNegrito12, ITEM(campo(c, "DATA_VENCIMENTO"))},
    {7, 1, A::Coluna, kPadrao, ITEM(campo(c, "DATA_EMISSAO"))},
    {7, 13, A::Coluna, kPadrao, ITEM(campo(c, "NUMERO_TITULO"))},
    {7, 44, A::Coluna, comp17, ITEM(campo(c, "DATA_EMISSAO"))},
    {9, 70, A::DireitaAntes, kPadrao, ITEM(valor(c))},
    {12, 1, A::Coluna, comp12, ITEM(QStringLiteral("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA"))},
    {13, 1, A::Coluna, comp12, ITEM(QStringLiteral("DE 5% AO MES"))},
    {15, 1, A::Coluna, comp20, ITEM(fatura(c, 1, 55))},
    {16, 1, A::Coluna, comp20, ITEM(fatura(c, 56, 111))},
    {21, 3, A::Coluna, comp20, ITEM(c.Texto("RAZAO_SOCIAL") + QStringLiteral(" - ") + c.Texto("CNPJ_CLIENTE"))},
    {22, 3, A::Coluna, comp20, ITEM(c.Texto("ENDERECO") + QStringLiteral(" - ") + c.Texto("BAIRRO"))},
    {23, 3, A::Coluna, comp20,
     ITEM(c.Texto("CEP") + QStringLiteral(" - ") + c.Texto("CIDADE") + QStringLiteral(" - ") + c.Texto("UF"))},
};

constexpr ItemBoleto kReal[] = {
    {2, 1, A::Coluna, kPadrao, ITEM(campo(c, "CIDADE"))},
    {2, 68, A::Coluna, kNegrito12, ITEM(campo(c, "DATA_VENCIMENTO"))},
    {6, 1, A::Coluna, kPadrao, ITEM(campo(c, "DATA_EMISSAO"))},
    {6, 13, A::Coluna, kPadrao, ITEM(campo(c, "NUMERO_TITULO"))},
    {6, 47, A::Coluna, kPadrao, ITEM(campo(c, "DATA_EMISSAO"))},
    {7, 78, A::DireitaAntes, kPadrao, ITEM(valor(c))},
    {9, 1, A::Coluna, kPadrao, ITEM(QStringLiteral("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%"))},
    {10, 1, A::Coluna, kPadrao, ITEM(QStringLiteral("AO MES"))},
    {12, 1, A::Coluna, comp20, ITEM(fatura(c, 1, 55))},
    {13, 1, A::Coluna, comp20, ITEM(fatura(c, 56, 111))},
    {15, 5, A::Coluna, comp20, ITEM(c.Texto("RAZAO_SOCIAL") + QStringLiteral(" - ") + c.Texto("CNPJ_CLIENTE"))},
    {16, 5, A::Coluna, comp20, ITEM(c.Texto("ENDERECO") + QStringLiteral(" - ") + c.Texto("BAIRRO"))},
    {17, 5, A::Coluna, comp20,
     ITEM(c.Texto("CEP") + QStringLiteral(" - ") + c.Texto("CIDADE") + QStringLiteral(" - ") + c.Texto("UF"))},
};

constexpr ItemBoleto kOrbessa[] = {
    {2, 2, A::Coluna, kPadrao, ITEM(campo(c, "CIDADE"))},
    {2, 62, A::Coluna, kPadrao, ITEM(campo(c, "DATA_VENCIMENTO"))},
    {6, 2, A::Coluna, kPadrao, ITEM(campo(c, "DATA_EMISSAO"))},
    {6, 14, A::Coluna, kPadrao, ITEM(campo(c, "NUMERO_TITULO"))},
    {6, 30, A::Coluna, kPadrao, ITEM(QStringLiteral("DUPL."))},
    {6, 39, A::Coluna, kPadrao, ITEM(QStringLiteral("N"))},
    {7, 72, A::DireitaAntes, kPadrao, ITEM(valor(c))},
    {9, 36, A::Coluna, kPadrao, ITEM(FormataMoeda(c.Numero("MORA") * c.Numero("VALOR")))},
    {11, 2, A::Coluna, kPadrao, ITEM(QStringLiteral("PROTESTAR APOS 03 DIAS DO VENCIMENTO"))},
    {12, 2, A::Coluna, kPadrao, ITEM(QStringLiteral("NAO EFETUAR DEPOSITOS"))},
    {16, 9, A::Coluna, kPadrao, ITEM(campo(c, "NOME_CGC_CLIENTE"))},
    {17, 9, A::Coluna, kPadrao, ITEM(c.Texto("ENDERECO") + QStringLiteral(" - ") + c.Texto("BAIRRO"))},
    {18, 9, A::Coluna, kPadrao, ITEM(c.Texto("CEP") + QStringLiteral(" - ") + c.Texto("CIDADE"))},
};

#undef ITEM

constexpr PaginaBoleto kPagina24{TamanhoFonte::S12cpp, 82, 24, std::nullopt};

const ModeloBoleto kModeloBrasil{"ex_imprime_boletos_nota_saida_banco_do_brasil", "Boletos Banco do Brasil", kPagina24,
                                 kBrasil};
const ModeloBoleto kModeloBradesco{"ex_imprime_boletos_nota_saida_bradesco", "Boletos Bradesco", kPagina24, kBradesco};
const ModeloBoleto kModeloCredinosp{"ex_imprime_boletos_nota_saida_credinosp", "Boletos Credinosp",
                                    PaginaBoleto{TamanhoFonte::S12cpp, 82, 32, LinhasPorPolegada::Oito}, kCredinosp};
const ModeloBoleto kModeloReal{"ex_imprime_boletos_nota_saida_real", "Boletos Banco Real", kPagina24, kReal};
const ModeloBoleto kModeloOrbessa{"ex_impressao_boleto_orbessa", "Boletos Orbessa", std::nullopt, kOrbessa};

// Both the listing and the lookup read this array, so a new model is unreachable until it is added
// here and the size raised.
constexpr std::array<const ModeloBoleto*, 5> kModelos{&kModeloBrasil, &kModeloBradesco, &kModeloCredinosp,
                                                      &kModeloReal, &kModeloOrbessa};

} // namespace

std::span<const ModeloBoleto* const> ModelosBoleto() { return kModelos; }

// Compares the whole name, case included, and returns a pointer to a static model that the caller
// must not delete.
const ModeloBoleto* ModeloBoletoPorExportacao(const QString& exportacao) {
    for (const ModeloBoleto* m : kModelos)
        if (exportacao == QLatin1String(m->exportacao))
            return m;
    return nullptr;
}

} // namespace praxo::pagamento
