// The filling shared by the four layouts: the working texts of a boleto, the instruction
// lines, the values of each form as the general rules give them, and the writing of those
// values into a report. Each layout's fill method takes the general values and changes
// what its bank prints differently.
#pragma once

#include "LayoutDesign.h"

#include "boleto/engine/banks/BankRules.h"
#include "boleto/engine/model/TbqTitulo.h"

#include <QString>
#include <QStringList>

namespace praxo::boleto {

// "dd/mm/yyyy"; empty for no date.
QString TextoData(TDateTime data);
// "1.234,56".
QString TextoValor(Currency valor);
// "R$ 1.234,56" ("-R$ 1,00" for a negative amount), as the instruction lines show it.
QString TextoValorInstrucao(Currency valor);
// Upper-cased with the accented letters.
inline QString Maiusculas(const QString& texto) { return texto.toUpper(); }

// Refuses an empty or zero nosso número: "Nosso Número em branco ou Inválido (" +
// NossoNumero + ")!"; a text that is not a whole number raises the conversion error.
void VerificarNossoNumero(const QString& nossoNumero);

// The five texts the bank rules may rewrite, with the general defaults: agency/payee code,
// the nosso número (with its digit when the account asks), the carteira, empty espécie
// and uso do banco. Checks the nosso número first, then lets the bank's FormatarBoleto run.
BoletoTexts TextosDeTrabalho(const TbqTitulo& titulo, const QString& agenciaCodigoCedente, bool comDigito);
// Agency + "/" + payee code.
QString AgenciaCodigoPadrao(const TbqTitulo& titulo);

// The standard lines of GeraObsevacaoPadraoVariaveis = 1 (protest, rebate, discount, interest).
QStringList LinhasPadrao(const TbqTitulo& titulo);
// The payee's address as correspondent 320's line prints it.
QString EnderecoCorrespondente320(const TbqCedente& cedente);
// Correspondent 320's lines; `fiduciario` adds the "Titulo cedido fiduciariamente" line first.
QStringList LinhasCorrespondente320(const TbqTitulo& titulo, bool fiduciario);
bool Correspondente(const TbqTitulo& titulo, const char* banco);

// The payer's tax number by its kind: "CPF: " with the CPF mask, "CNPJ: " with the CNPJ
// mask, or the number as it stands.
QString CpfCnpjPagador(const TbqPessoa& pessoa);
QString MascaraCnpj(const QString& numero);

// The instructions caption of the general layout by the account's BoletoResponsabilidade.
QString LegendaInstrucoes(const TbqTitulo& titulo);

// Everything one form (payer's receipt, registration form, compensation form) prints.
struct ValoresFormulario {
    QString localPagamento;
    double fonteLocal = 0;  // points; 0 keeps the design size
    QString vencimento;
    QString parcela;
    QString nomeCedente;
    QString enderecoCedente;  // empty: the line is hidden and the name moves left
    bool posicionarBeneficiario = true;  // false: the layout's fixed name position
    QString agenciaCodigoCedente;
    QString legendaInstrucoes;
    QString dataDocumento, numeroDocumento, cip, especieDocumento, aceite, dataProcessamento, nossoNumero;
    QString usoBanco, carteira, especieMoeda, valorDocumento;
    QStringList instrucoes;
    QString descontoAbatimento, valorCobrado, outrosAcrescimos;
    bool apagarLegendasDeducoesAcrescimos = false;
    QString sacadoNome, sacadoEndereco, sacadoCidade, sacadoCpfCnpj, codigoBaixa;
    QString avalistaNome, avalistaCpfCnpj;  // no name: the whole row is blank
};

// The general rules for one form; `textos` are the working texts after the bank rules.
ValoresFormulario ValoresGerais(const TbqTitulo& titulo, const BoletoTexts& textos, const QStringList& linhas);
// Writes the values into the form of that part (fields named with its suffix).
void EscreverFormulario(BoletoReport& relatorio, Parte parte, const ValoresFormulario& v);

// The receipt's typeable line, shown when the payee's LinhaDigitavelRecibPagador is "1".
void ReciboLinhaDigitavel(BoletoReport& relatorio, const TbqTitulo& titulo, const QString& linhaDigitavel);

struct ValoresEntrega {
    QString localPagamento, vencimento, nomeCedente, agenciaCodigoCedente, numeroDocumento, dataProcessamento;
    QString nossoNumero, especieMoeda, valorDocumento, sacadoNome;
};
ValoresEntrega ValoresEntregaGerais(const TbqTitulo& titulo, const BoletoTexts& textos);
void EscreverEntrega(BoletoReport& relatorio, const ValoresEntrega& v);

// Enables the optional bands as the title asks; returns whether each one prints.
struct BandasOpcionais {
    bool entrega;
    bool ficha;
};
BandasOpcionais HabilitarBandas(BoletoReport& relatorio, const TbqTitulo& titulo);

// The compensation form's typeable line and barcode.
void EscreverCodigoBarras(BoletoReport& relatorio, const TbqCobCodBar& codigo);

} // namespace praxo::boleto
