/*
 * Finds the one receivable title that a boleto's barcode (44 digits) or typed line (47 digits)
 * belongs to. The input is checked and brought to the barcode form, and the line rebuilt from it
 * is compared with the stored lines. Only when none matches is the bank's own number read from the
 * free field and compared with the stored numbers. In the answer, codigo false means the text is
 * no such code, erro explains a refusal, and codigo true with neither erro nor chave means that no
 * title was found.
 */
#include "TituloPorCodigoBarras.h"

#include "boleto/engine/banks/NossoNumeroNoCampoLivre.h"
#include "database/Session.h"
#include "payments/codbar/BoletoCode.h"

#include <QRegularExpression>
#include <QStringList>

namespace praxo::liquidacao {

namespace {

// SQL template for a column's digits: '12.345-6' becomes '123456', and null becomes an empty text,
// so the comparisons never meet a null.
const QString kDigitos = QStringLiteral("regexp_replace(coalesce(%1, ''), '[^0-9]', '', 'g')");

// The keys of the first titles found (two tell that the code is not one title's).
QStringList chaves(Session& session, const QString& sql, const Params& p) {
    // The text in sql has to end inside its WHERE clause and select both k and
    // sequencial_titulo_receber, since the ORDER BY is appended to it.
    const QString lista = session
                              .SelectValue(QStringLiteral("SELECT string_agg(k, ',') FROM (") + sql +
                                               QStringLiteral(" ORDER BY sequencial_titulo_receber LIMIT 2) a"),
                                           p)
                              .toString();
    // With no rows string_agg gives null, hence an empty text. Splitting that would yield one
    // empty key, so it is turned into an empty list here.
    return lista.isEmpty() ? QStringList() : lista.split(QLatin1Char(','));
}

// "00123" becomes "123" and "000" becomes empty, so a number made only of zeros counts as no
// number.
QString semZeros(QString n) {
    while (n.startsWith(QLatin1Char('0')))
        n.remove(0, 1);
    return n;
}

} // namespace

// filtro is SQL placed right after WHERE and followed by AND, so an OR inside it needs its own
// parentheses. It can use :empresa and :local, which are bound in both searches.
TituloPorCodigo AchaTituloPorCodigo(Session& session, const QString& texto, const QString& filtro, const QVariant& empresa,
                                    const QVariant& local) {
    TituloPorCodigo r;
    QString digitos = texto;
    digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (digitos.size() != 44 && digitos.size() != 47)
        return r;
    r.codigo = true;
    QString barras;
    if (digitos.size() == 47 && codbar::CheckBoletoLine(digitos)) {
        // LineToBarcode writes into the string's own buffer, which must already have its 44
        // positions.
        barras.resize(44);
        codbar::LineToBarcode(digitos, barras.data());
    } else if (digitos.size() == 44 && codbar::CheckBoletoBarcode(digitos)) {
        barras = digitos;
    }
    if (barras.isEmpty()) {
        r.erro = digitos.size() == 44
                     ? QStringLiteral("Código de barras inválido: o dígito geral (posição 5) de \"%1\" não confere.").arg(digitos)
                     : QStringLiteral("Linha digitável inválida: um dígito verificador de \"%1\" não confere.").arg(digitos);
        return r;
    }
    // Rebuilt even when a line was typed, so both kinds of input are compared in the same form of
    // 47 bare digits.
    QString linha(47, QLatin1Char('0'));
    codbar::BarcodeToLine(barras, linha.data());
    const QString base = QStringLiteral("SELECT sequencial_titulo_receber, sequencial_titulo_receber::text AS k "
                                        "FROM praxo_fin.titulo_receber WHERE ") + filtro;
    const Params p{{QStringLiteral("empresa"), empresa}, {QStringLiteral("local"), local}, {QStringLiteral("linha"), linha}};

    // The line the boleto was issued with names its title whatever the bank.
    QStringList achados = chaves(session, base + QStringLiteral(" AND ") + kDigitos.arg(QStringLiteral("linha_digitavel_boleto")) +
                                              QStringLiteral(" = :linha"), p);
    if (achados.isEmpty()) {
        const codbar::BoletoFields campos = codbar::DecomposeBoleto(barras);
        // The bank code is padded to three digits: 1 becomes "001".
        const QString banco = QStringLiteral("%1").arg(campos.bank, 3, 10, QLatin1Char('0'));
        const auto leitura = boleto::NossoNumeroNoCampoLivre(banco, campos.freeField);
        if (!leitura) {
            r.erro = QStringLiteral("Nenhum título tem a linha digitável deste boleto, e o nosso número dos boletos do "
                                    "banco %1 não é lido do código de barras: escolha o título pela Chave ou pelo Número.")
                         .arg(banco);
            return r;
        }
        if (!leitura->erro.isEmpty()) {
            r.erro = QStringLiteral("Código de barras inválido: %1.").arg(leitura->erro);
            return r;
        }
        // Without leading zeros "0007" and "7" are one number, and readings of only zeros are
        // dropped.
        QStringList numeros;
        for (const QString& numero : leitura->numeros)
            if (const QString n = semZeros(numero); !n.isEmpty() && !numeros.contains(n))
                numeros << n;
        // Each reading compares the stored number as the bank's rule put it in the field.
        const QString digitosGuardados = kDigitos.arg(QStringLiteral("numero_titulo_banco"));
        const QString inicio = QStringLiteral("left(trim(numero_titulo_banco), length(trim(numero_titulo_banco)) - 3)");
        // Three ways to match within the bank: the whole number without leading zeros ('00123-4'
        // matches 1234); for bank 422 the last eight digits; or the stored number less its last
        // three characters, so '123456789' matches a reading of 123456.
        const QString condicao = QStringLiteral(
            " AND (codigo_banco = :banco OR banco_correspondente = :banco) AND ("
            "ltrim(%1, '0') = ANY (string_to_array(:numeros, ','))"
            " OR (:ultimos8 <> '' AND 422 IN (codigo_banco, banco_correspondente) AND %1 <> ''"
            "     AND lpad(right(%1, 8), 8, '0') = :ultimos8)"
            " OR (:inicio <> '' AND length(trim(numero_titulo_banco)) > 3"
            "     AND ltrim(%2, '0') = ltrim(:inicio, '0')))")
                                     .arg(digitosGuardados, kDigitos.arg(inicio));
        // A reading of only zeros identifies no title, so the search is skipped and the answer
        // stays without a key.
        const bool algum = !numeros.isEmpty() || !semZeros(leitura->ultimos8).isEmpty() ||
                           !semZeros(leitura->semTresUltimos).isEmpty();
        if (algum) {
            const Params q{{QStringLiteral("empresa"), empresa},
                           {QStringLiteral("local"), local},
                           {QStringLiteral("banco"), campos.bank},
                           {QStringLiteral("numeros"), numeros.join(QLatin1Char(','))},
                           {QStringLiteral("ultimos8"), semZeros(leitura->ultimos8).isEmpty() ? QString() : leitura->ultimos8},
                           {QStringLiteral("inicio"), leitura->semTresUltimos}};
            achados = chaves(session, base + condicao, q);
        }
    }
    // An ambiguous code is refused rather than settled by the first match. The message names two
    // keys at most, the limit set in chaves.
    if (achados.size() > 1)
        r.erro = QStringLiteral("O código lido serve a mais de um título (chaves %1): escolha o título pela Chave.")
                     .arg(achados.join(QStringLiteral(", ")));
    else if (!achados.isEmpty())
        r.chave = achados.first();
    return r;
}

} // namespace praxo::liquidacao
