#include "FieldRules.h"

#include "routines/text/Accents.h"
#include "routines/text/Strings.h"

#include <algorithm>
#include <cmath>

namespace praxo::records {

QString TrimControl(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from).unicode() <= 32)
        ++from;
    while (to > from && text.at(to - 1).unicode() <= 32)
        --to;
    return from == 0 && to == text.size() ? text : text.mid(from, to - from);
}

QString UpperAscii(const QString& text) {
    // A text without a lower-case letter is handed back shared, with no copy.
    const auto lower = [](QChar c) { return c.unicode() >= u'a' && c.unicode() <= u'z'; };
    if (std::none_of(text.begin(), text.end(), lower))
        return text;
    QString out = text;
    for (QChar& c : out)
        if (lower(c))
            c = QChar(char16_t(c.unicode() - (u'a' - u'A')));
    return out;
}

QString CompletaBrancosDireita(const QString& texto, int tamanho) {
    if (texto.size() >= tamanho)
        return texto;
    QString out = texto;
    out.append(QString(tamanho - texto.size(), u' '));
    return out;
}

QString CompletaZerosEsquerda(const QString& texto, int tamanho) {
    if (texto.size() >= tamanho)
        return texto;
    return QString(tamanho - texto.size(), u'0') + texto;
}

QString FormataCampo(const QString& valor, QChar tipo, int tamanho, bool cortar) {
    QString out = TrimControl(valor);
    if (tipo == u'A')
        out = CompletaBrancosDireita(out, tamanho);
    else if (tipo == u'N')
        out = CompletaZerosEsquerda(out, tamanho);
    if (cortar)
        out = tamanho <= 0 ? QString() : out.left(tamanho);
    return out;
}

namespace {

void trimInPlace(QString& t) {
    qsizetype from = 0, to = t.size();
    const QChar* d = t.constData();
    while (from < to && d[from].unicode() <= 32)
        ++from;
    while (to > from && d[to - 1].unicode() <= 32)
        --to;
    if (from == 0 && to == t.size())
        return;
    if (from > 0)
        t.remove(0, from);
    t.truncate(to - from);
}

void padZerosInPlace(QString& t, qsizetype n) {
    const qsizetype size = t.size();
    if (size >= n)
        return;
    t.resize(n);
    QChar* d = t.data();
    std::copy_backward(d, d + size, d + n);
    std::fill(d, d + (n - size), QChar(u'0'));
}

void padBlanksInPlace(QString& t, qsizetype n) {
    if (t.size() < n)
        t.resize(n, QChar(u' '));
}

// Plain printable ASCII other than the two quotes folds to itself: most texts need no work.
bool needsFolding(const QString& t) {
    for (QChar c : t) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || u == u'"' || u == u'\'')
            return true;
    }
    return false;
}

} // namespace

bool ApplyRulesInPlace(QString& t, const Rules& rules, int width) {
    bool cutSomething = false;
    for (const Step& step : rules) {
        const int n = step.width > 0 ? step.width : width;
        switch (step.rule) {
        case Rule::Cut:
            if (t.size() > n) {
                t.truncate(n < 0 ? 0 : n);
                cutSomething = true;
            }
            break;
        case Rule::Upper:
            for (QChar& c : t)
                if (c.unicode() >= u'a' && c.unicode() <= u'z')
                    c = QChar(char16_t(c.unicode() - (u'a' - u'A')));
            break;
        case Rule::Digits: {
            qsizetype keep = 0;
            QChar* d = t.data();
            for (qsizetype i = 0; i < t.size(); ++i)
                if (d[i].unicode() >= u'0' && d[i].unicode() <= u'9')
                    d[keep++] = d[i];
            t.truncate(keep);
            break;
        }
        case Rule::Trim: trimInPlace(t); break;
        case Rule::Normalise:
            if (needsFolding(t))
                for (QChar& c : t)
                    c = QChar(RemoveAcento(c.unicode()));
            break;
        case Rule::PadBlanks: padBlanksInPlace(t, n); break;
        case Rule::PadZeros: padZerosInPlace(t, n); break;
        case Rule::FormatA:
            trimInPlace(t);
            padBlanksInPlace(t, n);
            break;
        case Rule::FormatN:
            trimInPlace(t);
            padZerosInPlace(t, n);
            break;
        }
    }
    return cutSomething;
}

Applied ApplyRules(const QString& text, const Rules& rules, int width) {
    Applied result{text, false};
    result.cutSomething = ApplyRulesInPlace(result.text, rules, width);
    return result;
}

QString NumberText(double value) {
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    // 15 significant digits, then the trailing zeros of the fraction dropped.
    const int before = std::fabs(value) >= 1 ? int(std::floor(std::log10(std::fabs(value)))) + 1 : 0;
    QString s = QString::number(value, 'f', before >= 15 ? 0 : 15 - before);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

} // namespace praxo::records
