#include "CommonRules.h"

namespace praxo::remessa::choices {

QString AceiteExato(const Row& row) {
    return row.Text(QStringLiteral("ACEITE_COBRANCA")) == QLatin1String("S") ? QStringLiteral("A")
                                                                              : QStringLiteral("N");
}

QString EspecieBradesco(const Row& row) {
    const QString especie = row.Text(QStringLiteral("ESPECIE_BOLETO"));
    if (especie == QLatin1String("DM"))
        return QStringLiteral("01");
    if (especie == QLatin1String("NP"))
        return QStringLiteral("02");
    return QStringLiteral("99");
}

QString EmissaoBoleto(const Row& row) {
    return row.Integer(QStringLiteral("IMPRIME_BOLETO")) == 1 ? QStringLiteral("2") : QStringLiteral("1");
}

bool TituloDescontado(const Row& row) {
    return row.Number(QStringLiteral("TIPO_COBRANCA")) == 2 &&
           row.Number(QStringLiteral("POSSUE_APENAS_INST_ABATIMENTO")) == 0;
}

QString NossoNumeroBradesco(const QString& column) {
    const QString numero = TrimControl(UpperAscii(column));
    if (numero.isEmpty() || numero == QLatin1String(".") || numero == QLatin1String("0"))
        return QString(12, u'0');
    return FormataCampo(numero, u'A', 12, true);
}

} // namespace praxo::remessa::choices
