// PIX keys: what each kind lets the user type, the checks on leaving the key, upper case.
#include "payables/modality/PixKey.h"

#include <gtest/gtest.h>

using namespace praxo::modality;

namespace {

// Plays the keys one at a time, feeding each result back in as the text for the next key. PixTyped
// needs this because its answer depends on what is already there: for a phone, 1 gives 1, then 2
// gives +5512, then 3 gives +55123.
QString typed(PixKind kind, const QString& keys) {
    QString text;
    for (QChar k : keys) text = PixTyped(kind, text, k);
    return text;
}

TEST(PixKey, WhatEachKindLetsType) {
    // The phone limit counts the prefix: +55 takes 3 of the 14 characters, which leaves 11 digits,
    // so the twelfth key of 119876543210 is dropped. The random key stops at 40 in the same way,
    // with the 41st x ignored.
    struct { PixKind kind; QString keys; QString text; } cases[] = {
        {PixKind::Telefone, QStringLiteral("123"), QStringLiteral("+55123")},
        {PixKind::Telefone, QStringLiteral("1"), QStringLiteral("1")},          // "+55" comes with the second key
        {PixKind::Telefone, QStringLiteral("a"), QString()},                     // letters discarded
        {PixKind::Telefone, QStringLiteral("1a2"), QStringLiteral("+5512")},
        {PixKind::Telefone, QStringLiteral("119876543210"), QStringLiteral("+5511987654321")},  // at most 14
        {PixKind::CpfCnpj, QStringLiteral("123.456"), QStringLiteral("123456")},
        {PixKind::Email, QStringLiteral("a@b.c"), QStringLiteral("a@b.c")},
        {PixKind::Aleatoria, QString(41, u'x'), QString(40, u'x')},
    };
    for (const auto& c : cases) EXPECT_EQ(typed(c.kind, c.keys), c.text) << c.keys.toStdString();
    // Backspace removes the last digit and leaves the prefix standing.
    EXPECT_EQ(PixTyped(PixKind::Telefone, QStringLiteral("+551"), u'\b', true), QStringLiteral("+55"));
}

TEST(PixKey, ChecksOnLeavingTheKey) {
    const QString email = QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
    const QString cpf = QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.");
    // An empty or blank key passes, so a key is not mandatory at this point. The phone and random
    // kinds are accepted here without a length check, as +5511 shows. Accepted keys come back in
    // upper case, which changes e-mail addresses as well.
    struct { PixKind kind; QString key; QString message; QString stored; } cases[] = {
        {PixKind::CpfCnpj, QStringLiteral("12345678901"), {}, QStringLiteral("12345678901")},
        {PixKind::CpfCnpj, QStringLiteral("12345678000190"), {}, QStringLiteral("12345678000190")},
        {PixKind::CpfCnpj, QStringLiteral("123456789012"), cpf, {}},
        {PixKind::CpfCnpj, QStringLiteral("123.456.789-01"), cpf, {}},  // 14 characters, not 14 digits
        {PixKind::CpfCnpj, QString(), {}, QString()},
        {PixKind::Email, QStringLiteral("fornecedor@exemplo.com.br"), {}, QStringLiteral("FORNECEDOR@EXEMPLO.COM.BR")},
        {PixKind::Email, QStringLiteral("fornecedor.exemplo.com"), email, {}},
        {PixKind::Email, QStringLiteral("   "), {}, QStringLiteral("   ")},
        {PixKind::Aleatoria, QStringLiteral("abc-123"), {}, QStringLiteral("ABC-123")},
        {PixKind::Telefone, QStringLiteral("+5511"), {}, QStringLiteral("+5511")},
    };
    for (const auto& c : cases) {
        const PixCheck check = CheckPixKey(c.kind, c.key);
        // A check succeeds exactly when it has no message, so callers may rely on either.
        EXPECT_EQ(check.ok, c.message.isEmpty()) << c.key.toStdString();
        EXPECT_EQ(check.message, c.message) << c.key.toStdString();
        // The key is compared only after success; the stored value in the failing cases is a
        // filler and promises nothing about the key returned with an error.
        if (check.ok) {
            EXPECT_EQ(check.key, c.stored);
        }
    }
}

// Walks code to kind, kind to length and kind back to code, so the two mappings cannot drift
// apart. Codes that are empty or unknown, such as 06, become None, which still has a length of 40.
TEST(PixKey, KindsAndLengths) {
    struct { QString code; PixKind kind; int max; } cases[] = {
        {QStringLiteral("01"), PixKind::Telefone, 14}, {QStringLiteral("02"), PixKind::Email, 77},
        {QStringLiteral("03"), PixKind::CpfCnpj, 14},  {QStringLiteral("04"), PixKind::Aleatoria, 40},
        {QStringLiteral("05"), PixKind::DadosBancarios, 40}, {QString(), PixKind::None, 40},
        {QStringLiteral("06"), PixKind::None, 40},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PixKindOfCode(c.code), c.kind) << c.code.toStdString();
        EXPECT_EQ(PixMaxLength(c.kind), c.max);
        // None is left out because both the empty code and 06 lead to it, so there is no single
        // code to return to.
        if (c.kind != PixKind::None) {
            EXPECT_EQ(PixKindCode(c.kind), c.code);
        }
    }
}

// When the first argument is true, the account can be edited only for the bank-data kind or with
// no kind chosen; the four real key kinds lock it. When it is false, even a CPF/CNPJ key leaves
// the account editable.
TEST(PixKey, BanrisulAccountOrKey) {
    EXPECT_TRUE(BanrisulAccountEditable(true, PixKind::DadosBancarios));
    EXPECT_TRUE(BanrisulAccountEditable(true, PixKind::None));
    EXPECT_TRUE(BanrisulAccountEditable(false, PixKind::CpfCnpj));
    for (PixKind k : {PixKind::Telefone, PixKind::Email, PixKind::CpfCnpj, PixKind::Aleatoria})
        EXPECT_FALSE(BanrisulAccountEditable(true, k));
}

} // namespace
