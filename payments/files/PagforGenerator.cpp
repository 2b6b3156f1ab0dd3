// Bradesco PAGFOR (500 columns): one header, one detail per item, one trailer.
#include "ItemAmounts.h"
#include "ItemFields.h"
#include "PaymentRun.h"
#include "PaymentText.h"
#include "PagforRecords.h"

#include "platform/Field.h"
#include "records/FieldRules.h"
#include "routines/text/Accents.h"
#include "routines/text/Strings.h"

namespace praxo::pagamento {
namespace {

using namespace records;

constexpr Rules kZ{padZeros()};
constexpr Rules kB{padBlanks()};

// Columns are 1-based and inclusive, and each field starts right after the one before it, up to
// 500. The composed names, such as hoje and agora, must be in run.Values before the record is
// written. The company name is cut to 40 because columns 26 to 65 hold exactly that many.
const RecordLayout kHeader{
    QStringLiteral("header do arquivo"), 500, false,
    {
        {1, 1, Lit("0")},
        {2, 9, Value("IDENTIFICACAO_EMPRESA"), kZ},
        {10, 10, Lit("2")},
        {11, 25, Value("CNPJ_EMPRESA"), kZ},
        {26, 65, Value("RAZAO_SOCIAL_EMPRESA"), {cut(40), upper(), padBlanks(), normalise()}},
        {66, 67, Lit("20")},
        {68, 68, Lit("1")},
        {69, 73, Value("NUMERO_PAGAMENTO"), kZ},
        {74, 78, Zeros()},
        {79, 86, Value("hoje")},
        {87, 92, Value("agora")},
        {93, 105, Blanks()},
        {106, 106, Lit("0")},
        {107, 494, Blanks()},
        {495, 500, Lit("000001")},
    }};

// The detail record, shared with the PAGFOR return.
const RecordLayout& kDetail = PagforDetail();

// Its three values are known only after the last detail, so write() fills them just before writing
// this record. The two counts have six columns each and the total has seventeen.
const RecordLayout kTrailer{
    QStringLiteral("trailer do arquivo"), 500, false,
    {
        {1, 1, Lit("9")},
        {2, 7, Value("registros"), kZ},
        {8, 24, Value("total"), kZ},
        {25, 494, Blanks()},
        {495, 500, Value("sequencial"), kZ},
    }};

QString col(const Row& item, const char* name) { return item.Text(name); }
QString trimmed(const Row& item, const char* name) { return Trimmed(item, name); }
bool empty(const Row& item, const char* name) { return Empty(item, name); }
// A modality added here also needs its place in composeDetail, where a code that no branch names
// falls to the defaults: zero agency and account, and a blank complement.
const std::initializer_list<const char*> kWritten{"01", "02", "03", "05", "07", "08", "30", "31"};

// Logs problems and changes nothing in the item. The checks don't exclude one another, so one item
// can log several messages. What is required follows what composeDetail will write for the same
// modality.
void checkItem(PaymentRun& run) {
    const Row& item = run.Item();
    const QString mod = trimmed(item, "MODALIDADE_PAGAMENTO");
    // Compared as text after trimming, so a code stored with a leading zero would not match.
    const bool banco237 = trimmed(item, "CODIGO_BANCO_FORNECEDOR") == QLatin1String("237");
    const QString contaMessage =
        QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    const bool agencyAccountEmpty = empty(item, "CODIGO_AGENCIA_FORNECEDOR") || empty(item, "DIGITO_AGENCIA_FORNECEDOR") ||
                                    empty(item, "CONTA_CORRENTE") || empty(item, "DIGITO_CONTA_CORRENTE");
    // A blank modality passes here, since the description at the end of the file places these
    // checks after the one for an empty modality.
    if (!mod.isEmpty() && !IsOneOf(mod, kWritten))
        run.Log(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
    if (IsOneOf(mod, {"03", "07", "08", "31"}) && empty(item, "CODIGO_BANCO_FORNECEDOR"))
        run.Log(QStringLiteral("Código banco fornecedor incorreto!"));
    if (mod == QLatin1String("31") && banco237 && agencyAccountEmpty)
        run.Log(contaMessage);
    // Only the agency is needed for 02, as composeDetail writes its account as 0.
    if (mod == QLatin1String("02") && (empty(item, "CODIGO_AGENCIA_FORNECEDOR") || empty(item, "DIGITO_AGENCIA_FORNECEDOR")))
        run.Log(QStringLiteral("Verifique a Agencia e dígito da Agência!"));
    if (IsOneOf(mod, {"01", "05"}) && agencyAccountEmpty)
        run.Log(contaMessage);
    // The agency's digit isn't asked for here, unlike for 01 and 05; composeDetail turns a missing
    // one into a blank.
    if (IsOneOf(mod, {"03", "07", "08"}) &&
        (empty(item, "CODIGO_AGENCIA_FORNECEDOR") || empty(item, "CONTA_CORRENTE") || empty(item, "DIGITO_CONTA_CORRENTE")))
        run.Log(QStringLiteral("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"));
    if (mod == QLatin1String("31") && banco237 && empty(item, "CARTEIRA"))
        run.Log(QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    if (mod == QLatin1String("31") && banco237 && empty(item, "NOSSO_NUMERO"))
        run.Log(QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    // The test runs on the shortened number that composeDetail writes, not on the raw title:
    // 1234-5/6 becomes 123456 and passes, while 12-3-4 becomes 123-4 and is logged.
    if (trimmed(item, "TIPO") == QLatin1String("D") && mod == QLatin1String("01") &&
        IsOneOf(trimmed(item, "TIPO_DOCUMENTO"), {"01", "03"}) && !IsNumberText(NumeroDocumento(item)))
        run.Log(QStringLiteral("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título "
                               "não é válido!"));
    if (mod == QLatin1String("31")) {
        // A Bradesco boleto is identified by NOSSO_NUMERO, one of another bank by its free field.
        // Either needs at least five characters after trimming.
        const QString reference = banco237 ? trimmed(item, "NOSSO_NUMERO") : trimmed(item, "CAMPO_LIVRE");
        if (reference.size() <= 4 || empty(item, "DIGITO_CODIGO_BARRA") || empty(item, "CODIGO_INDICE"))
            run.Log(QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"));
        if (empty(item, "FATOR_VENCIMENTO"))
            run.Log(QStringLiteral("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    }
}

QString firstChar(const QString& text) { return text.left(1); }

// The detail's composed values of the current item.
void composeDetail(PaymentRun& run, int sequencial) {
    const Row& item = run.Item();
    // Nothing here clears the values between items, so each branch below has to set the same keys,
    // even to a zero or an empty text. A key left out would carry the previous item's value into
    // this record.
    ComposedValues& v = run.Values;
    const QString mod = trimmed(item, "MODALIDADE_PAGAMENTO");
    const bool transfer = IsTransfer(item);
    const bool banco237 = trimmed(item, "CODIGO_BANCO_FORNECEDOR") == QLatin1String("237");

    // Payee: the supplier when the instruction names no payee.
    if (item.IsNull(QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"))) {
        // This branch depends on the payee's name being null; a name that is blank but not null
        // goes to the other one. A person type other than F, blank included, is written as 2 with
        // the company's number.
        const bool pessoaFisica = trimmed(item, "TIPO_PESSOA") == QLatin1String("F");
        v[QStringLiteral("tipoInscricao")] = pessoaFisica ? QStringLiteral("1") : QStringLiteral("2");
        v[QStringLiteral("inscricao")] =
            pessoaFisica ? col(item, "CPF_FORNECEDOR") : FormataNumero15(FiltraDigitos(col(item, "CGC_FORNECEDOR")));
        v[QStringLiteral("nome")] = col(item, "RAZAO_SOCIAL_FORNECEDOR");
        v[QStringLiteral("endereco")] = col(item, "ENDERECO_FORNECEDOR");
        v[QStringLiteral("cep")] = FormataNumero8(FiltraDigitos(col(item, "CEP_FORNECEDOR")));
    } else {
        const bool pessoaFisica = trimmed(item, "TIPO_PESSOA_FAVORECIDO") == QLatin1String("F");
        v[QStringLiteral("tipoInscricao")] = pessoaFisica ? QStringLiteral("1") : QStringLiteral("2");
        v[QStringLiteral("inscricao")] =
            pessoaFisica ? col(item, "CPF_FAVORECIDO") : FormataNumero15(FiltraDigitos(col(item, "CNPJ_FAVORECIDO")));
        v[QStringLiteral("nome")] = col(item, "RAZAO_SOCIAL_FAVORECIDO");
        // A named payee gets no address from the supplier's columns, so the address stays empty
        // and the postal code is zeros.
        v[QStringLiteral("endereco")] = QString();
        v[QStringLiteral("cep")] = QStringLiteral("00000000");
    }

    // These three are written with bank 237 whatever the supplier's bank column holds.
    if (IsOneOf(mod, {"01", "02", "05"}))
        v[QStringLiteral("banco")] = QStringLiteral("237");
    else
        v[QStringLiteral("banco")] = trimmed(item, "CODIGO_BANCO_FORNECEDOR");

    // A boleto of another bank and modality 30 fall through to the last branch, which writes no
    // account.
    if (IsOneOf(mod, {"01", "03", "05", "07", "08"}) || (mod == QLatin1String("31") && banco237)) {
        v[QStringLiteral("agencia")] = trimmed(item, "CODIGO_AGENCIA_FORNECEDOR");
        v[QStringLiteral("digitoAgencia")] = CompletaBrancosDireita(col(item, "DIGITO_AGENCIA_FORNECEDOR"), 1);
        v[QStringLiteral("conta")] = trimmed(item, "CONTA_CORRENTE");
        v[QStringLiteral("digitoConta")] = trimmed(item, "DIGITO_CONTA_CORRENTE");
    } else if (mod == QLatin1String("02")) {
        v[QStringLiteral("agencia")] = trimmed(item, "CODIGO_AGENCIA_FORNECEDOR");
        // A missing digit becomes 0 here, while the branch above makes it a blank.
        v[QStringLiteral("digitoAgencia")] = CompletaZerosEsquerda(trimmed(item, "DIGITO_AGENCIA_FORNECEDOR"), 1);
        v[QStringLiteral("conta")] = QStringLiteral("0");
        v[QStringLiteral("digitoConta")] = QString();
    } else {
        v[QStringLiteral("agencia")] = QStringLiteral("0");
        v[QStringLiteral("digitoAgencia")] = QStringLiteral(" ");
        v[QStringLiteral("conta")] = QStringLiteral("0");
        v[QStringLiteral("digitoConta")] = QString();
    }

    // Other modalities join the type and the item's sequence: D and 123 give D123. The type keeps
    // a title and a transfer with the same number apart.
    v[QStringLiteral("seuNumero")] = mod == QLatin1String("30")
                                         ? trimmed(item, "CODIGO_RASTREAMENTO")
                                         : (col(item, "TIPO") + col(item, "SEQUENCIAL_ITEM_PAGAMENTO")).trimmed();
    // Only this case has a wallet and a bank number to write. Other items get 0 in both, even if
    // the columns are filled.
    const bool boleto237 = mod == QLatin1String("31") && banco237;
    v[QStringLiteral("carteira")] = boleto237 ? trimmed(item, "CARTEIRA") : QStringLiteral("0");
    v[QStringLiteral("nossoNumero")] = boleto237 ? trimmed(item, "NOSSO_NUMERO") : QStringLiteral("0");

    // The run's own clock gives today, the same source as the date in the header.
    const PagforAmounts a = AmountsPagfor(item, run.DataPagamento(), run.Agora().date());
    // A deduction needs a date beside it: when the item has one but DATA_DESCONTO is null, the due
    // date stands in. Without a deduction the column is used as it is.
    v[QStringLiteral("dataDesconto")] = !item.IsNull(QStringLiteral("DATA_DESCONTO")) || a.deductions <= 0
                                            ? col(item, "DATA_DESCONTO")
                                            : col(item, "DATA_VENCIMENTO");
    v[QStringLiteral("fator")] = mod == QLatin1String("31") ? trimmed(item, "FATOR_VENCIMENTO") : QStringLiteral("0");
    // Outside modality 31 the document value is worked back from the amount paid: 108.00 paid with
    // charges of 10.00 and deductions of 2.00 gives 100.00. Modality 31 takes it from the boleto,
    // and a transfer writes 0.
    if (transfer)
        v[QStringLiteral("valorDocumento")] = QStringLiteral("0");
    else if (mod == QLatin1String("31"))
        v[QStringLiteral("valorDocumento")] = Centavos(item.Number(QStringLiteral("VALOR_DOCUMENTO")), 0);
    else
        v[QStringLiteral("valorDocumento")] = Centavos(a.paid - a.charges + a.deductions, 0);
    v[QStringLiteral("valorPagamento")] = Centavos(a.paid, 0);
    v[QStringLiteral("desconto")] = Centavos(a.deductions > 0 ? a.deductions : 0, 0);
    // A surcharge is written only when there is no deduction, so the two fields are never both
    // filled. Charges of 10.00 with deductions of 2.00 give a discount of 2.00 and a surcharge of
    // 0.
    v[QStringLiteral("acrescimo")] = Centavos(a.deductions <= 0 && a.charges > 0 ? a.charges : 0, 0);
    // Summed here item by item and read by write() for the trailer. Nothing in this file resets
    // it, so it has to be 0 when the run starts, and composing an item twice would count it twice.
    run.Dialog().ValorTotalArquivo += a.paid;

    // Only a title paid by 01 keeps its own document type. Transfers get 01 and other items 04,
    // whatever TIPO_DOCUMENTO says.
    const bool titulo01 = !transfer && mod == QLatin1String("01");
    if (transfer)
        v[QStringLiteral("tipoDocumento")] = QStringLiteral("01");
    else if (!titulo01)
        v[QStringLiteral("tipoDocumento")] = QStringLiteral("04");
    else
        v[QStringLiteral("tipoDocumento")] = trimmed(item, "TIPO_DOCUMENTO");
    // The document number goes out only with types 01 and 03, the same two whose number checkItem
    // tests.
    v[QStringLiteral("numeroDocumento")] = titulo01 && IsOneOf(trimmed(item, "TIPO_DOCUMENTO"), {"01", "03"})
                                               ? RemoveAcentos(NumeroDocumento(item))
                                               : QStringLiteral("0");
    v[QStringLiteral("movimento")] = mod == QLatin1String("30") ? QStringLiteral("5") : QStringLiteral("0");

    QString complemento;
    // Each branch builds exactly 40 characters by cutting or padding its parts, so a change to one
    // width must be made up in the closing blanks.
    if (mod == QLatin1String("02")) {
        complemento = CompletaBrancosDireita(UpperAscii(RemoveAcentos(col(item, "INSTRUCAO")).left(40)), 40);
    } else if (IsOneOf(mod, {"03", "07", "08"})) {
        // 1 + 6 + 2 + 2 + 29 = 40.
        complemento = CompletaBrancosDireita(UpperAscii(RemoveAcentos(col(item, "CAMPO_LIVRE"))).left(1), 1) +
                      QStringLiteral("000000") + CompletaZerosEsquerda(trimmed(item, "FINALIDADE_DOC"), 2) +
                      CompletaZerosEsquerda(trimmed(item, "TIPO_CONTA_TITULO_PAGAR"), 2) + Espacos(29);
    } else if (mod == QLatin1String("31")) {
        // 25 + 1 + 1 + 13 = 40. The two single characters aren't padded, so the width relies on
        // both columns being filled, which checkItem tests for modality 31.
        complemento = CompletaBrancosDireita(UpperAscii(col(item, "CAMPO_LIVRE").left(25)), 25) +
                      firstChar(col(item, "DIGITO_CODIGO_BARRA")) + firstChar(col(item, "CODIGO_INDICE")) + Espacos(13);
    } else if (mod == QLatin1String("30") && !banco237) {
        // 25 + 1 + 1 + 2 + 4 + 7 = 40. These columns aren't covered by checkItem, so each part is
        // padded. Modality 30 with bank 237 takes the blank branch instead.
        complemento = CompletaBrancosDireita(UpperAscii(RemoveAcentos(col(item, "CAMPO_LIVRE")).left(25)), 25) +
                      CompletaBrancosDireita(firstChar(col(item, "DIGITO_CODIGO_BARRA")), 1) +
                      CompletaBrancosDireita(firstChar(col(item, "MOEDA")), 1) +
                      CompletaBrancosDireita(col(item, "RECONHECIMENTO_DIVIDA"), 2) +
                      CompletaBrancosDireita(col(item, "CODIGO_MOTIVO_ALEGACAO"), 4) + Espacos(7);
    } else {
        complemento = Espacos(40);
    }
    v[QStringLiteral("complemento")] = complemento;
    v[QStringLiteral("origem")] = trimmed(item, "ORIGEM") == QLatin1String("L") ? QStringLiteral("00298")
                                                                                 : QStringLiteral("00000");
    v[QStringLiteral("tipoConta")] = IsOneOf(mod, {"01", "05"}) ? trimmed(item, "TIPO_CONTA") : QStringLiteral("0");
    v[QStringLiteral("sequencial")] = QString::number(sequencial);
}

// A column absent from the query reads as empty text, the same as an empty one.
QString param(const Dataset& q, const char* column) {
    const Field* f = q.FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

void write(PaymentRun& run) {
    TF_Enviar_Pagamento_Banco& form = run.Form();
    ComposedValues& v = run.Values;
    const Dataset& p = form.Q_Parametro;
    // The header's values must be set before the first Write. They stay in run.Values for the rest
    // of the run, beside those composeDetail replaces for each item.
    v[QStringLiteral("IDENTIFICACAO_EMPRESA")] = param(p, "IDENTIFICACAO_EMPRESA").trimmed();
    v[QStringLiteral("CNPJ_EMPRESA")] = FormataNumero15(FiltraDigitos(param(p, "CNPJ_EMPRESA")));
    v[QStringLiteral("RAZAO_SOCIAL_EMPRESA")] = param(p, "RAZAO_SOCIAL_EMPRESA");
    v[QStringLiteral("CONTA_COMPLEMENTAR")] = param(p, "CONTA_COMPLEMENTAR").trimmed();
    v[QStringLiteral("NUMERO_PAGAMENTO")] = param(form.Q_Pagamento, "NUMERO_PAGAMENTO").trimmed();
    v[QStringLiteral("DATA_PAGAMENTO_ARQUIVO")] = DataAAAAMMDD(run.DataPagamento());
    v[QStringLiteral("hoje")] = DataAAAAMMDD(run.Agora().date());
    v[QStringLiteral("agora")] = run.Agora().toString(QStringLiteral("HHmmss"));
    run.Write(kHeader);

    Dataset& items = form.Q_Arquivo;
    // The header carries the fixed number 000001, so the first detail is 2.
    int sequencial = 2;
    for (items.First(); !items.Eof(); items.Next()) {
        // composeDetail isn't handed a row: it reads run.Item(), so the loop relies on that
        // following the query's position.
        composeDetail(run, sequencial++);
        run.Write(kDetail);
        run.QuantidadeDetalhes += 1;
    }
    // The 1 is the trailer itself, not yet written at this point. With three items, the header and
    // details make 4 lines and the record says 5.
    v[QStringLiteral("registros")] = QString::number(run.LinesWritten() + 1);
    v[QStringLiteral("total")] = Centavos(run.Dialog().ValorTotalArquivo, 0);
    // Counted from the details plus header and trailer: three items give 5, the number that
    // follows the last detail's 4.
    v[QStringLiteral("sequencial")] = QString::number(qint64(run.QuantidadeDetalhes) + 2);
    run.Write(kTrailer);
}

} // namespace

const GeneratorDescription& PagforGenerator() {
    // Built once, on the first call, and shared by later ones. That call must come after this
    // file's globals are initialised, because kDetail is a reference bound at start-up and its
    // address is taken here.
    static const GeneratorDescription g = [] {
        // The values are matched by position, so their order must follow the fields of
        // GeneratorDescription; two neighbouring flags swapped would still compile.
        GeneratorDescription d{
            QStringLiteral("ex_gera_pagamento_eletronico_bradesco"),
            QStringLiteral("GeraPagamentoEletronicoBradesco"),
            true,   // the supplier's tax number, when the configuration asks
            false,  // own checks after the empty-modality check
            true,   // no items: no file
            checkItem,
            write,
            {&kHeader, &kDetail, &kTrailer},
        };
        // The supplier for a blank payee; "237" as the payee's bank of a credit to a Bradesco account.
        d.payee = {true, {QStringLiteral("01"), QStringLiteral("05")}};
        return d;
    }();
    return g;
}

} // namespace praxo::pagamento
