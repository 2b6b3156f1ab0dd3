// The layouts of Caixa (104), Banestes (021) and HSBC without registration (399).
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

// Pins the local clock to 16/12/2026 08:42:11, so that anything a layout derives from the current
// time is the same in every run. The clock is shared by the process; TearDown passes an empty
// function so that the pinned time does not leak into other suites.
class Special : public ::testing::Test {
protected:
    void SetUp() override {
        praxo::SetLocalClock([] { return QDateTime(QDate(2026, 12, 16), QTime(8, 42, 11)); });
    }
    void TearDown() override { praxo::SetLocalClock({}); }
};

// Going through UTF-8 std::string lets the accented literals of this file be compared directly and
// keeps failure output readable.
std::string text(const BoletoReport& r, const char* name) { return r.Text(QLatin1String(name)).toStdString(); }

TEST_F(Special, Caixa) {
    TbqTitulo t = TituloExemplo("104", 0);
    t.ImprimeComprovanteEntrega = aSim;
    t.Cedente.LinhaDigitavelRecibPagador.clear();
    // Correspondent 707 is what adds " / BANCO DAYCOVAL S.A" to the payee name expected below;
    // other correspondents in these tests give different results.
    t.Cedente.ContaBancaria.BancoCorrespondente = "707";
    t.Cedente.EnderecoCedente = "Rua das Indústrias, 100";
    TBoleto104 r;
    PreencherBoleto104(t, r);
    // The typeable line on the receipt whatever the payee's flag says.
    EXPECT_EQ(r.Text("txtLinhaDigitavel4"), t.CodigoBarra().LinhaDigitavel());
    // The three suffixes address the same set of fields in three parts of the page. The bank is
    // shown by its logo image, so the text field for its name has to stay empty or both would
    // print.
    for (const char* sufixo : {"", "3", "Entrega"}) {
        const QString s = QLatin1String(sufixo);
        EXPECT_TRUE(r.Campo(s == "Entrega" ? QStringLiteral("imgNomeBancoEntrega") : "imgNomeBanco" + s).visible);
        EXPECT_TRUE(r.Text("txtNomeBanco" + s).isEmpty()) << sufixo;
        EXPECT_EQ(r.Text("txtCodigoBanco" + s), "104-0") << sufixo;
        EXPECT_EQ(r.Text("lblLocalPagamento" + s), "Local de Pagamento") << sufixo;
        EXPECT_EQ(r.Text("txtNomeCedente" + s), "COMÉRCIO DE PEÇAS ÁVILA LTDA / BANCO DAYCOVAL S.A") << sufixo;
    }
    // The first check compares with the engine's own list and so follows a change made there; the
    // second pins the wording of the last line.
    EXPECT_EQ(r.Campo("QRMemo1").lines, LinhasAtendimentoCaixa());
    EXPECT_EQ(r.Campo("QRMemo1").lines.last(), "Ouvidoria: 0800 725 7474    www.caixa.gov.br");
    EXPECT_EQ(text(r, "lblInstrucoes3"), "Instruções (Texto de Responsabilidade do Beneficiário)");
    EXPECT_EQ(text(r, "txtEspecieMoeda3"), "R$");
    EXPECT_EQ(text(r, "txtEspecieDocumento3"), "DM");
    EXPECT_EQ(r.Text("txtCodigoBaixa3"), r.Text("txtNossoNumero3"));
    // The layout has no such field at all, which is a stronger condition than a field with blank
    // text.
    EXPECT_FALSE(r.TemCampo("txtCIP3"));
    EXPECT_TRUE(r.Campo("txtEnderecoCedente3").visible);
    EXPECT_EQ(r.Campo("txtInstrucoes3").fontSize, 6);

    // The same title is filled again into a fresh report, so the flag "S" and the registration
    // form are the differences. The responsible party in the heading changes from Beneficiário to
    // Sacador/Avalista. The headings of the two forms are not identical: the one with suffix 2 has
    // a full stop before the closing parenthesis.
    t.Cedente.ContaBancaria.BoletoResponsabilidade = "S";
    t.ImprimeFichaRegistro = tSim;
    TBoleto104 avalista;
    PreencherBoleto104(t, avalista);
    EXPECT_EQ(text(avalista, "lblInstrucoes3"), "Instruções (Texto de Responsabilidade do Sacador/Avalista)");
    EXPECT_EQ(text(avalista, "lblInstrucoes2"), "Instruções (Texto de Responsabilidade do Sacador/Avalista.)");
}

TEST_F(Special, BanestesChaveASBACEDoTituloImpresso) {
    TbqTitulo t = TituloExemplo("021");
    t.ImprimeFichaRegistro = tSim;
    t.Cedente.ContaBancaria.BancoCorrespondente = "707";
    t.Cedente.EnderecoCedente = "Rua das Indústrias, 100";
    // A boleto of another bank first: the key must still be this title's.
    TbqTitulo outro = TituloExemplo("341");
    // A different number gives the other title different data, so a key carried over from it could
    // not pass for this title's.
    outro.NossoNumero = "87654321";
    PrepararRelatorio(outro);
    // Filling the layout must recompute the key and write it back into the title, even when the
    // title already holds a value.
    t.ChaveASBACE = "stale";
    TBoleto021 r;
    PreencherBoleto021(t, r);
    // These two stop the test early: with an empty or stale key the text comparisons below could
    // still match, since they build the expected text from the same field.
    ASSERT_FALSE(t.ChaveASBACE.isEmpty());
    ASSERT_NE(t.ChaveASBACE, "stale");
    // The first 19 of the barcode's 44 digits hold bank, currency, check digit, due factor and
    // amount. Skipping them leaves the 25 digits of the free field, which must be exactly the key.
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(19), t.ChaveASBACE);
    for (const char* name : {"txtChaveASBACE1", "txtChaveASBACE2", "txtChaveASBACE3"})
        EXPECT_EQ(r.Text(QLatin1String(name)), "CHAVE ASBACE: " + t.ChaveASBACE) << name;
    // Only the registration form names the correspondent.
    EXPECT_EQ(text(r, "txtNomeCedente"), "COMÉRCIO DE PEÇAS ÁVILA LTDA");
    EXPECT_EQ(text(r, "txtNomeCedente2"), "COMÉRCIO DE PEÇAS ÁVILA LTDA / BANCO DAYCOVAL S.A");
    EXPECT_EQ(text(r, "txtNomeCedente3"), "COMÉRCIO DE PEÇAS ÁVILA LTDA");
    // The address in the receipt and the registration form, never in the compensation form.
    EXPECT_TRUE(r.Campo("txtEnderecoCedente").visible);
    EXPECT_TRUE(r.Campo("txtEnderecoCedente2").visible);
    EXPECT_FALSE(r.Campo("txtEnderecoCedente3").visible);
    // This form goes without the address, and its payee name and label have fixed places: the
    // label's top is at 61 and the text's at 72, 11 units lower. Moving either in the layout
    // breaks this check.
    EXPECT_EQ(r.Campo("txtNomeCedente3").rect.topLeft(), QPointF(8, 72));
    EXPECT_EQ(r.Campo("lblNomeCedente3").rect.top(), 61);
    EXPECT_EQ(text(r, "txtCodigoBanco3"), "021-3");
    EXPECT_EQ(text(r, "lblLocalPagamento3"),
              "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)");
    EXPECT_EQ(r.Campo("txtLocalPagamento2").fontSize, 8);
    EXPECT_TRUE(r.Campo("imgNomeBancoBanestes3").visible);
    EXPECT_EQ(text(r, "txtEspecieDocumento3"), "DM");
}

TEST_F(Special, HsbcSemRegistro) {
    TbqTitulo t = TituloExemplo("399", 0);
    // Asks for the check digit, which this layout is expected to leave out: the number prints as
    // 12345678 in all three forms.
    t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
    t.Parcela = "2/3";
    t.Cedente.Endereco.Rua = "Rua das Indústrias, 100 - Centro";
    t.Cedente.Endereco.Complemento = "01310-100 São Paulo SP";
    TBoletoSemRegistro r;
    PreencherBoletoSemRegistro(t, r);
    EXPECT_EQ(r.Titulo, "Cobrança - NF10 - HSBC - Sacado: José da Conceição");
    for (const char* sufixo : {"", "2", "3"}) {
        const QString s = QLatin1String(sufixo);
        EXPECT_EQ(r.Text("txtNossoNumero" + s), "12345678") << sufixo;  // no digit
        EXPECT_EQ(r.Text("txtAgenciaCodigoCedente" + s), "1234567");
        for (const char* blank : {"txtCodigoBaixa", "txtAceite", "txtEspecieDocumento", "txtDataProcessamento"})
            EXPECT_TRUE(r.Text(QLatin1String(blank) + s).isEmpty()) << blank << sufixo;
        EXPECT_EQ(r.Text("txtParcela" + s), "2/3");
        EXPECT_EQ(r.Text("txtEspecieMoeda" + s), "REAL");
        EXPECT_EQ(r.Text("txtNomeBanco" + s), "HSBC");
        EXPECT_EQ(r.Text("txtCodigoBanco" + s), "399-9");
        EXPECT_EQ(r.Text("lblLocalPagamento" + s), "Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
        EXPECT_EQ(r.Text("txtNomeCedente" + s), "COMÉRCIO DE PEÇAS ÁVILA LTDA      CNPJ: 12345678000195");
    }
    EXPECT_TRUE(r.Campo("imgNomeBanco03").visible);
    EXPECT_FALSE(r.Campo("imgNomeBancoReal3").visible);
    // The delivery receipt carries the bare payee name, while the three forms checked in the loop
    // add the CNPJ after it.
    EXPECT_EQ(text(r, "txtNomeCedenteEntrega"), "COMÉRCIO DE PEÇAS ÁVILA LTDA");
    EXPECT_EQ(text(r, "txtEspecieMoedaEntrega"), "REAL");
    EXPECT_EQ(text(r, "txtCedenteRuaNumeroComplementoBairro"), "Rua das Indústrias, 100 - Centro");
    EXPECT_EQ(text(r, "txtCedenteCEPEstado"), "01310-100 São Paulo SP");
    EXPECT_EQ(text(r, "lblInstrucoes3"),
              "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)");
    EXPECT_FALSE(r.TemCampo("txtCIP3"));
    EXPECT_EQ(r.Text("txtLinhaDigitavel3"), t.CodigoBarra().LinhaDigitavel());
    EXPECT_FALSE(r.PreviewAjustado);

    t.Cedente.ContaBancaria.BancoCorrespondente = "320";
    // With the title's own instructions gone, the list holds just what correspondent 320
    // contributes: a line with the payee's name and CNPJ, and one with the address. The street
    // text set above already contains "100 - Centro", and the number, CEP, district and city are
    // appended to it, hence the second "100" and "Centro".
    t.Instrucoes.clear();
    TBoletoSemRegistro c320;
    PreencherBoletoSemRegistro(t, c320);
    EXPECT_EQ(c320.Campo("txtInstrucoes").lines,
              (QStringList{"Comércio de Peças Ávila Ltda CNPJ: 12345678000195",
                           "Rua das Indústrias, 100 - Centro, 100 - 01310100 Centro São Paulo SP"}));
    // For 707 the correspondent's name takes the place of the CNPJ, and the delivery receipt gets
    // it too.
    t.Cedente.ContaBancaria.BancoCorrespondente = "707";
    TBoletoSemRegistro c707;
    PreencherBoletoSemRegistro(t, c707);
    EXPECT_EQ(text(c707, "txtNomeCedenteEntrega"), "COMÉRCIO DE PEÇAS ÁVILA LTDA / BANCO DAYCOVAL S.A");
    EXPECT_EQ(text(c707, "txtNomeCedente3"), "COMÉRCIO DE PEÇAS ÁVILA LTDA / BANCO DAYCOVAL S.A");
}

// Every layout prints the discount line with its date, and refuses a zero number.
TEST_F(Special, DescontoComDataERecusaDoNossoNumeroEmTodosOsLayouts) {
    // The second value is the registration flag. Bank 399 needs 0 to get the unregistered layout,
    // while the other three run as registered. SCOPED_TRACE adds the bank to a failure, since the
    // loop shares its checks.
    for (const auto& [banco, registrada] : {std::pair{"341", 1}, {"104", 1}, {"021", 1}, {"399", 0}}) {
        SCOPED_TRACE(banco);
        TbqTitulo t = TituloExemplo(banco, registrada);
        t.GeraObsevacaoPadraoVariaveis = 1;
        // 500 cents must print as "R$ 5,00", and the date as day/month/year.
        t.ValorDesconto = Currency::FromCents(500);
        t.DataDesconto = TDateTime::FromDate(QDate(2024, 5, 5));
        const auto r = PrepararRelatorio(t);
        EXPECT_EQ(r->Campo("txtInstrucoes3").lines.first(), "Conceder desconto de R$ 5,00 para pagamento até 05/05/2024");
        // Three zeros are not blank, so this covers the zero check and not the empty one. The try
        // block is used instead of EXPECT_THROW because the message is compared too; ADD_FAILURE
        // catches the case where nothing is thrown.
        t.NossoNumero = "000";
        try {
            PrepararRelatorio(t);
            ADD_FAILURE();
        } catch (const praxo::Error& e) {
            EXPECT_EQ(e.message(), "Nosso Número em branco ou Inválido (000)!");
        }
    }
}

} // namespace
