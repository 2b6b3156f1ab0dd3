/*
 * Cleans, fills and cuts text, with small helpers for months, dates and conditional values. The
 * two right-aligning functions share alignRight and the two number formatters share numberField,
 * which rests on SomenteNumeros, so a change in a helper reaches the field formats of both its
 * callers. Nothing is remembered between calls.
 */
#include "Strings.h"

#include "platform/Errors.h"

#include <algorithm>

namespace praxo {
namespace {

QString alignRight(const QString& texto, int largura, QChar fill) {
    // The fill is counted before the blanks are removed: " 12 " with width 6 and "0" gives "0012",
    // four characters.
    const qsizetype missing = qsizetype(largura) - texto.size();
    QString result = missing > 0 ? QString(missing, fill) : QString();
    return result + RemoveEspacos(texto);
}

// "R$ 001.234" with width 8 passes through "001234" and "1234" to "00001234".
QString numberField(const QString& texto, int width) {
    QString digits = SomenteNumeros(texto);
    qsizetype first = 0;
    // Stops before the last digit so that "000" keeps one "0". With no digit at all the signed
    // limit is -1 and the loop does not start.
    while (first < digits.size() - 1 && digits[first] == u'0')
        ++first;
    digits = digits.mid(first);
    // Read as a number: leading zeros go, every significant digit stays.
    return digits.rightJustified(width, QLatin1Char('0'));
}

} // namespace

QString SomenteNumeros(const QString& texto) {
    // A text of digits only (most are) is handed back shared, with no copy.
    if (std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return texto;
    QString result;
    result.reserve(texto.size());
    // The explicit range leaves out other Unicode digits, which QChar::isDigit would accept.
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            result.append(c);
    return result;
}

QString RemoveEspacosEsquerda(const QString& texto) {
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == u' ')
        ++i;
    return texto.mid(i);
}

QString RemoveEspacosDireita(const QString& texto) {
    qsizetype n = texto.size();
    while (n > 0 && texto[n - 1] == u' ')
        --n;
    return texto.left(n);
}

QString RemoveEspacos(const QString& texto) { return RemoveEspacosEsquerda(RemoveEspacosDireita(texto)); }

QString AlinhaDireita(const QString& texto, int largura) { return alignRight(texto, largura, QLatin1Char(' ')); }

QString AlinhaDireitaZeros(const QString& texto, int largura) { return alignRight(texto, largura, QLatin1Char('0')); }

QString ReplicaCaractere(QChar caractere, int quantidade) {
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString ReplicaTexto(const QString& texto, int quantidade) {
    return quantidade > 0 ? texto.repeated(quantidade) : QString();
}

QString Espacos(int quantidade) { return ReplicaCaractere(QLatin1Char(' '), quantidade); }

QString DeletaTexto(const QString& texto, int posicao, int quantidade) {
    // QString::remove counts a negative position from the end, so a posicao of 0 has to stop here.
    if (posicao < 1 || posicao > texto.size() || quantidade <= 0)
        return texto;
    QString result = texto;
    // "ABCDE" with posicao 2 and quantidade 3 gives "AE".
    result.remove(posicao - 1, quantidade);
    return result;
}

QString TrocaCaractere(const QString& texto, QChar de, QChar para) {
    QString result = texto;
    // Case counts: replacing "a" leaves "A" alone.
    result.replace(de, para);
    return result;
}

QString FormataNumero15(const QString& texto) { return numberField(texto, 15); }

QString FormataNumero8(const QString& texto) { return numberField(texto, 8); }

QString NomeMes(int mes) {
    static const char16_t* const nomes[] = {u"Janeiro", u"Fevereiro", u"Março",    u"Abril",
                                            u"Maio",    u"Junho",     u"Julho",    u"Agosto",
                                            u"Setembro", u"Outubro",  u"Novembro", u"Dezembro"};
    // Tested first because mes - 1 indexes the table directly.
    if (mes < 1 || mes > 12)
        throw Error(QStringLiteral("Mês inválido: %1").arg(mes));
    return QString::fromUtf16(nomes[mes - 1]);
}

DataHoraDecodificada DecodificaDataHora(const QDateTime& dataHora) {
    // Read in the time zone dataHora carries, with no conversion.
    const QDate d = dataHora.date();
    const QTime t = dataHora.time();
    return {quint16(d.year()), quint16(d.month()), quint16(d.day()), quint16(t.hour()),
            quint16(t.minute()), quint16(t.second()), quint16(t.msec())};
}

// The caller evaluates both alternatives before the choice is made, so condicao cannot guard
// either of them.
QVariant Iif(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso) {
    bool truth = false;
    // Texts are judged here because QVariant::toBool takes nearly any non-empty text as true, "N"
    // included. Words match in either case; other texts are tried as numbers with a "." decimal,
    // so "0.5" is true and "0,5" false.
    if (condicao.typeId() == QMetaType::QString) {
        const QString t = condicao.toString().trimmed().toUpper();
        truth = t == u"TRUE" || t == u"T" || t == u"S" || t == u"SIM" || t == u"Y" || t == u"YES" ||
                (!t.isEmpty() && t.toDouble() != 0);
    } else {
        truth = condicao.toBool();
    }
    return truth ? seVerdadeiro : seFalso;
}

} // namespace praxo
