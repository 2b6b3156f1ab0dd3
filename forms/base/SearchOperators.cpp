/*
 * Lists the search operators and prepares the typed word for them. A caller can use OperadorLike
 * to choose between LIKE and a plain comparison, and ValorComOperador for the value to compare
 * with; both go by the operator's exact, case-sensitive text.
 */
#include "SearchOperators.h"

namespace praxo {

const QStringList& OperadoresComparacao() {
    static const QStringList operadores = {QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral("<="),
                                           QStringLiteral(">"),  QStringLiteral(">="), QStringLiteral("<>")};
    return operadores;
}

const QStringList& OperadoresPesquisa() {
    static const QStringList operadores =
        QStringList{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado")} +
        OperadoresComparacao();
    return operadores;
}

bool OperadorLike(const QString& operador) {
    return operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") ||
           operador == QLatin1String("Finalizado");
}

// For " ana ", Contendo gives "%ana%", Iniciado "ana%", Finalizado "%ana" and any other operator
// "ana". An empty word leaves only the "%" signs.
QString ValorComOperador(const QString& operador, const QString& palavra) {
    const QString v = palavra.trimmed();
    if (operador == QLatin1String("Contendo"))
        return QLatin1Char('%') + v + QLatin1Char('%');
    if (operador == QLatin1String("Iniciado"))
        return v + QLatin1Char('%');
    if (operador == QLatin1String("Finalizado"))
        return QLatin1Char('%') + v;
    return v;
}

} // namespace praxo
