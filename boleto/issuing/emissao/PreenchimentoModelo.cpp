/*
 * Turns one row of the title query and the caller's context into a complete boleto model. The fill
 * steps run in a fixed order because later ones read what earlier ones stored: the correspondent
 * step tests the model's bank code and CobrancaRegistrada, and the billing method's lines test the
 * correspondent bank. The observation callback runs midway and leaves two flags in the shared
 * context, which the protest lines and the final rebate then consult. The row's bank, the billing
 * method, the value option and the laser flag choose between the variants.
 */
#include "PreenchimentoModelo.h"

#include "platform/Dataset.h"
#include "platform/Errors.h"
#include "routines/files/FileRoutines.h"
#include "routines/text/Strings.h"

#include "ObservacaoBoleto.h"

namespace praxo::boleto {
namespace {

const Field& campo(const Dataset& t, const char* nome) { return t.FieldByName(QLatin1String(nome)); }
// A null column comes back as an empty string, so code that must tell null from empty tests
// campo().IsNull() itself.
QString texto(const Dataset& t, const char* nome) { return campo(t, nome).IsNull() ? QString() : campo(t, nome).AsString(); }
double numero(const Dataset& t, const char* nome) { return campo(t, nome).AsFloat(); }
int inteiro(const Dataset& t, const char* nome) { return campo(t, nome).AsInteger(); }

// A null column gives a default TDateTime instead of a converted date.
TDateTime data(const Dataset& t, const char* nome) {
    const Field& f = campo(t, nome);
    return f.IsNull() ? TDateTime() : TDateTime::FromDate(f.AsDate());
}

// Goes through text with four decimals, so the double is rounded there before it becomes Currency:
// 12.34567 is parsed from "12.3457".
Currency moeda(double valor) { return Currency::Parse(QString::number(valor, 'f', 4)); }

// A payee code written as a number with `largura` digits; a code that is not a number is
// refused by name, since it would print a wrong barcode.
QString codigoNumerico(const QString& valor, int largura, const char* coluna) {
    const QString v = valor.trimmed();
    // A blank code is not refused; it becomes all zeros, nine of them for a width of 9.
    if (v.isEmpty()) return QString(largura, u'0');
    for (QChar c : v)
        if (!c.isDigit())
            throw Error(QStringLiteral("O código do cedente \"%1\" (%2) não é um número.").arg(v, QLatin1String(coluna)));
    // Leading zeros go first, so padding in the stored code does not count towards the width:
    // "000000000123" at width 9 gives "000000123". The loop keeps the last digit, so "000" ends as
    // a single zero before it is padded again.
    QString s = v;
    while (s.size() > 1 && s.startsWith(u'0')) s.remove(0, 1);
    // The width is a minimum: a ten-digit code at width 9 keeps its ten digits.
    return s.size() >= largura ? s : QString(largura - s.size(), u'0') + s;
}

// The guarantor's CNPJ: its digits as a number with at least 14 digits; 15 zeros when it
// holds no digit.
QString FormataCnpjAvalista(const QString& cnpj) {
    // Stripping the zeros before padding brings a 15-digit number with one leading zero back to 14
    // digits, while an 11-digit number gains three zeros in front.
    QString d = SomenteNumeros(cnpj);
    if (d.isEmpty()) return QStringLiteral("000000000000000");
    while (d.size() > 1 && d.startsWith(u'0')) d.remove(0, 1);
    return d.size() >= 14 ? d : QString(14 - d.size(), u'0') + d;
}

// 00.000.000/0000-00 for 14 digits; anything else as it is.
QString FormataCnpj(const QString& d) {
    // The groups are cut by position: 11222333000144 becomes 11.222.333/0001-44.
    if (d.size() != 14) return d;
    return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
}

// The postal code and the state are cut to the engine's lengths; street, district and city pass
// whole.
void endereco(TbqEndereco& e, const QString& rua, const QString& cep, const QString& bairro, const QString& cidade,
              const QString& uf) {
    e.Rua = rua;
    e.CEP = cep.left(TamanhoCEP);
    e.Bairro = bairro;
    e.Cidade = cidade;
    e.Estado = uf.left(TamanhoEstado);
}

// Chooses the printed portfolio code. A non-null CARTEIRA_IMPRESSAO is the general answer, but
// banks 741 and 399 can override it; without it the bank's fixed code applies, and CARTEIRA serves
// the remaining cases.
QString carteira(const Dataset& t, int banco, const QString& metodo) {
    const int registrada = inteiro(t, "COBRANCA_REGISTRADA");
    if (!campo(t, "CARTEIRA_IMPRESSAO").IsNull()) {
        if (banco == 741) return QStringLiteral("19");
        // Any registration value other than 0 or 1 falls through to the stored print code.
        if (banco == 399 && inteiro(t, "TIPO_COBRANCA_CARTEIRA") == 0) {
            if (registrada == 1) return QStringLiteral("CSB");
            if (registrada == 0) return QStringLiteral("CNR");
        }
        return texto(t, "CARTEIRA_IMPRESSAO");
    }
    if (banco == 453) return QStringLiteral("CS-46");
    if (banco == 422 && metodo == QLatin1String("METODO_H")) return QStringLiteral("02");
    // With no print code TIPO_COBRANCA_CARTEIRA is not consulted, and every registration value but
    // 1 means CNR.
    if (banco == 399) return registrada == 1 ? QStringLiteral("CSB") : QStringLiteral("CNR");
    if (banco == 741) return QStringLiteral("19");
    return texto(t, "CARTEIRA");
}

} // namespace

// An empty value keeps its place, so the separators between the six values remain: agency 1234
// with digit 5 and nothing else gives "1234|5||||". postoAgencia is not part of the key.
QString DadosAgencia::Juntos() const {
    return QStringList{codigoAgenciaDefault, digitoAgenciaDefault, codigoAgenciaCorrespondente,
                       digitoAgenciaCorrespondente, numeroContaCorrespondente, digitoContaCorrespondente}
        .join(u'|');
}

// Codes are written without padding, so bank 1 becomes "1" and not "001"; comparisons with the
// model's code must use that form.
QString BancoDoModelo(int codigoBanco) {
    return codigoBanco == 107 || codigoBanco == 741 ? QStringLiteral("237") : QString::number(codigoBanco);
}

namespace {

// Local of payment and dates.
void fillPaymentPlaceAndDates(TbqTitulo& m, const Dataset& t, int banco) {
    // Only a null column falls back to the Itaú sentence or the customer's city.
    if (!campo(t, "LOCAL_PAGAMENTO").IsNull())
        m.LocalPagamento = texto(t, "LOCAL_PAGAMENTO");
    else if (banco == 341)
        m.LocalPagamento = QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ");
    else
        m.LocalPagamento = texto(t, "CIDADE");
    m.Cedente.LinhaDigitavelRecibPagador = texto(t, "LINHA_DIGITAVEL_RECIB_PAGADOR");
    m.DataVencimento = data(t, "DATA_VENCIMENTO");
    m.DataJuliana = texto(t, "VENCIMENTO_JULIANO");
    m.Parcela = texto(t, "PARCELA");
    m.TipoIdentificadorBoleto = inteiro(t, "TIPO_IDENTIFICADOR_BOLETO");
    // Stored before fillCorrespondentAndAgency runs, which reads it from the model to recognise an
    // unregistered 399 boleto.
    m.CobrancaRegistrada = inteiro(t, "COBRANCA_REGISTRADA");
}

// The payee codes: the laser print always takes CODIGO_CEDENTE, Daycoval its own columns,
// and Santander a 7-digit code when the stored one is that short.
void fillPayeeCodes(TbqCedente& ced, const Dataset& t, const ContextoPreenchimento& c, int banco) {
    const QString codigoCedente = texto(t, "CODIGO_CEDENTE");
    // This test comes first, so on the laser print the special columns of 707 and 224 and the
    // short code of 33 do not apply.
    if (c.impressaoLaser) {
        ced.CodigoCedente = codigoNumerico(codigoCedente, 9, "CODIGO_CEDENTE");
        ced.DigitoCodigoCedente = texto(t, "DIGITO_CEDENTE");
        ced.CodigoConvenio = texto(t, "CODIGO_EMPRESA_BANCO");
    } else if (banco == 707) {
        ced.CodigoCedente = codigoNumerico(texto(t, "CODIGO_CEDENTE_DAYCOVAL"), 9, "CODIGO_CEDENTE_DAYCOVAL");
        ced.DigitoCodigoCedente = texto(t, "DIGITO_CEDENTE_DAYCOVAL");
        ced.CodigoConvenio = texto(t, "OPERACAO_DAYCOVAL");
    } else {
        // The length is that of the stored text, before trimming or padding: at bank 33 "12345"
        // becomes "0012345", while "12345678" has eight characters and becomes "012345678".
        const bool sete = banco == 33 && codigoCedente.size() <= 7;
        ced.CodigoCedente = codigoNumerico(codigoCedente, sete ? 7 : 9, "CODIGO_CEDENTE");
        ced.DigitoCodigoCedente = texto(t, "DIGITO_CEDENTE");
        ced.CodigoConvenio = banco == 224 ? texto(t, "OPERACAO_DAYCOVAL") : texto(t, "CODIGO_EMPRESA_BANCO");
    }
    // Tests the stored code, because the padded one already has at least nine digits at this bank.
    ced.Cedente7posicoes = !c.impressaoLaser && banco == 104 && codigoCedente.size() == 7;
}

// Bank and payee.
void fillPayee(TbqTitulo& m, const Dataset& t, const ContextoPreenchimento& c, int banco) {
    TbqCedente& ced = m.Cedente;
    // The model gets the mapped bank, while the `banco` parameter keeps the row's own code for the
    // rules. The mapped code must be set before fillCorrespondentAndAgency compares it.
    ced.ContaBancaria.Banco.SetCodigo(BancoDoModelo(banco));
    ced.Nome = texto(t, "NOME_CEDENTE").isEmpty() ? c.cedente.cedente : texto(t, "NOME_CEDENTE");
    // Replaces whichever name the line above chose, the company fallback included.
    if (banco == 604 && !c.impressaoLaser) ced.Nome = texto(t, "NOME_BENEFICIARIO");
    // The printed payee line carries the payee's CNPJ too: a boleto must name the
    // beneficiary's tax number, and the general layout has no box of its own for it.
    ced.NumeroCPFCGC = SomenteNumeros(c.cedente.cgc);
    // With the flag off EnderecoCedente stays at its reset value. With it on, the result reads
    // like "Rua A, 10 - CNPJ: 11.222.333/0001-44", and the suffix is dropped when the company has
    // no tax number.
    if (inteiro(t, "IMPRIME_ENDERECO_CEDENTE") == 1)
        ced.EnderecoCedente = texto(t, "ENDERECO_CEDENTE") +
                              (ced.NumeroCPFCGC.isEmpty() ? QString() : QStringLiteral(" - CNPJ: ") + FormataCnpj(ced.NumeroCPFCGC));
    ced.IdentificacaoEmpresa = texto(t, "IDENTIFICACAO_EMPRESA_COBRANCA");
    ced.CodigoEmpresaBanco = texto(t, "CODIGO_EMPRESA_BANCO");
    fillPayeeCodes(ced, t, c, banco);
}

// The account, its contract (453) and the agreement of banks 246 and 643.
void fillAccount(TbqTitulo& m, const Dataset& t, const ContextoPreenchimento& c, int banco) {
    TbqContaBancaria& conta = m.Cedente.ContaBancaria;
    conta.NumeroConta = texto(t, "CONTA_CORRENTE_DEFAULT");
    conta.DigitoConta = texto(t, "DIGITO_CONTA_CORRENTE_DEFAULT");
    conta.TipoConta = texto(t, "TIPO_CONTA");
    // Null becomes an empty string, so the later comparisons with "320" need no null test.
    conta.BancoCorrespondente = c.bancoCorrespondente.isNull() ? QString() : c.bancoCorrespondente.toString();
    conta.UsoBanco = texto(t, "USO_BANCO_COBRANCA");
    conta.ImprimirDigitoBoleto = inteiro(t, "IMPRIME_DIGITO_VERIFICADOR");
    conta.CIP = texto(t, "CIP");
    conta.NossoNumeroRegraPadrao = inteiro(t, "NOSSO_NUMERO_REGRA_PADRAO");
    conta.BoletoResponsabilidade =
        campo(t, "BOLETO_RESPONSABILIDADE").IsNull() ? QStringLiteral("B") : texto(t, "BOLETO_RESPONSABILIDADE");
    // Everything but "S", null included, means not accepted.
    m.AceiteDocumento = texto(t, "ACEITE_COBRANCA") == QLatin1String("S") ? adSim : adNao;
    // Must run after fillPayeeCodes, whose CodigoConvenio it replaces for these two banks.
    if ((banco == 246 || banco == 643) && !c.impressaoLaser)
        m.Cedente.CodigoConvenio = texto(t, "CODIGO_CONVENIO_PAGAMENTO");
    if (banco == 453) {
        // The contract is cut from fixed positions: "00001234567890" gives type "12", number
        // "3456789" and digit "0". The first four characters are skipped, and a shorter text
        // leaves the later parts empty.
        const QString id = texto(t, "IDENTIFICACAO_EMPRESA_COBRANCA");
        conta.TipoContrato = id.mid(4, 2);
        conta.NumeroContrato = id.mid(6, 7);
        conta.DigitoContrato = id.mid(13, 1);
    }
}

// The correspondent's payee data, the unregistered HSBC address and the agency.
void fillCorrespondentAndAgency(TbqTitulo& m, const Dataset& t, const ContextoPreenchimento& c) {
    TbqCedente& ced = m.Cedente;
    TbqContaBancaria& conta = ced.ContaBancaria;
    // The payee's address structure comes from the company record here, not from the title row.
    if (conta.BancoCorrespondente == QLatin1String("320")) {
        ced.RazaoSocial = c.cedente.cedente;
        ced.NumeroCPFCGC = SomenteNumeros(c.cedente.cgc);
        endereco(ced.Endereco, c.cedente.endereco, c.cedente.cep, c.cedente.bairro, c.cedente.cidade, c.cedente.uf);
    }
    // Tests the model's bank, set by fillPayee. When the block above has also run, only the street
    // is replaced and a complement added; postal code, district, city and state stay the
    // company's.
    if (conta.Banco.Codigo() == QLatin1String("399") && m.CobrancaRegistrada == 0) {
        ced.Endereco.Rua = texto(t, "ENDERECO_CEDENTE");
        ced.Endereco.Complemento = texto(t, "COMPLEMENTO_CEDENTE");
    }
    // These values come from the context and not from the row; the laser print reads them in the
    // same transaction as the nosso número.
    conta.CodigoAgencia = c.agencia.codigoAgenciaDefault;
    conta.DigitoAgencia = c.agencia.digitoAgenciaDefault;
    conta.CodigoAgenciaCorrespondente = c.agencia.codigoAgenciaCorrespondente;
    conta.DigitoAgenciaCorrespondente = c.agencia.digitoAgenciaCorrespondente;
    conta.NumeroContaCorrespondente = c.agencia.numeroContaCorrespondente;
    conta.DigitoContaCorrespondente = c.agencia.digitoContaCorrespondente;
    conta.PostoAgencia = c.agencia.postoAgencia;
}

// Discount or rebate and interest, unless the boleto carries the updated amount.
void fillCharges(TbqTitulo& m, const Dataset& t, const ContextoPreenchimento& c, double valor) {
    // The amount already includes these charges, so the fields keep their reset values and
    // addBillingMethodLines explains it in two lines instead.
    if (c.opcaoValor == 2)
        return;
    const QString& metodo = c.metodoFaturamento;
    // VALOR_DESCONTO goes to either the rebate or the discount, not both. Among the rebate methods
    // only METODO_E passes a date along.
    if (metodo == QLatin1String("METODO_C") || metodo == QLatin1String("METODO_H") || metodo == QLatin1String("METODO_E")) {
        m.ValorAbatimento = moeda(numero(t, "VALOR_DESCONTO"));
        if (metodo == QLatin1String("METODO_E")) m.DataAbatimento = data(t, "DATA_DESCONTO");
    } else {
        m.DataDesconto = data(t, "DATA_DESCONTO");
        m.ValorDesconto = moeda(numero(t, "VALOR_DESCONTO"));
    }
    // Under this setting MORA_DIARIA is a percentage of the title: 200.00 at 0.1 gives 0.20 a day.
    // Otherwise it is the daily amount itself. calculoMora is a setting apart from
    // metodoFaturamento, though both use such names.
    m.ValorMoraJuros = c.calculoMora == QLatin1String("METODO_C") ? moeda(valor * numero(t, "MORA_DIARIA") / 100)
                                                                  : moeda(numero(t, "MORA_DIARIA"));
}

// Document, portfolio and amounts.
void fillDocumentAndAmounts(TbqTitulo& m, const Dataset& t, const ContextoPreenchimento& c, int banco) {
    m.DataDocumento = data(t, "DATA_EMISSAO");
    m.NumeroDocumento = TrocaCaracteresInvalidos(texto(t, "NUMERO_TITULO"));
    m.DataProcessamento = TDateTime::FromDateTime(c.agora);
    m.NossoNumero = c.numeroBoletoTitulo;
    m.Carteira = carteira(t, banco, c.metodoFaturamento);
    const double valor = numero(t, "VALOR");
    m.ValorDocumento = moeda(valor);
    fillCharges(m, t, c, valor);
}

// The observation and the species; answers whether the observation added its line.
bool fillObservationAndSpecies(TbqTitulo& m, const Dataset& t, ContextoPreenchimento& c) {
    m.GeraObsevacaoPadraoVariaveis = 0;
    m.Instrucoes.clear();
    // The flags are cleared before the callback, so a reused context cannot carry the previous
    // title's placeholders into this one.
    c.observacaoValorAbatimento = 0;
    c.observacaoDiasProtesto = 0;
    // An unset callback counts as no observation line. It runs after the list is cleared because
    // it appends to that same list.
    const bool linhaObservacao = c.observacao && c.observacao(m);
    // Other species leave the model's value alone, and METODO_E or METODO_H may still change it to
    // an invoice afterwards.
    const QString especie = texto(t, "ESPECIE_BOLETO").trimmed();
    if (especie == QLatin1String("DM"))
        m.EspecieDocumento = edDuplicataMercantil;
    else if (especie == QLatin1String("DMI"))
        m.EspecieDocumento = edDuplicataMercantialIndicacao;
    return linhaObservacao;
}

// METODO_B of a local company: protest, payee CNPJ and the representative's and invoice's
// numbers.
void addMethodBLines(TbqTitulo& m, const Dataset& t, const ContextoPreenchimento& c, bool linhaObservacao) {
    // The limit is exclusive: 300.00 still gives 20 days and 300.01 gives 5.
    if (!c.impressaoLaser)
        m.Instrucoes << QStringLiteral("  ")
                     << (numero(t, "VALOR") > 300 ? QStringLiteral("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO")
                                                  : QStringLiteral("PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"));
    m.Instrucoes << QStringLiteral("  ") << QStringLiteral("C.N.P.J./CEDENTE - ") + c.cedente.cgc << QStringLiteral("  ");
    // Without an observation line, and off the laser print, this method contributes eight entries:
    // 2 for protest, 3 around the CNPJ, these 2 blanks and the final one.
    if (!linhaObservacao) m.Instrucoes << QStringLiteral("  ") << QStringLiteral("  ");
    // The conversion to a number drops leading zeros, so "000123" prints as NF: 123; an empty or
    // non-numeric invoice number prints as 0.
    m.Instrucoes << QStringLiteral("(") + texto(t, "CODIGO_CLIENTE_REPRESENTANTE") + QStringLiteral(") (NF: ") +
                        QString::number(texto(t, "NOTA_SAIDA").toLongLong()) + QStringLiteral(")");
}

// METODO_E without an observation line: an invoice with the fine, protest and payment-order
// lines, in each bank's order.
void addMethodELines(TbqTitulo& m, const ContextoPreenchimento& c, int banco, const QString& multa) {
    // `multa` arrives already formatted, so a fine of 2 reads "cobrar 2,00%".
    const QString multaLinha = QStringLiteral("Apos o vencimento cobrar ") + multa + QStringLiteral("%");
    const bool correspondente320 = m.Cedente.ContaBancaria.BancoCorrespondente == QLatin1String("320");
    // Tested first, so neither the laser flag nor correspondent 320 changes the lines of this
    // bank.
    if (banco == 453) {
        m.EspecieDocumento = edFatura;
        if (c.opcaoValor != 2) m.Instrucoes << multaLinha;
        m.Instrucoes << QStringLiteral("Sujeito a protesto apos 05 dias do vencimento");
    } else if (!correspondente320 && c.impressaoLaser) {
        m.EspecieDocumento = edFatura;
        m.Instrucoes << multaLinha;
        // The protest line is left out when the observation text already held the protest-days
        // placeholder.
        if (c.observacaoDiasProtesto == 0) m.Instrucoes << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento");
        m.Instrucoes << QStringLiteral("***Ordem de pagamento nao quita o boleto***");
    } else if (!correspondente320) {
        // Bank 1 becomes an invoice too but gets no lines. A title with correspondent 320 at any
        // bank but 453 reaches none of these branches and keeps its species.
        m.EspecieDocumento = edFatura;
        if (banco != 1) {
            if (c.opcaoValor != 2) m.Instrucoes << multaLinha;
            m.Instrucoes << QStringLiteral("***Ordem de pagamento nao quita o boleto***");
            if (c.observacaoDiasProtesto == 0) m.Instrucoes << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento");
        }
    }
}

// METODO_H of bank 107: the daily interest and the pledge to BBM.
void addMethodHLines(TbqTitulo& m, const Dataset& t, const ContextoPreenchimento& c) {
    m.EspecieDocumento = edFatura;
    if (c.opcaoValor != 2)
        m.Instrucoes << QStringLiteral("Após o vencimento cobrar R$") + FormataValorMilhar(numero(t, "VALOR") * numero(t, "MULTA")) +
                            QStringLiteral(" diários, referentes a mora.");
    m.Instrucoes << QStringLiteral("Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
}

// The billing method's lines, and the updated amount's two lines.
void addBillingMethodLines(TbqTitulo& m, const Dataset& t, const ContextoPreenchimento& c, int banco,
                           bool linhaObservacao) {
    const QString& metodo = c.metodoFaturamento;
    const QString multa = FormataValorSimples(numero(t, "MULTA"));
    // The branches exclude each other. METODO_B outside a local company adds nothing, and METODO_E
    // gives way entirely to an observation line.
    if (metodo == QLatin1String("METODO_B") && inteiro(t, "EMPRESA_LOCAL") == 1)
        addMethodBLines(m, t, c, linhaObservacao);
    else if (metodo == QLatin1String("METODO_E") && !linhaObservacao)
        addMethodELines(m, c, banco, multa);
    else if (metodo == QLatin1String("METODO_H") && banco == 107)
        addMethodHLines(m, t, c);
    // Stands outside the chain, so these two lines follow those of whichever method applied.
    if (c.opcaoValor == 2)
        m.Instrucoes << QStringLiteral("ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.")
                     << QStringLiteral("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");
}

// Payer, rebate, guarantor and delivery receipt.
void fillPayerAndGuarantor(TbqTitulo& m, const Dataset& t, const ContextoPreenchimento& c) {
    m.Sacado.Nome = texto(t, "NOME_CLIENTE");
    // A person's number is kept as stored, punctuation included. Every other value, null too, is
    // treated as a company.
    if (texto(t, "TIPO_INSCRICAO") == QLatin1String("F")) {
        m.Sacado.TipoInscricao = tiPessoaFisica;
        m.Sacado.NumeroCPFCGC = texto(t, "CNPJ_CLIENTE");
    } else {
        m.Sacado.TipoInscricao = tiPessoaJuridica;
        // The digits as stored: written with 15 digits the layout would print a shifted CNPJ.
        m.Sacado.NumeroCPFCGC = SomenteNumeros(texto(t, "CNPJ_CLIENTE"));
    }
    endereco(m.Sacado.Endereco, texto(t, "ENDERECO"), texto(t, "CEP"), texto(t, "BAIRRO"), texto(t, "CIDADE"),
             texto(t, "UF"));
    // An observation that held the rebate placeholder already states the rebate, so the field is
    // zeroed to avoid showing it twice. This is why the payer step must follow the observation.
    m.DescontoAbatimento = c.descontoAbatimentoBoleto == 1 && c.observacaoValorAbatimento == 0
                               ? moeda(numero(t, "DESCONTO_ABATIMENTO"))
                               : Currency();
    // Either condition is enough. With neither, the guarantor stays as the reset left it.
    if (!c.bancoCorrespondente.isNull() || inteiro(t, "IMPRIME_SACADOR_AVALISTA") == 1) {
        m.SacadoAvalista.Nome = texto(t, "SACADOR_AVALISTA");
        m.SacadoAvalista.NumeroCPFCGC = FormataCnpjAvalista(texto(t, "SACADOR_AVALISTA_CNPJ"));
    }
    // Null keeps the engine's own setting instead of forcing a no.
    if (!c.imprimeComprovanteEntrega.isNull())
        m.ImprimeComprovanteEntrega = c.imprimeComprovanteEntrega.toInt() == 1 ? aSim : aNao;
}

} // namespace

void PreencheModelo(TbqTitulo& m, const Dataset& t, ContextoPreenchimento& c) {
    m = TbqTitulo();
    // This is the unmapped code, so bank 107 still reaches its METODO_H lines although the model
    // itself says 237.
    const int banco = inteiro(t, "CODIGO_BANCO");
    fillPaymentPlaceAndDates(m, t, banco);
    fillPayee(m, t, c, banco);
    fillAccount(m, t, c, banco);
    fillCorrespondentAndAgency(m, t, c);
    fillDocumentAndAmounts(m, t, c, banco);
    const bool linhaObservacao = fillObservationAndSpecies(m, t, c);
    addBillingMethodLines(m, t, c, banco, linhaObservacao);
    fillPayerAndGuarantor(m, t, c);
}

} // namespace praxo::boleto
