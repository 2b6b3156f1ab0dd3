/*
 * Decides how a payee bank appears in the header of each part of a boleto and writes that into the
 * report. A table maps bank codes to the names of logo boxes, and the Campo functions build the
 * names of the other fields from a suffix per part. ApresentarCabecalho brings these together: it
 * sets the name label, shows at most one logo box, then fills the code label and the caption. The
 * report must already contain the fields of that part, since they are looked up by name.
 */
#include "BankPresentation.h"

namespace praxo::boleto {
namespace {

// Codes are compared as text, so leading zeros count: "033" matches and "33" does not. The box
// names follow no single pattern ("imgNomeBanco03" beside "imgNomeBancoReal3"), which is why they
// are listed in full and not built from SufixoDaParte. TBoleto creates its boxes from this same
// table, so a new row also gives that layout its boxes.
constexpr LogoBanco Logos[] = {
    {"399", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03", "imgNomeBancoEntrega"},
    {"356", "imgNomeBancoReal", "imgNomeBancoReal2", "imgNomeBancoReal3", "imgNomeBancoEntregaReal"},
    {"748", "imgNomeBancoSicredi", "imgNomeBancoSicredi2", "imgNomeBancoSicredi3", "imgNomeBancoEntregaSicredi"},
    {"341", "imgNomeBancoItau", "imgNomeBancoItau2", "imgNomeBancoItau3", "imgNomeBancoEntregaItau"},
    {"653", "imgNomeBancoVoiter", "imgNomeBancoVoiter2", "imgNomeBancoVoiter3", "imgNomeBancoEntregaVoiter"},
    {"033", "imgNomeBancoSantander", "imgNomeBancoSantander2", "imgNomeBancoSantander3",
     "imgNomeBancoEntregaSantander"},
    {"246", "imgNomeBancoABC", "imgNomeBancoABC2", "imgNomeBancoABC3", "imgNomeBancoEntregaABC"},
    {"212", "imgNomeBancoOriginal", "imgNomeBancoOriginal2", "imgNomeBancoOriginal3", "imgNomeBancoEntregaOriginal"},
    {"756", "imgNomeBancoSicoob", "imgNomeBancoSicoob2", "imgNomeBancoSicoob3", "imgNomeBancoEntregaSicoob"},
    {"707", "imgNomeBancoDaycoval1", "imgNomeBancoDaycoval2", "imgNomeBancoDaycoval3", nullptr},
    {"224", "imgNomeBancoFibra1", "imgNomebancoFibra2", "imgNomeBancoFibra3", nullptr},
    {"643", "imgNomeBancoPine1", "imgNomeBancoPine2", "imgNomeBancoPine3", "imgNomeBancoEntregaPine"},
    {"329", "imgNomeBancoQI", "imgNomeBancoQI2", "imgNomeBancoQI3", "imgNomeBancoEntregaQI"},
    {"604", "imgNomeBancoIndustrial", "imgNomeBancoIndustrial2", "imgNomeBancoIndustrial3",
     "imgNomeBancoEntregaIndustrial"},
    {"457", "imgNomeBancoUY3", "imgNomeBancoUY32", "imgNomeBancoUY33", "imgNomeBancoEntregaUY3"},
    {"094", "imgNomeBancoFinaxis", "imgNomeBancoFinaxis2", "imgNomeBancoFinaxis3", "imgNomeBancoEntregaFinaxis"},
};

const char* logoOf(const LogoBanco& logo, Parte parte) {
    switch (parte) {
    case Parte::Entrega: return logo.entrega;
    case Parte::Recibo: return logo.recibo;
    case Parte::Ficha: return logo.ficha;
    case Parte::Compensacao: return logo.compensacao;
    }
    return nullptr;
}

// Banks whose logo and name label print together in the header box.
bool mantemNome(const QString& banco) { return banco == QLatin1String("399") || banco == QLatin1String("356"); }

} // namespace

std::span<const LogoBanco> LogosLayoutGeral() { return Logos; }

QStringList LogosDaParte(Parte parte) {
    QStringList names;
    // Rows without a box for the part are left out: the table has 16 banks, but Parte::Entrega
    // gives 14 names, as 707 and 224 have none there.
    for (const LogoBanco& logo : Logos)
        if (const char* name = logoOf(logo, parte)) names << QLatin1String(name);
    return names;
}

QString LogoDoBanco(const QString& banco, Parte parte) {
    for (const LogoBanco& logo : Logos)
        if (banco == QLatin1String(logo.codigo)) {
            const char* name = logoOf(logo, parte);
            // A bank without a box in this part gives the same empty text as a bank without a row,
            // so ApresentarCabecalho keeps the name label in both cases.
            return name ? QString::fromLatin1(name) : QString();
        }
    return {};
}

// These endings must agree with the `sufixo` that ficha() and compensacao() give their designs in
// BoletoLayouts.cpp, or the names built here would match no field.
QString SufixoDaParte(Parte parte) {
    switch (parte) {
    case Parte::Entrega: return QStringLiteral("Entrega");
    case Parte::Recibo: return {};
    case Parte::Ficha: return QStringLiteral("2");
    case Parte::Compensacao: return QStringLiteral("3");
    }
    return {};
}

QString CampoNomeBanco(Parte parte) { return QStringLiteral("txtNomeBanco") + SufixoDaParte(parte); }
QString CampoCodigoBanco(Parte parte) { return QStringLiteral("txtCodigoBanco") + SufixoDaParte(parte); }
QString CampoLegendaLocal(Parte parte) { return QStringLiteral("lblLocalPagamento") + SufixoDaParte(parte); }

// The fixed labels ignore `digito`, and the correspondent matters only for bank 237. Any other
// case joins the two texts: "341" and "7" give "341-7".
QString RotuloCodigoBanco(const QString& banco, const QString& digito, const QString& correspondente) {
    if (banco == QLatin1String("237") && correspondente == QLatin1String("229")) return QStringLiteral("237-2");
    if (banco == QLatin1String("094")) return QStringLiteral("094-1");
    if (banco == QLatin1String("237") && correspondente == QLatin1String("707")) return QStringLiteral("237-4");
    if (banco == QLatin1String("748")) return QStringLiteral("748-X");
    if (banco == QLatin1String("329")) return QStringLiteral("329-8");
    return banco + u'-' + digito;
}

// Fixed captions come first; only the last one uses the name. Bank 237 gets the short caption with
// correspondent 229 or 707 and the long one otherwise.
QString LegendaLocalPagamento(const QString& banco, const QString& correspondente, const QString& nomeNoCabecalho) {
    if (banco == QLatin1String("341"))
        return QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)");
    if (banco == QLatin1String("399"))
        return QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)");
    if (banco == QLatin1String("409"))
        return QStringLiteral("Local de Pagamento:   Até o vencimento pagável em qualquer Banco.");
    if (banco == QLatin1String("001") || banco == QLatin1String("329")) return QStringLiteral("Local de Pagamento");
    if (banco == QLatin1String("237") &&
        (correspondente == QLatin1String("229") || correspondente == QLatin1String("707")))
        return QStringLiteral("Local de Pagamento");
    return QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência ") + nomeNoCabecalho +
           u')';
}

void ApresentarCabecalho(BoletoReport& relatorio, Parte parte, const QString& banco, const QString& nomeBanco,
                         const QString& digito, const QString& correspondente) {
    // A reference into the report, so clearing the text or changing the font below acts on the
    // label itself.
    ReportElement& nome = relatorio.Campo(CampoNomeBanco(parte));
    nome.text = nomeBanco;
    // Every logo box of the part is reset first, because a report filled before for another bank
    // would otherwise still show that bank's box beside the new one.
    for (const QString& logo : LogosDaParte(parte)) {
        ReportElement& image = relatorio.Campo(logo);
        image.visible = false;
        image.text.clear();
    }
    const QString logo = LogoDoBanco(banco, parte);
    if (!logo.isEmpty()) {
        ReportElement& image = relatorio.Campo(logo);
        image.visible = true;
        image.text = nomeBanco;  // the logo's place holds the bank's name
        // For 341 the name moves from the label into the logo box; for 399 and 356 it stands in
        // both.
        if (!mantemNome(banco)) nome.text.clear();
    } else if (!mantemNome(banco)) {
        // Reached by banks without a box in this part, such as 001 with size 10; 004 gets 8.
        nome.fontSize = banco == QLatin1String("004") ? 8 : 10;
    }
    relatorio.SetText(CampoCodigoBanco(parte), RotuloCodigoBanco(banco, digito, correspondente));
    // Must stay after the logo rule, because it reads the label's text as that rule left it: bank
    // 356 still has its name there for the caption, while a bank whose logo replaced the name
    // passes an empty text.
    relatorio.SetText(CampoLegendaLocal(parte), LegendaLocalPagamento(banco, correspondente, nome.text));
}

} // namespace praxo::boleto
