/*
 * Runs the shared title loop and supplies row tests and number formatting for the layout tables.
 * Conditions are tested against the current row for each record in turn, in the order the caller
 * lists them.
 */
#include "TitleRecords.h"

#include "platform/Dataset.h"

#include <cmath>

namespace praxo::remessa {

void CountedTitles(WriterRun& run, const RecordLayout& header, std::initializer_list<TitleRecord> perTitle,
                   const RecordLayout& trailer) {
    Dataset& query = run.Query();
    const Row& row = run.Current();
    run.Write(header);
    run.Line = 2;
    for (; !query.Eof(); query.Next())
        for (const TitleRecord& record : perTitle)
            if (!record.when || record.when(row))
                run.WriteCounted(*record.layout);
    // Returns to the first row, so that a trailer with column fields has a row to read.
    query.First();
    run.WriteCounted(trailer);
}

namespace choices {

bool ImprimeSacador(const Row& row) { return row.Integer(QStringLiteral("IMPRIME_SACADOR_AVALISTA")) == 1; }

bool TemNotaFiscal(const Row& row) { return !row.IsNull(QStringLiteral("NOTA_SAIDA")); }

QString NomeConformeCnpjRemessa(const Row& row) {
    return row.Text(QStringLiteral("TIPO_CNPJ_REMESSA")) == QLatin1String("E") ? row.Text(QStringLiteral("NOME_EMPRESA"))
                                                                               : row.Text(QStringLiteral("NOME_BANCO"));
}

bool TemMultaEmValor(const Row& row) { return row.Number(QStringLiteral("VALOR_MULTA")) > 0; }

QString PercentualMultaEmValor(const Row& row) {
    return TemMultaEmValor(row) ? PadraoZeros(row.Number(QStringLiteral("PORCENTAGEM_MULTA")) * 100, 4)
                                : QStringLiteral("0000");
}

// The width is a minimum: 12345 at width 4 keeps five digits. Halves round away from zero, and a
// minus sign goes in front of the padded digits, so -7 at width 3 is "-007".
QString PadraoZeros(double value, int width) {
    const qint64 whole = std::llround(value);
    const QString digits = QString::number(whole < 0 ? -whole : whole).rightJustified(width, u'0');
    return whole < 0 ? QStringLiteral("-") + digits : digits;
}

} // namespace choices

} // namespace praxo::remessa
