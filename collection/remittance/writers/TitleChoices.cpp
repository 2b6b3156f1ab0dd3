/*
 * Answers yes-or-no questions about a row and turns the fine test into the codes that go with it,
 * so that the indicator and the term cannot disagree.
 */
#include "TitleChoices.h"

#include "platform/Dataset.h"
#include "routines/text/BankNumbers.h"

namespace praxo::remessa::choices {

bool TemMulta(const Row& row) { return row.Number(QStringLiteral("PORCENTAGEM_MULTA")) > 0; }

QString IndicadorMulta(const Row& row) { return TemMulta(row) ? QStringLiteral("2") : QStringLiteral("0"); }

QString PrazoMulta(const Row& row) { return TemMulta(row) ? QStringLiteral("01") : QStringLiteral("00"); }

bool CarteiraImpressao6(const Row& row) { return row.Text(QStringLiteral("CARTEIRA_IMPRESSAO")) == QLatin1String("6"); }

bool TituloBradesco(const Row& row) { return row.Integer(QStringLiteral("CODIGO_BANCO")) == 237; }

// The sign is dropped along with the point: 3.5 and -3.5 both give "350".
QString CentavosDigitos(double value) {
    QString text = QString::number(ArredondaDecimais(value, 2), 'f', 2);
    text.remove(QLatin1Char('.'));
    text.remove(QLatin1Char('-'));
    return text;
}

} // namespace praxo::remessa::choices

namespace praxo::remessa {

void RecusaRemessaVazia(WriterRun& run, const QString& subject) {
    // Refuses only an empty query, so it has to be called before the first Write.
    if (run.Query().IsEmpty())
        run.Refuse(QStringLiteral("A remessa não tem títulos: nenhum arquivo foi gerado para %1.").arg(subject));
}

} // namespace praxo::remessa
