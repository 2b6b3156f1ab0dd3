#include "ReasonBuilders.h"

#include "FieldConversions.h"

namespace praxo::readers {

namespace {

QString describe(const ReasonRule& rule, int occurrence, const QString& code) {
    return rule.table ? StoredReason(*rule.table, occurrence, code) : QString();
}

// Two-character codes taken off the front of the trimmed field; blank codes are skipped.
template <typename Append>
void forEachPair(QByteArrayView field, Append append) {
    QByteArrayView rest = TrimBytes(field);
    while (!rest.isEmpty()) {
        const QString code = TextOf(rest.first(std::min<qsizetype>(2, rest.size())));
        rest = rest.sliced(std::min<qsizetype>(2, rest.size()));
        if (!code.isEmpty())
            append(code);
    }
}

} // namespace

QString StoredReason(const ReasonTable& table, int occurrence, const QString& code) {
    const QString* text = table.Find(occurrence, code);
    if (!text || text->isEmpty())
        return QString();
    return table.IsOwnReading(occurrence, code) ? code + QStringLiteral(" - ") + *text : *text;
}

QString FirstReasonText(const QString& motivo) {
    // A code has at most four characters.
    const qsizetype dash = motivo.indexOf(QStringLiteral(" - "));
    return dash < 0 || dash > 4 ? motivo : motivo.mid(dash + 3);
}

QString ZerosEsquerda(const QString& texto, int tamanho) {
    return texto.size() >= tamanho ? texto : QString(tamanho - texto.size(), QLatin1Char('0')) + texto;
}

void AdicionaMotivo(QString& texto, const QString& descricao) {
    if (descricao.isEmpty())
        return;
    if (!texto.isEmpty())
        texto += QStringLiteral(", ");
    texto += descricao;
}

QString BuildReasons(const ReasonRule& rule, QByteArrayView field, int occurrence) {
    QString texto;
    // Only the texts there are are joined: a code without one adds no empty item (", , ").
    const auto described = [&](const QString& code) { AdicionaMotivo(texto, describe(rule, occurrence, code)); };
    switch (rule.style) {
    case ReasonStyle::None:
        break;
    case ReasonStyle::Pairs:
    case ReasonStyle::AdicionaMotivo:
        forEachPair(field, described);
        break;
    case ReasonStyle::SingleCode: {
        const QString code = TextOf(field);
        if (!code.isEmpty())
            described(code);
        break;
    }
    case ReasonStyle::Flags:
    case ReasonStyle::TrimmedFlags: {
        if (TrimBytes(field).isEmpty())
            break;
        // The code of a flag is its column's number, from "01".
        const QByteArrayView flags = rule.style == ReasonStyle::TrimmedFlags ? TrimBytes(field) : field;
        for (qsizetype k = 0; k < flags.size(); ++k)
            if (flags[k] == '1')
                described(ZerosEsquerda(QString::number(k + 1), 2));
        break;
    }
    case ReasonStyle::Triples: {
        // Each group of three gives the code of its last two characters; a blank code is skipped.
        QByteArrayView rest = TrimBytes(field);
        while (!rest.isEmpty()) {
            const QString code = TextOf(rest.sliced(std::min<qsizetype>(1, rest.size())).first(
                std::min<qsizetype>(2, std::max<qsizetype>(0, rest.size() - 1))));
            rest = rest.sliced(std::min<qsizetype>(3, rest.size()));
            if (!code.isEmpty())
                described(code);
        }
        break;
    }
    case ReasonStyle::Triplets: {
        // Codes of three characters side by side from the field's first column; a blank one
        // is skipped.
        QByteArrayView rest = field;
        while (!rest.isEmpty()) {
            const QString code = TextOf(TrimBytes(rest.first(std::min<qsizetype>(3, rest.size()))));
            rest = rest.sliced(std::min<qsizetype>(3, rest.size()));
            if (!code.isEmpty())
                described(code);
        }
        break;
    }
    }
    if (rule.maxLength > 0 && texto.size() > rule.maxLength)
        texto.truncate(rule.maxLength);
    return texto;
}

} // namespace praxo::readers
