// The batch's plain-text report: the file's data, then one block per title with only the
// values it has.
#include "TbqCobranca.h"

#include "boleto/engine/text/TextRoutines.h"

#include "platform/DateFormat.h"

namespace praxo::boleto {
namespace {

// Builds the listing as a list of texts that each helper appends to: the heading first, then a
// block per title, which in turn holds a block for each of its two persons. The helpers for text,
// date and amount add a labelled line only when there is a value, while the type of occurrence,
// the document value and the person headings are printed for every title. Occurrence codes become
// fixed Portuguese texts here, and a code without a case of its own gets the general text at the
// end, so a new code needs a case to be named.
QString textoOcorrencia(TTipoOcorrencia o) {
    switch (o) {
    case toRemessaRegistrar: return QStringLiteral("Registrar o título no banco");
    case toRemessaBaixar: return QStringLiteral("Baixar o título no banco");
    case toRemessaDebitarEmConta: return QStringLiteral("Debitar em conta");
    case toRemessaConcederAbatimento: return QStringLiteral("Conceder abatimento");
    case toRemessaCancelarAbatimento: return QStringLiteral("Cancelar abatimento");
    case toRemessaConcederDesconto: return QStringLiteral("Conceder desconto");
    case toRemessaCancelarDesconto: return QStringLiteral("Cancelar desconto");
    case toRemessaAlterarVencimento: return QStringLiteral("Alterar vencimento");
    case toRemessaProtestar: return QStringLiteral("Protestar o título");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("Cancelar instrução de protesto");
    case toRemessaDispensarJuros: return QStringLiteral("Dispensar juros");
    case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("Alterar nome e endereço do sacado");
    case toRemessaOutrasOcorrencias: return QStringLiteral("Outras ocorrências de remessa");
    case toRetornoRegistroConfirmado: return QStringLiteral("Registro do título foi confirmado");
    case toRetornoRegistroRecusado: return QStringLiteral("Registro do título foi recusado");
    case toRetornoComandoRecusado: return QStringLiteral("Comando recusado");
    case toRetornoLiquidado: return QStringLiteral("O título foi liquidado");
    case toRetornoBaixado: return QStringLiteral("O título foi baixado");
    case toRetornoRecebimentoInstrucaoBaixar: return QStringLiteral("Recebimento de instrução para baixar título");
    case toRetornoBaixaOuLiquidacaoEstornada: return QStringLiteral("Baixa / liquidação estornada");
    case toRetornoTituloEmSer: return QStringLiteral("Título em ser");
    case toRetornoRecebimentoInstrucaoConcederAbatimento:
        return QStringLiteral("Recebimento de instrução para conceder abatimento");
    case toRetornoAbatimentoConcedido: return QStringLiteral("Abatimento concedido");
    case toRetornoRecebimentoInstrucaoCancelarAbatimento:
        return QStringLiteral("Recebimento de instrução para cancelar abatimento");
    case toRetornoAbatimentoCancelado: return QStringLiteral("Abatimento cancelado");
    case toRetornoRecebimentoInstrucaoConcederDesconto:
        return QStringLiteral("Recebimento de instrução para conceder desconto");
    case toRetornoDescontoConcedido: return QStringLiteral("Desconto concedido");
    case toRetornoRecebimentoInstrucaoCancelarDesconto:
        return QStringLiteral("Recebimento de instrução para cancelar desconto");
    case toRetornoDescontoCancelado: return QStringLiteral("Desconto cancelado");
    case toRetornoRecebimentoInstrucaoAlterarDados: return QStringLiteral("Recebimento de instrução para alterar dados");
    case toRetornoDadosAlterados: return QStringLiteral("Dados alterados");
    case toRetornoRecebimentoInstrucaoAlterarVencimento:
        return QStringLiteral("Recebimento de instrução para alterar vencimento");
    case toRetornoVencimentoAlterado: return QStringLiteral("Vencimento alterado");
    case toRetornoRecebimentoInstrucaoProtestar: return QStringLiteral("Recebimento de instrução para protestar título");
    case toRetornoProtestado: return QStringLiteral("Título protestado");
    case toRetornoRecebimentoInstrucaoSustarProtesto:
        return QStringLiteral("Recebimento de instrução para sustar protesto");
    case toRetornoProtestoSustado: return QStringLiteral("Protesto sustado");
    case toRetornoDebitoEmConta: return QStringLiteral("Debitado em conta");
    case toRetornoRecebimentoInstrucaoAlterarNomeSacado:
        return QStringLiteral("Recebimento de instrução para alterar nome do sacado");
    case toRetornoNomeSacadoAlterado: return QStringLiteral("Nome do sacado alterado");
    case toRetornoRecebimentoInstrucaoAlterarEnderecoSacado:
        return QStringLiteral("Recebimento instrução para alterar endereço do sacado");
    case toRetornoEnderecoSacadoAlterado: return QStringLiteral("Endereço do sacado alterado");
    case toRetornoEncaminhadoACartorio: return QStringLiteral("Título encaminhado para cartório");
    case toRetornoRetiradoDeCartorio: return QStringLiteral("Título retirado do cartório");
    case toRetornoRecebimentoInstrucaoDispensarJuros:
        return QStringLiteral("Recebimento de instrucão para dispensar juros");
    case toRetornoJurosDispensados: return QStringLiteral("Juros dispensados");
    case toRetornoManutencaoTituloVencido: return QStringLiteral("Manutenção de título vencido");
    case toRetornoRecebimentoInstrucaoAlterarTipoCobranca:
        return QStringLiteral("Recebimento de instrução para alterar tipo de cobrança");
    case toRetornoTipoCobrancaAlterado: return QStringLiteral("Tipo de cobrança alterado");
    case toRetornoDespesasProtesto: return QStringLiteral("Despesas com protesto");
    case toRetornoDespesasSustacaoProtesto: return QStringLiteral("Despesas com sustação de protesto");
    case toRetornoProtestoOuSustacaoEstornado: return QStringLiteral("Protesto ou sustação estornado");
    case toRetornoDebitoTarifas: return QStringLiteral("Débito de tarifas");
    case toRetornoOutrasOcorrencias: return QStringLiteral("Outra ocorrência de retorno");
    default: return QStringLiteral("Outra ocorrência não identificada");
    }
}

// Has no test for a missing date, which would come out as 30/12/1899; callers check IsNull first.
QString data(TDateTime d) { return FormatDate(d.Date()); }

// The time is shown only when it is not midnight: 35710 gives just the day 07/10/1997, while
// 35710.25 also gives 06:00.
QString dataHora(TDateTime d) {
    const QDateTime dt = d.DateTime();
    return dt.time().msecsSinceStartOfDay() == 0 ? FormatDate(dt.date()) : FormatDateTime(dt);
}

QString valor(Currency v) { return v.ToDisplayString(); }

// Appends one to three lines: the name line in every case, then the address and the account if
// they have data.
void pessoa(const TbqPessoa& p, QStringList& r) {
    switch (p.TipoInscricao) {
    case tiPessoaFisica:
        // The mask has eleven digit places in groups of 3, 3, 3 and 2; the backslashes mark the
        // dots and the dash as literals.
        r << QStringLiteral(" Nome / CPF      : ") + p.Nome + QStringLiteral(" / ") +
                 FormatarMascara(QStringLiteral("!000\\.000\\.000\\-00;0; "), p.NumeroCPFCGC);
        break;
    case tiPessoaJuridica:
        // Here the mask has fourteen places, in groups of 2, 3, 3, 4 and 2.
        r << QStringLiteral(" Nome / CNPJ     : ") + p.Nome + QStringLiteral(" / ") +
                 FormatarMascara(QStringLiteral("!##\\.###\\.###\\/####\\-##;0; "), p.NumeroCPFCGC);
        break;
    // Without a known kind of person there is no mask to choose, so the number is printed as
    // stored.
    default: r << QStringLiteral(" Nome / Inscrição: ") + p.Nome + QStringLiteral(" / ") + p.NumeroCPFCGC; break;
    }
    // The address fields are joined for a single test: one filled field is enough to print the
    // whole line, with its separators. EMail is not among them, so an address with nothing else
    // prints no line.
    const TbqEndereco& e = p.Endereco;
    // Three digits after the dash: the postal code has eight, all of them shown.
    if (!Aparar(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado + e.CEP).isEmpty())
        r << QStringLiteral(" Endereço        : ") + e.Rua + u' ' + e.Numero + u' ' + e.Complemento +
                 QStringLiteral(" - ") + e.Bairro + QStringLiteral(" - ") + e.Cidade + QStringLiteral(" - ") +
                 e.Estado + QStringLiteral(" - ") + FormatarMascara(QStringLiteral("#####\\-###;0; "), e.CEP);
    const TbqContaBancaria& c = p.ContaBancaria;
    // The bank code alone decides this line; an agency or account number without a bank is not
    // shown. The test also keeps Nome() from being asked for the name of an empty code.
    if (!Aparar(c.Banco.Codigo()).isEmpty())
        r << QStringLiteral(" Banco/Ag./Conta : ") + c.Banco.Codigo() + u'-' + c.Banco.Digito() +
                 QStringLiteral(" - ") + c.Banco.Nome() + QStringLiteral(" / ") + Aparar(c.CodigoAgencia) +
                 QStringLiteral(" / ") + Aparar(c.NumeroConta) + u'-' + Aparar(c.DigitoConta);
}

// Appends one title's block. The order of the statements is the order of the lines in the listing,
// and the labels are padded by hand to keep the colons in one column.
void titulo(const TbqTitulo& t, QStringList& r) {
    r << QString() << QStringLiteral("Tipo ocorrência  : ") + textoOcorrencia(t.TipoOcorrencia);
    // The value is trimmed only for the test, so one of blanks alone is left out, while a printed
    // one keeps its own spaces.
    const auto seTiver = [&](const char* rotulo, const QString& v) {
        if (!Aparar(v).isEmpty()) r << QString::fromUtf8(rotulo) + v;
    };
    seTiver("Motivo rejeição  : ", t.MotivoRejeicaoComando);
    seTiver("Seu número       : ", t.SeuNumero);
    // Written out instead of using seTiver because the check digit may have to be added to the
    // same line.
    if (!Aparar(t.NossoNumero).isEmpty()) {
        QString nosso = QStringLiteral("Nosso número     : ") + t.NossoNumero;
        // The digit is computed only when the payee's account has the flag at exactly 1; any other
        // value prints the number alone.
        if (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1) nosso += QStringLiteral("-") + t.CalcularDigitoNossoNumero();
        r << nosso;
    }
    seTiver("Carteira         : ", t.Carteira);
    seTiver("Número documento : ", t.NumeroDocumento);
    // Captures r by reference like seTiver, so its lines land in place among the others.
    const auto seData = [&](const char* rotulo, TDateTime d) {
        if (!d.IsNull()) r << QString::fromUtf8(rotulo) + data(d);
    };
    seData("Data documento   : ", t.DataDocumento);
    seData("Data vencimento  : ", t.DataVencimento);
    seData("Data ocorrência  : ", t.DataOcorrencia);
    seData("Data crédito     : ", t.DataCredito);
    // Printed even when it is zero, unlike the amounts that go through seValor.
    r << QStringLiteral("Valor documento  : ") + valor(t.ValorDocumento);
    const Currency zero;
    // Strictly greater than zero: a negative amount is left out just as a zero one is.
    const auto seValor = [&](const char* rotulo, Currency v) {
        if (v > zero) r << QString::fromUtf8(rotulo) + valor(v);
    };
    seValor("Despesa cobrança : ", t.ValorDespesaCobranca);
    seData("Abatimento até   : ", t.DataAbatimento);
    seValor("Valor abatimento : ", t.ValorAbatimento);
    // The date decides the wording: with one, the amount is listed as a daily value under its
    // limit date; without one, as a single value. A date without an amount prints nothing.
    if (t.ValorDesconto > zero) {
        if (!t.DataDesconto.IsNull())
            r << QStringLiteral("Desconto até     : ") + data(t.DataDesconto)
              << QStringLiteral("Vr. desconto/dia : ") + valor(t.ValorDesconto);
        else
            r << QStringLiteral("Valor desconto   : ") + valor(t.ValorDesconto);
    }
    // Follows the same pattern as the discount, with the date as the day from which interest runs.
    if (t.ValorMoraJuros > zero) {
        if (!t.DataMoraJuros.IsNull())
            r << QStringLiteral("Juros a partir de: ") + data(t.DataMoraJuros)
              << QStringLiteral("Valor juros/dia  : ") + valor(t.ValorMoraJuros);
        else
            r << QStringLiteral("Valor mora/juros : ") + valor(t.ValorMoraJuros);
    }
    seValor("Outros acréscimos: ", t.ValorOutrosCreditos);
    seValor("Valor IOF        : ", t.ValorIOF);
    // The credit is worked out only for a title that has a credit date.
    if (!t.DataCredito.IsNull()) {
        // Summed on the raw integers, so no floating-point rounding enters. With a document of
        // 100.00, a fee of 2.50, a discount of 5.00, interest of 1.00 and other expenses of 0.50,
        // the result is 93.00. ValorOutrasDespesas counts here although it has no line of its own
        // in the listing.
        const std::int64_t credito = t.ValorDocumento.Raw() - t.ValorDespesaCobranca.Raw() - t.ValorAbatimento.Raw() -
                                     t.ValorDesconto.Raw() + t.ValorMoraJuros.Raw() + t.ValorOutrosCreditos.Raw() -
                                     t.ValorOutrasDespesas.Raw();
        // Goes straight to valor and not through seValor, so a credit of zero or below is still
        // shown.
        r << QStringLiteral("Valor do crédito : ") + valor(Currency::FromRaw(credito));
    }
    seData("Protestar em     : ", t.DataProtesto);
    seData("Baixar em        : ", t.DataBaixa);
    r << QStringLiteral("CEDENTE");
    pessoa(t.Cedente, r);
    // The code and its digit are tested together, so either one is enough to print the line.
    if (!Aparar(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente).isEmpty())
        r << QStringLiteral(" Código cedente  : ") + Aparar(t.Cedente.CodigoCedente) + u'-' +
                 Aparar(t.Cedente.DigitoCodigoCedente);
    r << QStringLiteral("SACADO");
    pessoa(t.Sacado, r);
    // All instructions become one entry with line breaks inside it, so the size of the list is not
    // the number of lines a reader sees.
    const QString instrucoes = t.Instrucoes.join(QStringLiteral("\r\n"));
    if (!Aparar(instrucoes).isEmpty()) r << QStringLiteral("<INSTRUÇÕES>     :") << instrucoes;
    // Each block closes with a blank line and a rule of 80 dashes, as wide as the rules of the
    // heading.
    r << QString() << QString(80, u'-');
}

} // namespace

// Gives callers outside this unit the same block that GerarRelatorio uses. With CabecalhoRelatorio
// it allows a listing to be built title by title, as when AoLerTitulo receives them and Titulos
// stays empty.
void RelatorioDoTitulo(const TbqTitulo& t, QStringList& linhas) { titulo(t, linhas); }

QStringList TbqCobranca::GerarRelatorio() const {
    QStringList r = CabecalhoRelatorio();
    // Covers only the titles kept in the batch; with none, the listing is the heading alone.
    for (int i = 0; i < titulos_.Count(); ++i) titulo(titulos_.Items(i), r);
    return r;
}

// Gives nine entries whatever the batch holds, since each switch adds exactly one line, its
// default case included.
QStringList TbqCobranca::CabecalhoRelatorio() const {
    QStringList r;
    r << QString(80, u'=') << QString() << QStringLiteral("Nome do arquivo  : ") + NomeArquivo
      << QStringLiteral("Número do arquivo: ") + QString::number(NumeroArquivo)
      << QStringLiteral("Data do arquivo  : ") + dataHora(DataArquivo);
    switch (LayoutArquivo) {
    case laCNAB240: r << QStringLiteral("Layout do arquivo: CNAB240"); break;
    case laCNAB400: r << QStringLiteral("Layout do arquivo: CNAB400"); break;
    default: r << QStringLiteral("Layout do arquivo: Outro"); break;
    }
    switch (TipoMovimento) {
    case tmRemessa: r << QStringLiteral("Tipo de movimento: Remessa"); break;
    case tmRetorno: r << QStringLiteral("Tipo de movimento: Retorno"); break;
    case tmRemessaTeste: r << QStringLiteral("Tipo de movimento: Remessa - Teste"); break;
    case tmRetornoTeste: r << QStringLiteral("Tipo de movimento: Retorno - Teste"); break;
    default: r << QStringLiteral("Tipo de movimento: Outro"); break;
    }
    r << QString() << QString(80, u'=');
    return r;
}

} // namespace praxo::boleto
