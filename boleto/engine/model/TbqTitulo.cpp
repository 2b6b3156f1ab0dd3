/*
 * Gives a title its starting payment place, its computed values and its copying. Barcode and check
 * digit are not stored: each call hands the whole title to the bank or barcode code, which works
 * from the fields as they stand at that moment.
 */
#include "TbqTitulo.h"

#include "boleto/engine/banks/BankDispatch.h"
#include "boleto/engine/barcode/BarcodeBuilder.h"

#include "platform/Errors.h"

#include <QLocale>

namespace praxo::boleto {

TbqTitulo::TbqTitulo() : LocalPagamento(QString::fromUtf8(LocalPagamentoPadrao)) {}

TbqCobCodBar TbqTitulo::CodigoBarra() { return MontarCodigoBarra(*this); }

QString TbqTitulo::CalcularDigitoNossoNumero() const { return DigitoNossoNumeroDoBanco(*this); }

// Copies field by field, so a field added to the class is left out until it gets a line here,
// unlike with the defaulted copy constructor and assignment. TbqTituloList::Add copies through
// this method into a new title, so there the two uncopied fields start empty.
void TbqTitulo::Assign(const TbqTitulo& s) {
    OcorrenciaOriginal = s.OcorrenciaOriginal;
    TipoOcorrencia = s.TipoOcorrencia;
    MotivoRejeicaoComando = s.MotivoRejeicaoComando;
    Cedente.Assign(s.Cedente);
    Sacado.Assign(s.Sacado);
    SacadoAvalista.Assign(s.SacadoAvalista);
    LocalPagamento = s.LocalPagamento;
    SeuNumero = s.SeuNumero;
    NossoNumero = s.NossoNumero;
    NumeroDocumento = s.NumeroDocumento;
    Carteira = s.Carteira;
    AceiteDocumento = s.AceiteDocumento;
    ImprimeComprovanteEntrega = s.ImprimeComprovanteEntrega;
    ImprimeFichaRegistro = s.ImprimeFichaRegistro;
    EspecieDocumento = s.EspecieDocumento;
    DataProcessamento = s.DataProcessamento;
    DataDocumento = s.DataDocumento;
    DataVencimento = s.DataVencimento;
    DataOcorrencia = s.DataOcorrencia;
    DataCredito = s.DataCredito;
    DataAbatimento = s.DataAbatimento;
    DataDesconto = s.DataDesconto;
    DataMoraJuros = s.DataMoraJuros;
    DataProtesto = s.DataProtesto;
    DataBaixa = s.DataBaixa;
    ValorDocumento = s.ValorDocumento;
    ValorDespesaCobranca = s.ValorDespesaCobranca;
    ValorAbatimento = s.ValorAbatimento;
    ValorDesconto = s.ValorDesconto;
    ValorMoraJuros = s.ValorMoraJuros;
    ValorIOF = s.ValorIOF;
    ValorOutrasDespesas = s.ValorOutrasDespesas;
    ValorOutrosCreditos = s.ValorOutrosCreditos;
    DescontoAbatimento = s.DescontoAbatimento;
    ValorCobrado = s.ValorCobrado;
    Instrucoes = s.Instrucoes;
    EmissaoBoleto = s.EmissaoBoleto;
    Parcela = s.Parcela;
    TipoIdentificadorBoleto = s.TipoIdentificadorBoleto;
    CobrancaRegistrada = s.CobrancaRegistrada;
    GeraObsevacaoPadraoVariaveis = s.GeraObsevacaoPadraoVariaveis;
}

QString TbqTitulo::ModuloHsbc(const QString& valor1, const QString& valor2, const QString& valor3) {
    // Uses the program's default locale, so whether a comma or a point marks the decimals depends
    // on that setting.
    const QLocale locale;
    double sum = 0;
    for (const QString* text : {&valor1, &valor2, &valor3}) {
        bool ok = false;
        const double value = locale.toDouble(text->trimmed(), &ok);
        // An empty or blank text also ends here, as it does not convert; it does not count as
        // zero.
        if (!ok) throw Error(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(*text));
        sum += value;
    }
    // The result has a point for decimals whatever the locale. Fifteen digits hide binary
    // rounding: 0.1 + 0.2 gives "0.3". From 1e15 on the text turns to exponent form.
    return QString::number(sum, 'g', 15);
}

} // namespace praxo::boleto
