/*
 * Works out, from one payment row, the money figures and composed codes that go into bank files,
 * keeping nothing between calls. ItemAmounts does the sums that generators can adjust through
 * switches, and AmountsPagfor calls it with a fixed set, while AmountsCnab240 follows shorter
 * rules of its own. In both, the payment date decides whether a discount still holds, and today's
 * date sets how many days of daily discount count.
 */
#include "ItemAmounts.h"

#include "PaymentText.h"

#include "boleto/engine/barcode/BarcodeBuilder.h"
#include "boleto/engine/model/TDateTime.h"
#include "platform/Dataset.h"
#include "platform/Field.h"
#include "records/FieldRules.h"
#include "routines/text/Accents.h"
#include "routines/text/CheckDigits.h"

#include <cmath>

namespace praxo::pagamento {
namespace {

double num(const records::Row& item, const char* column) { return item.Number(column); }

// False when either date is invalid, so a null discount or due date grants no discount. The limit
// day itself still counts.
bool onOrAfter(const QDate& date, const QDate& limit) { return date.isValid() && limit.isValid() && date >= limit; }

// Rounds to the nearest cent instead of truncating: 0.29 * 100 is 28.999999999999996 as a double
// and has to give 29.
qint64 cents(double value) { return std::llround(value * 100.0); }

} // namespace

QDate ItemDate(const records::Row& item, const QString& column) {
    const Field* f = item.FindColumn(column);
    return f && !f->IsNull() ? f->AsDate() : QDate();
}

bool IsTransfer(const records::Row& item) { return item.Text(QStringLiteral("TIPO")).trimmed() == QLatin1String("T"); }

PagforAmounts AmountsPagfor(const records::Row& item, const QDate& payment, const QDate& today) {
    // The list's storage lasts only as long as this call, so ItemAmounts must not keep the
    // switches.
    return ItemAmounts(item, payment, today, {{"31"}, false, false});
}

PagforAmounts ItemAmounts(const records::Row& item, const QDate& payment, const QDate& today,
                          const AmountSwitches& switches) {
    PagforAmounts out;
    out.paid = num(item, "VALOR_BRUTO");
    // A transfer leaves with the gross value as paid and the other two amounts at 0.
    if (IsTransfer(item))
        return out;
    double a1 = num(item, "DESPESAS");
    double a2 = 0;
    if (num(item, "DIAS_ATRASO") > 0) {
        // With expenses present, one late amount joins them: the fine if positive, otherwise the
        // interest if a daily rate is set. Without expenses, fine and interest are both added.
        // Expenses 10, fine 5 and interest 3 give 15; with expenses 0 they give 8.
        if (a1 != 0) {
            if (num(item, "MULTA") > 0)
                a2 = num(item, "MULTA");
            else if (num(item, "MORA_DIARIA") > 0)
                a2 = num(item, "VALOR_MORA");
        } else {
            a1 = num(item, "MULTA");
            a2 = num(item, "VALOR_MORA");
        }
    }
    double d1 = num(item, "ABATIMENTO") > 0 ? num(item, "ABATIMENTO") : 0;
    double d2 = 0;
    const double desconto = num(item, "DESCONTO");
    // Type P is a percentage of the gross value: 5 on 200.00 gives 10.00. With another type the
    // column is an amount of money.
    const double discount = item.Text(QStringLiteral("TIPO_DESCONTO")).trimmed() == QLatin1String("P")
                                ? desconto / 100 * out.paid
                                : desconto;
    const QDate dataDesconto = ItemDate(item, QStringLiteral("DATA_DESCONTO1"));
    const QDate vencimentoOriginal = ItemDate(item, QStringLiteral("DATA_VENCIMENTO_ORIGINAL"));
    const double diario = num(item, "DESCONTO_DIARIO");
    const bool dailyHolds = onOrAfter(vencimentoOriginal, payment) && diario > 0;
    auto daily = [&] {
        // Days run from today, not from the payment date: at 2.00 a day, five days before the due
        // date give 10.00. Two days after it give -4.00, or 0 with dailyNeverNegative.
        const double value = diario * double(today.daysTo(vencimentoOriginal));
        return switches.dailyNeverNegative && value < 0 ? 0.0 : value;
    };
    // Beside a rebate only one more deduction is taken, the dated discount before the daily one.
    // Without a rebate the two can add up.
    if (d1 != 0) {
        if (onOrAfter(dataDesconto, payment) && desconto > 0)
            d2 = discount;
        else if (dailyHolds)
            d2 = daily();
    } else {
        if (onOrAfter(dataDesconto, payment))
            d1 = discount;
        if (dailyHolds && (!switches.dailyOnlyBeforeDue || today < vencimentoOriginal))
            d2 = daily();
    }
    out.charges = a1 + a2;
    out.deductions = d1 + d2;
    // A boleto paid by its barcode without a document value carries no charges of its own.
    const QString modalidade = item.Text(QStringLiteral("MODALIDADE_PAGAMENTO")).trimmed();
    for (const char* m : switches.zeroWithoutDocument)
        if (modalidade == QLatin1String(m) && num(item, "VALOR_DOCUMENTO") == 0)
            out.charges = out.deductions = 0;
    return out;
}

Cnab240Amounts AmountsCnab240(const records::Row& item, const QDate& payment, const QDate& today) {
    Cnab240Amounts out;
    if (IsTransfer(item))
        return out;
    // Unlike ItemAmounts, this doesn't look at DIAS_ATRASO: the four columns are added as they
    // stand.
    out.additions = num(item, "DESPESAS") + num(item, "TAXA_BOLETO") + num(item, "VALOR_MORA") + num(item, "MULTA");
    out.deductions = num(item, "ABATIMENTO");
    if (onOrAfter(ItemDate(item, QStringLiteral("DATA_DESCONTO1")), payment)) {
        const double desconto = num(item, "DESCONTO");
        out.deductions += item.Text(QStringLiteral("TIPO_DESCONTO")).trimmed() == QLatin1String("P")
                              ? num(item, "VALOR_BRUTO") * desconto / 100
                              : desconto;
    }
    const QDate original = ItemDate(item, QStringLiteral("DATA_VENCIMENTO_ORIGINAL"));
    // The second test keeps the day count at 1 or more.
    if (onOrAfter(original, payment) && today < original)
        out.deductions += num(item, "DESCONTO_DIARIO") * double(today.daysTo(original));
    return out;
}

QString CompensacaoBrasil(const records::Row& item) {
    const QString modalidade = item.Text(QStringLiteral("MODALIDADE_PAGAMENTO")).trimmed();
    double bancoFavorecido = 0;
    const bool numeric = records::ParseNumber(item.Text(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).trimmed(), bancoFavorecido);
    // Decided before the code column is read, so these items get 000 whatever CODIGO_COMPENSACAO
    // holds.
    if ((numeric && bancoFavorecido == 1) || modalidade == QLatin1String("02") || modalidade == QLatin1String("04") ||
        modalidade == QLatin1String("05"))
        return QStringLiteral("000");
    const QString codigo = item.Text(QStringLiteral("CODIGO_COMPENSACAO"));
    if (codigo.trimmed() == QLatin1String("018")) {
        // In cents, so 5000.00, and one value reaching it is enough. With 4999.99 in both columns
        // the comparison sees 499999 and the result is 700.
        const qint64 limit = 500000;
        return cents(num(item, "VALOR_DOCUMENTO")) >= limit || cents(num(item, "VALOR_BRUTO")) >= limit
                   ? QStringLiteral("018")
                   : QStringLiteral("700");
    }
    return RemoveAcentos(records::CompletaZerosEsquerda(records::UpperAscii(codigo.left(3)), 3));
}

QString CodigoBarrasBoleto(const records::Row& item, const QDate& dueDate) {
    const QString banco = records::CompletaZerosEsquerda(item.Text(QStringLiteral("CODIGO_BANCO_FORNECEDOR")).trimmed(), 3);
    const QString livre =
        records::CompletaBrancosDireita(RemoveAcentos(records::UpperAscii(item.Text(QStringLiteral("CAMPO_LIVRE")))), 25);
    const double documento = num(item, "VALOR_DOCUMENTO");
    if (documento != 0) {
        const QString digito = records::CompletaZerosEsquerda(item.Text(QStringLiteral("DIGITO_CODIGO_BARRA")).trimmed().left(1), 1);
        const QString fator = records::CompletaZerosEsquerda(item.Text(QStringLiteral("FATOR_VENCIMENTO")).trimmed(), 4);
        // 3 + 1 + 1 + 4 + 10 + 25 = 44 characters, with the check digit and factor as stored.
        return banco + u'9' + digito + fator + Centavos(documento, 10) + livre;
    }
    const QString fator = boleto::CampoFatorVencimento(boleto::TDateTime::FromDate(dueDate));
    // The 0 after the 9 only holds the check digit's place at index 4. The digit is computed from
    // the assembled code, so the other parts must be in place first.
    QString code = banco + QStringLiteral("90") + fator + Centavos(num(item, "VALOR_BRUTO"), 10) + livre;
    code[4] = QChar(u'0' + DigitoCodigoBarras(code));
    return code;
}

QString PercentualSimples(double valorBruto, double receitaBruta) {
    return PercentualSimplesNumero(valorBruto, receitaBruta).rightJustified(7, u'0');
}

QString PercentualSimplesNumero(double valor, double receitaBruta) {
    // 150 / 12000 * 10000 gives 125, which PercentualSimples pads to 0000125.
    return QString::number(qint64(std::nearbyint(valor / receitaBruta * 10000.0)));
}

} // namespace praxo::pagamento
