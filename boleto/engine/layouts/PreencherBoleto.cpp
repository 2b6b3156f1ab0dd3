// The general layout's filling, with the bank-specific presentation of each part.
#include "BankPresentation.h"
#include "FormFill.h"
#include "Preenchimento.h"

namespace praxo::boleto {

// Each flag lets a caller leave out one suffix: the delivery receipts pass false for 637, so their
// name goes without the CNPJ. 707 is tested first and returns at once, so at most one suffix is
// added.
QString NomeBeneficiario(const TbqTitulo& t, bool variante707, bool variante637) {
    const QString nome = Maiusculas(t.Cedente.Nome);
    if (variante707 && Correspondente(t, "707")) return nome + QStringLiteral(" / BANCO DAYCOVAL S.A");
    if (variante637 && Correspondente(t, "637") && !t.Cedente.NumeroCPFCGC.isEmpty())
        return nome + QStringLiteral("      CNPJ: ") + t.Cedente.NumeroCPFCGC;
    return nome;
}

// The count for correspondent 320 works as a mode: 0 adds none of its lines, 3 passes true to
// LinhasCorrespondente320 and 2 passes false. These lines go last whichever order the first two
// groups take.
QStringList LinhasInstrucao(const TbqTitulo& t, bool propriasPrimeiro, int linhasCorrespondente320) {
    const QStringList padrao = t.GeraObsevacaoPadraoVariaveis == 1 ? LinhasPadrao(t) : QStringList();
    QStringList linhas = propriasPrimeiro ? t.Instrucoes + padrao : padrao + t.Instrucoes;
    if (linhasCorrespondente320 > 0 && Correspondente(t, "320"))
        linhas += LinhasCorrespondente320(t, linhasCorrespondente320 == 3);
    return linhas;
}

void PreencherBoleto(TbqTitulo& t, TBoleto& r) {
    const QString banco = t.Cedente.ContaBancaria.Banco.Codigo();
    const QString correspondente = t.Cedente.ContaBancaria.BancoCorrespondente;
    const auto is = [&](const char* code) { return banco == QLatin1String(code); };

    const BoletoTexts textos =
        TextosDeTrabalho(t, is("399") ? t.Cedente.CodigoCedente : AgenciaCodigoPadrao(t), true);
    const QStringList linhas = LinhasInstrucao(t, is("329"), 3);
    const QString nomeBanco = t.Cedente.ContaBancaria.Banco.Nome();
    const QString digito = t.Cedente.ContaBancaria.Banco.Digito();
    r.Titulo = QStringLiteral(" Cobrança - ") + t.NumeroDocumento + QStringLiteral("  ") + nomeBanco +
               QStringLiteral(" - Sacado: ") + t.Sacado.Nome;

    // The flags decide only the delivery receipt and the registration form; the receipt and the
    // compensation form are filled for every title.
    const BandasOpcionais bandas = HabilitarBandas(r, t);
    if (bandas.entrega) {
        ApresentarCabecalho(r, Parte::Entrega, banco, nomeBanco, digito, correspondente);
        ValoresEntrega v = ValoresEntregaGerais(t, textos);
        if (is("409")) v.localPagamento = t.LocalPagamento;
        v.nomeCedente = NomeBeneficiario(t, true, false);
        if (is("399")) v.especieMoeda = QStringLiteral("REAL");
        EscreverEntrega(r, v);
    }

    // Built once, outside the loop, so the receipt's typeable line and the printed bars come from
    // the same result.
    const TbqCobCodBar codigo = t.CodigoBarra();
    for (Parte parte : {Parte::Recibo, Parte::Ficha, Parte::Compensacao}) {
        if (parte == Parte::Ficha && !bandas.ficha) continue;
        ApresentarCabecalho(r, parte, banco, nomeBanco, digito, correspondente);
        // Fresh values for each form, so the bank rules below start from the general ones. They
        // must run before EscreverFormulario, which takes the finished set.
        ValoresFormulario v = ValoresGerais(t, textos, linhas);
        if (is("409")) v.localPagamento = t.LocalPagamento;
        v.fonteLocal = is("001") ? 7 : 8;
        v.nomeCedente = NomeBeneficiario(t, true, true);
        if (is("399")) {
            v.especieDocumento = QStringLiteral("PD");
            v.especieMoeda = QStringLiteral("REAL");
            if (t.CobrancaRegistrada == 0) v.codigoBaixa.clear();
        }
        // The test reads the carteira from the working texts, not from the title. Carteira 101 of
        // bank 033 prints as RCR on the forms, while the delivery receipt keeps its general
        // values.
        if (is("033") && textos.Carteira == QLatin1String("101")) v.carteira = QStringLiteral("RCR");
        // Without registration, bank 341 gets these four values blank, and the flag asks for the
        // deduction and addition captions to go too.
        if (is("341") && t.CobrancaRegistrada == 0) {
            v.carteira.clear();
            v.descontoAbatimento.clear();
            v.valorCobrado.clear();
            v.outrosAcrescimos.clear();
            v.apagarLegendasDeducoesAcrescimos = true;
        }
        EscreverFormulario(r, parte, v);
        if (parte == Parte::Recibo) ReciboLinhaDigitavel(r, t, codigo.LinhaDigitavel());
    }
    EscreverCodigoBarras(r, codigo);
}

} // namespace praxo::boleto
