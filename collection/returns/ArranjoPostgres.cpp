/*
 * Builds the text of a PostgreSQL array from a list of variants, one element at a time. An
 * accumulator opens the brace, puts commas between elements and quotes each value, and the closing
 * brace is added when the text is asked for. For 1, null and a"b the result is {"1",NULL,"a\"b"};
 * an empty list gives {}.
 */
#include "ArranjoPostgres.h"

#include "platform/PlainText.h"

#include <QDate>

namespace praxo {

namespace {

// The literal written value by value.
class ColunaArranjo {
public:
    // Twelve characters a value is only a starting capacity; longer values make the string grow.
    explicit ColunaArranjo(qsizetype valores) { saida_.reserve(2 + valores * 12); }
    void Acrescenta(const QVariant& valor);
    QString Texto() const { return saida_ + QLatin1Char('}'); }

private:
    QString saida_ = QStringLiteral("{");
    bool vazia_ = true;
};

void poeTexto(QString& saida, const QString& t) {
    // Only the backslash and the quote need escaping, because the caller puts the element between
    // quotes, where commas and braces are plain text.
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

void ColunaArranjo::Acrescenta(const QVariant& v) {
    if (!vazia_)
        saida_ += QLatin1Char(',');
    vazia_ = false;
    // NULL goes without quotes: between quotes PostgreSQL would read it as the four-letter text.
    if (v.isNull() || !v.isValid()) {
        saida_ += QLatin1StringView("NULL");
        return;
    }
    saida_ += QLatin1Char('"');
    switch (v.typeId()) {
    case QMetaType::Int: saida_ += Digits(v.toInt()).Latin1(); break;
    case QMetaType::LongLong: saida_ += Digits(v.toLongLong()).Latin1(); break;
    case QMetaType::QDate: saida_ += v.toDate().toString(Qt::ISODate); break;
    default: poeTexto(saida_, v.toString()); break;
    }
    saida_ += QLatin1Char('"');
}

} // namespace

QString ArranjoPostgres(const QVariantList& valores) {
    ColunaArranjo coluna(valores.size());
    for (const QVariant& v : valores)
        coluna.Acrescenta(v);
    return coluna.Texto();
}

} // namespace praxo
