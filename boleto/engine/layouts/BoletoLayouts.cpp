/*
 * Builds the four boleto layouts in the constructors of their classes. Each starts with the
 * delivery receipt and then draws the payer's receipt, the registration form and the compensation
 * form, taking the base design of each part from recibo(), ficha() and compensacao() and changing
 * a copy of it. Captions, fields and corrections that the shared drawing does not provide are
 * added right after the part they belong to. The elements are later found by name, so the names
 * and suffixes given here must match those that the filling code builds.
 */
#include "BoletoLayouts.h"

#include "BankPresentation.h"

#include <Qt>

namespace praxo::boleto {

namespace {
constexpr int Right = Qt::AlignRight | Qt::AlignTop;
constexpr int Center = Qt::AlignHCenter | Qt::AlignTop;

// Sets no `sufixo`, in line with SufixoDaParte, which gives the receipt an empty one.
FormDesign recibo() {
    FormDesign f;
    f.parte = Parte::Recibo;
    f.banda = QStringLiteral("QRSubDetail1");
    f.altura = 367;
    f.corte = 343;
    f.dy = -1;
    f.lblAgencia = QStringLiteral("Agência/Código Beneficiario");
    return f;
}

// The suffix "2" ends the names of this part's fields and keeps them apart from the same fields of
// the other parts in one report.
FormDesign ficha() {
    FormDesign f;
    f.parte = Parte::Ficha;
    f.sufixo = QStringLiteral("2");
    f.banda = QStringLiteral("QRFichaRegistro");
    f.altura = 339;
    f.corte = 333;
    f.dy = -4;
    f.sacadorAvalista = false;
    return f;
}

FormDesign compensacao() {
    FormDesign f;
    f.parte = Parte::Compensacao;
    f.sufixo = QStringLiteral("3");
    f.banda = QStringLiteral("bandDetalhe");
    f.altura = 378;
    return f;
}

// The header titles and typeable lines every layout but the unregistered one shares.
void receiptHeader(ReportDesigner& d) {
    // Starts at 225 and is 481 wide, so the right-aligned text ends at 706. TBoleto104 and
    // TBoletoSemRegistro do not call this function and place receipt captions of their own.
    d.Caption(QStringLiteral("Recibo do Pagador"), 225, 12, 481, 11, QStringLiteral("lblReciboSacado"), Qt::AlignRight);
    ReportElement& pagador =
        d.Caption(QStringLiteral("Recibo do Pagador"), 225, 0, 481, 10, QStringLiteral("lblReciboPagador"),
                  Qt::AlignRight);
    pagador.visible = false;
    // Starts hidden like lblReciboPagador above it. The line covers 17 to 34 and would run into
    // lblReciboSacado, which covers 12 to 23; lblReciboPagador ends at 10 and leaves it free.
    d.Value(QStringLiteral("txtLinhaDigitavel"), QRectF(225, 17, 481, 17), Right, 11).visible = false;
}

void fichaHeader(ReportDesigner& d) {
    d.Caption(QStringLiteral("Ficha de Registro"), 225, 10, 481, 12, QStringLiteral("lblFichaCaixa"), Qt::AlignRight);
}

void compensationHeader(ReportDesigner& d) {
    d.Value(QStringLiteral("txtLinhaDigitavel3"), QRectF(225, 8, 481, 24), Center, 12);
}

} // namespace

// The texts equal the class names, except that the caller gets an empty text for a value outside
// the enumeration.
QString NomeDoLayout(LayoutBoleto layout) {
    switch (layout) {
    case LayoutBoleto::Geral: return QStringLiteral("TBoleto");
    case LayoutBoleto::Caixa104: return QStringLiteral("TBoleto104");
    case LayoutBoleto::Banestes021: return QStringLiteral("TBoleto021");
    case LayoutBoleto::SemRegistro399: return QStringLiteral("TBoletoSemRegistro");
    }
    return {};
}

// The logo boxes come from LogosDaParte, the list that ApresentarCabecalho later walks through, so
// each box it resets exists here. The header functions name no band themselves; each one directly
// follows the DesenharFormulario of its part and should stay there.
TBoleto::TBoleto() {
    DesenharComprovanteEntrega(*this, EntregaDesign{LogosDaParte(Parte::Entrega)});

    FormDesign r = recibo();
    r.logos = LogosDaParte(Parte::Recibo);
    DesenharFormulario(*this, r);
    receiptHeader(*this);

    FormDesign f = ficha();
    f.logos = LogosDaParte(Parte::Ficha);
    DesenharFormulario(*this, f);
    fichaHeader(*this);

    FormDesign c = compensacao();
    c.logos = LogosDaParte(Parte::Compensacao);
    DesenharFormulario(*this, c);
    compensationHeader(*this);
}

QStringList LinhasAtendimentoCaixa() {
    return {QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)"),
            QStringLiteral("Para pessoas com deficiência auditiva ou de fala: 0800 726 2492"),
            QStringLiteral("Ouvidoria: 0800 725 7474    www.caixa.gov.br")};
}

TBoleto104::TBoleto104() {
    // Works on a copy of the base design and leaves its part, band and suffix alone, so the three
    // forms share these labels and still keep their own field names. Heights are changed
    // afterwards by the callers that need it.
    const auto caixa = [](FormDesign f, const char* logo) {
        f.logos = QStringList{QLatin1String(logo)};
        f.colunasCaixa = true;
        f.cip = false;
        f.lblLocalPagamento = QStringLiteral("Local de Pagamento");
        f.lblEspecie = QStringLiteral("Espécie Moeda");
        f.lblQuantidade = QStringLiteral("Quantidade Moeda ");
        f.lblValor = QStringLiteral("xValor");
        f.lblDesconto = QStringLiteral("(-) Desconto");
        f.lblOutrasDeducoes = QStringLiteral("(-) Outras Deduções/Abatimentos");
        f.lblMora = QStringLiteral("(+) Mora/Multa/Juros");
        f.lblInstrucoes = QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)");
        f.fonteInstrucoes = 6;
        return f;
    };
    // Looks the label up by name, so it can only run once the part has been drawn.
    const auto nameLabelAt10 = [this](Parte parte) { Campo(CampoNomeBanco(parte)).rect = QRectF(2, 10, 132, 19); };

    DesenharComprovanteEntrega(*this, EntregaDesign{QStringList{QStringLiteral("imgNomeBancoEntrega")}});
    nameLabelAt10(Parte::Entrega);

    FormDesign r = caixa(recibo(), "imgNomeBanco");
    // The taller receipt makes room for the service lines: the memo below starts at 343 and is 36
    // high, so it ends at 379, inside both the new cut at 380 and the height of 390. The base
    // values of 343 and 367 would not hold it.
    r.altura = 390;
    r.corte = 380;
    DesenharFormulario(*this, r);
    nameLabelAt10(Parte::Recibo);
    // Starts at 581 with a width of 125 and so ends at 706, the same right edge as in
    // receiptHeader.
    Caption(QStringLiteral("Recibo do Pagador"), 581, 1, 125, 9, QStringLiteral("lblReciboSacado"), Qt::AlignRight);
    // This receipt's typeable line has its own name ending in 4 and is not hidden, unlike
    // txtLinhaDigitavel in receiptHeader; code that fills the line has to use the right name for
    // the layout.
    Value(QStringLiteral("txtLinhaDigitavel4"), QRectF(224, 16, 481, 18), Center, 12);
    ReportElement& sac = Memo(QStringLiteral("QRMemo1"), QRectF(43, 343, 633, 36), 7);
    sac.alignment = Center;
    sac.lines = LinhasAtendimentoCaixa();

    DesenharFormulario(*this, caixa(ficha(), "imgNomeBanco2"));
    nameLabelAt10(Parte::Ficha);
    fichaHeader(*this);

    FormDesign c = caixa(compensacao(), "imgNomeBanco3");
    c.altura = 380;
    DesenharFormulario(*this, c);
    nameLabelAt10(Parte::Compensacao);
    compensationHeader(*this);
}

TBoleto021::TBoleto021() {
    // The Banestes logo is part of the design: its box always shows the bank.
    const auto banestes = [this](const char* logo) {
        // The box must already have been drawn under this name, so each call follows the drawing
        // of its part.
        ReportElement& e = Campo(QLatin1String(logo));
        e.visible = true;
        e.text = QStringLiteral("BANESTES");
    };
    const auto chave = [this](const char* name, double y) {
        Value(QLatin1String(name), QRectF(5, y, 504, 10), Qt::AlignLeft | Qt::AlignTop, 6, true);
    };

    DesenharComprovanteEntrega(*this, EntregaDesign{QStringList{QStringLiteral("imgNomeBancoEntregaBanestes")}});
    banestes("imgNomeBancoEntregaBanestes");

    FormDesign r = recibo();
    r.logos = QStringList{QStringLiteral("imgNomeBancoBanestes1")};
    r.alturaMemo = 96;
    DesenharFormulario(*this, r);
    banestes("imgNomeBancoBanestes1");
    receiptHeader(*this);
    chave("txtChaveASBACE1", 240);

    FormDesign f = ficha();
    f.logos = QStringList{QStringLiteral("imgNomeBancoBanestes2")};
    f.alturaMemo = 96;
    DesenharFormulario(*this, f);
    banestes("imgNomeBancoBanestes2");
    fichaHeader(*this);
    chave("txtChaveASBACE2", 236);

    FormDesign c = compensacao();
    c.logos = QStringList{QStringLiteral("imgNomeBancoBanestes3")};
    c.alturaMemo = 95;
    DesenharFormulario(*this, c);
    banestes("imgNomeBancoBanestes3");
    compensationHeader(*this);
    chave("txtChaveASBACE3", 239);
}

TBoletoSemRegistro::TBoletoSemRegistro() {
    PreviewAjustado = false;
    // Applied to a finished base design, so its labels win over those set there: the
    // "Agência/Código Beneficiario" of recibo() becomes "Agência/Código Cedente". The two box
    // names passed in are those that the general table lists for banks 399 and 356.
    const auto older = [](FormDesign f, const char* hsbc, const char* real) {
        f.logos = QStringList{QLatin1String(hsbc), QLatin1String(real)};
        f.cip = false;
        f.parcela = true;
        f.lblBeneficiario = QStringLiteral("Cedente");
        f.lblAgencia = QStringLiteral("Agência/Código Cedente");
        f.lblPagador = QStringLiteral("Sacado");
        f.lblCpfPagador = QStringLiteral("CPF/CNPJ do Sacado");
        f.lblDataDocumento = QStringLiteral("Data de Emissão");
        f.lblInstrucoes = QStringLiteral(
            "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do cedente.)");
        f.ultimaLinhaCheque = QStringLiteral("banco sacado.");
        return f;
    };
    // The beneficiary name spans the whole box on its second line; no address line.
    const auto nameOnSecondLine = [this](const QString& sufixo, double top, double left) {
        ReportElement& caption = Campo(QStringLiteral("lblNomeCedente") + sufixo);
        // moveTop shifts the caption and keeps its height, where setTop would stretch it. With top
        // = 68 the caption begins at 59 and the name at 68.
        caption.rect.moveTop(top - 9);
        ReportElement& name = Campo(QStringLiteral("txtNomeCedente") + sufixo);
        // The width leaves 4 units before the column edge at 512: left = 8 gives 500 and left = 6
        // gives 502, and both end at 508.
        name.rect = QRectF(left, top, 512 - left - 4, 12);
        Campo(QStringLiteral("txtEnderecoCedente") + sufixo).visible = false;
    };

    // The delivery receipt has a design type of its own that the lambda above cannot take, so the
    // older labels are repeated here.
    EntregaDesign e;
    e.logos = QStringList{QStringLiteral("imgNomeBancoEntrega"), QStringLiteral("imgNomeBancoEntregaReal")};
    e.lblBeneficiario = QStringLiteral("Cedente");
    e.lblAgencia = QStringLiteral("Agência/Código Cedente");
    e.lblPagador = QStringLiteral("Sacado");
    DesenharComprovanteEntrega(*this, e);

    FormDesign r = older(recibo(), "imgNomeBanco", "imgNomeBancoReal");
    // The receipt is made taller than the base height of 367, as it carries extra lines that the
    // other two forms lack.
    r.altura = 388;
    r.corte = 375;
    r.deslocamento = 30;
    DesenharFormulario(*this, r);
    nameOnSecondLine(QString(), 68, 8);
    Caption(QStringLiteral("CNR - COBRANÇA NÃO REGISTRADA"), 225, 2, 285, 12, {}, Qt::AlignRight);
    Caption(QStringLiteral("Recibo do Sacado"), 406, 18, 296, 12, QStringLiteral("lblReciboSacado"), Qt::AlignRight);
    // These two fields, at 86 and 100, give the address on the receipt in place of
    // txtEnderecoCedente, which nameOnSecondLine has just hidden.
    Value(QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), QRectF(8, 86, 500, 12), Qt::AlignLeft, 8);
    Value(QStringLiteral("txtCedenteCEPEstado"), QRectF(8, 100, 500, 12), Qt::AlignLeft, 8);
    HLine(512, 716, 83);
    Caption(QStringLiteral("Para Uso do Banco"), 516, 86, 196);

    DesenharFormulario(*this, older(ficha(), "imgNomeBanco2", "imgNomeBancoReal2"));
    nameOnSecondLine(QStringLiteral("2"), 65, 8);
    fichaHeader(*this);

    DesenharFormulario(*this, older(compensacao(), "imgNomeBanco03", "imgNomeBancoReal3"));
    // This form passes 69 and 6 where the registration form has 65 and 8, so its caption begins at
    // 60 instead of 56.
    nameOnSecondLine(QStringLiteral("3"), 69, 6);
    compensationHeader(*this);
}

} // namespace praxo::boleto
