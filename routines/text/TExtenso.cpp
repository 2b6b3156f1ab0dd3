#include "TExtenso.h"

#include <QStringList>

#include <cmath>
#include <cstdlib>

namespace praxo {

namespace {

const char* const kUnidades[] = {"zero", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito",
                                 "nove", "dez", "onze", "doze", "treze", "quatorze", "quinze",
                                 "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const kDezenas[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta",
                                "setenta", "oitenta", "noventa"};
const char* const kCentenas[] = {"", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos",
                                 "seiscentos", "setecentos", "oitocentos", "novecentos"};

struct Escala {
    const char* singular;
    const char* plural;
};
// Index 0 is the group of units, which has no name.
const Escala kEscalas[] = {{"", ""}, {"mil", "mil"}, {"milhão", "milhões"}, {"bilhão", "bilhões"},
                           {"trilhão", "trilhões"}};

// 1..999 in words.
QString grupo(int n)
{
    QStringList partes;
    const int c = n / 100, resto = n % 100;
    if (c > 0)
        partes << QString::fromUtf8(n == 100 ? "cem" : kCentenas[c]);
    if (resto >= 20) {
        partes << QString::fromUtf8(kDezenas[resto / 10]);
        if (resto % 10)
            partes << QString::fromUtf8(kUnidades[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf8(kUnidades[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

// True when the words of a whole part end in a scale word of a million or more
// ("um milhão", "dois bilhões"): the currency then takes "de" ("um milhão de reais").
bool terminaEmMilhao(std::int64_t n)
{
    return n >= 1'000'000 && n % 1'000'000 == 0;
}

} // namespace

TExtenso::TExtenso(QString unidadeSingular, QString unidadePlural, QString centavoSingular, QString centavoPlural)
    : unidadeSingular_(std::move(unidadeSingular)), unidadePlural_(std::move(unidadePlural)),
      centavoSingular_(std::move(centavoSingular)), centavoPlural_(std::move(centavoPlural))
{
}

TExtenso TExtenso::SemMoeda()
{
    return TExtenso(QString(), QString(), QString(), QString());
}

void TExtenso::SetValorCentavos(std::int64_t centavos)
{
    centavos_ = centavos < 0 ? -centavos : centavos;
}

void TExtenso::SetValor(double valor)
{
    SetValorCentavos(static_cast<std::int64_t>(std::llround(std::fabs(valor) * 100.0)));
}

QString TExtenso::Numero(std::int64_t n)
{
    if (n < 0)
        n = -n;
    if (n == 0)
        return QStringLiteral("zero");
    // Groups of three digits, lowest first.
    int grupos[5] = {};
    int quantos = 0;
    for (std::int64_t r = n; r > 0 && quantos < 5; r /= 1000)
        grupos[quantos++] = static_cast<int>(r % 1000);

    QStringList partes;   // one entry per non-zero group, highest first
    int ultimoGrupo = 0;  // the value of the last of them
    for (int i = quantos - 1; i >= 0; --i) {
        const int g = grupos[i];
        if (g == 0)
            continue;
        QString texto;
        if (i == 1 && g == 1)
            texto = QStringLiteral("mil");   // "mil", never "um mil"
        else if (i == 0)
            texto = grupo(g);
        else
            texto = grupo(g) + QLatin1Char(' ') + QString::fromUtf8(g == 1 ? kEscalas[i].singular : kEscalas[i].plural);
        partes << texto;
        ultimoGrupo = g;
    }
    // The last group joins with "e" when it is below a hundred or a round hundred
    // ("mil e cem", "mil e um", "um milhão e mil"); the others follow with a plain blank.
    QString resultado;
    for (int k = 0; k < partes.size(); ++k) {
        if (k > 0) {
            const bool ultimo = k == partes.size() - 1;
            resultado += (ultimo && (ultimoGrupo < 100 || ultimoGrupo % 100 == 0)) ? QStringLiteral(" e ") : QStringLiteral(" ");
        }
        resultado += partes[k];
    }
    return resultado;
}

QString TExtenso::Texto() const
{
    const std::int64_t inteiro = centavos_ / 100;
    const int centavos = static_cast<int>(centavos_ % 100);
    auto comNome = [](QString palavras, const QString& nome) {
        return nome.isEmpty() ? palavras : palavras + QLatin1Char(' ') + nome;
    };

    QString parteInteira;
    if (inteiro > 0 || centavos == 0) {
        const QString& nome = inteiro == 1 ? unidadeSingular_ : unidadePlural_;
        QString palavras = Numero(inteiro);
        if (terminaEmMilhao(inteiro) && !nome.isEmpty())
            palavras += QStringLiteral(" de");
        parteInteira = comNome(palavras, nome);
    }
    if (centavos == 0)
        return parteInteira;
    const QString parteCentavos = comNome(Numero(centavos), centavos == 1 ? centavoSingular_ : centavoPlural_);
    return parteInteira.isEmpty() ? parteCentavos : parteInteira + QStringLiteral(" e ") + parteCentavos;
}

} // namespace praxo
