// The fixture's values for the Banco do Brasil CBR641, CNAB 240, Sicoob, Caixa and Sicredi
// writers: the CNAB 240 columns (bank 1 unless a test says otherwise), the Caixa and Sicredi
// columns, and boleto message templates and lookups in memory for banks 104 and 748.
#include "RemessaFixture.h"

#include "collection/remittance/writers/BoletoMessages.h"

namespace praxo::test {
namespace {

// Name endings that are matched whole after the common prefix, so a variant such as caixav2 needs
// its own entry beside caixa.
const char* const kWriters[] = {"brasil_cbr641_7pos", "fidcs_exodus", "cnab240", "sicoob",
                                "caixa",              "caixav2",      "sicredi", "sicrediv1"};

// Answers are worked out from the title key, with gaps that differ by title: 101 has an invoice
// and a representative but no order, 102 has an invoice and an order but no representative, and
// 103 has a representative but neither invoice nor order.
class MensagensMemoria final : public remessa::mensagens::FonteMensagens {
public:
    QString Modelo(int banco) override {
        if (banco == 104)
            return QStringLiteral("NF <numero nota> PEDIDO <numero pedido> CLIENTE <codigo cliente><valor abatimento>");
        if (banco == 748)
            return QString::fromUtf8("Referente à nota fiscal <numero nota> e ao pedido <numero pedido> do cliente "
                                     "<codigo cliente>, atendido pelo representante <codigo agente>.\r\n"
                                     "Não receber após o vencimento.<valor abatimento>");
        return {};
    }
    // The cast to a whole number keeps decimals and exponents out of the text: key 101 gives
    // "1001".
    QString NotaSaida(double chave) override { return chave == 103 ? QString() : QString::number(qint64(chave) + 900); }
    QString NumeroPedido(double chave) override { return chave == 102 ? QStringLiteral("5002") : QString(); }
    std::pair<QString, QString> ClienteRepresentante(double chave) override {
        return {QString::number(qint64(chave) * 10), chave == 102 ? QString() : QStringLiteral("17")};
    }
};

} // namespace

// The order matters: values common to all these writers go in first, then those that differ by
// title, then each writer's own, which overwrite the earlier ones.
void RemessaFixture::ForBrasilCnab240Banks(const QString& exportName) {
    bool ours = false;
    for (const char* writer : kWriters)
        ours = ours || exportName == QLatin1String("ex_gera_remessa_cobranca_") + QLatin1String(writer);
    // Leaves before the message source or a cell is touched, so a call for another writer changes
    // nothing.
    if (!ours)
        return;
    remessa::mensagens::SetFonteMensagens(std::make_shared<MensagensMemoria>());

    SetAll(QStringLiteral("CODIGO_BANCO_REMESSA"), QStringLiteral("1"));
    SetAll(QStringLiteral("NOME_BANCO_REMESSA"), QStringLiteral("Banco do Brasil S.A."));
    SetAll(QStringLiteral("VERSAO_LEIAUTE_ARQUIVO"), QStringLiteral("083"));
    SetAll(QStringLiteral("VERSAO_LEIAUTE_LOTE"), QStringLiteral("042"));
    SetAll(QStringLiteral("DENSIDADE_GRAVACAO"), QStringLiteral("01600"));
    SetAll(QStringLiteral("DATA_HORA_REMESSA_240"), QStringLiteral("15032024023005"));
    SetAll(QStringLiteral("DATA_REMESSA_240"), QStringLiteral("15032024"));
    SetAll(QStringLiteral("TIPO_INSCRICAO_SAC_AVAL_240"), QStringLiteral("02"));
    SetAll(QStringLiteral("TIPO_INSCRICAO_SACADOR3"), QStringLiteral("02"));
    // Fixed texts, not recounted when a test changes the titles. Counts take three per title, as
    // in the query test where five rows give 000015: two simple titles make 000006 and one
    // discounted title 000003. Amounts are in cents, so 135050 is 1,350.50.
    SetAll(QStringLiteral("QTDE_COBRANCA_SIMPLES"), QStringLiteral("000006"));
    SetAll(QStringLiteral("VALOR_COBRANCA_SIMPLES"), QStringLiteral("00000000000135050"));
    SetAll(QStringLiteral("QTDE_COBRANCA_VINCULADA"), QStringLiteral("000000"));
    SetAll(QStringLiteral("VALOR_COBRANCA_VINCULADA"), QStringLiteral("00000000000000000"));
    SetAll(QStringLiteral("QTDE_COBRANCA_CAUCIONADA"), QStringLiteral("000000"));
    SetAll(QStringLiteral("VALOR_COBRANCA_CAUCIONADA"), QStringLiteral("00000000000000000"));
    SetAll(QStringLiteral("QTDE_COBRANCA_DESCONTADA"), QStringLiteral("000003"));
    SetAll(QStringLiteral("VALOR_COBRANCA_DESCONTADA"), QStringLiteral("00000000000010000"));
    // Passed as a number, not a text, because a column new to the query takes its type from the
    // value.
    SetAll(QStringLiteral("COBRANCA_REGISTRADA"), 1.0);
    SetAll(QStringLiteral("DIAS_DEVOLUCAO"), 30.0);
    SetAll(QStringLiteral("DATA_INSTRUCAO"), QStringLiteral("15032024"));
    SetAll(QStringLiteral("CODIGO_CEDENTE"), QStringLiteral("12345"));
    SetAll(QStringLiteral("DIGITO_CEDENTE"), QStringLiteral("6"));
    SetAll(QStringLiteral("CODIGO_CEDENTE_FORMATADO"), QStringLiteral("123456"));  // code and check digit
    // A null on every title makes the column part of the query; the first title alone gets a bank
    // further down.
    SetAll(QStringLiteral("BANCO_CORRESPONDENTE"), QVariant());

    struct PerTitle {
        const char *vencimento, *emissao, *desconto, *multa;
        double moraDiaria;
        const char *moraMes, *multa2c, *dataMora, *cliente;
        double chave, protestar;
    };
    // The values of a row depend on each other. The fine starts the day after the due date
    // (30042024, then 01052024), and the monthly interest is thirty times the daily rate with two
    // implied decimals: 0.03 gives 0.90, written 090. Zeros stand for no discount date or no
    // interest. The keys 101 to 103 are those the message source above tells apart.
    const PerTitle rows[] = {
        {"30042024", "15032024", "20042024", "01052024", 0.03, "000000000000090", "000000000000200", "300424", "2", 101, 1},
        {"15042024", "01032024", "00000000", "16042024", 0.0, "000000000000000", "000000000000000", "000000", "345", 102, 2},
        {"10052024", "15032024", "05052024", "11052024", 0.05, "000000000000150", "000000000000250", "100524", "98765",
         103, 1},
    };
    // Bounded by both counts, since a test may have kept fewer titles; one past the third gets
    // just the common values.
    for (int i = 0; i < int(titles.size()) && i < 3; ++i) {
        const PerTitle& r = rows[i];
        Set(i, QStringLiteral("DATA_VENCIMENTO_240"), QString::fromLatin1(r.vencimento));
        Set(i, QStringLiteral("DATA_EMISSAO_240"), QString::fromLatin1(r.emissao));
        Set(i, QStringLiteral("DATA_DESCONTO_240"), QString::fromLatin1(r.desconto));
        Set(i, QStringLiteral("DATA_MULTA_240"), QString::fromLatin1(r.multa));
        Set(i, QStringLiteral("PORCENTAGEM_MORA_DIARIA"), r.moraDiaria);
        Set(i, QStringLiteral("PORCENTAGEM_MORA_MES"), QString::fromLatin1(r.moraMes));
        Set(i, QStringLiteral("PORCENTAGEM_MULTA_2C"), QString::fromLatin1(r.multa2c));
        Set(i, QStringLiteral("DATA_MORA"), QString::fromLatin1(r.dataMora));
        Set(i, QStringLiteral("CODIGO_CLIENTE"), QString::fromLatin1(r.cliente));
        Set(i, QStringLiteral("CHAVE"), r.chave);
        Set(i, QStringLiteral("PROTESTAR"), r.protestar);
    }
    Set(0, QStringLiteral("BANCO_CORRESPONDENTE"), QStringLiteral("237"));

    if (exportName.endsWith(QLatin1String("brasil_cbr641_7pos")) || exportName.endsWith(QLatin1String("fidcs_exodus")))
        ForBancoDoBrasil();
    // The underscore and the match at the end leave caixav2 out.
    if (exportName.endsWith(QLatin1String("_caixa")))
        SetAll(QStringLiteral("CODIGO_EMPRESA_BANCO"), QStringLiteral("456789"));
    // Matches both sicredi and sicrediv1.
    if (exportName.contains(QLatin1String("sicredi")))
        SetAll(QStringLiteral("ESPECIE_BOLETO"), QStringLiteral("A"));
    if (exportName.endsWith(QLatin1String("sicoob"))) {
        SetAll(QStringLiteral("CODIGO_BANCO_REMESSA"), QStringLiteral("756"));
        const char* numeros[] = {"1234567", "0", "89012"};  // ten digits at most in segment P
        for (std::size_t i = 0; i < titles.size() && i < 3; ++i)
            Set(int(i), QStringLiteral("NOSSO_NUMERO"), QString::fromLatin1(numeros[i]));
        // Replaces the rates of all titles, including the second, which had none; the monthly rate
        // is 13 digits wide here instead of 15.
        SetAll(QStringLiteral("PORCENTAGEM_MORA_DIARIA"), 0.03);
        SetAll(QStringLiteral("PORCENTAGEM_MORA_MES"), QStringLiteral("0000000000090"));
    }
}

} // namespace praxo::test
