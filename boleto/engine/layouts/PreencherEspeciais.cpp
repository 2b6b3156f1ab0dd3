// The fillings of the three banks with layouts of their own: Caixa (104), Banestes (021)
// and HSBC without registration (399).
#include "BankPresentation.h"
#include "FormFill.h"
#include "Preenchimento.h"

namespace praxo::boleto {

namespace {

QString tituloRelatorio(const TbqTitulo& t, const QString& nomeBanco) {
    return QStringLiteral(" Cobrança - ") + t.NumeroDocumento + QStringLiteral("  ") + nomeBanco +
           QStringLiteral(" - Sacado: ") + t.Sacado.Nome;
}

// Code 104 with digit 0 gives "104-0".
QString codigoComDigito(const TbqTitulo& t) {
    const TbqBanco& banco = t.Cedente.ContaBancaria.Banco;
    return banco.Codigo() + u'-' + banco.Digito();
}

// The order in which the forms are filled. The registration form stays in the list, and each loop
// skips it when its band is off.
const Parte Formularios[] = {Parte::Recibo, Parte::Ficha, Parte::Compensacao};

} // namespace

// Follows the same path as PreencherBoleto, but with a header of its own and an instruction
// caption that depends on who answers for the text.
void PreencherBoleto104(TbqTitulo& t, TBoleto104& r) {
    const BoletoTexts textos = TextosDeTrabalho(t, AgenciaCodigoPadrao(t), true);
    const QStringList linhas = LinhasInstrucao(t, false, 3);
    const QString nomeBanco = t.Cedente.ContaBancaria.Banco.Nome();
    r.Titulo = tituloRelatorio(t, nomeBanco);

    // Every part shows the Caixa logo in place of the name.
    const auto cabecalho = [&](Parte parte, const char* logo) {
        // Campo raises an error for a name the layout lacks, so the logo names passed in must
        // match the layout exactly.
        ReportElement& image = r.Campo(QLatin1String(logo));
        image.visible = true;
        image.text = nomeBanco;
        // The name label has to be empty: a logo box stays blank while its label shows a name, and
        // the bank would then be missing from the header.
        r.SetText(CampoNomeBanco(parte), QString());
        r.SetText(CampoCodigoBanco(parte), codigoComDigito(t));
        r.SetText(CampoLegendaLocal(parte), QStringLiteral("Local de Pagamento"));
    };

    const BandasOpcionais bandas = HabilitarBandas(r, t);
    if (bandas.entrega) {
        cabecalho(Parte::Entrega, "imgNomeBancoEntrega");
        ValoresEntrega v = ValoresEntregaGerais(t, textos);
        v.nomeCedente = NomeBeneficiario(t, true, false);
        EscreverEntrega(r, v);
    }

    const TbqCobCodBar codigo = t.CodigoBarra();
    // Exactly "S" selects the Sacador/Avalista captions; any other value, empty or lower case
    // included, falls to the Beneficiário one.
    const bool avalista = t.Cedente.ContaBancaria.BoletoResponsabilidade == QLatin1String("S");
    for (Parte parte : Formularios) {
        if (parte == Parte::Ficha && !bandas.ficha) continue;
        // The receipt's field carries no suffix, the registration form's ends in 2 and the
        // compensation form's in 3.
        cabecalho(parte, parte == Parte::Recibo ? "imgNomeBanco" : parte == Parte::Ficha ? "imgNomeBanco2"
                                                                                          : "imgNomeBanco3");
        ValoresFormulario v = ValoresGerais(t, textos, linhas);
        v.nomeCedente = NomeBeneficiario(t, true, true);
        // The registration form's caption differs from the other two by its full stop before the
        // closing bracket.
        if (avalista)
            v.legendaInstrucoes = parte == Parte::Ficha
                                      ? QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)")
                                      : QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)");
        else
            v.legendaInstrucoes = QStringLiteral("Instruções (Texto de Responsabilidade do Beneficiário)");
        EscreverFormulario(r, parte, v);
    }
    // The Caixa receipt always carries the typeable line.
    r.SetText(QStringLiteral("txtLinhaDigitavel4"), codigo.LinhaDigitavel());
    // Takes the same codigo as the typeable line, so both describe one barcode.
    EscreverCodigoBarras(r, codigo);
}

void PreencherBoleto021(TbqTitulo& t, TBoleto021& r) {
    const BoletoTexts textos = TextosDeTrabalho(t, AgenciaCodigoPadrao(t), true);
    // The 0 keeps the lines of correspondent 320 out of this layout, even for a title that has
    // that correspondent.
    const QStringList linhas = LinhasInstrucao(t, false, 0);
    const QString nomeBanco = t.Cedente.ContaBancaria.Banco.Nome();
    r.Titulo = tituloRelatorio(t, nomeBanco);
    // The barcode build stores this title's ASBACE key before any key label is filled.
    const TbqCobCodBar codigo = t.CodigoBarra();
    const QString chave = QStringLiteral("CHAVE ASBACE: ") + t.ChaveASBACE;

    const BandasOpcionais bandas = HabilitarBandas(r, t);
    if (bandas.entrega) {
        // The header gets the bank code and digit alone; neither the name label nor a logo box is
        // written for this layout.
        r.SetText(CampoCodigoBanco(Parte::Entrega), codigoComDigito(t));
        EscreverEntrega(r, ValoresEntregaGerais(t, textos));
    }
    for (Parte parte : Formularios) {
        if (parte == Parte::Ficha && !bandas.ficha) continue;
        r.SetText(CampoCodigoBanco(parte), codigoComDigito(t));
        // The receipt and the compensation form keep the beneficiary name that ValoresGerais
        // supplies, without the suffixes of NomeBeneficiario.
        ValoresFormulario v = ValoresGerais(t, textos, linhas);
        v.fonteLocal = 8;
        // Only the registration form names the correspondent; the compensation form never
        // shows the payee's address.
        if (parte == Parte::Ficha) v.nomeCedente = NomeBeneficiario(t, true, true);
        // Has to come after ValoresGerais, which builds the values, and before EscreverFormulario,
        // which writes them.
        if (parte == Parte::Compensacao) v.enderecoCedente.clear();
        EscreverFormulario(r, parte, v);
        // The key labels are numbered from 1, so the receipt takes "1" here although its other
        // fields have no suffix; the form suffix cannot be reused.
        const QString sufixoChave = parte == Parte::Recibo ? QStringLiteral("1") : parte == Parte::Ficha
                                                                                      ? QStringLiteral("2")
                                                                                      : QStringLiteral("3");
        r.SetText(QStringLiteral("txtChaveASBACE") + sufixoChave, chave);
        if (parte == Parte::Recibo) ReciboLinhaDigitavel(r, t, codigo.LinhaDigitavel());
    }
    EscreverCodigoBarras(r, codigo);
}

void PreencherBoletoSemRegistro(TbqTitulo& t, TBoletoSemRegistro& r) {
    // The payee code alone and the nosso número without its digit, whatever the account says.
    const BoletoTexts textos = TextosDeTrabalho(t, t.Cedente.CodigoCedente, false);
    // With 2, correspondent 320 still adds its lines, but LinhasCorrespondente320 receives false
    // instead of the true that the general and Caixa fillings pass.
    const QStringList linhas = LinhasInstrucao(t, false, 2);
    const QString nomeBanco = t.Cedente.ContaBancaria.Banco.Nome();
    r.Titulo = QStringLiteral("Cobrança - ") + t.NumeroDocumento + QStringLiteral(" - ") + nomeBanco +
               QStringLiteral(" - Sacado: ") + t.Sacado.Nome;

    // The name label and the HSBC logo share the header box; the Real logo stays empty.
    const auto cabecalho = [&](Parte parte, const char* hsbc, const char* real) {
        // Label and logo box both receive the name, yet it prints once: a logo box stays blank
        // while the label it is tied to shows a name.
        r.SetText(CampoNomeBanco(parte), nomeBanco);
        ReportElement& logo = r.Campo(QLatin1String(hsbc));
        logo.visible = true;
        logo.text = nomeBanco;
        // Hidden and emptied together, so the second box of the header shows nothing.
        ReportElement& outro = r.Campo(QLatin1String(real));
        outro.visible = false;
        outro.text.clear();
        r.SetText(CampoLegendaLocal(parte), QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)"));
        r.SetText(CampoCodigoBanco(parte), codigoComDigito(t));
    };

    const BandasOpcionais bandas = HabilitarBandas(r, t);
    if (bandas.entrega) {
        cabecalho(Parte::Entrega, "imgNomeBancoEntrega", "imgNomeBancoEntregaReal");
        ValoresEntrega v = ValoresEntregaGerais(t, textos);
        v.nomeCedente = NomeBeneficiario(t, true, false);
        v.especieMoeda = QStringLiteral("REAL");
        EscreverEntrega(r, v);
    }

    const TbqCobCodBar codigo = t.CodigoBarra();
    for (Parte parte : Formularios) {
        if (parte == Parte::Ficha && !bandas.ficha) continue;
        // The names follow no single pattern: the compensation form has "imgNomeBanco03" but
        // "imgNomeBancoReal3". They are spelled out because Campo raises an error for any name not
        // in the layout.
        if (parte == Parte::Recibo) cabecalho(parte, "imgNomeBanco", "imgNomeBancoReal");
        if (parte == Parte::Ficha) cabecalho(parte, "imgNomeBanco2", "imgNomeBancoReal2");
        if (parte == Parte::Compensacao) cabecalho(parte, "imgNomeBanco03", "imgNomeBancoReal3");
        ValoresFormulario v = ValoresGerais(t, textos, linhas);
        v.posicionarBeneficiario = false;
        // Correspondent 707 comes first, so its name never carries the CNPJ. For other titles a
        // payee number is enough to add it, whereas NomeBeneficiario does so for 637 alone. With
        // no number, the name from ValoresGerais stays.
        if (Correspondente(t, "707"))
            v.nomeCedente = NomeBeneficiario(t, true, false);
        else if (!t.Cedente.NumeroCPFCGC.isEmpty())
            v.nomeCedente = Maiusculas(t.Cedente.Nome) + QStringLiteral("      CNPJ: ") + t.Cedente.NumeroCPFCGC;
        // These four are blanked for every title of this layout, without looking at
        // CobrancaRegistrada as PreencherBoleto does for bank 399.
        v.especieDocumento.clear();
        v.aceite.clear();
        v.dataProcessamento.clear();
        v.codigoBaixa.clear();
        v.especieMoeda = QStringLiteral("REAL");
        EscreverFormulario(r, parte, v);
        // The two address lines are separate fields of the receipt, written after
        // EscreverFormulario so that these values are the ones that remain.
        if (parte == Parte::Recibo) {
            r.SetText(QStringLiteral("txtCedenteRuaNumeroComplementoBairro"), t.Cedente.Endereco.Rua);
            r.SetText(QStringLiteral("txtCedenteCEPEstado"), t.Cedente.Endereco.Complemento);
        }
    }
    EscreverCodigoBarras(r, codigo);
}

} // namespace praxo::boleto
