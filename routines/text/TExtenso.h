// Amounts in words in Portuguese ("mil duzentos e trinta e quatro reais e cinquenta
// centavos"), for cheques, promissory notes, receipts and trade bills. The four currency
// names follow the whole part and the cents; with all four blank the speller writes plain
// numbers in words (a day, a year).
#pragma once

#include <QString>

#include <cstdint>

namespace praxo {

class TExtenso {
public:
    TExtenso(QString unidadeSingular = QStringLiteral("real"),
             QString unidadePlural = QStringLiteral("reais"),
             QString centavoSingular = QStringLiteral("centavo"),
             QString centavoPlural = QStringLiteral("centavos"));

    // The speller with the four names blank: "dezoito", "dois mil e vinte e seis".
    static TExtenso SemMoeda();

    // The amount in cents; negative amounts are spelled by their absolute value.
    void SetValorCentavos(std::int64_t centavos);
    // The amount, rounded to the cent half away from zero.
    void SetValor(double valor);
    std::int64_t ValorCentavos() const { return centavos_; }

    // The words, lower case; "zero" plus the plural unit name for 0.
    QString Texto() const;

    // A whole number up to 999.999.999.999.999 in words, no currency ("cento e um").
    static QString Numero(std::int64_t n);

private:
    QString unidadeSingular_, unidadePlural_, centavoSingular_, centavoPlural_;
    std::int64_t centavos_ = 0;
};

} // namespace praxo
