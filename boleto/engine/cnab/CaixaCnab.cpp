/*
 * Writes and reads the collection files of bank 104 in lines of 240 or 400 characters. Tables of
 * fixed positions describe the lines and serve both directions: writers fill a map of named values
 * that Linhas turns into lines, and RecordReader takes the same names back out. One map is reused
 * for a whole file, so the general values of a title must go in before the bank's own replace
 * them. Remittances follow the layout set in the TbqCobranca, returns the length of their first
 * line. A third path writes simulated returns.
 */
#include "CaixaCnab.h"

#include "Codes.h"
#include "CnabRecords.h"
#include "ItauCnab400.h"

#include "boleto/engine/banks/BankDispatch.h"
#include "boleto/engine/model/TbqCobranca.h"
#include "boleto/engine/text/CheckDigits.h"
#include "boleto/engine/text/TextRoutines.h"

#include "platform/Errors.h"

namespace praxo::boleto::cnab {
namespace {

const QString codigoCaixa = QStringLiteral("104");
// Used in error messages; the file headers take the bank's name from NomeDoBanco or from a literal
// in the table.
const QString nomeCaixa = QStringLiteral("Caixa Econ. Federal");

// Searched from occurrence to code, so two occurrences may share code 31. One that is not listed
// makes valoresDoSegmentoP refuse the title.
constexpr Codigo<TTipoOcorrencia> ocorrenciasRemessa[] = {
    {1, toRemessaRegistrar},          {2, toRemessaBaixar},          {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento}, {6, toRemessaAlterarVencimento}, {7, toRemessaConcederDesconto},
    {8, toRemessaCancelarDesconto},   {9, toRemessaProtestar},       {10, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaDispensarJuros},    {31, toRemessaAlterarNomeEnderecoSacado},
};

// A kind of document that is not listed is written as 99.
constexpr Codigo<TEspecieDocumento> especies240[] = {
    {1, edCheque}, {2, edDuplicataMercantil}, {3, edDuplicataMercantialIndicacao}, {4, edDuplicataServico},
    {5, edDuplicataServicoIndicacao}, {6, edDuplicataRural}, {7, edLetraCambio}, {8, edNotaCreditoComercial},
    {9, edNotaCreditoExportacao}, {10, edNotaCreditoIndustrial}, {11, edNotaCreditoRural}, {12, edNotaPromissoria},
    {13, edNotaPromissoriaRural}, {14, edTriplicataMercantil}, {15, edTriplicataServico}, {16, edNotaSeguro},
    {17, edRecibo}, {18, edFatura}, {19, edNotaDebito}, {20, edApoliceSeguro}, {21, edMensalidadeEscolar},
    {22, edParcelaConsorcio},
};

// Searched both ways. Reading goes from code to occurrence, so 6 and 17 both become
// toRetornoLiquidado; simulado240 goes back from the occurrence and can write just one of them. An
// unknown code reads as toRetornoOutrasOcorrencias.
constexpr Codigo<TTipoOcorrencia> ocorrenciasRetorno240[] = {
    {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado}, {30, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado}, {17, toRetornoLiquidado}, {9, toRetornoBaixado},
    {12, toRetornoRecebimentoInstrucaoConcederAbatimento}, {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, toRetornoRecebimentoInstrucaoAlterarVencimento}, {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto}, {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoRetiradoDeCartorio}, {25, toRetornoProtestado}, {26, toRetornoComandoRecusado},
    {27, toRetornoRecebimentoInstrucaoAlterarDados}, {28, toRetornoDebitoTarifas},
    {36, toRetornoRecebimentoInstrucaoConcederDesconto}, {37, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {43, toRetornoProtestoOuSustacaoEstornado}, {44, toRetornoBaixaOuLiquidacaoEstornada},
    {45, toRetornoDadosAlterados}, {99, toRetornoOutrasOcorrencias},
};

// The numbering is not that of the 240 table: 2 is a write-off here and a confirmed entry there,
// and 99 is a refusal here but the remaining occurrences there. The tables must therefore stay
// apart.
constexpr Codigo<TTipoOcorrencia> ocorrenciasRetorno400[] = {
    {1, toRetornoRegistroConfirmado}, {2, toRetornoBaixado}, {23, toRetornoBaixado}, {24, toRetornoBaixado},
    {3, toRetornoAbatimentoConcedido}, {4, toRetornoAbatimentoCancelado}, {5, toRetornoVencimentoAlterado},
    {6, toRetornoDadosAlterados}, {7, toRetornoDadosAlterados}, {8, toRetornoDadosAlterados},
    {9, toRetornoDadosAlterados}, {10, toRetornoDadosAlterados}, {11, toRetornoDadosAlterados},
    {12, toRetornoDadosAlterados}, {30, toRetornoDadosAlterados}, {20, toRetornoTituloEmSer},
    {21, toRetornoLiquidado}, {22, toRetornoLiquidado}, {25, toRetornoProtestado},
    {26, toRetornoEncaminhadoACartorio}, {27, toRetornoProtestoSustado}, {28, toRetornoProtestoOuSustacaoEstornado},
    {29, toRetornoProtestoOuSustacaoEstornado}, {31, toRetornoDebitoTarifas}, {32, toRetornoDebitoTarifas},
    {33, toRetornoBaixaOuLiquidacaoEstornada}, {99, toRetornoRegistroRecusado}, {98, toRetornoOutrasOcorrencias},
};

// The caller supplies the code for a payer or payee who is neither person nor company: '3' for the
// payee, '9' for the payer in the 240 segments.
QString tipoInscricao240(TTipoInscricao tipo, QChar outro) {
    switch (tipo) {
    case tiPessoaFisica: return QStringLiteral("1");
    case tiPessoaJuridica: return QStringLiteral("2");
    default: return QString(outro);
    }
}

// The 400 layout has two positions for the type, giving "01", "02" or "03".
QString tipoInscricao400(TTipoInscricao tipo) { return QStringLiteral("0") + tipoInscricao240(tipo, u'3'); }

// Takes the one-digit codes of the 240 layout and the two-digit ones of the 400 layout; anything
// else, blanks included, becomes tiOutro.
TTipoInscricao deTipoInscricao(QStringView codigo) {
    if (codigo == u"1" || codigo == u"01") return tiPessoaFisica;
    if (codigo == u"2" || codigo == u"02") return tiPessoaJuridica;
    return tiOutro;
}

QString codigoEmissao(TEmissaoBoleto e) {
    switch (e) {
    case ebBancoEmite: return QStringLiteral("11");
    case ebClienteEmite: return QStringLiteral("22");
    case ebBancoReemite: return QStringLiteral("41");
    default: return QStringLiteral("52");
    }
}

// Puts in the values that hold for the whole file. The caller chooses two or four digits for the
// year, which must match the width of DataArquivo in its table: eight positions in the 240
// headers.
void valoresDoArquivo(const TbqCobranca& c, Anos anos, ComposedValues& v) {
    v.insert(QStringLiteral("CodigoBanco"), codigoCaixa);
    v.insert(QStringLiteral("NomeBanco"), Dobrar(NomeDoBanco(codigoCaixa)));
    v.insert(QStringLiteral("DataArquivo"), Data(c.DataArquivo, anos));
    v.insert(QStringLiteral("HoraArquivo"), Hora(c.DataArquivo));
    v.insert(QStringLiteral("NumeroArquivo"), QString::number(c.NumeroArquivo));
    // An ordinary file gets an empty text, which the header pads with blanks.
    v.insert(QStringLiteral("Teste"), c.TipoMovimento == tmRemessaTeste ? QStringLiteral("REMESSA-TESTE") : QString());
}

// The payee of the headers: its inscription and the account's own check digit.
void valoresDoCedente(const TbqTitulo& t, ComposedValues& v) {
    const TbqContaBancaria& c = t.Cedente.ContaBancaria;
    v.insert(QStringLiteral("CedenteTipo"), tipoInscricao240(t.Cedente.TipoInscricao, u'3'));
    // The sum runs over 17 characters, 5 of agency and 12 of account, the widths these fields have
    // in the headers. Their own check digits are left out.
    v.insert(QStringLiteral("DigitoAgenciaConta"),
             Modulo11(Formatar(c.CodigoAgencia, 5) + Formatar(c.NumeroConta, 12), 9, false));
}

// Counts calendar days and ignores the time: from 23:00 on the 10th to 01:00 on the 11th is 1. The
// result is negative when the second date is earlier.
qint64 diasEntre(TDateTime de, TDateTime ate) { return de.Date().daysTo(ate.Date()); }

// Adds what segments P and Q need beyond the general values of the title. It also sets SacadoTipo,
// which is written in Q, so it has to run before either segment is written.
void valoresDoSegmentoP(const TbqTitulo& t, int indice, ComposedValues& v) {
    const auto ocorrencia = CodigoDe<TTipoOcorrencia>(ocorrenciasRemessa, t.TipoOcorrencia);
    // Without a code the file cannot tell the bank what to do, so generation stops here, and the
    // message names the title by both its numbers.
    if (!ocorrencia)
        throw Error(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1 / Seu número: %2")
                        .arg(t.NossoNumero, t.SeuNumero));
    v.insert(QStringLiteral("CodigoOcorrencia"), DoisDigitos(*ocorrencia));
    // Two lines per title, with indice counted from 0: title 0 has P at 1 and Q at 2, title 4 has
    // them at 9 and 10. The number for Q is set by remessa240.
    v.insert(QStringLiteral("Sequencia"), QString::number(2 * indice + 1));
    v.insert(QStringLiteral("CodigoEmissao"), codigoEmissao(t.EmissaoBoleto));
    v.insert(QStringLiteral("CodigoEspecie"),
             DoisDigitos(CodigoDe<TEspecieDocumento>(especies240, t.EspecieDocumento).value_or(99)));
    // Interest counts only above zero. With an amount but no date the code is still 1 and the date
    // goes as eight zeros; without an amount the date is ignored.
    const bool juros = t.ValorMoraJuros > Currency();
    v.insert(QStringLiteral("CodigoJuros"), juros ? QStringLiteral("1") : QStringLiteral("4"));
    v.insert(QStringLiteral("DataJuros"),
             juros && !t.DataMoraJuros.IsNull() ? Data(t.DataMoraJuros, Anos::Quatro) : QStringLiteral("00000000"));
    // Same pattern as the interest: the amount decides the code, and the date is used only when
    // there is a discount and a date for it.
    const bool desconto = t.ValorDesconto > Currency();
    v.insert(QStringLiteral("CodigoDesconto"), desconto ? QStringLiteral("1") : QStringLiteral("0"));
    v.insert(QStringLiteral("DataDescontoLimite"),
             desconto && !t.DataDesconto.IsNull() ? Data(t.DataDesconto, Anos::Quatro) : QStringLiteral("00000000"));
    // A protest date that is not after the due date counts as no protest: code 3 and 0 days. Due
    // on the 10th and protested on the 15th gives code 1 and 5 days, in a field of two positions.
    const bool protesto = t.DataProtesto > t.DataVencimento;
    v.insert(QStringLiteral("CodigoProtesto"), protesto ? QStringLiteral("1") : QStringLiteral("3"));
    v.insert(QStringLiteral("DiasProtesto"),
             protesto ? QString::number(diasEntre(t.DataVencimento, t.DataProtesto)) : QStringLiteral("0"));
    // Same rule as the protest, with code 2 for none; the days have three positions here.
    const bool baixa = t.DataBaixa > t.DataVencimento;
    v.insert(QStringLiteral("CodigoBaixa"), baixa ? QStringLiteral("1") : QStringLiteral("2"));
    v.insert(QStringLiteral("DiasBaixa"),
             baixa ? QString::number(diasEntre(t.DataVencimento, t.DataBaixa)) : QStringLiteral("0"));
    v.insert(QStringLiteral("SacadoTipo"), tipoInscricao240(t.Sacado.TipoInscricao, u'9'));
}

} // namespace

namespace caixa {

namespace {

// The value as composed, exactly the field's width: anything else is refused.
inline constexpr Rules Posto{};
// Width of the title number in the segments: positions 41 to 57 in P and 40 to 56 in T.
// NossoNumeroDoSegmento fills it.
constexpr int kNossoNumeroCaixa = 17;

// A detail segment of the batch: the 17 positions every segment starts with, then its own.
RecordLayout segmento(const char* nome, const char* letra, std::initializer_list<FieldSpec> campos) {
    // Positions count from 1 and include both ends. Sequencia and CodigoOcorrencia must be in the
    // map before any segment is written.
    RecordLayout r{QString::fromUtf8(nome), 240, true, {
        {1, 3, Lit("104")},
        {4, 7, Lit("0001")},
        {8, 8, Lit("3")},
        {9, 13, Value("Sequencia"), Numero},
        {14, 14, Lit(letra)},
        {15, 15, Blanks()},
        {16, 17, Value("CodigoOcorrencia")},
    }};
    // The segment's own fields follow the common ones, so the lists passed in start at position 18
    // and have to run on to 240 without a gap.
    r.fields.insert(r.fields.end(), campos.begin(), campos.end());
    return r;
}

} // namespace

// Built at the first call and then shared, by the writers and by retorno240 alike, so moving a
// field changes what is written and what is read. Position 143 holds 1 for a remittance and 2 for
// a return, which retorno240 checks before anything else in the header.
const RecordLayout& CabecalhoArquivo() {
    static const RecordLayout r{QStringLiteral("header de arquivo"), 240, false, {
        {1, 3, Lit("104")},
        {4, 7, Lit("0000")},
        {8, 8, Lit("0")},
        {9, 17, Blanks()},
        {18, 18, Value("CedenteTipo")},
        {19, 32, Value("CedenteCPFCGC"), Numero},
        {33, 48, Value("CodigoCedente"), Numero},
        {49, 52, Blanks()},
        {53, 57, Value("CodigoAgencia"), Numero},
        {58, 58, Value("DigitoAgencia"), Numero},
        {59, 70, Value("NumeroConta"), Numero},
        {71, 71, Value("DigitoConta"), Numero},
        {72, 72, Value("DigitoAgenciaConta")},
        {73, 102, Value("CedenteNome"), Texto},
        {103, 132, Lit("CAIXA ECONOMICA FEDERAL"), {padBlanks()}},
        {133, 142, Blanks()},
        {143, 143, Value("CodigoRemessaRetorno")},
        {144, 151, Value("DataArquivo")},
        {152, 157, Value("HoraArquivo")},
        {158, 163, Value("NumeroArquivo"), Numero},
        {164, 166, Lit("030")},
        {167, 171, Lit("00000")},
        {172, 191, Blanks()},
        {192, 211, Value("Teste"), {padBlanks()}},
        {212, 240, Blanks()},
    }};
    return r;
}

// Nearly the file header's payee data, but the inscription has 15 positions instead of 14, so what
// follows sits one further right. Positions 9 to 11 form "R01" or "T01", and retorno240 accepts a
// batch only with the latter.
const RecordLayout& CabecalhoLote() {
    static const RecordLayout r{QStringLiteral("header de lote"), 240, false, {
        {1, 3, Lit("104")},
        {4, 7, Lit("0001")},
        {8, 8, Lit("1")},
        {9, 9, Value("Operacao")},
        {10, 11, Lit("01")},
        {12, 13, Lit("00")},
        {14, 16, Lit("020")},
        {17, 17, Blanks()},
        {18, 18, Value("CedenteTipo")},
        {19, 33, Value("CedenteCPFCGC"), Numero},
        {34, 49, Value("CodigoCedente"), Numero},
        {50, 53, Blanks()},
        {54, 58, Value("CodigoAgencia"), Numero},
        {59, 59, Value("DigitoAgencia"), Numero},
        {60, 71, Value("NumeroConta"), Numero},
        {72, 72, Value("DigitoConta"), Numero},
        {73, 73, Value("DigitoAgenciaConta")},
        {74, 103, Value("CedenteNome"), Texto},
        {104, 183, Blanks()},
        {184, 191, Value("NumeroArquivo"), Numero},
        {192, 199, Value("DataArquivo")},
        {200, 240, Blanks()},
    }};
    return r;
}

// The title number must arrive already 17 wide, because its rule refuses any other length. The
// document number appears twice: as 11 numeric positions from 63, and in the 25 positions from 196
// under SeuNumeroEmpresa.
const RecordLayout& SegmentoP() {
    static const RecordLayout r = segmento("segmento P", "P", {
        {18, 22, Value("CodigoAgencia"), Numero},
        {23, 23, Value("DigitoAgencia"), Numero},
        {24, 35, Value("NumeroConta"), Numero},
        {36, 36, Value("DigitoConta"), Numero},
        {37, 37, Value("DigitoAgenciaConta")},
        {38, 40, Blanks()},
        {41, 57, Value("NossoNumero"), Posto},
        {58, 60, Lit("111")},
        {61, 62, Value("CodigoEmissao")},
        {63, 73, Value("SeuNumero"), Numero},
        {74, 77, Blanks()},
        {78, 85, Value("DataVencimento")},
        {86, 100, Value("ValorDocumento"), Numero},
        {101, 105, Lit("00000")},
        {106, 106, Blanks()},
        {107, 108, Value("CodigoEspecie")},
        {109, 109, Value("AceiteDocumento")},
        {110, 117, Value("DataDocumento")},
        {118, 118, Value("CodigoJuros")},
        {119, 126, Value("DataJuros")},
        {127, 141, Value("ValorMoraJuros"), Numero},
        {142, 142, Value("CodigoDesconto")},
        {143, 150, Value("DataDescontoLimite")},
        {151, 165, Value("ValorDesconto"), Numero},
        {166, 180, Value("ValorIOF"), Numero},
        {181, 195, Value("ValorAbatimento"), Numero},
        {196, 220, Value("SeuNumeroEmpresa"), Exato},
        {221, 221, Value("CodigoProtesto")},
        {222, 223, Value("DiasProtesto"), Numero},
        {224, 224, Value("CodigoBaixa")},
        {225, 227, Value("DiasBaixa"), Numero},
        {228, 229, Lit("09")},
        {230, 240, Blanks()},
    });
    return r;
}

// Carries the payer of the title whose segment P stands on the line before. It depends on the same
// map, with Sequencia moved on by one.
const RecordLayout& SegmentoQ() {
    static const RecordLayout r = segmento("segmento Q", "Q", {
        {18, 18, Value("SacadoTipo")},
        {19, 33, Value("SacadoCPFCGC"), Numero},
        {34, 73, Value("SacadoNome"), Texto},
        {74, 113, Value("SacadoEndereco"), Texto},
        {114, 128, Value("SacadoBairro"), Texto},
        {129, 136, Value("SacadoCEP"), Exato},
        {137, 151, Value("SacadoCidade"), Texto},
        {152, 153, Value("SacadoEstado")},
        {154, 154, Lit("0")},
        {155, 169, Zeros()},
        {170, 240, Blanks()},
    });
    return r;
}

// The title number starts at 40, one position before its place in segment P, so the two tables
// cannot share that field.
const RecordLayout& SegmentoT() {
    static const RecordLayout r = segmento("segmento T", "T", {
        {18, 39, Blanks()},
        {40, 56, Value("NossoNumero"), Posto},
        {57, 58, Blanks()},
        {59, 69, Value("SeuNumero"), Exato},
        {70, 73, Blanks()},
        {74, 81, Value("DataVencimento")},
        {82, 96, Value("ValorDocumento"), Numero},
        {97, 132, Blanks()},
        {133, 133, Value("SacadoTipo")},
        {134, 148, Value("SacadoCPFCGC"), Numero},
        {149, 188, Value("SacadoNome"), Texto},
        {189, 198, Blanks()},
        {199, 213, Value("ValorDespesaCobranca"), Numero},
        {214, 223, Value("MotivoRejeicaoComando"), Texto},
        {224, 240, Blanks()},
    });
    return r;
}

// Amounts and credit date only: no field here names the title. A segment U belongs to the T on the
// line just before it, and retorno240 relies on that order.
const RecordLayout& SegmentoU() {
    static const RecordLayout r = segmento("segmento U", "U", {
        {18, 32, Value("ValorMoraJuros"), Numero},
        {33, 47, Value("ValorDesconto"), Numero},
        {48, 62, Value("ValorAbatimento"), Numero},
        {63, 77, Value("ValorIOF"), Numero},
        {78, 107, Zeros()},
        {108, 122, Value("ValorOutrasDespesas"), Numero},
        {123, 137, Value("ValorOutrosCreditos"), Numero},
        {138, 145, Zeros()},
        {146, 153, Value("DataCredito")},
        {154, 240, Blanks()},
    });
    return r;
}

// QuantidadeLote covers the batch header, the segments and this trailer, but neither the file
// header nor the file trailer.
const RecordLayout& TrailerLote() {
    static const RecordLayout r{QStringLiteral("trailer de lote"), 240, false, {
        {1, 3, Lit("104")},
        {4, 7, Lit("0001")},
        {8, 8, Lit("5")},
        {9, 17, Blanks()},
        {18, 23, Value("QuantidadeLote"), Numero},
        {24, 29, Zeros()},
        {30, 46, Zeros()},
        {47, 69, Blanks()},
        {70, 75, Zeros()},
        {76, 92, Zeros()},
        {93, 240, Blanks()},
    }};
    return r;
}

// The file holds one batch, hence the fixed 000001. The trailer is the last line, so its own line
// number is also the number of lines in the file; conferirTrailers240 compares both on reading.
const RecordLayout& TrailerArquivo() {
    static const RecordLayout r{QStringLiteral("trailer de arquivo"), 240, false, {
        {1, 3, Lit("104")},
        {4, 7, Lit("9999")},
        {8, 8, Lit("9")},
        {9, 17, Blanks()},
        {18, 23, Lit("000001")},
        {24, 29, LineNumber(), Numero},
        {30, 240, Blanks()},
    }};
    return r;
}

// The 400-character layout is the 341 layout with Caixa's differences: its tables are the
// 341 tables overlaid.
const RecordLayout& CabecalhoRemessa400() {
    // Fields not listed here come from the 341 header, so a change there shows up in Caixa's files
    // as well.
    static const RecordLayout r = Overlay(itau::CabecalhoRemessa(), {
        {31, 41, Value("NumeroConta"), Numero},
        {42, 42, Value("DigitoConta"), Exato},
        {43, 46, Blanks()},
        {80, 94, Lit("C ECON FEDERAL"), {padBlanks()}},
        {101, 389, Blanks()},
        {390, 394, Value("NumeroArquivo"), Numero},
    });
    return r;
}

const RecordLayout& DetalheRemessa400() {
    // Spelled out in full, unlike the other 400 tables here, so changes to the 341 detail do not
    // reach it. Positions 109 and 110 are fixed at 01. The long form below is laid over this
    // table.
    static const RecordLayout r{QStringLiteral("detalhe"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Value("CedenteTipoInscricao")},
        {4, 17, Value("CedenteCPFCGC"), Numero},
        {18, 21, Value("CodigoAgencia"), Numero},
        {22, 32, Value("NumeroConta"), Numero},
        {33, 33, Value("DigitoConta"), Exato},
        {34, 35, Blanks()},
        {36, 37, Lit("00")},
        {38, 62, Value("SeuNumero"), Exato},
        {63, 72, Value("NossoNumero"), Numero},
        {73, 73, Value("DigitoNossoNumero"), Exato},
        {74, 76, Blanks()},
        {77, 106, Value("Instrucoes"), Texto},
        {107, 108, Value("Carteira"), Numero},
        {109, 110, Lit("01")},
        {111, 120, Value("SeuNumero"), Exato},
        {121, 126, Value("DataVencimento")},
        {127, 139, Value("ValorDocumento"), Numero},
        {140, 142, Value("CodigoBanco"), Numero},
        {143, 147, Lit("00000")},
        {148, 149, Lit("09")},
        {150, 150, Lit("N")},
        {151, 156, Value("DataDocumento")},
        {157, 160, Blanks()},
        {161, 173, Value("ValorMoraJuros"), Numero},
        {174, 179, Value("DataDesconto")},
        {180, 192, Value("ValorDesconto"), Numero},
        {193, 205, Zeros()},
        {206, 218, Value("ValorAbatimento"), Numero},
        {219, 220, Value("SacadoTipoInscricao")},
        {221, 234, Value("SacadoCPFCGC"), Numero},
        {235, 274, Value("SacadoNome"), Texto},
        {275, 314, Value("SacadoEndereco"), Texto},
        {315, 326, Value("SacadoBairro"), Texto},
        {327, 334, Value("SacadoCEP"), Exato},
        {335, 349, Value("SacadoCidade"), Texto},
        {350, 351, Value("SacadoEstado")},
        {352, 367, Zeros()},
        {368, 389, Blanks()},
        {390, 393, Lit("0000")},
        {394, 394, Lit("1")},
        {395, 400, LineNumber(), Numero},
    }};
    return r;
}

const RecordLayout& CabecalhoRetorno400() {
    // NumeroArquivo has to keep the same five positions as in the remittance header; retorno400
    // reads it from here.
    static const RecordLayout r = Overlay(itau::CabecalhoRetorno(), {
        {101, 389, Blanks()},
        {390, 394, Value("NumeroArquivo"), Numero},
    });
    return r;
}

// Position 73 is blank here and a digit in the long form. retorno400 tells the two forms apart by
// it, so nothing may be placed there in this table.
const RecordLayout& DetalheRetorno400() {
    static const RecordLayout r = Overlay(itau::DetalheRetorno(), {
        {22, 32, Value("NumeroConta"), Numero},
        {33, 33, Value("DigitoConta"), Exato},
        {34, 37, Blanks()},
        {63, 72, Value("NossoNumero"), Numero},
        {73, 79, Blanks()},
        {80, 82, Value("MotivoRejeicaoComando"), Numero},
        {83, 106, Blanks()},
        {107, 108, Value("Carteira"), Numero},
        {111, 152, Blanks()},
        {166, 175, Blanks()},
        {293, 293, Blanks()},
        {294, 299, Value("DataCredito")},
        {300, 324, Blanks()},
    });
    return r;
}

// A 17-digit number does not fit in 63 to 72. It takes six positions from SeuNumero, which shrinks
// from 25 to 19, and the one of the check digit: 10 + 6 + 1 = 17.
const RecordLayout& DetalheRemessa400Longo() {
    static const RecordLayout r = Overlay(DetalheRemessa400(), {
        {38, 56, Value("SeuNumero"), Exato},
        {57, 73, Value("NossoNumero"), Numero},
    }, QStringLiteral("detalhe (nosso número de 17 dígitos)"));
    return r;
}

// The same move as in the remittance, with blanks from 74 because position 73 now belongs to the
// number.
const RecordLayout& DetalheRetorno400Longo() {
    static const RecordLayout r = Overlay(DetalheRetorno400(), {
        {38, 56, Value("SeuNumero"), Exato},
        {57, 73, Value("NossoNumero"), Numero},
        {74, 79, Blanks()},
    }, QStringLiteral("detalhe (nosso número de 17 dígitos)"));
    return r;
}

// Brings a number to 17 characters. With curta 11, "12345" becomes six blanks and "00000012345",
// while a 14-digit number is filled with zeros over the whole width.
QString NossoNumeroDoSegmento(const QString& numero, int curta) {
    if (numero.size() <= curta)
        return QString(kNossoNumeroCaixa - curta, u' ') + numero.rightJustified(curta, u'0');
    if (numero.size() <= kNossoNumeroCaixa)
        return numero.rightJustified(kNossoNumeroCaixa, u'0');
    // A longer number is passed on uncut, so that the exact-width rule of the field refuses it
    // instead of a shortened number reaching the bank.
    return numero;
}

// Leading zeros do not count: "00000000012345678" has eight digits and stays in the short form,
// while eleven significant digits need the long one.
bool NossoNumeroLongo400(const QString& numero) { return SemZerosEsquerda(numero).size() > 10; }

} // namespace caixa

namespace {

// Both remittances build their headers from the first title, so an empty list has to be stopped
// before Items(0) is asked for.
void conferirTitulos(const TbqCobranca& c) {
    if (c.Titulos().Count() == 0) throw Error(QStringLiteral("Não há títulos para gerar remessa"));
}

// Writes file header, batch header, a P and a Q per title and the two trailers. The list is
// cleared first, so a refused remittance does not leave lines of an earlier one behind.
void remessa240(TbqCobranca& c, QStringList& remessa) {
    remessa.clear();
    conferirTitulos(c);
    const TbqTituloList& titulos = c.Titulos();
    const auto conferirBanco = [](const TbqTitulo& t) {
        if (CodigoBancoDoTitulo(t) != codigoCaixa)
            throw Error(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                            .arg(t.NossoNumero, codigoCaixa, nomeCaixa));
    };
    // The headers take their payee from the first title, so its bank is checked before they are
    // written; the loop checks each title again as it comes.
    conferirBanco(titulos.Items(0));
    Linhas linhas(remessa);
    ComposedValues v;
    valoresDoArquivo(c, Anos::Quatro, v);
    // General values first, then the payee's, so that what this bank composes itself replaces the
    // general value of the same name.
    ValoresDoTitulo(titulos.Items(0), 0, Anos::Quatro, v);
    valoresDoCedente(titulos.Items(0), v);
    // These two mark the file as a remittance; simulado240 puts "2" and "T" in their place.
    v.insert(QStringLiteral("CodigoRemessaRetorno"), QStringLiteral("1"));
    v.insert(QStringLiteral("Operacao"), QStringLiteral("R"));
    linhas.Escrever(caixa::CabecalhoArquivo(), v);
    linhas.Escrever(caixa::CabecalhoLote(), v);
    for (int i = 0; i < titulos.Count(); ++i) {
        const TbqTitulo& t = titulos.Items(i);
        conferirBanco(t);
        // The map still holds the previous title. This call has to come before the bank's own
        // values, or it would overwrite the number formatted below.
        ValoresDoTitulo(t, i, Anos::Quatro, v);
        valoresDoCedente(t, v);
        valoresDoSegmentoP(t, i, v);
        // Up to 11 digits the number keeps six blanks in front; beyond that it fills the 17
        // positions.
        v.insert(QStringLiteral("NossoNumero"), caixa::NossoNumeroDoSegmento(v.value(QStringLiteral("NossoNumero")), 11));
        // Copies the composed document number under a second name, because segment P carries it in
        // two fields of different width and rule.
        v.insert(QStringLiteral("SeuNumeroEmpresa"), v.value(QStringLiteral("SeuNumero")));
        linhas.Escrever(caixa::SegmentoP(), v, t, i);
        // Changed between the two writes: P already has 2 * i + 1 on its line, and Q takes the
        // next number.
        v.insert(QStringLiteral("Sequencia"), QString::number(2 * i + 2));
        linhas.Escrever(caixa::SegmentoQ(), v, t, i);
    }
    // Taken before the trailer is written. The file header is in this count and the trailer is
    // not, which evens out: three titles give 2 headers + 6 segments = 8, the same as batch header
    // + 6 + trailer.
    v.insert(QStringLiteral("QuantidadeLote"), QString::number(linhas.Quantidade()));
    linhas.Escrever(caixa::TrailerLote(), v);
    linhas.Escrever(caixa::TrailerArquivo(), v);
}

// One line per title between header and trailer. Unlike remessa240, the bank of the first title is
// checked only in the loop, after the header has been written.
void remessa400(TbqCobranca& c, QStringList& remessa) {
    remessa.clear();
    conferirTitulos(c);
    const TbqTituloList& titulos = c.Titulos();
    Linhas linhas(remessa);
    ComposedValues v;
    valoresDoArquivo(c, Anos::Dois, v);
    ValoresDoTitulo(titulos.Items(0), 0, Anos::Dois, v);
    linhas.Escrever(caixa::CabecalhoRemessa400(), v);
    for (int i = 0; i < titulos.Count(); ++i) {
        const TbqTitulo& t = titulos.Items(i);
        if (CodigoBancoDoTitulo(t) != codigoCaixa)
            throw Error(QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(codigoCaixa, nomeCaixa));
        ValoresDoTitulo(t, i, Anos::Dois, v);
        // The two-digit types and the digit are this bank's additions to the general values, so
        // they follow ValoresDoTitulo in each round.
        v.insert(QStringLiteral("CedenteTipoInscricao"), tipoInscricao400(t.Cedente.TipoInscricao));
        v.insert(QStringLiteral("SacadoTipoInscricao"), tipoInscricao400(t.Sacado.TipoInscricao));
        v.insert(QStringLiteral("DigitoNossoNumero"), t.DigitoNossoNumero());
        // The form is chosen title by title, so one file may hold short and long details. The long
        // table has no place for DigitoNossoNumero, which then stays unused in the map.
        linhas.Escrever(caixa::NossoNumeroLongo400(t.NossoNumero) ? caixa::DetalheRemessa400Longo()
                                                                  : caixa::DetalheRemessa400(),
                        v, t, i);
    }
    linhas.Escrever(Trailer400(), v);
}

// The payee of every title read: the file header's.
void lerCedente240(RecordReader& h, TbqTitulo& t) {
    t.Cedente.TipoInscricao = deTipoInscricao(h.Raw("CedenteTipo"));
    t.Cedente.NumeroCPFCGC = h.Raw("CedenteCPFCGC").toString();
    t.Cedente.CodigoCedente = h.Raw("CodigoCedente").toString();
    TbqContaBancaria& conta = t.Cedente.ContaBancaria;
    // The code is set from the constant because retorno240 has already refused a header that does
    // not start with it.
    conta.Banco.SetCodigo(codigoCaixa);
    conta.CodigoAgencia = h.Raw("CodigoAgencia").toString();
    conta.DigitoAgencia = h.Raw("DigitoAgencia").toString();
    conta.NumeroConta = h.Raw("NumeroConta").toString();
    conta.DigitoConta = h.Raw("DigitoConta").toString();
    t.Cedente.Nome = h.Text("CedenteNome");
}

// Takes the title's identity, payer and amounts from a line already loaded into the reader. A
// field that cannot be converted may raise Error, which retorno240 turns into a warning. An
// occurrence code missing from the table does not fail the title.
void lerSegmentoT(RecordReader& d, TbqTitulo& t) {
    t.TipoOcorrencia = MembroDe<TTipoOcorrencia>(ocorrenciasRetorno240, int(d.Integer("CodigoOcorrencia")),
                                                 toRetornoOutrasOcorrencias);
    t.NossoNumero = d.Text("NossoNumero");
    t.SeuNumero = d.Raw("SeuNumero").toString();
    t.DataVencimento = DeData(d.Date("DataVencimento", DateOrder::DayMonthYear4));
    // Amounts are whole cents without a separator: 000000000012345 is 123.45.
    t.ValorDocumento = DeCentavos(d.Integer("ValorDocumento"));
    t.Sacado.TipoInscricao = deTipoInscricao(d.Raw("SacadoTipo"));
    t.Sacado.NumeroCPFCGC = d.Raw("SacadoCPFCGC").toString();
    t.Sacado.Nome = d.Text("SacadoNome");
    t.ValorDespesaCobranca = DeCentavos(d.Integer("ValorDespesaCobranca"));
    t.MotivoRejeicaoComando = d.Raw("MotivoRejeicaoComando").toString();
}

// Completes the title that the T before it began. Interest, discount, rebate and credit date come
// from here alone, so a title without a U keeps the defaults of a new TbqTitulo.
void lerSegmentoU(RecordReader& d, TbqTitulo& t) {
    t.ValorMoraJuros = DeCentavos(d.Integer("ValorMoraJuros"));
    t.ValorDesconto = DeCentavos(d.Integer("ValorDesconto"));
    t.ValorAbatimento = DeCentavos(d.Integer("ValorAbatimento"));
    t.ValorIOF = DeCentavos(d.Integer("ValorIOF"));
    t.ValorOutrasDespesas = DeCentavos(d.Integer("ValorOutrasDespesas"));
    t.ValorOutrosCreditos = DeCentavos(d.Integer("ValorOutrosCreditos"));
    t.DataCredito = DeData(d.Date("DataCredito", DateOrder::DayMonthYear4));
}

// Position 14 of a line whose record type, at position 8, is 3. Short lines and other record types
// give a null character, which equals no segment letter, so callers need no check of their own.
QChar letraDoSegmento(const QString& linha) { return linha.size() >= 14 && linha[7] == u'3' ? linha[13] : QChar(); }

// A count of a trailer that differs from the lines there are, as a warning; the lines read
// stay read.
void conferirContagem(const QString& trailer, int linha, int de, int esperada, const QString& oque, QStringList& avisos) {
    bool ok = false;
    // The parameter de is a position counted from 1, while mid counts from 0. The field has six
    // digits; text that is not a number warns just like a wrong count.
    const int lida = trailer.mid(de - 1, 6).toInt(&ok);
    if (ok && lida == esperada) return;
    avisos << QStringLiteral("Linha %1: o %2 diz \"%3\" (posições %4 a %5) e o arquivo tem %6; os títulos presentes "
                             "foram lidos.")
                  .arg(linha)
                  .arg(oque)
                  .arg(trailer.mid(de - 1, 6))
                  .arg(de)
                  .arg(de + 5)
                  .arg(esperada);
}

// Both trailers are given as indexes from 0, with -1 for one that was not found. Everything here
// ends as a warning, because the titles have been delivered by then.
void conferirTrailers240(const LinhasRetorno& r, int trailerLote, int trailerArquivo, QStringList& avisos) {
    if (trailerLote < 0)
        avisos << QStringLiteral("O arquivo não tem o trailer de lote (registro 5): pode ter chegado incompleto; "
                                 "todos os segmentos presentes foram lidos.");
    else  // the batch's records: its header, its segments and its trailer
        conferirContagem(r[trailerLote], trailerLote + 1, 18, trailerLote, QStringLiteral("trailer de lote"), avisos);
    if (trailerArquivo < 0) {
        avisos << QStringLiteral("O arquivo não termina no trailer de arquivo (registro 9): pode ter chegado incompleto; "
                                 "todos os segmentos presentes foram lidos.");
        return;
    }
    // One batch is expected in positions 18 to 23; the next check compares 24 to 29 with all lines
    // of the file, headers and trailers included.
    conferirContagem(r[trailerArquivo], trailerArquivo + 1, 18, 1, QStringLiteral("trailer de arquivo"), avisos);
    conferirContagem(r[trailerArquivo], trailerArquivo + 1, 24, int(r.size()), QStringLiteral("trailer de arquivo"),
                     avisos);
}

// Faults in the headers raise Error and nothing is read. After them, an unreadable segment costs
// its own title and leaves a warning in Avisos, and reading goes on.
void retorno240(TbqCobranca& c, const LinhasRetorno& r) {
    if (r.isEmpty()) throw Error(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    if (r[0].size() != 240) {
        c.LayoutArquivo = laOutro;
        throw Error(QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = %1 bytes").arg(r[0].size()));
    }
    // Index 142 is position 143, where a return carries 2. The length was checked above, so the
    // fixed indexes into the first line are within range.
    if (r[0][142] != u'2')
        throw Error(c.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (r[0].left(3) != codigoCaixa)
        throw Error(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(codigoCaixa, nomeCaixa));
    if (r[0][7] != u'0')
        throw Error(QStringLiteral(
            "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));
    ConferirTamanhos(r, 240);
    // Positions 9 to 11 of the second line: operation T and service 01, as simulado240 writes
    // them.
    if (r.size() < 2 || r[1].mid(8, 3) != QLatin1String("T01"))
        throw Error(QStringLiteral("Este não é um lote de retorno de cobrança"));

    // This reader stays on the first line for the whole function, since lerCedente240 takes the
    // payee from it for every title.
    RecordReader arquivo(caixa::CabecalhoArquivo());
    arquivo.Read(r[0], 1);
    RecordReader lote(caixa::CabecalhoLote());
    lote.Read(r[1], 2);
    // Date and file number come from the batch header, not from the file header.
    c.DataArquivo = DeData(lote.Date("DataArquivo", DateOrder::DayMonthYear4));
    c.NumeroArquivo = int(lote.Integer("NumeroArquivo"));

    // Every line after the batch header is looked at by its record type: a segment is read,
    // the batch trailer (5) and the file trailer (9) are compared with what came before them.
    RecordReader segT(caixa::SegmentoT()), segU(caixa::SegmentoU());
    const int fim = int(r.size());
    int trailerLote = -1, trailerArquivo = -1;
    int i = 2;
    while (i < fim) {
        const QChar tipo = r[i].size() >= 8 ? r[i][7] : QChar();
        // The first record of type 5 is the batch trailer; a second one falls through and is
        // reported as an ignored line.
        if (tipo == u'5' && trailerLote < 0) {
            trailerLote = i++;
            continue;
        }
        // A 9 counts as the file trailer on the last line only. Earlier in the file it is skipped
        // with a warning, and the scan goes on to the segments after it.
        if (tipo == u'9' && i == fim - 1) {
            trailerArquivo = i++;
            continue;
        }
        const QChar s = letraDoSegmento(r[i]);
        if (s != u'T') {
            c.Avisos << (s == u'U' ? QStringLiteral("Linha %1: segmento U sem segmento T antes dele; ignorado.").arg(i + 1)
                                   : QStringLiteral("Linha %1: registro que não é segmento T nem U; ignorado.").arg(i + 1));
            ++i;
            continue;
        }
        // Each T starts a fresh title: nothing of the previous one carries over.
        TbqTitulo t;
        lerCedente240(arquivo, t);
        // Stays true only if all segments of the title could be read; TituloLido is called on no
        // other condition.
        bool lido = true;
        try {
            segT.Read(r[i], i + 1);
            lerSegmentoT(segT, t);
        } catch (const Error& e) {
            lido = false;
            c.Avisos << e.message() + QStringLiteral(" O título foi ignorado.");
        }
        ++i;
        // A U is looked for on the very next line. It is consumed even when its T failed, so that
        // it is not reported afterwards as a U without a T.
        if (i < fim && letraDoSegmento(r[i]) == u'U') {
            if (!lido) {
                c.Avisos << QStringLiteral("Linha %1: segmento U de um segmento T que não foi lido; ignorado.").arg(i + 1);
            } else {
                try {
                    segU.Read(r[i], i + 1);
                    lerSegmentoU(segU, t);
                } catch (const Error& e) {
                    // A title whose U fails is dropped whole, though its T was read, so that no
                    // title is delivered with part of its amounts missing.
                    lido = false;
                    c.Avisos << e.message() + QStringLiteral(" O título foi ignorado.");
                }
            }
            ++i;
        }
        if (lido) c.TituloLido(t);
    }
    conferirTrailers240(r, trailerLote, trailerArquivo, c.Avisos);
}

// Checks the header, then reads one title per detail line. There is no catch here: an Error raised
// by a detail leaves the function, and the titles before it have already been handed to
// TituloLido.
void retorno400(TbqCobranca& c, const LinhasRetorno& r) {
    if (r.isEmpty()) throw Error(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    if (r[0].size() != 400) {
        c.LayoutArquivo = laOutro;
        throw Error(QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes").arg(r[0].size()));
    }
    if (!r[0].startsWith(QLatin1String("02RETORNO01COBRANCA")))
        throw Error(c.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
    // Index 76 is position 77 of the header, the first of the three digits of the bank code.
    if (r[0].mid(76, 3) != codigoCaixa)
        throw Error(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(codigoCaixa, nomeCaixa));
    c.LayoutArquivo = laCNAB400;
    ConferirTamanhos(r, 400);

    RecordReader h(caixa::CabecalhoRetorno400());
    h.Read(r[0], 1);
    const QString nomeCedente = h.Text("CedenteNome");
    c.DataArquivo = DeData(h.Date("DataArquivo", DateOrder::DayMonthYear2));
    c.NumeroArquivo = int(h.Integer("NumeroArquivo"));

    // One object serves all details and is not reset between them. A field added to the reading
    // has to be assigned in each round, or it would keep the value of the title before.
    TbqTitulo t;
    RecordReader curto(caixa::DetalheRetorno400()), longo(caixa::DetalheRetorno400Longo());
    for (const int i : DetalhesRetorno400(r, c.Avisos)) {
        // Position 73 is blank after a number of up to ten digits and the last digit of one of 17.
        const bool numeroLongo = r[i].size() >= 73 && r[i][72].isDigit();
        // Both readers are built once and the fitting one is loaded per line, so a file may mix
        // the two forms, as remessa400 can write them.
        RecordReader& d = numeroLongo ? longo : curto;
        d.Read(r[i], i + 1);
        t.Cedente.TipoInscricao = deTipoInscricao(d.Raw("CedenteTipoInscricao"));
        t.Cedente.NumeroCPFCGC = d.Raw("CedenteCPFCGC").toString();
        t.Cedente.Nome = nomeCedente;
        TbqContaBancaria& conta = t.Cedente.ContaBancaria;
        conta.Banco.SetCodigo(codigoCaixa);
        conta.CodigoAgencia = d.Raw("CodigoAgencia").toString();
        conta.NumeroConta = d.Raw("NumeroConta").toString();
        conta.DigitoConta = d.Raw("DigitoConta").toString();
        t.SeuNumero = d.Raw("SeuNumero").toString();
        t.NossoNumero = d.Raw("NossoNumero").toString();
        t.MotivoRejeicaoComando = d.Raw("MotivoRejeicaoComando").toString();
        // The 400 table is needed here; the same number means something else in the 240 one.
        t.TipoOcorrencia = MembroDe<TTipoOcorrencia>(ocorrenciasRetorno400, int(d.Integer("CodigoOcorrencia")),
                                                     toRetornoOutrasOcorrencias);
        t.Carteira = d.Raw("Carteira").toString();
        LerValoresRetorno400(d, t);
        t.Sacado.Nome = d.Raw("SacadoNome").toString();
        c.TituloLido(t);
    }
}

// Writes a return that retorno240 can read back, from the titles in memory. An empty list is
// accepted, unlike in a remittance: the headers and trailers are then written without a title's
// values.
void simulado240(const TbqCobranca& c, QStringList& r) {
    const TbqTituloList& titulos = c.Titulos();
    Linhas linhas(r);
    ComposedValues v;
    valoresDoArquivo(c, Anos::Quatro, v);
    // A return carries no test mark, even when the movement type would have put one in the map.
    v.insert(QStringLiteral("Teste"), QString());
    if (titulos.Count() > 0) {
        ValoresDoTitulo(titulos.Items(0), 0, Anos::Quatro, v);
        valoresDoCedente(titulos.Items(0), v);
    }
    v.insert(QStringLiteral("CodigoRemessaRetorno"), QStringLiteral("2"));
    v.insert(QStringLiteral("Operacao"), QStringLiteral("T"));
    linhas.Escrever(caixa::CabecalhoArquivo(), v);
    linhas.Escrever(caixa::CabecalhoLote(), v);
    for (int i = 0; i < titulos.Count(); ++i) {
        const TbqTitulo& t = titulos.Items(i);
        ValoresDoTitulo(t, i, Anos::Quatro, v);
        v.insert(QStringLiteral("Sequencia"), QString::number(2 * i + 1));
        // An occurrence without a return code goes as 99 instead of stopping the file, as an
        // unlisted one does in a remittance.
        v.insert(QStringLiteral("CodigoOcorrencia"),
                 DoisDigitos(CodigoDe<TTipoOcorrencia>(ocorrenciasRetorno240, t.TipoOcorrencia).value_or(99)));
        v.insert(QStringLiteral("SacadoTipo"), tipoInscricao240(t.Sacado.TipoInscricao, u'9'));
        // The short form has ten digits after seven blanks here, against eleven after six in
        // segment P.
        v.insert(QStringLiteral("NossoNumero"), caixa::NossoNumeroDoSegmento(v.value(QStringLiteral("NossoNumero")), 10));
        linhas.Escrever(caixa::SegmentoT(), v, t, i);
        v.insert(QStringLiteral("Sequencia"), QString::number(2 * i + 2));
        linhas.Escrever(caixa::SegmentoU(), v, t, i);
    }
    v.insert(QStringLiteral("QuantidadeLote"), QString::number(linhas.Quantidade()));
    linhas.Escrever(caixa::TrailerLote(), v);
    linhas.Escrever(caixa::TrailerArquivo(), v);
}

// Counterpart of retorno400, with the same choice between short and long details. An empty list
// gives just a header and a trailer.
void simulado400(const TbqCobranca& c, QStringList& r) {
    const TbqTituloList& titulos = c.Titulos();
    Linhas linhas(r);
    ComposedValues v;
    valoresDoArquivo(c, Anos::Dois, v);
    if (titulos.Count() > 0) ValoresDoTitulo(titulos.Items(0), 0, Anos::Dois, v);
    linhas.Escrever(caixa::CabecalhoRetorno400(), v);
    for (int i = 0; i < titulos.Count(); ++i) {
        const TbqTitulo& t = titulos.Items(i);
        ValoresDoTitulo(t, i, Anos::Dois, v);
        v.insert(QStringLiteral("CedenteTipoInscricao"), tipoInscricao400(t.Cedente.TipoInscricao));
        v.insert(QStringLiteral("CodigoOcorrencia"),
                 DoisDigitos(CodigoDe<TTipoOcorrencia>(ocorrenciasRetorno400, t.TipoOcorrencia).value_or(98)));
        // The long form puts a digit in position 73 and the short one a blank, which is how
        // retorno400 recognises them.
        linhas.Escrever(caixa::NossoNumeroLongo400(t.NossoNumero) ? caixa::DetalheRetorno400Longo()
                                                                  : caixa::DetalheRetorno400(),
                        v, t, i);
    }
    linhas.Escrever(Trailer400(), v);
}

} // namespace

// Returns false for a layout this bank does not write and leaves the list as it was; refused
// titles raise Error instead.
bool GerarRemessaCaixa(TbqCobranca& cobranca, QStringList& remessa) {
    switch (cobranca.LayoutArquivo) {
    case laCNAB240: remessa240(cobranca, remessa); return true;
    case laCNAB400: remessa400(cobranca, remessa); return true;
    default: return false;
    }
}

// The titles in memory are cleared before anything is checked, so a failed reading does not leave
// the old ones. The layout is decided by the first line's length and replaces whatever the caller
// had set. The result is true whenever it returns; failures come as Error.
bool LerRetornoCaixa(TbqCobranca& cobranca, const LinhasRetorno& retorno) {
    cobranca.Titulos().Clear();
    if (retorno.isEmpty()) throw Error(QStringLiteral("O retorno está vazio. Não há dados para processar"));
    switch (retorno.first().size()) {
    case 240:
        cobranca.LayoutArquivo = laCNAB240;
        retorno240(cobranca, retorno);
        break;
    case 400:
        cobranca.LayoutArquivo = laCNAB400;
        retorno400(cobranca, retorno);
        break;
    default:
        // Set before the throw, so a caller that catches the Error still finds the layout marked
        // as unknown.
        cobranca.LayoutArquivo = laOutro;
        throw Error(QStringLiteral("Tamanho de registro inválido: %1").arg(retorno.first().size()));
    }
    return true;
}

// Any layout other than laCNAB240 gets the 400 form, where GerarRemessaCaixa would refuse one it
// does not know.
void GerarRetornoCaixa(const TbqCobranca& cobranca, QStringList& retorno) {
    retorno.clear();
    if (cobranca.LayoutArquivo == laCNAB240)
        simulado240(cobranca, retorno);
    else
        simulado400(cobranca, retorno);
}

} // namespace praxo::boleto::cnab
