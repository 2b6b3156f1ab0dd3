// A bank's class put together from its three-digit code and its name: the class name
// "TbqBanco" + code, GetNomeBanco, and the remittance and return operations that follow
// from how the bank's collection files are handled. The bank's own file adds the three
// operations of its boleto. Code and name are template arguments so that the refusals,
// which name the bank, stay plain functions.
#pragma once

#include "boleto/engine/model/LinhasRetorno.h"
#include "BankRules.h"

#include <QString>
#include <QStringList>

#include <cstddef>

namespace praxo::boleto::rules {

// A string literal held by value, so that it can be a template argument.
template <typename Char, std::size_t N>
struct Literal {
    Char text[N];
    static constexpr std::size_t size = N - 1;  // without the terminating null

    constexpr Literal(const Char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

// How a bank's remittance and return files are handled.
enum class CollectionFiles {
    Refused,  // both operations raise an error naming the bank
    None,     // both operations report false and write nothing
    Layouts,  // the bank's CNAB layouts write and read them (withLayouts gives them to the class)
};

// The operations of a bank's boleto, under their names in BankRules.
struct BoletoOperations {
    QString (*GetCampoLivreCodigoBarra)(const TbqTitulo&) = nullptr;
    QString (*CalcularDigitoNossoNumero)(const TbqTitulo&) = nullptr;
    void (*FormatarBoleto)(const TbqTitulo&, BoletoTexts&) = nullptr;
};

[[noreturn]] void recusarRemessa(const char* codigo, const QString& nome);
[[noreturn]] void recusarRetorno(const char* codigo, const QString& nome);

namespace detail {

template <Literal Codigo>
inline constexpr auto nomeDaClasse = [] {
    Literal<char, 12> nome("TbqBanco000");
    for (std::size_t i = 0; i < 3; ++i) nome.text[8 + i] = Codigo.text[i];
    return nome;
}();

// Shares the literal's storage, as QStringLiteral does: no copy on each call.
template <Literal Nome>
QString nomeDoBanco() {
    return QString::fromRawData(reinterpret_cast<const QChar*>(Nome.text), qsizetype(Nome.size));
}

template <Literal Codigo, Literal Nome>
bool recusaRemessa(TbqCobranca&, QStringList&) {
    recusarRemessa(Codigo.text, nomeDoBanco<Nome>());
}

template <Literal Codigo, Literal Nome>
bool recusaRetorno(TbqCobranca&, const LinhasRetorno&) {
    recusarRetorno(Codigo.text, nomeDoBanco<Nome>());
}

inline bool semRemessa(TbqCobranca&, QStringList&) { return false; }
inline bool semRetorno(TbqCobranca&, const LinhasRetorno&) { return false; }

} // namespace detail

// The class of bank Codigo ("001") named Nome (u"Banco do Brasil SA").
template <Literal Codigo, Literal Nome>
constexpr BankRules bankClass(CollectionFiles files, const BoletoOperations& boleto) {
    static_assert(Codigo.size == 3, "a bank code has three characters");
    static_assert(sizeof(Nome.text[0]) == sizeof(QChar), "the name is a u\"...\" literal");
    BankRules rules{
        .ClassName = detail::nomeDaClasse<Codigo>.text,
        .GetNomeBanco = detail::nomeDoBanco<Nome>,
        .GetCampoLivreCodigoBarra = boleto.GetCampoLivreCodigoBarra,
        .CalcularDigitoNossoNumero = boleto.CalcularDigitoNossoNumero,
        .FormatarBoleto = boleto.FormatarBoleto,
    };
    switch (files) {
    case CollectionFiles::Refused:
        rules.GerarRemessa = detail::recusaRemessa<Codigo, Nome>;
        rules.LerRetorno = detail::recusaRetorno<Codigo, Nome>;
        break;
    case CollectionFiles::None:
        rules.GerarRemessa = detail::semRemessa;
        rules.LerRetorno = detail::semRetorno;
        break;
    case CollectionFiles::Layouts: break;
    }
    return rules;
}

// A class built with CollectionFiles::Layouts, given the operations of its layouts.
constexpr BankRules withLayouts(BankRules rules, bool (*gerarRemessa)(TbqCobranca&, QStringList&),
                                bool (*lerRetorno)(TbqCobranca&, const LinhasRetorno&)) {
    rules.GerarRemessa = gerarRemessa;
    rules.LerRetorno = lerRetorno;
    return rules;
}

} // namespace praxo::boleto::rules
