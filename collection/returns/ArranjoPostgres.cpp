#include "ArranjoPostgres.h"

#include <QDate>

#include <charconv>

namespace praxo {

namespace {

// A batch carries tens of thousands of values: each is appended in place, digits without a
// string of their own.
template <typename T>
void poeInteiro(QString& saida, T valor) {
    char texto[24];
    const auto fim = std::to_chars(texto, texto + sizeof texto, valor);
    saida += QLatin1StringView(texto, fim.ptr - texto);
}

void poeTexto(QString& saida, const QString& t) {
    if (!t.contains(QLatin1Char('\\')) && !t.contains(QLatin1Char('"'))) {
        saida += t;
        return;
    }
    for (const QChar c : t) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            saida += QLatin1Char('\\');
        saida += c;
    }
}

} // namespace

QString ArranjoPostgres(const QVariantList& valores) {
    QString saida;
    saida.reserve(2 + valores.size() * 12);
    saida += QLatin1Char('{');
    for (qsizetype i = 0; i < valores.size(); ++i) {
        const QVariant& v = valores[i];
        if (i)
            saida += QLatin1Char(',');
        if (v.isNull() || !v.isValid()) {
            saida += QLatin1StringView("NULL");
            continue;
        }
        saida += QLatin1Char('"');
        switch (v.typeId()) {
        case QMetaType::Int: poeInteiro(saida, v.toInt()); break;
        case QMetaType::LongLong: poeInteiro(saida, v.toLongLong()); break;
        case QMetaType::QDate: saida += v.toDate().toString(Qt::ISODate); break;
        default: poeTexto(saida, v.toString()); break;
        }
        saida += QLatin1Char('"');
    }
    saida += QLatin1Char('}');
    return saida;
}

} // namespace praxo
