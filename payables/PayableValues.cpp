/*
 * Holds two independent calculations without database access: one cleans a typed title number, the
 * other works out the net amount due on a given day.
 */
#include "PayableValues.h"

namespace praxo {

QString LimpaNumeroTitulo(const QString& typed) {
    static const QString dots = QStringLiteral("$@^`~ª´º");
    static const QString from = QStringLiteral("ÀÁÂÃÄÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜàáâãäèéêëìíîïòóôõöùúûü");
    static const QString to = QStringLiteral("AAAAAEEEEIIIIOOOOOUUUUaaaaaeeeeiiiiooooouuuu");
    QString out = typed;
    for (QChar& c : out) {
        // Characters are replaced one for one, so the length stays the same: "Nº 12" becomes "N.
        // 12". The two accent lists must stay aligned position by position.
        if (dots.contains(c))
            c = QLatin1Char('.');
        else if (const qsizetype i = from.indexOf(c); i >= 0)
            c = to.at(i);
    }
    return out;
}

double ValorLiquidoCalculado(const NetValueInput& in, const QDate& hoje) {
    if (in.liquidado)
        return 0;
    const double base = in.abatimento > 0 ? in.valor - in.abatimento : in.valor;
    // A due date on a weekend is paid without charges on the Monday after it.
    QDate d = in.vencimentoOriginal;
    // The shift happens only when today is a Monday; on Tuesday a Saturday due date already counts
    // 3 days late.
    if (d.isValid() && hoje.dayOfWeek() == Qt::Monday) {
        if (d.dayOfWeek() == Qt::Saturday)
            d = d.addDays(2);
        else if (d.dayOfWeek() == Qt::Sunday)
            d = d.addDays(1);
    }
    // An empty due date counts as the null date, before any day.
    const bool atrasado = !d.isValid() || hoje > d;
    const double f = atrasado && in.multa > 0 ? in.multa : 0;
    // With value 1000, fine 20 and 1.50 a day, three days late gives 1000 + 20 + 4.50 = 1024.50.
    const double m = atrasado && in.moraDiaria > 0
                         ? (d.isValid() ? double(d.daysTo(hoje)) : double(QDate(1899, 12, 30).daysTo(hoje))) * in.moraDiaria
                         : 0;
    const double j = in.valorJuros > 0 ? in.valorJuros : 0;
    double r = 0;
    if (in.dataDesconto.isValid() && in.dataDesconto >= hoje && in.desconto > 0)
        r = in.descontoPercentual ? in.desconto / 100 * in.valor : in.desconto;
    double t = 0;
    if (in.vencimentoOriginal.isValid() && in.vencimentoOriginal > hoje && in.descontoDiario > 0)
        t = in.descontoDiario * double(hoje.daysTo(in.vencimentoOriginal));
    const double s = base + f + m + j;
    double liquido;
    // Without a rebate both discounts are taken; with one, the dated discount excludes the daily
    // one.
    if (in.abatimento <= 0)
        liquido = s - r - t;
    else
        liquido = r > 0 ? s - r : s - t;
    return liquido + in.taxaBoleto;
}

} // namespace praxo
