// The filling of the general layout: what every bank prints, the bank-specific header,
// captions and fields, the instruction lines, the payer and guarantor blocks, the bands.
#include "BoletoFixtures.h"

#include "boleto/engine/layouts/BoletoLayouts.h"
#include "boleto/engine/layouts/LayoutChoice.h"
#include "boleto/engine/layouts/Preenchimento.h"

#include "platform/Clock.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

using namespace praxo::boleto;
using namespace praxo::boleto::test;

namespace {

// Filling reads today's date: pin it.
class Fill : public ::testing::Test {
protected:
    // Any filled date that should be today's comes out as 16/12/2026 in this fixture. A test that
    // expects another processing date has to change it here.
    void SetUp() override {
        praxo::SetLocalClock([] { return QDateTime(QDate(2026, 12, 16), QTime(8, 42, 11)); });
    }
    // TearDown runs after a failed assertion as well, so the fixed instant is not left set for the
    // tests that follow in the same process.
    void TearDown() override { praxo::SetLocalClock({}); }

    // Fills a TBoleto directly and never asks EscolherLayout, so a title whose own layout is
    // another one, such as 399 without registration, can still be checked on the general layout.
    // Each call builds a new report, which lets a test change the title and fill again without
    // leftovers from the previous filling.
    static std::unique_ptr<TBoleto> geral(TbqTitulo& t) {
        auto r = std::make_unique<TBoleto>();
        PreencherBoleto(t, *r);
        return r;
    }
};

// Returns UTF-8 bytes so that accented captions compare directly with the literals in this file
// and gtest prints them readably on failure.
std::string text(const BoletoReport& r, const char* name) { return r.Text(QLatin1String(name)).toStdString(); }

// In these cases registration decides the layout only for 399. Banks 104 and 021 have their own
// layout with or without it, and an empty bank code falls to the general one like any ordinary
// bank.
TEST_F(Fill, EscolhaDoLayoutPorBancoERegistro) {
    struct Case { const char* banco; int registrada; LayoutBoleto layout; };
    const Case cases[] = {
        {"399", 0, LayoutBoleto::SemRegistro399}, {"399", 1, LayoutBoleto::Geral},
        {"104", 0, LayoutBoleto::Caixa104},       {"104", 1, LayoutBoleto::Caixa104},
        {"021", 0, LayoutBoleto::Banestes021},    {"021", 1, LayoutBoleto::Banestes021},
        {"", 0, LayoutBoleto::Geral},             {"341", 0, LayoutBoleto::Geral},
        {"237", 1, LayoutBoleto::Geral},
    };
    for (const Case& c : cases) {
        TbqTitulo t = TituloExemplo(c.banco, c.registrada);
        EXPECT_EQ(EscolherLayout(t), c.layout) << c.banco << " " << c.registrada;
        // The factory has to agree with the choice: the report built for a layout must name that
        // same layout as its own.
        EXPECT_EQ(CriarRelatorio(c.layout)->Layout(), c.layout);
    }
    EXPECT_EQ(NomeDoLayout(LayoutBoleto::SemRegistro399), "TBoletoSemRegistro");
}

// The number is judged by its value, so "000" is refused just like "0", yet the message quotes the
// text as it was given, and for an empty number the parentheses are empty.
TEST_F(Fill, NossoNumeroVazioOuZeroRecusadoAntesDePreencher) {
    for (const char* numero : {"0", "000", ""}) {
        TbqTitulo t = TituloExemplo("341");
        t.NossoNumero = QLatin1String(numero);
        TBoleto r;
        try {
            PreencherBoleto(t, r);
            // ADD_FAILURE records the failure without leaving the test, so the checks on the
            // report below still run when no error is thrown.
            ADD_FAILURE() << "no error for " << numero;
        } catch (const praxo::Error& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(numero));
        }
        // The number has to be checked before anything is written: a refused title leaves neither
        // a field nor the report's title behind.
        EXPECT_TRUE(r.Text("txtNossoNumero3").isEmpty());
        EXPECT_TRUE(r.Titulo.isEmpty());
    }
    // A letter is a conversion error, not the blank-number message.
    TbqTitulo t = TituloExemplo("341");
    t.NossoNumero = "12A4";
    TBoleto r;
    try {
        PreencherBoleto(t, r);
        ADD_FAILURE();
    } catch (const praxo::Error& e) {
        EXPECT_EQ(e.message(), "'12A4' não é um valor inteiro válido");
    }
}

TEST_F(Fill, CamposComunsDoLayoutGeral) {
    TbqTitulo t = TituloExemplo("341");
    t.Cedente.ContaBancaria.CIP = "123";
    t.DataProcessamento = TDateTime::FromDate(QDate(2020, 1, 1));  // never shown
    t.DescontoAbatimento = Currency::FromCents(1000);
    // Minus five cents is a value but not a positive one, so the amount box must stay blank
    // instead of showing -0,05.
    t.ValorCobrado = Currency::FromCents(-5);
    // 123456789 cents print as 1.234.567,89, with points for thousands and a comma for cents. The
    // amount lands in txtValorMoraMultaB3, while txtValorMoraMulta3 stays blank.
    t.ValorOutrosCreditos = Currency::FromCents(123456789);
    auto r = geral(t);
    const TbqCobCodBar codigo = t.CodigoBarra();

    // The report's title keeps the payer's name in its own letter case, whereas the printed field
    // has it in capitals. The leading space and the double space are part of the expected text.
    EXPECT_EQ(r->Titulo, " Cobrança - NF10  Banco Itaú S.A. - Sacado: José da Conceição");
    EXPECT_EQ(text(*r, "txtLocalPagamento3"), "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    EXPECT_EQ(text(*r, "txtDataVencimento3"), "10/05/2024");
    EXPECT_EQ(text(*r, "txtNomeCedente3"), "COMÉRCIO DE PEÇAS ÁVILA LTDA");
    EXPECT_EQ(text(*r, "txtDataDocumento"), "02/05/2024");
    EXPECT_EQ(text(*r, "txtNumeroDocumento3"), "NF10");
    EXPECT_EQ(text(*r, "txtCIP3"), "123");
    EXPECT_EQ(text(*r, "txtAceite3"), "N");
    EXPECT_EQ(text(*r, "txtDataProcessamento3"), "16/12/2026");
    EXPECT_EQ(text(*r, "txtEspecieMoeda3"), "R$");
    EXPECT_EQ(text(*r, "txtValorDocumento3"), "1.234,56");
    EXPECT_EQ(text(*r, "txtValorDescontoAbatimento3"), "10,00");
    EXPECT_EQ(text(*r, "txtValorCobrado3"), "");  // not greater than 0
    EXPECT_EQ(text(*r, "txtValorMoraMultaB3"), "1.234.567,89");
    EXPECT_EQ(text(*r, "txtValorMoraMulta3"), "");
    EXPECT_EQ(text(*r, "txtSacadoNome3"), "JOSÉ DA CONCEIÇÃO");
    EXPECT_EQ(text(*r, "txtSacadoRuaNumeroComplemento3"), "AVENIDA BRASIL, 1500   APTO 12");
    // The payer's postal code is printed with its hyphen, unlike the payee's in the extra lines
    // for correspondent 320, which stays as bare digits (01310100).
    EXPECT_EQ(text(*r, "txtSacadoCEPBairroCidadeEstado3"), "20040-002    CENTRO    RIO DE JANEIRO    RJ");
    EXPECT_EQ(text(*r, "txtSacadoCPFCGC3"), "CPF: 123.456.789-09");
    EXPECT_EQ(text(*r, "txtCodigoBaixa3"), text(*r, "txtNossoNumero3"));
    EXPECT_EQ(r->Text("txtLinhaDigitavel3"), codigo.LinhaDigitavel());
    // Compares the sequence of bars handed to the field, not a drawn image, so this holds without
    // rendering anything.
    EXPECT_EQ(r->Campo("imgCodigoBarras3").barras, codigo.SequenciaBarras());
    EXPECT_EQ(text(*r, "lblInstrucoes3"),
              "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)");
    // Without the guarantor's name the row is blank, caption included.
    EXPECT_EQ(text(*r, "lblSacadoAvalista3"), "");
    EXPECT_EQ(text(*r, "txtSacadoAvalistaCPFCGC"), "");
    // Only the two fixed bands print by default.
    EXPECT_FALSE(r->Band("QRBandComprovanteEntrega").enabled);
    EXPECT_FALSE(r->Band("QRFichaRegistro").enabled);
    // A band that does not print is left unfilled too, not merely hidden. Tests that read the
    // receipt's fields must therefore switch it on first.
    EXPECT_TRUE(r->Text("txtNomeCedenteEntrega").isEmpty());
    EXPECT_EQ(r->Paginas().size(), 1u);
}

// Bank 399 without registration leaves the texts to the layout (its rule only empties the
// espécie): the general layout then shows the payee code alone and the number with its
// digit when the account asks for it, and no "Código de Baixa".
TEST_F(Fill, TextosDeTrabalhoQuandoABancoNaoOsReescreve) {
    // EscolherLayout would send this title to SemRegistro399. Filling the general layout by hand
    // is what exposes the layout's own texts.
    TbqTitulo t = TituloExemplo("399", 0);
    t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    auto r = geral(t);
    // With the flag at 1 the digit comes from the title's own calculation, joined by a hyphen.
    // With 0, further down, the same number prints bare as 12345678.
    EXPECT_EQ(r->Text("txtNossoNumero3"), "12345678-" + t.CalcularDigitoNossoNumero());
    EXPECT_EQ(text(*r, "txtAgenciaCodigoCedente3"), "1234567");
    EXPECT_EQ(text(*r, "txtCarteira3"), "09");
    EXPECT_EQ(text(*r, "txtCodigoBaixa3"), "");
    EXPECT_EQ(text(*r, "txtUsoBanco3"), "");
    t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 0;
    EXPECT_EQ(text(*geral(t), "txtNossoNumero3"), "12345678");
}

TEST_F(Fill, LinhasDeInstrucao) {
    TbqTitulo t = TituloExemplo("341");
    // With this flag the lines made from the title's dates and amounts come before the title's own
    // instructions, in a fixed order: protest, rebate, discount, interest.
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.DataProtesto = TDateTime::FromDate(QDate(2024, 6, 1));
    t.ValorAbatimento = Currency::FromCents(1000);  // no DataAbatimento: the due date
    t.ValorDesconto = Currency::FromCents(500);  // no date
    t.ValorMoraJuros = Currency::FromCents(41);
    t.DataMoraJuros = TDateTime::FromDate(QDate(2024, 5, 11));
    auto r = geral(t);
    const QStringList esperadas{
        "Protestar em 01/06/2024",
        "Conceder abatimento de R$ 10,00 para pagamento até 10/05/2024",
        "Conceder desconto de R$ 5,00",
        "Cobrar juros de R$ 0,41 por dia de atraso para pagamento a partir de 11/05/2024",
        "Não receber após 30 dias do vencimento",
    };
    // The whole list is compared, so an extra, missing or displaced line fails as well as a wrong
    // text. The payer's receipt must carry the same lines as the compensation form.
    EXPECT_EQ(r->Campo("txtInstrucoes3").lines, esperadas);
    EXPECT_EQ(r->Campo("txtInstrucoes").lines, esperadas);

    // Only the title's own lines without the flag; a negative rebate still makes its line.
    t.GeraObsevacaoPadraoVariaveis = 0;
    // The dates and amounts set above are still in the title here, so only the flag can be what
    // removes the generated lines.
    EXPECT_EQ(geral(t)->Campo("txtInstrucoes3").lines, t.Instrucoes);
    t.GeraObsevacaoPadraoVariaveis = 1;
    // Clearing the protest date drops its line, which makes the rebate line the first one and lets
    // the check below read it with first().
    t.DataProtesto = TDateTime();
    t.ValorDesconto = t.ValorMoraJuros = Currency();
    t.ValorAbatimento = Currency::FromCents(-250);
    t.DataAbatimento = TDateTime::FromDate(QDate(2024, 5, 8));
    // The same negative amount is treated in two ways: the instruction line prints it with the
    // sign before the currency, as -R$ 2,50, while the amount box shows positive values only and
    // stays blank.
    t.DescontoAbatimento = Currency::FromCents(-250);
    auto negativo = geral(t);
    EXPECT_EQ(negativo->Campo("txtInstrucoes3").lines.first(),
              "Conceder abatimento de -R$ 2,50 para pagamento até 08/05/2024");
    EXPECT_EQ(text(*negativo, "txtValorDescontoAbatimento3"), "");
}

// Bank 329 reverses the usual order: the title's own instruction leads and the generated discount
// line follows. Correspondent 320 then adds three lines at the end, with the payee's name in its
// original letter case and the CNPJ without punctuation.
TEST_F(Fill, Banco329InstrucoesDoTituloPrimeiroECorrespondente320) {
    TbqTitulo t = TituloExemplo("329");
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.ValorDesconto = Currency::FromCents(500);
    t.DataDesconto = TDateTime::FromDate(QDate(2024, 5, 5));
    t.Cedente.ContaBancaria.BancoCorrespondente = "320";
    auto r = geral(t);
    EXPECT_EQ(r->Campo("txtInstrucoes3").lines,
              (QStringList{"Não receber após 30 dias do vencimento",
                           "Conceder desconto de R$ 5,00 para pagamento até 05/05/2024",
                           "Titulo cedido fiduciariamente, não pagar diretamente a Comércio de Peças Ávila Ltda",
                           "Comércio de Peças Ávila Ltda CNPJ: 12345678000195",
                           "Rua das Indústrias, 100 - 01310100 Centro São Paulo SP"}));
    // The header keeps the title's own bank, 329, and not the correspondent 320.
    EXPECT_EQ(text(*r, "txtCodigoBanco3"), "329-8");
    EXPECT_EQ(text(*r, "lblLocalPagamento3"), "Local de Pagamento");
}

// The header and caption of each bank, in the three forms and the delivery receipt.
struct HeaderCase {
    const char* banco;
    // Empty when there is none. It can change the printed code: bank 237 shows 237-4 with 707 but
    // 237-2 with 229.
    const char* correspondente;
    const char* codigo;
    // A null pointer stands for the common caption, which the test builds from the bank's name;
    // any other text is expected exactly as written.
    const char* legenda;  // "Local de Pagamento" caption of the compensation form
    const char* logo;  // logo box of the compensation form shown, or ""
    // Also decides whether the common caption contains the name. It does not exclude a logo: 399
    // and 356 show both.
    bool nomeVisivel;  // the name label keeps the bank's name
};

TEST_F(Fill, CabecalhoELegendaPorBanco) {
    const QString qualquer = "Local de Pagamento (Pagável preferencialmente em qualquer Agência ";
    const HeaderCase cases[] = {
        {"341", "", "341-7", "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)", "imgNomeBancoItau3",
         false},
        {"033", "", "033-7", nullptr, "imgNomeBancoSantander3", false},
        {"399", "", "399-9", "Local de Pagamento (Pagar preferencialmente em agência do HSBC)", "imgNomeBanco03", true},
        {"004", "", "004-3", nullptr, "", true},
        {"001", "", "001-9", "Local de Pagamento", "", true},
        {"237", "707", "237-4", "Local de Pagamento", "", true},
        {"237", "229", "237-2", "Local de Pagamento", "", true},
        {"748", "", "748-X", nullptr, "imgNomeBancoSicredi3", false},
        {"094", "", "094-1", nullptr, "imgNomeBancoFinaxis3", false},
        {"409", "", "409-0", "Local de Pagamento:   Até o vencimento pagável em qualquer Banco.", "", true},
        {"356", "", "356-5", nullptr, "imgNomeBancoReal3", true},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.banco);
        TbqTitulo t = TituloExemplo(c.banco);
        t.NossoNumero = "1234567";  // within every one of these banks' fields
        t.Cedente.ContaBancaria.BancoCorrespondente = QLatin1String(c.correspondente);
        // Both optional bands are switched on because a band that is off keeps its fields empty,
        // and the loop below reads the fields of every form.
        t.ImprimeComprovanteEntrega = aSim;
        t.ImprimeFichaRegistro = tSim;
        auto r = geral(t);
        const QString nome = t.Cedente.ContaBancaria.Banco.Nome();
        // For 004 the common caption ends in the bank's name and a parenthesis. For 033, whose
        // name is hidden, nothing is inserted, so it ends in "Agência )" with the space kept.
        const QString legenda = c.legenda ? QString::fromUtf8(c.legenda) : qualquer + (c.nomeVisivel ? nome : "") + ")";
        for (const char* sufixo : {"", "2", "3", "Entrega"}) {
            const QString s = QLatin1String(sufixo);
            EXPECT_EQ(r->Text("txtCodigoBanco" + s), c.codigo) << sufixo;
            if (s != "Entrega" || QLatin1String(c.banco) != "707") {
                EXPECT_EQ(r->Text("lblLocalPagamento" + s), legenda) << sufixo;
                EXPECT_EQ(r->Text("txtNomeBanco" + s), c.nomeVisivel ? nome : QString()) << sufixo;
            }
        }
        // Every row looks at all six logo boxes, so a second logo left visible fails just like a
        // missing one. An empty expected logo matches none, which means all six must be hidden.
        for (const QString& logo : QStringList{"imgNomeBancoItau3", "imgNomeBancoSantander3", "imgNomeBanco03",
                                               "imgNomeBancoSicredi3", "imgNomeBancoFinaxis3", "imgNomeBancoReal3"})
            EXPECT_EQ(r->Campo(logo).visible, logo == QLatin1String(c.logo)) << logo.toStdString();
        // The font size is checked only where the name stands without a logo: 8 points for 004,
        // and 10 for 001, 237 and 409.
        if (!c.nomeVisivel || QLatin1String(c.banco) == "399" || QLatin1String(c.banco) == "356") continue;
        EXPECT_EQ(r->Campo("txtNomeBanco3").fontSize, QLatin1String(c.banco) == "004" ? 8 : 10);
    }
}

TEST_F(Fill, CamposDeBancosParticulares) {
    // 001: the local-of-payment value at 7 points; 409 keeps its letter case.
    TbqTitulo bb = TituloExemplo("001");
    EXPECT_EQ(geral(bb)->Campo("txtLocalPagamento3").fontSize, 7);
    TbqTitulo unibanco = TituloExemplo("409");
    unibanco.LocalPagamento = "Pagável em qualquer banco";
    unibanco.ImprimeComprovanteEntrega = aSim;
    auto u = geral(unibanco);
    EXPECT_EQ(text(*u, "txtLocalPagamento"), "Pagável em qualquer banco");
    EXPECT_EQ(text(*u, "txtLocalPagamentoEntrega"), "Pagável em qualquer banco");
    EXPECT_EQ(u->Campo("txtLocalPagamento").fontSize, 8);

    // 033 with carteira 101 prints RCR.
    TbqTitulo santander = TituloExemplo("033");
    santander.Carteira = "101";
    EXPECT_EQ(text(*geral(santander), "txtCarteira3"), "RCR");

    // 399 registered: PD and REAL, the bank's own agency text.
    TbqTitulo hsbc = TituloExemplo("399", 1);
    hsbc.ImprimeComprovanteEntrega = aSim;
    auto h = geral(hsbc);
    EXPECT_EQ(text(*h, "txtEspecieDocumento3"), "PD");
    EXPECT_EQ(text(*h, "txtEspecieMoeda"), "REAL");
    EXPECT_EQ(text(*h, "txtEspecieMoedaEntrega"), "REAL");
    // Registered, bank 399 prints agency and account together. The unregistered title on this same
    // layout shows only the payee code, 1234567.
    EXPECT_EQ(text(*h, "txtAgenciaCodigoCedente3"), "1234/34567-08");
    EXPECT_FALSE(h->Text("txtCodigoBaixa3").isEmpty());

    // 341 without registration: carteira and three value boxes empty, two captions erased.
    TbqTitulo itau = TituloExemplo("341", 0);
    // All three amounts are 1,00, which would normally print, so blank boxes can only come from
    // the bank's rule and not from the rule that hides values not above zero.
    itau.DescontoAbatimento = itau.ValorCobrado = itau.ValorOutrosCreditos = Currency::FromCents(100);
    auto i = geral(itau);
    for (const char* name : {"txtCarteira3", "txtValorDescontoAbatimento3", "txtValorCobrado3", "txtValorMoraMultaB3",
                             "lblOutrasDeducoes3", "lblOutrosAcrescimos3", "lblOutrasDeducoes"})
        EXPECT_EQ(text(*i, name), "") << name;
    // The registered title still has the caption, which shows that the layout contains it and that
    // the filling erases it for the unregistered one.
    TbqTitulo itauRegistrado = TituloExemplo("341", 1);
    EXPECT_EQ(text(*geral(itauRegistrado), "lblOutrasDeducoes3"), "(-) Outras Deduções");
}

TEST_F(Fill, BeneficiarioCorrespondentesEEndereco) {
    TbqTitulo t = TituloExemplo("237");
    // Correspondent 707 adds its own name after the payee's in all four places, the delivery
    // receipt included.
    t.Cedente.ContaBancaria.BancoCorrespondente = "707";
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
    auto r = geral(t);
    for (const char* name : {"txtNomeCedente", "txtNomeCedente2", "txtNomeCedente3", "txtNomeCedenteEntrega"})
        EXPECT_EQ(text(*r, name), "COMÉRCIO DE PEÇAS ÁVILA LTDA / BANCO DAYCOVAL S.A") << name;

    // Correspondent 637 adds the payee's CNPJ instead, and only outside the delivery receipt,
    // where the name stays alone.
    t.Cedente.ContaBancaria.BancoCorrespondente = "637";
    auto c637 = geral(t);
    EXPECT_EQ(text(*c637, "txtNomeCedente3"), "COMÉRCIO DE PEÇAS ÁVILA LTDA      CNPJ: 12345678000195");
    EXPECT_EQ(text(*c637, "txtNomeCedenteEntrega"), "COMÉRCIO DE PEÇAS ÁVILA LTDA");
    // Without a number the CNPJ label goes as well, leaving no dangling caption. The number stays
    // cleared for the address checks that follow.
    t.Cedente.NumeroCPFCGC.clear();
    EXPECT_EQ(text(*geral(t), "txtNomeCedente3"), "COMÉRCIO DE PEÇAS ÁVILA LTDA");

    // The payee's address under the name; without it the name moves to the box's left edge.
    t.Cedente.EnderecoCedente = "Rua das Indústrias, 100";
    auto com = geral(t);
    EXPECT_TRUE(com->Campo("txtEnderecoCedente3").visible);
    EXPECT_EQ(text(*com, "txtEnderecoCedente3"), "Rua das Indústrias, 100");
    // With an address the name sits at (48, 63) to leave room below it. Without one it goes to (8,
    // 72), 40 units left and 9 down. In the payer's receipt the name's top is 71, so the two forms
    // cannot share one position.
    EXPECT_EQ(com->Campo("txtNomeCedente3").rect.topLeft(), QPointF(48, 63));
    t.Cedente.EnderecoCedente.clear();
    auto sem = geral(t);
    EXPECT_FALSE(sem->Campo("txtEnderecoCedente3").visible);
    EXPECT_EQ(sem->Campo("txtNomeCedente3").rect.topLeft(), QPointF(8, 72));
    EXPECT_EQ(sem->Campo("txtNomeCedente").rect.topLeft(), QPointF(8, 71));
    EXPECT_EQ(sem->Campo("lblNomeCedente2").rect.top(), 59);
}

TEST_F(Fill, PagadorAvalistaEResponsabilidade) {
    TbqTitulo t = TituloExemplo("341");
    // The payer's registration type picks both label and mask: a company's 14 digits become
    // 12.345.678/0001-95 after "CNPJ: ". The guarantor's type, in contrast, is not consulted.
    t.Sacado.TipoInscricao = tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = "12345678000195";
    t.SacadoAvalista.Nome = "Fomento Ágil";
    t.SacadoAvalista.TipoInscricao = tiPessoaFisica;  // shown as CNPJ all the same
    t.SacadoAvalista.NumeroCPFCGC = "11222333000181";
    // "S" changes the party named at the end of the instructions caption from the beneficiário to
    // the Sacador/Avalista.
    t.Cedente.ContaBancaria.BoletoResponsabilidade = "S";
    t.AceiteDocumento = adSim;
    auto r = geral(t);
    EXPECT_EQ(text(*r, "txtSacadoCPFCGC3"), "CNPJ: 12.345.678/0001-95");
    EXPECT_EQ(text(*r, "txtSacadoAvalistaNome3"), "FOMENTO ÁGIL");
    EXPECT_EQ(text(*r, "txtSacadoAvalistaCPFCGC"), "CNPJ: 11.222.333/0001-81");
    // The guarantor's caption, with its trailing space, returns because a name is set; with no
    // name it is erased along with the row.
    EXPECT_EQ(text(*r, "lblSacadoAvalista3"), "Sacador / Avalista ");
    EXPECT_EQ(text(*r, "txtAceite3"), "S");
    EXPECT_EQ(text(*r, "lblInstrucoes"),
              "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
              "Sacador/Avalista.)");
    // A type that is neither person nor company prints the document exactly as typed, with no
    // label and no mask.
    t.Sacado.TipoInscricao = tiOutro;
    t.Sacado.NumeroCPFCGC = "EX-123";
    EXPECT_EQ(text(*geral(t), "txtSacadoCPFCGC3"), "EX-123");
}

TEST_F(Fill, LinhaDigitavelNoReciboDoPagador) {
    TbqTitulo t = TituloExemplo("237");
    // This switch is a text and only "1" turns it on. The loop below shows that "S", which does
    // count as yes for BoletoResponsabilidade, leaves it off.
    t.Cedente.LinhaDigitavelRecibPagador = "1";
    auto com = geral(t);
    EXPECT_TRUE(com->Campo("txtLinhaDigitavel").visible);
    EXPECT_EQ(com->Text("txtLinhaDigitavel"), t.CodigoBarra().LinhaDigitavel());
    // The two receipt captions take turns: lblReciboPagador shows with the typeable line and
    // lblReciboSacado without it, never both in these cases.
    EXPECT_TRUE(com->Campo("lblReciboPagador").visible);
    EXPECT_EQ(text(*com, "lblReciboPagador"), "Recibo Pagador");
    EXPECT_FALSE(com->Campo("lblReciboSacado").visible);
    for (const char* flag : {"0", "", "S"}) {
        t.Cedente.LinhaDigitavelRecibPagador = QLatin1String(flag);
        auto sem = geral(t);
        EXPECT_FALSE(sem->Campo("txtLinhaDigitavel").visible) << flag;
        // The hidden field must also be empty, so the line is not merely out of sight in the
        // report.
        EXPECT_TRUE(sem->Text("txtLinhaDigitavel").isEmpty());
        EXPECT_FALSE(sem->Campo("lblReciboPagador").visible);
        EXPECT_TRUE(sem->Campo("lblReciboSacado").visible);
    }
}

TEST_F(Fill, ComprovanteDeEntregaEFichaDeRegistro) {
    TbqTitulo t = TituloExemplo("341");
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
    auto r = geral(t);
    EXPECT_TRUE(r->Band("QRBandComprovanteEntrega").enabled);
    EXPECT_TRUE(r->Band("QRFichaRegistro").enabled);
    EXPECT_EQ(text(*r, "txtNomeCedenteEntrega"), "COMÉRCIO DE PEÇAS ÁVILA LTDA");
    EXPECT_EQ(text(*r, "txtSacadoNomeEntrega"), "JOSÉ DA CONCEIÇÃO");
    EXPECT_EQ(text(*r, "txtDataProcessamentoEntrega"), "16/12/2026");
    EXPECT_EQ(text(*r, "txtEspecieMoedaEntrega"), "R$");
    EXPECT_EQ(text(*r, "txtValorDocumentoEntrega"), "1.234,56");
    EXPECT_EQ(r->Text("txtNossoNumeroEntrega"), r->Text("txtNossoNumero3"));
    EXPECT_TRUE(r->Campo("imgNomeBancoEntregaItau").visible);
    EXPECT_EQ(r->Text("txtNossoNumero2"), r->Text("txtNossoNumero3"));
    // Four bands do not fit on one A4 page: the compensation form goes on to page 2.
    const auto paginas = r->Paginas();
    // ASSERT stops the test here when the count is wrong, because the next check indexes the
    // second page.
    ASSERT_EQ(paginas.size(), 2u);
    // Bands are numbered from zero, so 3 is the fourth one, alone on page 2. The braces make a
    // vector with the single element 3, not three zeros.
    EXPECT_EQ(paginas[1], std::vector<int>{3});
}

TEST_F(Fill, BancoSemRegrasDaOErroDoBanco) {
    TbqTitulo t = TituloExemplo("998");
    TBoleto r;
    // Only the filling is inside the macro: TituloExemplo must build the title for the unknown
    // bank without throwing, and the error has to come from PreencherBoleto.
    EXPECT_THROW(PreencherBoleto(t, r), praxo::Error);
}

} // namespace
