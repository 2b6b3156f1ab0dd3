/*
 * Turns a title into the texts printed on a boleto and puts them into the named fields of a
 * report. TextosDeTrabalho checks the nosso número and lets the bank's rules adjust the working
 * texts, ValoresGerais combines those with the title into a plain struct, and EscreverFormulario
 * copies the struct into the fields of one form. A layout can change the struct between the last
 * two steps without touching the report. Fields are found by base name plus the form's suffix, so
 * the names here must match those drawn in LayoutDesign.cpp. The functions keep no state between
 * calls.
 */
#include "FormFill.h"

#include "BankPresentation.h"

#include "boleto/engine/banks/BankDispatch.h"
#include "boleto/engine/text/TextRoutines.h"

#include "platform/Clock.h"
#include "platform/Errors.h"

#include <QRegularExpression>

namespace praxo::boleto {

namespace {
// Each 0 in the pattern is one digit position: eleven for a CPF, fourteen for a CNPJ and eight for
// a CEP.
const QString MascaraCpf = QStringLiteral("!000\\.000\\.000\\-00;0; ");
const QString MascaraCnpjTexto = QStringLiteral("!00\\.000\\.000\\/0000\\-00;0; ");
const QString MascaraCep = QStringLiteral("00000-000;0; ");

// The machine's local date at the moment of filling, so the same title filled tomorrow prints
// another processing date.
QString hoje() { return TextoData(TDateTime::FromDate(LocalToday())); }
} // namespace

QString TextoData(TDateTime data) { return data.ToString(); }

QString TextoValor(Currency valor) { return valor.ToDisplayString(); }

QString TextoValorInstrucao(Currency valor) {
    // The sign belongs before the currency symbol, so the raw amount is negated first: -1.00 gives
    // "-R$ 1,00" rather than "R$ -1,00".
    if (valor < Currency())
        return QStringLiteral("-R$ ") + Currency::FromRaw(-valor.Raw()).ToDisplayString();
    return QStringLiteral("R$ ") + valor.ToDisplayString();
}

// Works on the text alone and never converts it to a number, so a long nosso número cannot
// overflow. Surrounding blanks are ignored for the check only; the title's text is left as it is.
void VerificarNossoNumero(const QString& nossoNumero) {
    const QString texto = nossoNumero.trimmed();
    if (texto.isEmpty()) throw Error(QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(nossoNumero));
    // One leading sign is accepted, as in a whole number; a sign with nothing after it is a
    // conversion error.
    qsizetype start = texto.startsWith(u'-') || texto.startsWith(u'+') ? 1 : 0;
    if (start == texto.size()) throw Error(QStringLiteral("'%1' não é um valor inteiro válido").arg(nossoNumero));
    bool zero = true;
    // The scan runs to the end before zero is judged, so "0A" raises the conversion error and not
    // the zero one.
    for (qsizetype i = start; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c < u'0' || c > u'9') throw Error(QStringLiteral("'%1' não é um valor inteiro válido").arg(nossoNumero));
        if (c != u'0') zero = false;
    }
    // Reached by texts such as "000" or "-0", which are whole numbers but hold no digit other than
    // zero.
    if (zero) throw Error(QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(nossoNumero));
}

QString AgenciaCodigoPadrao(const TbqTitulo& titulo) {
    return titulo.Cedente.ContaBancaria.CodigoAgencia + u'/' + titulo.Cedente.CodigoCedente;
}

// The order matters: an invalid nosso número stops here before its check digit is calculated, the
// defaults are in place before the bank's rules see them, and the hyphen cleanup comes last so
// that it also covers what those rules wrote.
BoletoTexts TextosDeTrabalho(const TbqTitulo& titulo, const QString& agenciaCodigoCedente, bool comDigito) {
    BoletoTexts textos;
    textos.AgenciaCodigoCedente = agenciaCodigoCedente;
    VerificarNossoNumero(titulo.NossoNumero);
    // The digit needs both the caller's consent and the account's setting; otherwise the number
    // prints bare.
    textos.NossoNumero = comDigito && titulo.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1
                             ? titulo.NossoNumero + u'-' + titulo.CalcularDigitoNossoNumero()
                             : titulo.NossoNumero;
    textos.Carteira = titulo.Carteira;
    FormatarBoletoDoBanco(titulo, textos);
    // An agency or account without a check digit prints without its hyphen.
    static const QRegularExpression hifenSemDigito(QStringLiteral("-\\s*(?=/|$)"));
    // A hyphen goes only when a slash or the end of the text follows, with blanks between them
    // removed too: "1234-/567-" becomes "1234/567", while "1234-5/567-8" stays whole.
    textos.AgenciaCodigoCedente.remove(hifenSemDigito);
    return textos;
}

// Each line depends on its own date or amount, so the list may hold from none to four lines, in
// this fixed order.
QStringList LinhasPadrao(const TbqTitulo& t) {
    QStringList linhas;
    if (!t.DataProtesto.IsNull()) linhas << QStringLiteral("Protestar em ") + TextoData(t.DataProtesto);
    // A rebate always prints a limit date, falling back to the due date when it has none of its
    // own.
    if (!t.ValorAbatimento.IsZero())
        linhas << QStringLiteral("Conceder abatimento de ") + TextoValorInstrucao(t.ValorAbatimento) +
                      QStringLiteral(" para pagamento até ") +
                      TextoData(t.DataAbatimento.IsNull() ? t.DataVencimento : t.DataAbatimento);
    // Unlike the rebate, a discount without a date prints no limit at all, and the due date is not
    // put in its place.
    if (!t.ValorDesconto.IsZero()) {
        QString linha = QStringLiteral("Conceder desconto de ") + TextoValorInstrucao(t.ValorDesconto);
        if (!t.DataDesconto.IsNull()) linha += QStringLiteral(" para pagamento até ") + TextoData(t.DataDesconto);
        linhas << linha;
    }
    if (!t.ValorMoraJuros.IsZero()) {
        QString linha =
            QStringLiteral("Cobrar juros de ") + TextoValorInstrucao(t.ValorMoraJuros) + QStringLiteral(" por dia de atraso");
        if (!t.DataMoraJuros.IsNull())
            linha += QStringLiteral(" para pagamento a partir de ") + TextoData(t.DataMoraJuros);
        linhas << linha;
    }
    return linhas;
}

bool Correspondente(const TbqTitulo& titulo, const char* banco) {
    return titulo.Cedente.ContaBancaria.BancoCorrespondente == QLatin1String(banco);
}

// The CEP goes in as stored here, while ValoresGerais passes the payer's CEP through the mask.
QString EnderecoCorrespondente320(const TbqCedente& c) {
    const TbqEndereco& e = c.Endereco;
    return e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral(" - ") + e.CEP + u' ' + e.Bairro + u' ' + e.Cidade +
           u' ' + e.Estado;
}

QStringList LinhasCorrespondente320(const TbqTitulo& titulo, bool fiduciario) {
    const TbqCedente& c = titulo.Cedente;
    QStringList linhas;
    if (fiduciario)
        linhas << QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a ") + c.RazaoSocial;
    linhas << c.RazaoSocial + QStringLiteral(" CNPJ: ") + c.NumeroCPFCGC;
    linhas << EnderecoCorrespondente320(c);
    return linhas;
}

QString MascaraCnpj(const QString& numero) { return FormatarMascara(MascaraCnpjTexto, numero); }

// Only the two known kinds get a prefix and a mask; with another kind the number prints without a
// label.
QString CpfCnpjPagador(const TbqPessoa& p) {
    switch (p.TipoInscricao) {
    case tiPessoaFisica: return QStringLiteral("CPF: ") + FormatarMascara(MascaraCpf, p.NumeroCPFCGC);
    case tiPessoaJuridica: return QStringLiteral("CNPJ: ") + MascaraCnpj(p.NumeroCPFCGC);
    default: return p.NumeroCPFCGC;
    }
}

QString LegendaInstrucoes(const TbqTitulo& titulo) {
    // The comparison is exact, so a lower-case "s" or an empty setting names the beneficiário.
    return titulo.Cedente.ContaBancaria.BoletoResponsabilidade == QLatin1String("S")
               ? QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                                "Sacador/Avalista.)")
               : QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                                "beneficiário.)");
}

// Fields not assigned here keep the struct's defaults, which leave the design's font size alone
// and place the beneficiary by its address.
ValoresFormulario ValoresGerais(const TbqTitulo& t, const BoletoTexts& textos, const QStringList& linhas) {
    ValoresFormulario v;
    v.localPagamento = Maiusculas(t.LocalPagamento);
    v.vencimento = TextoData(t.DataVencimento);
    v.parcela = t.Parcela;
    v.nomeCedente = Maiusculas(t.Cedente.Nome);
    v.enderecoCedente = t.Cedente.EnderecoCedente;
    v.agenciaCodigoCedente = textos.AgenciaCodigoCedente;
    v.legendaInstrucoes = LegendaInstrucoes(t);
    v.dataDocumento = TextoData(t.DataDocumento);
    v.numeroDocumento = t.NumeroDocumento;
    v.cip = t.Cedente.ContaBancaria.CIP;
    v.especieDocumento = textos.EspecieDocumento;
    // Everything except adNao prints as accepted.
    v.aceite = t.AceiteDocumento == adNao ? QStringLiteral("N") : QStringLiteral("S");
    v.dataProcessamento = hoje();
    v.nossoNumero = textos.NossoNumero;
    v.usoBanco = textos.UsoBanco;
    v.carteira = textos.Carteira;
    v.especieMoeda = QStringLiteral("R$");
    v.valorDocumento = TextoValor(t.ValorDocumento);
    v.instrucoes = linhas;
    // These three amounts print only when positive; at zero the field stays blank, leaving the box
    // free on paper.
    if (t.DescontoAbatimento > Currency()) v.descontoAbatimento = TextoValor(t.DescontoAbatimento);
    if (t.ValorCobrado > Currency()) v.valorCobrado = TextoValor(t.ValorCobrado);
    if (t.ValorOutrosCreditos > Currency()) v.outrosAcrescimos = TextoValor(t.ValorOutrosCreditos);
    const TbqEndereco& e = t.Sacado.Endereco;
    v.sacadoNome = Maiusculas(t.Sacado.Nome);
    // Three blanks set the complement apart, as in "RUA A, 10   CASA 2"; they remain at the end
    // when there is no complement.
    v.sacadoEndereco = Maiusculas(e.Rua + QStringLiteral(", ") + e.Numero + QStringLiteral("   ") + e.Complemento);
    v.sacadoCidade = Maiusculas(FormatarMascara(MascaraCep, e.CEP) + QStringLiteral("    ") + e.Bairro +
                                QStringLiteral("    ") + e.Cidade + QStringLiteral("    ") + e.Estado);
    v.sacadoCpfCnpj = CpfCnpjPagador(t.Sacado);
    v.codigoBaixa = textos.NossoNumero;
    // The guarantor's name decides whether the row has content, so a tax number without a name is
    // not printed. The number takes the CNPJ mask whatever the kind of person.
    if (!t.SacadoAvalista.Nome.isEmpty()) {
        v.avalistaNome = Maiusculas(t.SacadoAvalista.Nome);
        v.avalistaCpfCnpj = QStringLiteral("CNPJ: ") + MascaraCnpj(t.SacadoAvalista.NumeroCPFCGC);
    }
    return v;
}

// Writes blanks as well as values, so an empty member of the struct clears the field instead of
// keeping an earlier text. Fields that a design may leave out are looked up with TemCampo before
// they are written.
void EscreverFormulario(BoletoReport& r, Parte parte, const ValoresFormulario& v) {
    const QString s = SufixoDaParte(parte);
    const auto set = [&](const char* base, const QString& text) { r.SetText(Nome(base, s), text); };

    ReportElement& local = r.Campo(Nome("txtLocalPagamento", s));
    local.text = v.localPagamento;
    if (v.fonteLocal > 0) local.fontSize = v.fonteLocal;
    set("txtDataVencimento", v.vencimento);
    // DesenharFormulario creates this field only for forms with an instalment box.
    if (r.TemCampo(Nome("txtParcela", s))) set("txtParcela", v.parcela);

    ReportElement& nome = r.Campo(Nome("txtNomeCedente", s));
    ReportElement& endereco = r.Campo(Nome("txtEnderecoCedente", s));
    nome.text = v.nomeCedente;
    // With an address, the name stands to the right of its caption and the address below it.
    // Without one, the name moves under the caption to the left edge, and the caption moves as
    // well.
    if (v.posicionarBeneficiario) {
        const bool comEndereco = !v.enderecoCedente.isEmpty();
        const PosicaoBeneficiario pos = comEndereco ? PosicaoComEndereco(parte) : PosicaoSemEndereco(parte);
        nome.rect.moveTopLeft(QPointF(pos.esquerdaNome, pos.topoNome));
        // Moving keeps the old width, so the right edge is set afterwards: from left 48 to left 8
        // the width grows from 460 to 500, and the text still ends 4 units before the right-hand
        // column at 512.
        nome.rect.setRight(508);
        r.Campo(Nome("lblNomeCedente", s)).rect.moveTop(pos.topoLegenda);
        endereco.text = v.enderecoCedente;
        endereco.visible = comEndereco;
        if (comEndereco) endereco.rect.moveTop(pos.topoEndereco);
    } else {
        // With a fixed name position there is no room reserved for the address, so it is hidden
        // even if the title has one.
        endereco.text.clear();
        endereco.visible = false;
    }

    set("txtAgenciaCodigoCedente", v.agenciaCodigoCedente);
    set("lblInstrucoes", v.legendaInstrucoes);
    set("txtDataDocumento", v.dataDocumento);
    set("txtNumeroDocumento", v.numeroDocumento);
    // The registration form's CIP field has a name of its own without the suffix, the same
    // exception DesenharFormulario makes.
    const QString cip = parte == Parte::Ficha ? QStringLiteral("txtCip2") : Nome("txtCIP", s);
    if (r.TemCampo(cip)) r.SetText(cip, v.cip);
    set("txtEspecieDocumento", v.especieDocumento);
    set("txtAceite", v.aceite);
    set("txtDataProcessamento", v.dataProcessamento);
    set("txtNossoNumero", v.nossoNumero);
    set("txtUsoBanco", v.usoBanco);
    set("txtCarteira", v.carteira);
    set("txtEspecieMoeda", v.especieMoeda);
    set("txtQuantidadeMoeda", QString());
    set("txtValorMoeda", QString());
    set("txtValorDocumento", v.valorDocumento);
    r.Campo(Nome("txtInstrucoes", s)).lines = v.instrucoes;
    set("txtValorDescontoAbatimento", v.descontoAbatimento);
    set("txtValorDescontoAbatimentoB", QString());
    set("txtValorMoraMulta", QString());
    set("txtValorMoraMultaB", v.outrosAcrescimos);
    set("txtValorCobrado", v.valorCobrado);
    // Only the captions are blanked; the values in those two rows are still written above.
    if (v.apagarLegendasDeducoesAcrescimos) {
        set("lblOutrasDeducoes", QString());
        set("lblOutrosAcrescimos", QString());
    }
    set("txtSacadoNome", v.sacadoNome);
    set("txtSacadoRuaNumeroComplemento", v.sacadoEndereco);
    set("txtSacadoCEPBairroCidadeEstado", v.sacadoCidade);
    set("txtSacadoCPFCGC", v.sacadoCpfCnpj);
    set("txtCodigoBaixa", v.codigoBaixa);
    // The caption belongs to the row too: without a guarantor it is emptied along with the name
    // and number.
    if (r.TemCampo(Nome("lblSacadoAvalista", s))) {
        const bool avalista = !v.avalistaNome.isEmpty();
        set("lblSacadoAvalista", avalista ? QStringLiteral("Sacador / Avalista ") : QString());
        set("txtSacadoAvalistaNome", avalista ? v.avalistaNome : QString());
        set("txtSacadoAvalistaCPFCGC", avalista ? v.avalistaCpfCnpj : QString());
    }
}

void ReciboLinhaDigitavel(BoletoReport& r, const TbqTitulo& titulo, const QString& linhaDigitavel) {
    ReportElement& linha = r.Campo(QStringLiteral("txtLinhaDigitavel"));
    ReportElement& pagador = r.Campo(QStringLiteral("lblReciboPagador"));
    ReportElement& sacado = r.Campo(QStringLiteral("lblReciboSacado"));
    // One flag drives both headings, so exactly one of the two shows, and setting both each time
    // keeps a refilled report consistent.
    const bool mostrar = titulo.Cedente.LinhaDigitavelRecibPagador == QLatin1String("1");
    linha.text = mostrar ? linhaDigitavel : QString();
    linha.visible = mostrar;
    pagador.text = mostrar ? QStringLiteral("Recibo Pagador") : QString();
    pagador.visible = mostrar;
    sacado.visible = !mostrar;
}

ValoresEntrega ValoresEntregaGerais(const TbqTitulo& t, const BoletoTexts& textos) {
    ValoresEntrega v;
    v.localPagamento = Maiusculas(t.LocalPagamento);
    v.vencimento = TextoData(t.DataVencimento);
    v.nomeCedente = Maiusculas(t.Cedente.Nome);
    v.agenciaCodigoCedente = textos.AgenciaCodigoCedente;
    v.numeroDocumento = t.NumeroDocumento;
    v.dataProcessamento = hoje();
    v.nossoNumero = textos.NossoNumero;
    v.especieMoeda = QStringLiteral("R$");
    v.valorDocumento = TextoValor(t.ValorDocumento);
    v.sacadoNome = Maiusculas(t.Sacado.Nome);
    return v;
}

void EscreverEntrega(BoletoReport& r, const ValoresEntrega& v) {
    r.SetText(QStringLiteral("txtLocalPagamentoEntrega"), v.localPagamento);
    r.SetText(QStringLiteral("txtDataVencimentoEntrega"), v.vencimento);
    r.SetText(QStringLiteral("txtNomeCedenteEntrega"), v.nomeCedente);
    r.SetText(QStringLiteral("txtAgenciaCodigoCedenteEntrega"), v.agenciaCodigoCedente);
    r.SetText(QStringLiteral("txtNumeroDocumentoEntrega"), v.numeroDocumento);
    r.SetText(QStringLiteral("txtDataProcessamentoEntrega"), v.dataProcessamento);
    r.SetText(QStringLiteral("txtNossoNumeroEntrega"), v.nossoNumero);
    r.SetText(QStringLiteral("txtEspecieMoedaEntrega"), v.especieMoeda);
    r.SetText(QStringLiteral("txtValorDocumentoEntrega"), v.valorDocumento);
    r.SetText(QStringLiteral("txtSacadoNomeEntrega"), v.sacadoNome);
}

// Both bands are set to on or off explicitly, so the result does not depend on how the report was
// before. The returned pair lets the caller skip filling a band that will not print.
BandasOpcionais HabilitarBandas(BoletoReport& r, const TbqTitulo& t) {
    const BandasOpcionais b{t.ImprimeComprovanteEntrega == aSim, t.ImprimeFichaRegistro == tSim};
    r.Band(QStringLiteral("QRBandComprovanteEntrega")).enabled = b.entrega;
    r.Band(QStringLiteral("QRFichaRegistro")).enabled = b.ficha;
    return b;
}

// The names end in a literal 3, so the compensation form has to be drawn with that suffix for
// these fields to exist.
void EscreverCodigoBarras(BoletoReport& r, const TbqCobCodBar& codigo) {
    r.SetText(QStringLiteral("txtLinhaDigitavel3"), codigo.LinhaDigitavel());
    ReportElement& barras = r.Campo(QStringLiteral("imgCodigoBarras3"));
    barras.barras = codigo.SequenciaBarras();
    barras.text = codigo.Codigo;
}

} // namespace praxo::boleto
