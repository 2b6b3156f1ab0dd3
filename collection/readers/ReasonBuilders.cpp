#include "ReasonBuilders.h"

#include "FieldConversions.h"

namespace praxo::readers {

namespace {

const QString* describe(const ReasonRule& rule, int occurrence, const QString& code) {
    return rule.table ? rule.table->Find(occurrence, code) : nullptr;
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
    switch (rule.style) {
    case ReasonStyle::None:
        break;
    case ReasonStyle::Pairs:
        // The separator goes in before the code is looked up, so a code without a text
        // that follows a described one still leaves its ", ".
        forEachPair(field, [&](const QString& code) {
            if (!texto.isEmpty())
                texto += QStringLiteral(", ");
            if (const QString* d = describe(rule, occurrence, code))
                texto += *d;
        });
        break;
    case ReasonStyle::AdicionaMotivo:
        forEachPair(field, [&](const QString& code) {
            if (const QString* d = describe(rule, occurrence, code))
                AdicionaMotivo(texto, *d);
        });
        break;
    case ReasonStyle::SingleCode: {
        const QString code = TextOf(field);
        if (!code.isEmpty())
            if (const QString* d = describe(rule, occurrence, code))
                texto = *d;
        break;
    }
    case ReasonStyle::Flags:
    case ReasonStyle::TrimmedFlags: {
        if (TrimBytes(field).isEmpty())
            break;
        const QByteArrayView flags = rule.style == ReasonStyle::TrimmedFlags ? TrimBytes(field) : field;
        for (qsizetype k = 0; k < flags.size(); ++k)
            if (flags[k] == '1')
                if (const QString* d = describe(rule, occurrence, ZerosEsquerda(QString::number(k + 1), 2)))
                    AdicionaMotivo(texto, *d);
        break;
    }
    case ReasonStyle::Triples: {
        // Each group of three gives the code of its last two characters; a blank code is
        // skipped, any other puts ", " after a text, described or not.
        QByteArrayView rest = TrimBytes(field);
        while (!rest.isEmpty()) {
            const QString code = TextOf(rest.sliced(std::min<qsizetype>(1, rest.size())).first(
                std::min<qsizetype>(2, std::max<qsizetype>(0, rest.size() - 1))));
            rest = rest.sliced(std::min<qsizetype>(3, rest.size()));
            if (code.isEmpty())
                continue;
            if (!texto.isEmpty())
                texto += QStringLiteral(", ");
            if (const QString* d = describe(rule, occurrence, code))
                texto += *d;
        }
        break;
    }
    }
    if (rule.maxLength > 0 && texto.size() > rule.maxLength)
        texto.truncate(rule.maxLength);
    return texto;
}

} // namespace praxo::readers
