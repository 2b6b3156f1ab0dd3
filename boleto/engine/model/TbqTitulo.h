// One boleto: the title with its payee, payer and guarantor. Computed properties (barcode,
// check digit of the nosso número, bank name) are worked out again on every read, so a
// caller may change anything between reads.
#pragma once

#include "Currency.h"
#include "Enumerations.h"
#include "TDateTime.h"
#include "TbqCedente.h"
#include "TbqCobCodBar.h"
#include "TbqPessoa.h"

#include <QString>
#include <QStringList>

namespace praxo::boleto {

inline constexpr const char* LocalPagamentoPadrao = "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO";

class TbqTitulo {
public:
    TbqTitulo();
    // Virtual so that a list of titles can find the items of a derived class.
    virtual ~TbqTitulo() = default;
    TbqTitulo(const TbqTitulo&) = default;
    TbqTitulo& operator=(const TbqTitulo&) = default;
    TbqTitulo(TbqTitulo&&) = default;
    TbqTitulo& operator=(TbqTitulo&&) = default;

    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString OcorrenciaOriginal;
    QString MotivoRejeicaoComando;
    QString LocalPagamento;
    TbqCedente Cedente;
    TbqPessoa Sacado;
    TbqPessoa SacadoAvalista;
    QString SeuNumero;
    QString NossoNumero;  // without its check digit
    QString NumeroDocumento;
    QString Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    TDateTime DataProcessamento, DataDocumento, DataVencimento, DataOcorrencia, DataCredito, DataAbatimento,
        DataDesconto, DataMoraJuros, DataProtesto, DataBaixa;
    Currency ValorDocumento, ValorDespesaCobranca, ValorAbatimento, ValorDesconto, ValorMoraJuros, ValorIOF,
        ValorOutrasDespesas, ValorOutrosCreditos;
    QStringList Instrucoes;  // a value: writing it copies the caller's lines
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    Currency DescontoAbatimento, ValorCobrado;
    QString Parcela;
    int TipoIdentificadorBoleto = 4;  // carried for the caller; no rule reads it
    int CobrancaRegistrada = 1;  // 1 registered, 0 unregistered
    QString DataJuliana;  // bank 399's unregistered due date, given by the caller
    QString ChaveASBACE;  // bank 021's key, written by every barcode build
    int GeraObsevacaoPadraoVariaveis = 0;

    // The 44-digit barcode. Rewrites ChaveASBACE (the free field for bank 021, empty for
    // every other bank). Raises the bank's dispatch messages, the check digits' conversion
    // error, and refuses amounts the barcode cannot carry and due dates before 07/10/1997.
    TbqCobCodBar CodigoBarra();
    // The check digit of NossoNumero by the payee bank's rules.
    QString DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }
    QString CalcularDigitoNossoNumero() const;

    // Copies everything but DataJuliana and ChaveASBACE (persons through their own Assign).
    void Assign(const TbqTitulo& source);

    // The sum of three decimal texts (locale separators), shortest general form.
    static QString ModuloHsbc(const QString& valor1, const QString& valor2, const QString& valor3);
};

} // namespace praxo::boleto
