// The CNAB 240 payment file: one writer, two profiles. Banco do Brasil's file and the
// generic FEBRABAN file (any bank whose generator is that export) share the batches, the
// counting and the records; their own checks, the records each modality takes and the
// overlays of Cnab240Records are what differ.
#include "BradescoCnab240Records.h"
#include "Cnab240Batches.h"
#include "Cnab240Records.h"
#include "ItemAmounts.h"
#include "ItemFields.h"
#include "PaymentRun.h"
#include "PaymentText.h"

#include "platform/Errors.h"
#include "platform/Field.h"
#include "records/FieldRules.h"
#include "routines/text/Strings.h"

namespace praxo::pagamento {
namespace {

using namespace records;

// What a modality means for the rest of the code: itemRecords picks the segments by it, write the
// batch trailer, versaoLote the Bradesco version and composeItem some of the values. AB gives
// segments A and B, JJ52 gives J and J52, OW gives O with an optional W, N a single N segment, Pix
// four records of Bradesco's. None marks a modality the profile cannot write.
enum class Kind { None, AB, JJ52, OW, N, Pix };

QString trimmed(const Row& item, const char* name) { return Trimmed(item, name); }
bool empty(const Row& item, const char* name) { return Empty(item, name); }

// A column the query lacks reads as empty text, so checkGeneric reports it like one left blank.
QString fieldText(const Dataset& q, const char* column) {
    const Field* f = q.FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

// What sets one file apart from the others. At most one flag is true, and both false means the
// generic file. The tables are held as functions, so building the constants below calls none of
// them; a table is fetched when the file is written.
struct Profile {
    bool brasil;
    bool bradesco;
    const Cnab240Records& (*records)();
    Kind (*kindOf)(const QString& modality);
};

// A code that is not listed is None, which itemRecords answers with no records. Moving a code to
// another kind changes its segments, its trailer and the values composed for it together.
Kind kindBrasil(const QString& m) {
    if (IsOneOf(m, {"01", "02", "03", "04", "05", "10"}))
        return Kind::AB;
    if (m == QLatin1String("11"))
        return Kind::OW;
    if (IsOneOf(m, {"16", "17", "18", "21", "22", "23", "24"}))
        return Kind::N;
    if (IsOneOf(m, {"30", "31"}))
        return Kind::JJ52;
    return Kind::None;
}

Kind kindGeneric(const QString& m) {
    if (IsOneOf(m, {"01", "03", "05", "41", "43"}))
        return Kind::AB;
    if (IsOneOf(m, {"30", "31"}))
        return Kind::JJ52;
    if (m == QLatin1String("11"))
        return Kind::OW;
    if (IsOneOf(m, {"16", "17", "18"}))
        return Kind::N;
    return Kind::None;
}

// The only profile with Pix: 45 and 47 become Kind::Pix, and 44 joins the A and B modalities. 05
// is None here, unlike in the other two.
Kind kindBradesco(const QString& m) {
    if (IsOneOf(m, {"01", "02", "03", "41", "43", "44"}))
        return Kind::AB;
    if (IsOneOf(m, {"45", "47"}))
        return Kind::Pix;
    if (IsOneOf(m, {"30", "31"}))
        return Kind::JJ52;
    if (m == QLatin1String("11"))
        return Kind::OW;
    if (IsOneOf(m, {"16", "17", "18", "21", "22", "23", "24"}))
        return Kind::N;
    return Kind::None;
}

const Profile kBrasil{true, false, BrasilRecords, kindBrasil};
const Profile kGeneric{false, false, GenericRecords, kindGeneric};
const Profile kBradesco{false, true, BradescoCnab240Records, kindBradesco};

// Checks both profiles add: an item that would be passed over silently is logged instead.
void checkWritable(PaymentRun& run, const Profile& profile) {
    const Row& item = run.Item();
    const QString mod = trimmed(item, "MODALIDADE_PAGAMENTO");
    // An empty modality is also None, but it is left to the empty-modality check that the
    // generator descriptions mention, so it is not logged here as invalid.
    if (!mod.isEmpty() && profile.kindOf(mod) == Kind::None)
        run.Log(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
    if (empty(item, "FINALIDADE_DOC"))
        run.Log(QStringLiteral("\"Tipo de Serviço\" inválido ou não preenchido!"));
    // composeItem sets the gross value against this revenue to get "percentual" and falls back to
    // "0" when the revenue is zero.
    if (mod == QLatin1String("18") && item.Number(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA")) == 0)
        run.Log(QStringLiteral("O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade "
                               "pagamento 18!"));
}

// Banco do Brasil's pairing of modality and service applies to items of TIPO "D" alone, while
// checkWritable runs for the rest too. No branch returns after logging, so one item can collect
// several messages.
void checkBrasil(PaymentRun& run) {
    const Row& item = run.Item();
    if (trimmed(item, "TIPO") == QLatin1String("D")) {
        const QString mod = trimmed(item, "MODALIDADE_PAGAMENTO");
        const QString fin = trimmed(item, "FINALIDADE_DOC");
        if (mod == QLatin1String("04") && fin != QLatin1String("30"))
            run.Log(QStringLiteral("Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de "
                                   "salários)!"));
        if (mod == QLatin1String("05") && fin == QLatin1String("20"))
            run.Log(QStringLiteral("Modalidade (credito em conta poupança) não deve ser utilizada com o seviço "
                                   "(pagamento de fornecedor)!"));
        // The two slip checks exclude each other: 31 with service 20 logs the service, and only 31
        // with service 98 goes on to need CAMPO_LIVRE.
        if (IsOneOf(mod, {"30", "31"}) && fin != QLatin1String("98"))
            run.Log(QStringLiteral("Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento "
                                   "diversos)!"));
        if (IsOneOf(mod, {"30", "31"}) && fin == QLatin1String("98") && empty(item, "CAMPO_LIVRE"))
            run.Log(QStringLiteral("Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto "
                                   "(Campo Livre)!"));
    }
    checkWritable(run, kBrasil);
}

void checkGeneric(PaymentRun& run) {
    const Row& item = run.Item();
    const QString mod = trimmed(item, "MODALIDADE_PAGAMENTO");
    const bool banco237 = trimmed(item, "CODIGO_BANCO_FORNECEDOR") == QLatin1String("237");
    if (IsOneOf(mod, {"01", "03", "05", "41", "43", "30", "31"}) && empty(item, "CODIGO_BANCO_FORNECEDOR"))
        run.Log(QStringLiteral("Código banco fornecedor incorreto!"));
    if (mod == QLatin1String("02") && (empty(item, "CODIGO_AGENCIA_FORNECEDOR") || empty(item, "DIGITO_AGENCIA_FORNECEDOR")))
        run.Log(QStringLiteral("Verifique a Agencia e dígito da Agência!"));
    if (IsOneOf(mod, {"01", "03", "05", "41", "43"}) &&
        (empty(item, "CODIGO_AGENCIA_FORNECEDOR") || empty(item, "DIGITO_AGENCIA_FORNECEDOR") ||
         empty(item, "CONTA_CORRENTE") || empty(item, "DIGITO_CONTA_CORRENTE")))
        run.Log(QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"));
    if (mod == QLatin1String("31") && banco237 && empty(item, "CARTEIRA"))
        run.Log(QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    // The barcode is built later from the item, so gaps in its data have to show up here. A payee
    // at bank 237 is judged by NOSSO_NUMERO, others by CAMPO_LIVRE, and fewer than five characters
    // counts as a bad reading: "1234" is logged, while "12345" is long enough.
    if (mod == QLatin1String("31")) {
        const QString reference = banco237 ? trimmed(item, "NOSSO_NUMERO") : trimmed(item, "CAMPO_LIVRE");
        if (reference.size() < 5 || empty(item, "DIGITO_CODIGO_BARRA") || empty(item, "CODIGO_INDICE"))
            run.Log(QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"));
        if (empty(item, "FATOR_VENCIMENTO"))
            run.Log(QStringLiteral("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    }
    if (trimmed(item, "TIPO") == QLatin1String("D") && mod == QLatin1String("01") &&
        IsOneOf(trimmed(item, "TIPO_DOCUMENTO"), {"01", "03"})) {
        if (!IsNumberText(NumeroDocumento(item)))
            run.Log(QStringLiteral("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de "
                                   "título não é válido!"));
    }
    // These two come from the bank's parameters, not from the item, and fill "versao" and
    // "densidade" in composeFile. The test runs with every checked item, so one blank parameter is
    // logged once per item.
    const Dataset& p = run.Form().Q_Parametro;
    if (fieldText(p, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR").trimmed().isEmpty() ||
        fieldText(p, "DENSIDADE_GRAVACAO_PAGFOR").trimmed().isEmpty())
        run.Log(QStringLiteral("Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão "
                               "preenchidos corretamente no Cadastro do Banco ") +
                fieldText(p, "CODIGO_BANCO").trimmed());
    checkWritable(run, kGeneric);
}

// The modalities differ in the account data they need: slips of bank 237 and credits 01 and 05
// need agency, account and both digits; 02 needs the agency and its digit; 03, 41, 43 and 44 can
// go without the agency digit. Each test logs and goes on, and checkWritable closes with the
// modality and the service.
void checkBradesco(PaymentRun& run) {
    const Row& item = run.Item();
    const QString mod = trimmed(item, "MODALIDADE_PAGAMENTO");
    // The bank is compared as a number, so "237" and "0237" both match, where checkGeneric
    // compares text. Text that is not a number leaves the flag false.
    double banco = 0;
    const bool banco237 = records::ParseNumber(trimmed(item, "CODIGO_BANCO_FORNECEDOR"), banco) && banco == 237;
    const bool semConta = empty(item, "CODIGO_AGENCIA_FORNECEDOR") || empty(item, "DIGITO_AGENCIA_FORNECEDOR") ||
                          empty(item, "CONTA_CORRENTE") || empty(item, "DIGITO_CONTA_CORRENTE");
    const QString contas =
        QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    if (IsOneOf(mod, {"03", "41", "43", "44", "31"}) && empty(item, "CODIGO_BANCO_FORNECEDOR"))
        run.Log(QStringLiteral("Código banco fornecedor incorreto!"));
    if (mod == QLatin1String("31") && banco237 && semConta)
        run.Log(contas);
    if (mod == QLatin1String("02") && (empty(item, "CODIGO_AGENCIA_FORNECEDOR") || empty(item, "DIGITO_AGENCIA_FORNECEDOR")))
        run.Log(QStringLiteral("Verifique a Agencia e dígito da Agência!"));
    if (IsOneOf(mod, {"01", "05"}) && semConta)
        run.Log(contas);
    // semConta would be too strict here, as it also fails on a missing agency digit.
    if (IsOneOf(mod, {"03", "41", "43", "44"}) &&
        (empty(item, "CODIGO_AGENCIA_FORNECEDOR") || empty(item, "CONTA_CORRENTE") || empty(item, "DIGITO_CONTA_CORRENTE")))
        run.Log(QStringLiteral("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"));
    if (mod == QLatin1String("31") && banco237 && empty(item, "CARTEIRA"))
        run.Log(QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    if (mod == QLatin1String("31") && banco237 && empty(item, "NOSSO_NUMERO"))
        run.Log(QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    if (trimmed(item, "TIPO") == QLatin1String("D") && mod == QLatin1String("01") &&
        IsOneOf(trimmed(item, "TIPO_DOCUMENTO"), {"01", "03"})) {
        if (!IsNumberText(NumeroDocumento(item)))
            run.Log(QStringLiteral("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de "
                                   "título não é válido!"));
    }
    if (mod == QLatin1String("31")) {
        const QString reference =
            item.Text(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) == QLatin1String("237") ? item.Text(QStringLiteral("NOSSO_NUMERO"))
                                                                                        : item.Text(QStringLiteral("CAMPO_LIVRE"));
        if (reference.size() <= 4 || empty(item, "DIGITO_CODIGO_BARRA") || empty(item, "CODIGO_INDICE"))
            run.Log(QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"));
        if (empty(item, "FATOR_VENCIMENTO"))
            run.Log(QStringLiteral("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"));
    }
    checkWritable(run, kBradesco);
}

// Bradesco's clearing house of segment A, by the payee's bank and the batch.
QString camaraBradesco(const Row& item, const QString& batch) {
    // The order of the tests decides. A Pix batch gives 009 even for a payee at 237; after that
    // the payee's bank outranks the batch, so batch 03 gives 000 for bank 237 and 700 for another.
    // Batches 41, 43 and 44 give 018 for other banks, and the rest, such as 01, end at 000.
    if (IsOneOf(batch, {"45", "47"}))
        return QStringLiteral("009");
    double banco = 0;
    if (records::ParseNumber(trimmed(item, "CODIGO_BANCO_FORNECEDOR"), banco) && banco == 237)
        return QStringLiteral("000");
    if (batch == QLatin1String("03"))
        return QStringLiteral("700");
    if (IsOneOf(batch, {"41", "43", "44"}))
        return QStringLiteral("018");
    return QStringLiteral("000");
}

// An empty date as Bradesco writes it: the day numbers count from, 30/12/1899.
QString dataBradesco(const QDate& date) { return DataDDMMAAAA(date.isValid() ? date : QDate(1899, 12, 30)); }

// The first and second characters of an account digit, blank when missing.
QString charAt(const QString& text, int index) {
    // "X" gives "X" at 0 and a blank at 1; an empty digit gives two blanks, so each half is
    // exactly one character.
    return index < text.size() ? QString(text[index]) : QStringLiteral(" ");
}

// Sets the values that hold for the whole file. It has to run before the batch loop: the file
// header is written from them, and versaoLote reads "banco" and "versao" when a batch starts. They
// stay in run.Values to the end, so composeItem and the batch loop must not reuse one of these
// names.
void composeFile(PaymentRun& run) {
    ComposedValues& v = run.Values;
    const Dataset& p = run.Form().Q_Parametro;
    bool ok = false;
    const int inscricao = fieldText(p, "TIPO_INSCRICAO_EMPRESA").trimmed().toInt(&ok);
    v[QStringLiteral("banco")] = fieldText(p, "CODIGO_BANCO").trimmed();
    // Only a value that reads as the number 2 gives "2": "02" does, while blank, "3" or other text
    // falls back to "1".
    v[QStringLiteral("tipoInscricao")] = ok && inscricao == 2 ? QStringLiteral("2") : QStringLiteral("1");
    v[QStringLiteral("cnpjEmpresa")] = FiltraDigitos(fieldText(p, "CNPJ_EMPRESA"));
    v[QStringLiteral("convenio")] = fieldText(p, "CODIGO_CONVENIO_PAGAMENTO").trimmed();
    v[QStringLiteral("agencia")] = fieldText(p, "CODIGO_AGENCIA").trimmed();
    v[QStringLiteral("digitoAgencia")] = fieldText(p, "DIGITO_AGENCIA").trimmed();
    v[QStringLiteral("conta")] = fieldText(p, "NUMERO_CONTA").trimmed();
    const QString digito = UpperAscii(fieldText(p, "DIGITO_CONTA").trimmed());
    v[QStringLiteral("digitoConta1")] = charAt(digito, 0);
    v[QStringLiteral("digitoConta2")] = charAt(digito, 1);
    v[QStringLiteral("razaoEmpresa")] = fieldText(p, "RAZAO_SOCIAL_EMPRESA");
    v[QStringLiteral("nomeBanco")] = fieldText(p, "BANCO");
    v[QStringLiteral("hoje")] = DataDDMMAAAA(run.Agora().date());
    v[QStringLiteral("agora")] = run.Agora().toString(QStringLiteral("HHmmss"));
    v[QStringLiteral("numeroPagamento")] = fieldText(run.Form().Q_Pagamento, "NUMERO_PAGAMENTO").trimmed();
    v[QStringLiteral("versao")] = fieldText(p, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR").trimmed();
    v[QStringLiteral("densidade")] = fieldText(p, "DENSIDADE_GRAVACAO_PAGFOR").trimmed();
    v[QStringLiteral("pix")] = fieldText(run.Form().Q_Pagamento, "REMESSA_PIX").trimmed() == QLatin1String("1")
                                   ? QStringLiteral("PIX")
                                   : QString();
    v[QStringLiteral("endereco")] = fieldText(p, "ENDERECO");
    v[QStringLiteral("cidade")] = fieldText(p, "CIDADE");
    v[QStringLiteral("cep")] = fieldText(p, "CEP").trimmed();
    v[QStringLiteral("complementoCep")] = fieldText(p, "COMPLEMENTO_CEP").trimmed();
    v[QStringLiteral("uf")] = fieldText(p, "UF");
    v[QStringLiteral("dataPagamento")] = DataDDMMAAAA(run.DataPagamento());
}

// Gives the layout version of a batch header, so it has to run before that header is written.
// Bradesco goes by kind and the other two by modality code; a Bradesco modality of kind None gets
// an empty version.
QString versaoLote(const Profile& profile, const QString& mod, const ComposedValues& v) {
    if (profile.bradesco) {
        switch (kindBradesco(mod)) {
        case Kind::AB:
        case Kind::Pix: return QStringLiteral("045");
        case Kind::JJ52: return QStringLiteral("040");
        case Kind::OW:
        case Kind::N: return QStringLiteral("012");
        case Kind::None: return QString();
        }
    }
    // In the generic file, a company bank of number 41 takes its version for these modalities from
    // the bank's parameters: "041" reads as 41, and "versao" is then used in place of 045.
    if (IsOneOf(mod, {"01", "02", "03", "05", "41", "43", "44", "45", "47"}))
        return !profile.brasil && v.value(QStringLiteral("banco")).toInt() == 41 ? v.value(QStringLiteral("versao"))
                                                                                 : QStringLiteral("045");
    if (IsOneOf(mod, {"30", "31"}))
        return QStringLiteral("040");
    return QStringLiteral("012");  // barcode and tax batches
}

// Refills run.Values for the current item, after the batch header and before the item's segments.
// Values stay until a later item replaces them, so one that is set under a condition, such as
// "codigoBarras", may only be used by records of the kinds that set it; otherwise it would carry
// an earlier item's data.
void composeItem(PaymentRun& run, const Profile& profile) {
    const Row& item = run.Item();
    ComposedValues& v = run.Values;
    const Cnab240Amounts a = AmountsCnab240(item, run.DataPagamento(), run.Agora().date());
    const double bruto = item.Number(QStringLiteral("VALOR_BRUTO"));
    const QString mod = trimmed(item, "MODALIDADE_PAGAMENTO");
    const QDate vencimento = ItemDate(item, QStringLiteral("DATA_VENCIMENTO_SEM_FORMATO"));
    const QDate original = ItemDate(item, QStringLiteral("DATA_VENCIMENTO_ORIGINAL"));

    v[QStringLiteral("seuNumero")] = (item.Text(QStringLiteral("TIPO")) + item.Text(QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO"))).trimmed();
    v[QStringLiteral("sequencialItem")] = trimmed(item, "SEQUENCIAL_ITEM_PAGAMENTO");
    // The batch total is read back from this text, since write names "valorBruto" as the amount
    // paid; it must stay a whole number of cents.
    v[QStringLiteral("valorBruto")] = Centavos(bruto, 0);
    v[QStringLiteral("abatimento")] = Centavos(item.Number(QStringLiteral("ABATIMENTO")), 0);
    v[QStringLiteral("descontos")] = Centavos(a.deductions, 0);
    v[QStringLiteral("acrescimos")] = Centavos(a.additions, 0);
    // Undoes the adjustments held in the gross value: 1000.00 gross with 30.00 of additions and
    // 10.00 of deductions gives a nominal of 980.00.
    v[QStringLiteral("nominal")] = Centavos(bruto - a.additions + a.deductions, 0);
    v[QStringLiteral("mora")] = Centavos(item.Number(QStringLiteral("VALOR_MORA")), 0);
    v[QStringLiteral("multa")] = Centavos(item.Number(QStringLiteral("MULTA")), 0);
    v[QStringLiteral("outrasEntidades")] = Centavos(item.Number(QStringLiteral("VALOR_OUTRAS_ENTIDADES")), 0);
    v[QStringLiteral("moraOutras")] =
        Centavos(item.Number(QStringLiteral("VALOR_MORA")) + item.Number(QStringLiteral("VALOR_OUTRAS_ENTIDADES")), 0);
    v[QStringLiteral("vencimento")] = DataDDMMAAAA(vencimento);
    v[QStringLiteral("vencimentoOriginal")] = DataDDMMAAAA(original);

    const QString digito = trimmed(item, "DIGITO_CONTA_CORRENTE");
    v[QStringLiteral("digitoContaFavorecido1")] = charAt(digito, 0);
    v[QStringLiteral("digitoContaFavorecido2")] = charAt(digito, 1);
    const QString tipoConta = trimmed(item, "TIPO_CONTA_TITULO_PAGAR");
    // Types 02 and 12 give "PP" and anything else, blank included, "CC"; outside 41 and 43 the
    // value is empty. Bradesco replaces it further down with a wider list.
    v[QStringLiteral("tipoContaFavorecido")] =
        IsOneOf(mod, {"41", "43"}) ? (IsOneOf(tipoConta, {"02", "12"}) ? QStringLiteral("PP") : QStringLiteral("CC"))
                                   : QString();
    v[QStringLiteral("tipoPessoaFavorecido")] = TipoPessoa(item.Text(QStringLiteral("TIPO_PESSOA_FAVORECIDO")));
    v[QStringLiteral("cnpjFavorecido")] = FiltraDigitos(item.Text(QStringLiteral("CNPJ_FAVORECIDO")));
    const QString cep = FormataNumero8(item.Text(QStringLiteral("CEP_FORNECEDOR")));
    v[QStringLiteral("cep5")] = cep.left(5);
    v[QStringLiteral("cep3")] = cep.mid(5, 3);

    // Pix is here because its items also write J and J52 segments. The barcode is built with
    // DATA_VENCIMENTO_SEM_FORMATO for Banco do Brasil and with the original due date for the
    // others.
    if (profile.kindOf(mod) == Kind::JJ52 || profile.kindOf(mod) == Kind::Pix) {
        v[QStringLiteral("codigoBarras")] = CodigoBarrasBoleto(item, profile.brasil ? vencimento : original);
        v[QStringLiteral("tipoPessoaPagador")] = TipoPessoa(item.Text(QStringLiteral("TIPO_PESSOA_PAGADOR")));
        v[QStringLiteral("cnpjPagador")] = FiltraDigitos(item.Text(QStringLiteral("CNPJ_CPF_PAGADOR")));
        v[QStringLiteral("tipoPessoaSacador")] = TipoPessoa(item.Text(QStringLiteral("TIPO_PESSOA_SACADOR")));
        v[QStringLiteral("cnpjSacador")] = FiltraDigitos(item.Text(QStringLiteral("CNPJ_CPF_SACADOR")));
    }
    if (profile.brasil && profile.kindOf(mod) == Kind::AB)
        v[QStringLiteral("compensacaoBrasil")] = CompensacaoBrasil(item);
    if (profile.bradesco) {
        // The batch loop set "modalidadeLote" before it opened the items; Bradesco's fields below
        // go by the batch's modality.
        const QString batch = v.value(QStringLiteral("modalidadeLote"));
        const QString finalidade = item.Text(QStringLiteral("FINALIDADE_DOC"));
        v[QStringLiteral("camara")] = camaraBradesco(item, batch);
        // At most one of the two codes is filled, and the other is left as blanks of the same
        // width: service "1" gives "01" in batch 03 and "00001" in batches 41, 43 and 44, and both
        // are blank elsewhere.
        v[QStringLiteral("finalidadeDoc")] =
            batch == QLatin1String("03") ? records::CompletaZerosEsquerda(finalidade, 2) : QStringLiteral("  ");
        v[QStringLiteral("finalidadeTed")] = IsOneOf(batch, {"41", "43", "44"})
                                                 ? records::CompletaZerosEsquerda(finalidade, 5)
                                                 : QStringLiteral("     ");
        v[QStringLiteral("tipoContaFavorecido")] =
            IsOneOf(batch, {"03", "41", "43", "44"})
                ? (IsOneOf(tipoConta, {"02", "12"}) ? QStringLiteral("PP") : QStringLiteral("CC"))
                : QString();
        // Has to come after the two dates set above, which it replaces, so that an empty date
        // becomes 30/12/1899 in this file.
        v[QStringLiteral("vencimento")] = dataBradesco(vencimento);
        v[QStringLiteral("vencimentoOriginal")] = dataBradesco(original);
    }
    const auto data = profile.bradesco ? dataBradesco : DataDDMMAAAA;
    v[QStringLiteral("vencimentoBoleto")] = data(ItemDate(item, QStringLiteral("DATA_VENCIMENTO_BOLETO")));
    v[QStringLiteral("pagamentoBoleto")] = data(ItemDate(item, QStringLiteral("DATA_PAGAMENTO_BOLETO")));
    // The same identifier in two forms: "12.3A" gives "123" as digits and "123A" as letters and
    // digits.
    v[QStringLiteral("idContribuinte")] = FiltraDigitos(item.Text(QStringLiteral("ID_CONTRIBUINTE")));
    v[QStringLiteral("idContribuinteAlfa")] = FiltraAlfanumericos(item.Text(QStringLiteral("ID_CONTRIBUINTE")));
    const double receita = item.Number(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA"));
    v[QStringLiteral("receitaBruta")] = Centavos(receita, 0);
    v[QStringLiteral("percentual")] = receita != 0 ? PercentualSimples(bruto, receita) : QStringLiteral("0");
}

// The records of one item of the batch, in order.
std::vector<const RecordLayout*> itemRecords(const Profile& profile, const QString& batchModality, const Row& item) {
    // The batch's modality picks the kind, so the items of a batch draw on the same set of
    // segments. An empty list makes WriteCnab240Batches skip the item before it is composed,
    // numbered or totalled.
    const Cnab240Records& r = profile.records();
    switch (profile.kindOf(batchModality)) {
    case Kind::AB: {
        // Banco do Brasil has separate A layouts for batches 03 and 10; the B segment is the same
        // for all of its A and B modalities.
        const RecordLayout* a = r.segmentA;
        if (profile.brasil && batchModality == QLatin1String("03"))
            a = r.segmentA03;
        else if (profile.brasil && batchModality == QLatin1String("10"))
            a = r.segmentA10;
        return {a, r.segmentB};
    }
    case Kind::JJ52: return {r.segmentJ, r.segmentJ52};
    case Kind::Pix: {
        // Four records per item, in this order; 45 and 47 differ in the second and the fourth.
        // Each record takes its own sequence number, but the item's amount enters the batch total
        // once.
        const BradescoPixRecords& p = BradescoPix();
        if (batchModality == QLatin1String("47"))
            return {p.segmentA, p.segmentB47, p.segmentJ, p.segmentJ52_47};
        return {p.segmentA, p.segmentB45, p.segmentJ, p.segmentJ52_45};
    }
    case Kind::OW:
        if (item.Text(QStringLiteral("PAGAMENTO_FGTS")).trimmed() == QLatin1String("1"))
            return {r.segmentO, r.segmentW};
        return {r.segmentO};
    case Kind::N:
        if (batchModality == QLatin1String("16"))
            return {r.segmentN16};
        if (batchModality == QLatin1String("17"))
            return {r.segmentN17};
        if (batchModality == QLatin1String("18"))
            return {r.segmentN18};
        // A profile may leave N21 or N22 null. Modality 21 without an N21 layout falls through to
        // N22, which also serves 22, 23 and 24; with neither, the item is left out.
        if (batchModality == QLatin1String("21") && r.segmentN21)
            return {r.segmentN21};
        if (r.segmentN22)
            return {r.segmentN22};
        return {};
    case Kind::None: return {};
    }
    return {};
}

// Fills the plan for one profile and runs it. The functions capture the profile, the tables and
// the values by reference, which holds because WriteCnab240Batches finishes before this returns.
// The plan's three switches stay false, so the batch header is written before the items are read
// and each record, not each item, gets the next sequence number.
void write(PaymentRun& run, const Profile& profile) {
    ComposedValues& v = run.Values;
    const Cnab240Records& records = profile.records();
    composeFile(run);
    Cnab240Batches plan;
    plan.fileHeader = records.fileHeader;
    plan.fileTrailer = records.fileTrailer;
    // The leading line break keeps the condition apart from the SQL it is appended to; the two
    // parameter names must match those the batch loop binds.
    plan.itemsCondition = QStringLiteral("\nWHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO \n"
                                         "  AND V.FINALIDADE_DOC = :FINALIDADE_DOC ");
    plan.startBatch = [&](PaymentRun&, const QString& modalidade, const QString&) {
        v[QStringLiteral("versaoLote")] = versaoLote(profile, modalidade, v);
        v[QStringLiteral("formaPagamento")] =
            IsOneOf(modalidade, {"01", "02", "03", "05", "41", "43", "44", "45", "47"}) ? QStringLiteral("01") : QString();
        return records.batchHeader;
    };
    plan.itemRecords = [&](const QString& modalidade, const Row& item) { return itemRecords(profile, modalidade, item); };
    // Every segment of these files pays the item's gross value.
    plan.composeItem = [&](PaymentRun& r, const QString&) {
        composeItem(r, profile);
        return QStringLiteral("valorBruto");
    };
    plan.endBatch = [&](PaymentRun&, const QString& modalidade) {
        // Slip batches alone have their own trailer; Pix batches close with the common one, though
        // their items carry J segments too.
        return profile.kindOf(modalidade) == Kind::JJ52 ? records.batchTrailerBoleto : records.batchTrailer;
    };
    WriteCnab240Batches(run, plan);
}

// A generator description takes a function of the run alone, so each wrapper ties write to one
// profile.
void writeBrasil(PaymentRun& run) { write(run, kBrasil); }
// Bradesco's file counts its amounts as the others do: the check compares its total with the
// payment's, and the run reports what the file pays.
void writeBradesco(PaymentRun& run) { write(run, kBradesco); }
void writeGeneric(PaymentRun& run) { write(run, kGeneric); }

} // namespace

// Built at the first call and kept until the program ends, so callers may hold the reference.
// Unlike the other two, it lists its records through BradescoCnab240AllRecords, as its Pix records
// come from BradescoPix, apart from the Cnab240Records table.
const GeneratorDescription& BradescoCnab240Generator() {
    static const GeneratorDescription g{
        QStringLiteral("ex_gera_pagamento_eletronico_bradescocnab240"),
        QStringLiteral("GeraPagamentoEletronicoBradescoCNAB240"),
        false,  // no tax-number check
        false,  // its own checks after the frame's
        false,
        checkBradesco,
        writeBradesco,
        BradescoCnab240AllRecords(),
    };
    return g;
}

// The values are matched by position, so the flags must keep their order. With the second one set,
// checkBrasil runs ahead of the empty-modality check and meets blank modalities: none of its
// pairings matches one, and checkWritable does not log it as invalid.
const GeneratorDescription& BrasilGenerator() {
    static const GeneratorDescription g{
        QStringLiteral("ex_gera_pagamento_eletronico_brasil"),
        QStringLiteral("GeraPagamentoEletronicoBrasil"),
        false,  // no tax-number check
        true,   // its own checks come before the empty-modality check
        false,
        checkBrasil,
        writeBrasil,
        BrasilRecords().All(),
    };
    return g;
}

// As in Bradesco's description, the second flag leaves checkGeneric until after the frame's
// checks.
const GeneratorDescription& Cnab240Generator() {
    static const GeneratorDescription g{
        QStringLiteral("ex_gera_pagamento_eletronico_cnab240"),
        QStringLiteral("GeraPagamentoEletronicoCnab240"),
        false,
        false,
        false,
        checkGeneric,
        writeGeneric,
        GenericRecords().All(),
    };
    return g;
}

} // namespace praxo::pagamento
