// Unibanco's payment file: a header, one 320-character detail per item of the modality's
// shape, each (but the bank's own bills) with the control number the database computes from
// the favoured party, the net value and the clearing digit, and a trailer with the count
// and the sum of the net values.
#include "ItemAmounts.h"
#include "ItemFields.h"
#include "PaymentRun.h"
#include "PaymentText.h"
#include "UnibancoRecords.h"

#include "platform/Field.h"
#include "records/FieldRules.h"
#include "routines/text/Accents.h"
#include "routines/text/Strings.h"

namespace praxo::pagamento {
namespace {

using records::CompletaZerosEsquerda;
using records::RecordLayout;

// The daily discount never goes below 0 once the due date has passed.
constexpr AmountSwitches kAmounts{{}, false, true};

// A column the query does not have reads as empty text instead of a null pointer being followed,
// so composeFile needs no test of its own for each column.
QString fieldText(const Dataset& q, const char* column) {
    const Field* f = q.FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

QString first(const QString& text) { return text.left(1); }

// The code is compared as text, so 1 does not match 01. A code outside the table gives null, which
// the callers handle: check logs it, composeItem leaves the control number empty and write skips
// the record.
const RecordLayout* detailOf(const QString& modalidade) {
    const UnibancoRecords& r = UnibancoTables();
    const std::pair<const char*, const RecordLayout*> details[] = {
        {"01", r.detail01}, {"02", r.detail02}, {"03", r.detail03}, {"04", r.detail04}, {"05", r.detail05},
        {"06", r.detail06}, {"07", r.detail07}, {"30", r.detail30}, {"31", r.detail31},
    };
    for (const auto& [code, layout] : details)
        if (modalidade == QLatin1String(code))
            return layout;
    return nullptr;
}

// Compared as a number, so 409 and 0409 both match. Text that does not parse, empty text included,
// counts as another bank.
bool isBank409(const records::Row& item) {
    bool ok = false;
    return Trimmed(item, "CODIGO_BANCO_FORNECEDOR").toInt(&ok) == 409 && ok;
}

// A lone dot counts as not filled in, so a title number of "." is reported just like a missing
// one.
bool emptyOrDot(const records::Row& item, const char* column) {
    const QString t = Trimmed(item, column);
    return t.isEmpty() || t == QLatin1String(".");
}

// Account rule A: the favoured account in 10 digits, with the second digit's first character
// when the account has a two-character digit.
QString contaRegraA(const records::Row& item) {
    const QString digito = item.Text(QStringLiteral("DIGITO_CONTA_CORRENTE"));
    const QString conta = item.Text(QStringLiteral("CONTA_CORRENTE"));
    // Digit 7 with account 12345 gives 0000012345. Digit 12 leaves nine places for the account and
    // gives 0000123451; its second character, the 2, goes into the record separately as
    // contaRegraB.
    if (digito.trimmed().size() < 2)
        return CompletaZerosEsquerda(conta.left(10), 10);
    return CompletaZerosEsquerda(conta.left(9), 9) + CompletaZerosEsquerda(first(digito), 1);
}

// The favoured party's 18 digits of the control number; empty for the bank's own bill.
QString dadosFavorecido(const records::Row& item, const QString& modalidade) {
    // Bank and agency are cut to four before padding, so that with a ten-digit account they make
    // 18: bank 409, agency 123 and account 12345 give 040901230000012345.
    const QString banco4 = CompletaZerosEsquerda(item.Text(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).left(4), 4);
    const QString agencia4 = CompletaZerosEsquerda(item.Text(QStringLiteral("CODIGO_AGENCIA_FORNECEDOR")).left(4), 4);
    if (modalidade == QLatin1String("01"))
        return banco4 + agencia4 + contaRegraA(item);
    if (IsOneOf(modalidade, {"02", "03"}))
        return banco4 + agencia4 + CompletaZerosEsquerda(item.Text(QStringLiteral("CONTA_CORRENTE")).left(10), 10);
    if (modalidade == QLatin1String("04"))
        return banco4 + agencia4 + QStringLiteral("0000000000");
    // A DARF Simples carries no favoured party: its operand is zeros, as the GPS's.
    if (IsOneOf(modalidade, {"05", "07"}))
        return QStringLiteral("000000000000000000");
    // Seventeen digits of the reference number and a closing zero keep the length at 18.
    if (modalidade == QLatin1String("06"))
        return CompletaZerosEsquerda(item.Text(QStringLiteral("NUMERO_REFERENCIA_TRIBUTO")).left(17), 17) + u'0';
    // Four digits of bank code and fourteen zeros, 18 again; the agency and account of this
    // modality go into the record but not into the control number.
    if (modalidade == QLatin1String("31"))
        return CompletaZerosEsquerda(item.Text(QStringLiteral("CODIGO_BANCO_FORNECEDOR")), 4) +
               QStringLiteral("00000000000000");
    // Left for modality 30 and for codes without a layout; check and composeItem both rule those
    // out before they call.
    return {};
}

// Only the first character counts, and an empty clearing code is padded to 0, so a missing code
// still gives the control number an operand.
QString tipoOperacao(const records::Row& item) {
    return CompletaZerosEsquerda(first(item.Text(QStringLiteral("CODIGO_COMPENSACAO"))), 1);
}

// Accepts the ASCII digits alone, which QChar::isDigit would not ensure. Empty text passes.
bool onlyDigits(const QString& text) {
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The bank's own checks of a payable title, then what this file could not carry.
void check(PaymentRun& run) {
    const records::Row& item = run.Item();
    const QString mod = Trimmed(item, "MODALIDADE_PAGAMENTO");
    const QString descricao = item.Text(QStringLiteral("DESCRICAO_MODALIDADE"));
    // Put together only for an item that has the fault.
    const auto bancoErrado = [&descricao] {
        return QStringLiteral("Para esta modalidade ") + descricao +
               QStringLiteral(" o banco do favorecido deve ser 409-Unibanco!");
    };
    // The rules in this block hold for items of type D; those after it apply to every type.
    // Logging does not end the method, so one item can report several faults.
    if (Trimmed(item, "TIPO") == QLatin1String("D")) {
        if (mod == QLatin1String("02")) {
            if (!isBank409(item))
                run.Log(bancoErrado());
            bool ok = false;
            // The text must parse and be 5 or 7; an empty code fails the parse and gets the same
            // message as a wrong one.
            const int camara = Trimmed(item, "CODIGO_COMPENSACAO").toInt(&ok);
            if (!ok || (camara != 5 && camara != 7))
                run.Log(QStringLiteral("Para esta modalidade ") + descricao +
                        QStringLiteral(" deve ser informado no campo \"Câmaras de Compensação\" a opção DOC ou TED!"));
        }
        if (mod == QLatin1String("03")) {
            if (!isBank409(item))
                run.Log(bancoErrado());
            if (emptyOrDot(item, "NUMERO_TITULO_BANCO"))
                run.Log(QStringLiteral("É necessário informar o N° da OC no campo \"N° titulo banco\" no cadastro de "
                                       "titulos à pagar!"));
        }
        if (mod == QLatin1String("04") && !isBank409(item))
            run.Log(bancoErrado());
        if (IsOneOf(mod, {"30", "31"}) && emptyOrDot(item, "NOSSO_NUMERO"))
            run.Log(QStringLiteral("É necessário informar o \"Nosso Número\" na modalidade de pagamento!"));
        // An empty free field and one starting with 5 get different messages: the second is filled
        // in, but belongs to another modality.
        if (mod == QLatin1String("30")) {
            if (Empty(item, "CAMPO_LIVRE"))
                run.Log(QStringLiteral("É necessário informar o \"Campo Livre\"(25 posições) na modalidade de pagamento!"));
            else if (first(item.Text(QStringLiteral("CAMPO_LIVRE"))).trimmed() == QLatin1String("5"))
                run.Log(QStringLiteral("Este boleto deve ser pago com a modalidade \"OCT / Cobrança Especial\" pois é "
                                       "uma cobrança sem registro!"));
        }
        if (mod == QLatin1String("31")) {
            // These five columns, together with the fixed 9, make up the barcode at 125-168 of
            // detail 31, so a gap in one of them would leave a hole in the barcode. Each missing
            // column gets its own message.
            const std::pair<const char*, const char*> required[] = {
                {"CODIGO_BANCO_FORNECEDOR", "Código Banco Favorecido"},
                {"DIGITO_CODIGO_BARRA", "Dígito do Código de Barra"},
                {"FATOR_VENCIMENTO", "Fator de Vencimento"},
                {"CAMPO_LIVRE", "Campo Livre"},
                {"VALOR_DOCUMENTO", "Valor Documento"},
            };
            for (const auto& [column, label] : required)
                if (Empty(item, column))
                    run.Log(QStringLiteral("É necessário informar o \"") + QString::fromUtf8(label) +
                            QStringLiteral("\" na modalidade de pagamento!"));
        }
    }
    // Refused here rather than failing in the middle of the file.
    if (mod.isEmpty())
        return;
    // A code without a layout stops here, because the checks below build the control number's
    // operands, which depend on the modality's shape.
    if (!detailOf(mod)) {
        run.Log(QStringLiteral("Modalidade de pagamento inválida ou não preenchida!"));
        return;
    }
    // composeItem measures the net value against this figure to get the percentage of detail 05,
    // so it cannot be zero.
    if (mod == QLatin1String("05") && item.Number(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA")) == 0)
        run.Log(QStringLiteral("O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade "
                               "pagamento 05!"));
    if (mod == QLatin1String("30"))
        return;  // no control number
    // Built by the same function composeItem uses, so the text tested here is put together just as
    // the one later sent to the database. A change to the operand belongs in dadosFavorecido,
    // where both pick it up.
    const QString dados = dadosFavorecido(item, mod);
    if (!onlyDigits(dados))
        run.Log(QStringLiteral("O número de controle exige somente números nos dados do favorecido (banco, agência e "
                               "conta): \"%1\"!")
                    .arg(dados));
    const QString tipo = tipoOperacao(item);
    if (!onlyDigits(tipo))
        run.Log(QStringLiteral("O número de controle exige uma câmara de compensação numérica: \"%1\"!")
                    .arg(item.Text(QStringLiteral("CODIGO_COMPENSACAO"))));
}


// These values hold for the whole file: they are set once, before the header, and stay in
// run.Values while composeItem replaces the item's own keys around them. A key added to
// composeItem must not reuse one of these names.
void composeFile(PaymentRun& run) {
    records::ComposedValues& v = run.Values;
    const Dataset& p = run.Form().Q_Parametro;
    v[QStringLiteral("agencia")] = fieldText(p, "CODIGO_AGENCIA");
    v[QStringLiteral("conta")] = fieldText(p, "NUMERO_CONTA");
    // The record gives this digit one position and its rules do not cut, so it is shortened here.
    v[QStringLiteral("digitoConta")] = first(fieldText(p, "DIGITO_CONTA"));
    v[QStringLiteral("razaoEmpresa")] = fieldText(p, "RAZAO_SOCIAL_EMPRESA");
    v[QStringLiteral("hoje")] = DataDDMMAA(run.Agora().date());
    v[QStringLiteral("dataPagamento")] = DataDDMMAA(run.DataPagamento());
}

// The values of the current item's detail; its net value.
double composeItem(PaymentRun& run, const QString& modalidade) {
    const records::Row& item = run.Item();
    records::ComposedValues& v = run.Values;
    const PagforAmounts a = ItemAmounts(item, run.DataPagamento(), run.Agora().date(), kAmounts);
    // Charges are taken off and deductions added back: 105.00 paid with 10.00 of charges and 5.00
    // of deductions gives 100.00. This one figure feeds the record, the control number and both
    // totals of the dialog.
    const double liquido = a.paid - a.charges + a.deductions;
    // The amounts are asked for in 13 digits because their fields are 13 positions wide and pad
    // without cutting.
    v[QStringLiteral("valorLiquido")] = Centavos(liquido, 13);
    v[QStringLiteral("valorBruto")] = Centavos(a.paid, 13);
    v[QStringLiteral("acrescimos")] = Centavos(a.charges, 13);
    v[QStringLiteral("deducoes")] = Centavos(a.deductions, 13);
    v[QStringLiteral("multa")] = Centavos(item.Number(QStringLiteral("MULTA")), 13);
    v[QStringLiteral("mora")] = Centavos(item.Number(QStringLiteral("VALOR_MORA")), 13);
    v[QStringLiteral("sequencialItem")] = Trimmed(item, "SEQUENCIAL_ITEM_PAGAMENTO");
    v[QStringLiteral("compensacao")] = first(item.Text(QStringLiteral("CODIGO_COMPENSACAO")));
    v[QStringLiteral("finalidade")] = first(item.Text(QStringLiteral("FINALIDADE_DOC")));

    // The postal code is split for two separate fields: 01310100 gives 01310 and 100.
    const QString cep = FormataNumero8(item.Text(QStringLiteral("CEP_FORNECEDOR")));
    v[QStringLiteral("cep5")] = cep.left(5);
    v[QStringLiteral("cep3")] = cep.mid(5, 3);
    // Anything but F, an empty type included, is written as 02.
    v[QStringLiteral("tipoPessoa")] = Trimmed(item, "TIPO_PESSOA_FAVORECIDO") == QLatin1String("F")
                                          ? QStringLiteral("01")
                                          : QStringLiteral("02");
    // Punctuation is dropped before the cut, so that it does not use up any of the 14 positions.
    v[QStringLiteral("cnpjFavorecido")] = FiltraDigitos(item.Text(QStringLiteral("CNPJ_FAVORECIDO"))).left(14);
    const QString digito = RemoveAcentos(records::UpperAscii(item.Text(QStringLiteral("DIGITO_CONTA_CORRENTE"))));
    v[QStringLiteral("digitoContaFavorecido")] = first(digito);
    v[QStringLiteral("contaRegraA")] = contaRegraA(item);
    // The counterpart of contaRegraA: a one-character digit is written here whole, while of a
    // two-character one only the second character is, the first being already in the account
    // field.
    v[QStringLiteral("contaRegraB")] = digito.trimmed().size() < 2 ? first(digito) : digito.mid(1, 1);
    v[QStringLiteral("digitoAgenciaFavorecido")] =
        first(RemoveAcentos(records::UpperAscii(item.Text(QStringLiteral("DIGITO_AGENCIA_FORNECEDOR")))));
    v[QStringLiteral("agenciaBancoFavorecido")] =
        QStringLiteral("AGENCIA ") + RemoveAcentos(records::UpperAscii(item.Text(QStringLiteral("NOME_BANCO_FORNECEDOR"))));

    const QString finalidade = Trimmed(item, "FINALIDADE_DOC");
    const std::pair<const char*, const char*> finalidades[] = {
        {"1", "00610"}, {"2", "00636"}, {"3", "00617"}, {"4", "00606"}};
    // Cleared first because run.Values carries over from item to item: without this, a code
    // outside 1 to 4 would be written with the previous item's purpose. Code 2 gives 00636.
    v[QStringLiteral("finalidadeCredito")] = QString();
    for (const auto& [code, text] : finalidades)
        if (finalidade == QLatin1String(code))
            v[QStringLiteral("finalidadeCredito")] = QLatin1String(text);
    // Read by detail 03 alone, though composed for every item.
    v[QStringLiteral("camaraOrdem")] = isBank409(item) ? QStringLiteral("77445") : QStringLiteral("77500");
    v[QStringLiteral("vencimentoOriginal")] = DataDDMMAA(ItemDate(item, QStringLiteral("DATA_VENCIMENTO_ORIGINAL")));

    const QDate vencimento = ItemDate(item, QStringLiteral("DATA_VENCIMENTO_SEM_FORMATO"));
    v[QStringLiteral("vencimentoDDMMAA")] = DataDDMMAA(vencimento);
    // An invalid due date leaves the text empty, and the field's zero padding then fills its eight
    // positions.
    v[QStringLiteral("vencimentoAAAAMMDD")] = vencimento.isValid() ? DataAAAAMMDD(vencimento) : QString();

    // The keys set in this block and the two after it can keep an earlier item's values, which
    // does no harm as only the layouts of these same modalities read them.
    if (IsOneOf(modalidade, {"05", "06", "07"})) {
        v[QStringLiteral("idContribuinte")] = FiltraDigitos(item.Text(QStringLiteral("ID_CONTRIBUINTE"))).left(14);
        // Modality 05 keeps this 2; the other two replace it.
        QString tipo = QStringLiteral("2");
        if (modalidade == QLatin1String("06")) {
            const QString contribuinte = Trimmed(item, "TIPO_CONTRIBUINTE");
            // The codes are swapped for the bank: 1 becomes 2, 2 becomes 1, and anything else
            // becomes 0.
            tipo = contribuinte == QLatin1String("1")   ? QStringLiteral("2")
                   : contribuinte == QLatin1String("2") ? QStringLiteral("1")
                                                        : QStringLiteral("0");
        } else if (modalidade == QLatin1String("07")) {
            tipo = first(item.Text(QStringLiteral("TIPO_DOCUMENTO")));
        }
        v[QStringLiteral("tipoTributo")] = tipo;
    }
    if (modalidade == QLatin1String("05")) {
        const double receita = item.Number(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA"));
        v[QStringLiteral("receitaBruta")] = Centavos(receita, 13);
        v[QStringLiteral("percentual")] = PercentualSimplesNumero(liquido, receita);
    }
    if (IsOneOf(modalidade, {"30", "31"})) {
        const double documento = item.Number(QStringLiteral("VALOR_DOCUMENTO"));
        // The same amount in two widths: 13 positions for detail 30, and 10 for the barcode of
        // detail 31.
        v[QStringLiteral("valorDocumento")] = Centavos(documento, 13);
        v[QStringLiteral("valorDocumento10")] = Centavos(documento, 10);
        v[QStringLiteral("nossoNumero11")] = item.Text(QStringLiteral("NOSSO_NUMERO")).left(11);
        v[QStringLiteral("digitoCodigoBarra")] = first(item.Text(QStringLiteral("DIGITO_CODIGO_BARRA")));
    }
    // One database call per detail; the bank's own bill and a row without a detail have none.
    const bool controlled = detailOf(modalidade) && modalidade != QLatin1String("30");
    // Must come after valorLiquido is composed: the database gets the same 13-digit text that the
    // record carries, so the control number matches the value beside it.
    v[QStringLiteral("controle")] =
        controlled ? run.Store().ControlePagamentoUnibanco(dadosFavorecido(item, modalidade),
                                                           v[QStringLiteral("valorLiquido")], tipoOperacao(item))
                   : QString();
    return liquido;
}

// Writes the header, one detail per row and the trailer in that order, refilling run.Values before
// each record, since the layouts read their values from there at the moment of writing.
void write(PaymentRun& run) {
    TF_Enviar_Pagamento_Banco_Senha& dialog = run.Dialog();
    records::ComposedValues& v = run.Values;
    const UnibancoRecords& records = UnibancoTables();
    composeFile(run);
    // The expected total is the sum of the net values written, not the gross total.
    dialog.ValorTotalPagamento = 0;
    dialog.ValorTotalArquivo = 0;
    dialog.QuantidadeGerada = 0;
    run.Write(*records.header);
    // This counter takes in the header and the trailer only and ends at 2, while
    // run.QuantidadeDetalhes also counts the items: three items give 5.
    dialog.QuantidadeTitulos = 1;
    run.QuantidadeDetalhes = 1;

    Dataset& items = run.Form().Q_Arquivo;
    // The header carries a literal 000001, so the first detail is number 2. With three items the
    // details are 2, 3 and 4 and the trailer is 5.
    int sequencia = 1;
    QString quantidade;
    for (items.First(); !items.Eof(); items.Next()) {
        v[QStringLiteral("sequencia")] = QString::number(++sequencia);
        dialog.QuantidadeGerada += 1;
        run.QuantidadeDetalhes += 1;
        const QString modalidade = Trimmed(run.Item(), "MODALIDADE_PAGAMENTO");
        const double liquido = composeItem(run, modalidade);
        dialog.ValorTotalPagamento += liquido;
        // The count comes from the query, not from the loop; the last row's value is the one the
        // trailer shows.
        quantidade = Trimmed(run.Item(), "QTD_PAGAMENTOS");
        // An item without a layout adds to the expected total above but not to the file's total,
        // so the two differ when a row was left out.
        if (const RecordLayout* detail = detailOf(modalidade)) {
            run.Write(*detail);
            dialog.ValorTotalArquivo += liquido;
        }
    }
    dialog.QuantidadeTitulos += 1;
    run.QuantidadeDetalhes += 1;
    v[QStringLiteral("sequencia")] = QString::number(++sequencia);
    v[QStringLiteral("quantidade")] = quantidade;
    // Taken from the total of the records written, so the trailer agrees with the details before
    // it.
    v[QStringLiteral("valorTotal")] = Centavos(dialog.ValorTotalArquivo, 13);
    run.Write(*records.trailer);
}

} // namespace

// The file's one entry point: check and write are reached through this description. It is built at
// the first call and lives until the program ends, so the reference stays valid. The three flags
// are told apart by position alone, and a swap would still compile.
const GeneratorDescription& UnibancoGenerator() {
    static const GeneratorDescription g{
        QStringLiteral("ex_gera_pagamento_eletronico_unibanco"),
        QStringLiteral("GeraPagamentoEletronicoUnibanco"),
        true,  // the supplier's tax number, when the configuration asks
        true,  // its own checks before the empty-modality check
        true,  // no items: no file, no message
        check,
        write,
        UnibancoTables().All(),
    };
    return g;
}

} // namespace praxo::pagamento
