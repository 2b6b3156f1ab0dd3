#include "NossoNumeroNoCampoLivre.h"

#include "RuleNotation.h"

namespace praxo::boleto {

namespace {

// One reading: the nosso número at `inicio` (0-based) for `largura` digits.
struct Trecho {
    int inicio;
    int largura;
};

// The banks whose number sits in one stretch of the field, as their rules build it.
struct Posicao {
    const char* banco;
    Trecho trechos[2];  // a second layout of the same bank, or {0, 0}
};

// clang-format off
constexpr Posicao kPosicoes[] = {
    {"004", {{12, 7}}},                 // agency 4, account 7 + digit, number 7, digit, portfolio, 000
    {"021", {{0, 8}}},                  // number 8, account 11, "4021", ASBACE digit
    {"033", {{8, 12}}},                 // "9", payee 7, number 12 (or 00000 + 7), digit, "0", portfolio 3
    {"094", {{12, 10}}},                // payee 12, number 10, portfolio 2, "3"
    {"212", {{14, 10}}},                // agency 4, portfolio 3, agreement 7, number 10, digit
    {"224", {{14, 10}}},
    {"237", {{6, 11}}},                 // agency 4, portfolio 2, number 11, account 7, "0"
    {"246", {{14, 10}}},
    {"275", {{12, 13}}},                // agency 4, account 7 + digit, number 13
    {"329", {{6, 11}}},
    {"341", {{3, 8}}},                  // portfolio 3, number 8, digit, agency/account, 000
    {"347", {{12, 13}}},                // agency 4, payee 7, digit, number 13
    {"356", {{12, 13}}},                // agency/account 11, digit, number 13
    {"409", {{13, 10}}},                // "04", due date 6, agency 4 + digit, number 10, digit, digit
    {"422", {{15, 8}}},                 // "7", agency 5, account 8, digit, number 8, digit, "2"
    {"453", {{14, 7}}},                 // "0", agency 3, contract 10, number 7, digit, 000
    {"457", {{6, 11}}},
    {"479", {{9, 14}}},                 // payee 9, number 14, digit, "8"
    {"604", {{14, 10}}},
    {"643", {{14, 10}}},
    {"653", {{5, 8}}},                  // "30000", number 8, company 8, 0000
    {"707", {{14, 10}}},
    {"745", {{13, 11}}},                // "3", portfolio 3, agreement 9, number 11, digit
    {"748", {{2, 8}}},                  // kind, portfolio, number 8 + digit, agency, post, payee, "10", digit
    {"756", {{14, 7}}},                 // portfolio, agency 4, modality 2, payee 6 + digit, number 7, digit, instalment 3
};
// clang-format on

// Caixa interleaves its 17 digits with constants: payee 7, n[2..4], n[0], n[5..7], n[1],
// n[8..16], and the field's own modulo 11 digit.
LeituraCampoLivre caixa(QStringView l) {
    LeituraCampoLivre r;
    const QString base = l.left(24).toString();
    if (rules::M11(base, 9) != l.mid(24, 1))
        r.erro = QStringLiteral("o dígito do campo livre da Caixa (posição 44) não confere");
    else
        r.numeros << (l.mid(10, 1) + l.mid(14, 1) + l.mid(7, 3) + l.mid(11, 3) + l.mid(15, 9));
    return r;
}

} // namespace

std::optional<LeituraCampoLivre> NossoNumeroNoCampoLivre(QStringView codigo3, QStringView campoLivre) {
    if (campoLivre.size() != 25)
        return std::nullopt;
    if (codigo3 == u"104")
        return caixa(campoLivre);
    if (codigo3 == u"001") {
        // Agreements of 7 digits: "000000", number 17, portfolio; others: number 11 first.
        LeituraCampoLivre r;
        // Six leading zeros mark the 7-digit agreement: no 11-digit number starts so,
        // since it begins with the agreement itself.
        if (campoLivre.startsWith(u"000000"))
            r.numeros << campoLivre.mid(6, 17).toString();
        else
            r.numeros << campoLivre.left(11).toString();
        return r;
    }
    if (codigo3 == u"399") {
        // Registered collection: number 10, its digit, agency, account, "001"; the other
        // kind: payee 7, the number without its last three characters in 13, date 4, "2".
        LeituraCampoLivre r;
        if (campoLivre.endsWith(u"001"))
            r.numeros << campoLivre.left(10).toString();
        else
            r.semTresUltimos = campoLivre.mid(7, 13).toString();
        return r;
    }
    for (const Posicao& p : kPosicoes) {
        if (codigo3 != QLatin1String(p.banco))
            continue;
        LeituraCampoLivre r;
        for (const Trecho& t : p.trechos)
            if (t.largura > 0)
                r.numeros << campoLivre.mid(t.inicio, t.largura).toString();
        if (codigo3 == u"237")
            r.ultimos8 = campoLivre.mid(8, 8).toString();  // correspondent 422: agency, portfolio, year 2, number 8
        return r;
    }
    return std::nullopt;
}

} // namespace praxo::boleto
