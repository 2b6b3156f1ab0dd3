// Each generator over the golden payments gives, byte for byte, the file built by hand from
// its layout (tests/data/payments, never written by a test). A mismatch names the line and
// the first position that differs.
#include "PaymentFixture.h"

#include "platform/Windows1252.h"

#include <gtest/gtest.h>

namespace praxo::pagamento::test {
namespace {

// The data folder comes from the build as a string literal, which the compiler joins to the "/"
// next to it. It must therefore be defined with its quotes.
QString GoldenPath(const char* name) { return QStringLiteral(PRAXO_PAYMENTS_DATA "/") + QString::fromLatin1(name); }

// A credit, a boleto, a DARF and an FGTS payment, one batch each in a CNAB 240 file.
void cnab240Items(PaymentFixture& f) {
    // With no cells given, the item is the fixture's complete credit. The other items lay their
    // cells over that same default, so whatever they do not name keeps the credit's value.
    f.AddItem();
    // The boleto comes in pieces: a bar code is bank (3), currency (1), check digit (1), due
    // factor (4), value (10) and free field (25), 44 digits in all. The last three pieces here are
    // 5, 9876 and the 25-digit free field, and the value comes from the amounts.
    f.AddItem({{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("31")},
               {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("98")},
               {QStringLiteral("VALOR_BRUTO"), 780.40},
               {QStringLiteral("VALOR_DOCUMENTO"), 780.40},
               {QStringLiteral("DIGITO_CODIGO_BARRA"), QStringLiteral("5")},
               {QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("9876")},
               {QStringLiteral("CAMPO_LIVRE"), QStringLiteral("1091234567890123456789012")},
               {QStringLiteral("NOSSO_NUMERO"), QStringLiteral("000000000000123")},
               {QStringLiteral("RAZAO_SOCIAL_PAGADOR"), QStringLiteral("PRAXO DEMONSTRAÇÃO LTDA")},
               {QStringLiteral("TIPO_PESSOA_PAGADOR"), QStringLiteral("J")},
               {QStringLiteral("CNPJ_CPF_PAGADOR"), QStringLiteral("47.381.629/0001-92")}});
    // The reference number is text because its 17 digits exceed what a double holds exactly, about
    // 9 x 10^15. Passed as a number like the amounts, it could lose its last digits. EXERCICIO is
    // a full day, month and year for a DARF.
    f.AddItem({{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("16")},
               {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("22")},
               {QStringLiteral("VALOR_BRUTO"), 1234.56},
               {QStringLiteral("MULTA"), 10.0},
               {QStringLiteral("NOME_CONTRIBUINTE"), QStringLiteral("PRAXO DEMONSTRAÇÃO LTDA")},
               {QStringLiteral("CODIGO_RECEITA_TRIBUTO"), QStringLiteral("5952")},
               {QStringLiteral("TIPO_CONTRIBUINTE"), QStringLiteral("01")},
               {QStringLiteral("ID_CONTRIBUINTE"), QStringLiteral("47.381.629/0001-92")},
               {QStringLiteral("EXERCICIO"), QStringLiteral("30112026")},
               {QStringLiteral("NUMERO_REFERENCIA_TRIBUTO"), QStringLiteral("12345678901234567")}});
    // In a collection bar code positions 5 to 15 hold the value: 00000084500 here, which is the
    // 845.00 of VALOR_BRUTO. A change to one of them needs the same change in the other.
    f.AddItem({{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("11")},
               {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("22")},
               {QStringLiteral("VALOR_BRUTO"), 845.0},
               {QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("RECEITA FEDERAL")},
               {QStringLiteral("CODIGO_BARRA_BOLETO"), QStringLiteral("85810000008450000050112345678901234567890123")},
               {QStringLiteral("DATA_VENCIMENTO_BOLETO"), QDate(2026, 12, 21)},
               {QStringLiteral("DATA_PAGAMENTO_BOLETO"), QDate(2026, 12, 21)},
               {QStringLiteral("PAGAMENTO_FGTS"), 1.0},
               {QStringLiteral("CODIGO_RECEITA_TRIBUTO"), QStringLiteral("0181")},
               {QStringLiteral("TIPO_CONTRIBUINTE"), QStringLiteral("01")},
               {QStringLiteral("ID_CONTRIBUINTE"), QStringLiteral("47.381.629/0001-92")},
               {QStringLiteral("ID_FGTS"), QStringLiteral("1234567890123456")},
               {QStringLiteral("NUMERO_LACRE_CONECT_SOCIAL"), QStringLiteral("123456789")},
               {QStringLiteral("DIGITO_LACRE_CONECT_SOCIAL"), QStringLiteral("12")}});
}

// A credit, a boleto of another bank and a transfer.
void pagforItems(PaymentFixture& f) {
    // The bank row and its 500-column layout are set before the items. The generic helper above
    // leaves this to its caller, which is how two generators can share it.
    f.ForBradesco();
    f.AddItem();
    f.AddItem({{QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("31")},
               {QStringLiteral("FINALIDADE_DOC"), QStringLiteral("98")},
               {QStringLiteral("VALOR_BRUTO"), 780.40},
               {QStringLiteral("VALOR_DOCUMENTO"), 780.40},
               {QStringLiteral("TIPO_DOCUMENTO"), QStringLiteral("04")},
               {QStringLiteral("DIGITO_CODIGO_BARRA"), QStringLiteral("5")},
               {QStringLiteral("FATOR_VENCIMENTO"), QStringLiteral("9876")},
               {QStringLiteral("CAMPO_LIVRE"), QStringLiteral("1091234567890123456789012")}});
    // A transfer has no title behind it: the title key is 0 and the issue date is all zeros, and
    // neither may be refused. The 15-digit CPF is the nine-digit root 529982247, four zeros in the
    // place of a branch, and the check digits 25.
    f.AddItem({{QStringLiteral("TIPO"), QStringLiteral("T")},
               {QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), 0.0},
               {QStringLiteral("MODALIDADE_PAGAMENTO"), QStringLiteral("03")},
               {QStringLiteral("NUMERO_TITULO"), QStringLiteral("TED/1")},
               {QStringLiteral("DATA_EMISSAO"), QStringLiteral("00000000")},
               {QStringLiteral("VALOR_BRUTO"), 320.0},
               {QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"), QStringLiteral("JOSÉ DA SILVA")},
               {QStringLiteral("TIPO_PESSOA_FAVORECIDO"), QStringLiteral("F")},
               {QStringLiteral("CPF_FAVORECIDO"), QStringLiteral("529982247000025")},
               {QStringLiteral("CAMPO_LIVRE"), QStringLiteral("C")}});
}

using S = QString;
// Makes the UTF-8 decoding explicit for the texts with accents. They matter to the comparison,
// since a wrong conversion on the way to the file changes its bytes.
QString L(const char* text) { return QString::fromUtf8(text); }

// Itaú: one batch per form of payment: a credit to an Itaú account (A, B with the e-mail),
// a bill by its typeable line (O), a DARF and a GARE (N and the tax B), a boleto with a
// charge (J, J-52), a PIX transfer (A and B with the key) and a PIX QR code (A, B, J, J-52).
void itauItems(PaymentFixture& f) {
    f.ForBank(341, L("BANCO ITAÚ S.A."), S("CNAB 240"));
    // The accents in the address are deliberate: they take non-ASCII text through the e-mail field
    // too.
    f.AddItem({{S("EMAIL_FORNECEDOR"), L("vendas@conceição.com")}});
    // A typeable line of 48 digits: four blocks of 12, where the last digit of each block is a
    // check digit. The 44-digit bar code is the line without those four.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("13")},
               {S("VALOR_BRUTO"), 174.35},
               {S("LINHA_DIGITAVEL_BOLETO"), S("846700000017435900240209024050002435842210108119")},
               {S("NOME_CONTRIBUINTE"), L("CONCESSIONÁRIA DE ÁGUA")}});
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("16")},
               {S("VALOR_BRUTO"), 1234.56},
               {S("CODIGO_RECEITA_TRIBUTO"), S("5952")},
               {S("TIPO_CONTRIBUINTE"), S("2")},
               {S("ID_CONTRIBUINTE"), S("47.381.629/0001-92")},
               {S("EXERCICIO"), S("30112026")},
               {S("NUMERO_REFERENCIA_TRIBUTO"), S("12345678901234567")},
               {S("NOME_CONTRIBUINTE"), L("PRAXO DEMONSTRAÇÃO LTDA")}});
    // The expense of 5.00 and the fee of 2.50 differ from each other and from the 500.00, so two
    // swapped fields show up. The period is month and year here, not the full date of the DARF
    // above, and the phone and state registration keep their punctuation as a user would type it.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("22")},
               {S("VALOR_BRUTO"), 500.0},
               {S("DESPESAS"), 5.0},
               {S("VALOR_HONORARIO"), 2.5},
               {S("FONE_FORNECEDOR"), S("(11) 3333-4444")},
               {S("CODIGO_RECEITA_TRIBUTO"), S("0462")},
               {S("TIPO_CONTRIBUINTE"), S("2")},
               {S("ID_CONTRIBUINTE"), S("47.381.629/0001-92")},
               {S("INSCRICAO_ESTADUAL_TRIBUTO"), S("110.042.490.114")},
               {S("EXERCICIO"), S("122026")},
               {S("NOME_CONTRIBUINTE"), L("PRAXO DEMONSTRAÇÃO LTDA")}});
    // The bill belongs to bank 237 although the file goes to 341, so the bank in the bar code must
    // come from the item and not from the payment. The payer's cells are filled for the J-52.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("31")},
               {S("CODIGO_BANCO_FORNECEDOR"), S("237")},
               {S("VALOR_BRUTO"), 780.40},
               {S("VALOR_DOCUMENTO"), 780.40},
               {S("DESPESAS"), 10.0},
               {S("DIGITO_CODIGO_BARRA"), S("5")},
               {S("FATOR_VENCIMENTO"), S("9876")},
               {S("CAMPO_LIVRE"), S("1091234567890123456789012")},
               {S("RAZAO_SOCIAL_PAGADOR"), L("PRAXO DEMONSTRAÇÃO LTDA")},
               {S("TIPO_PESSOA_PAGADOR"), S("J")},
               {S("CNPJ_CPF_PAGADOR"), S("47.381.629/0001-92")}});
    // A transfer by key: the key type goes with an e-mail as the key, and CODIGO_ISPB names the
    // payee's institution by its eight-digit number in the payment system.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("45")},
               {S("CODIGO_BANCO_FORNECEDOR"), S("237")},
               {S("VALOR_BRUTO"), 250.50},
               {S("CODIGO_ISPB"), S("60746948")},
               {S("TIPO_CHAVE"), S("03")},
               {S("CHAVE_PIX"), S("pix@fornecedor.com.br")}});
    // The QR text agrees with the other cells. Its tag 54 has length 05 and value 10.00, the
    // VALOR_BRUTO, and the 14 characters after "0114" are the key repeated in CHAVE_PIX. Keep them
    // in step when changing the amount or the key.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("47")},
               {S("VALOR_BRUTO"), 10.0},
               {S("CODIGO_ISPB"), S("60701190")},
               {S("PIX_QRCODE"), S("00020126360014BR.GOV.BCB.PIX0114+5511999998888520400005303986540510.005802BR")},
               {S("CHAVE_PIX"), S("+5511999998888")}});
}

void hsbcParameters(PaymentFixture& f) {
    f.ForBank(399, S("HSBC BANK BRASIL S.A."), S("CNAB 240"));
    // The paying account comes from parameters kept for this bank, apart from the item cells. Its
    // digit is the letter X, so it has to be handled as text.
    f.parametro[S("NUMERO_CONTA_HSBC")] = S("600025");
    f.parametro[S("DIGITO_CONTA_HSBC")] = S("X");
}

// HSBC: a credit net of its expense (A, B), an INSS payment (A, B, D under one number) and
// a boleto with a rebate and an expense (J shows only the rebate).
void hsbcItems(PaymentFixture& f) {
    hsbcParameters(f);
    // The payee's account is given twice, in the general cells with the two-character digit "64"
    // and in the cells of this bank with the digit 4. The values differ, so the file shows which
    // pair was written.
    f.AddItem({{S("CODIGO_BANCO_FORNECEDOR"), S("399")},
               {S("DESPESAS"), 10.0},
               {S("DIGITO_CONTA_CORRENTE"), S("64")},
               {S("CONTA_CORRENTE_HSBC"), S("987656")},
               {S("DIGITO_CONTA_CORRENTE_HSBC"), S("4")}});
    // The due date is text in day, month, year order, like the one of the boleto below. The
    // discount dates in other helpers are QDate values instead, so the two kinds of cell cannot be
    // exchanged.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("34")},
               {S("VALOR_BRUTO"), 300.0},
               {S("CODIGO_PARAMETRO_PAG_INSS"), S("2100")},
               {S("DATA_VENCIMENTO"), S("21122026")}});
    // Rebate 20.00 and expense 5.00 are different amounts, so an expense that slipped into the J
    // record would change its bytes.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("31")},
               {S("CODIGO_BANCO_FORNECEDOR"), S("237")},
               {S("VALOR_BRUTO"), 780.40},
               {S("VALOR_DOCUMENTO"), 780.40},
               {S("ABATIMENTO"), 20.0},
               {S("DESPESAS"), 5.0},
               {S("DIGITO_CODIGO_BARRA"), S("5")},
               {S("FATOR_VENCIMENTO"), S("9876")},
               {S("CAMPO_LIVRE"), S("1091234567890123456789012")},
               {S("DATA_VENCIMENTO"), S("21122026")}});
}

// Safra: a TED (transfer shape), a boleto with a charge and a rebate, a cheque to the
// supplier (no payee of its own).
void safraItems(PaymentFixture& f) {
    f.ForBank(422, S("BANCO SAFRA S.A."), S("CNAB 400"));
    // This layout's items carry the payment date as a QDate in a cell of its own, and the three
    // share one day.
    const QDate pagamento(2026, 12, 21);
    // The modality is a word of three letters in this layout, TED, COB or CHQ, where most of the
    // others use two digits. Code shared between layouts cannot turn it into a number.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("TED")},
               {S("NUMERO_TITULO"), S("5501")},
               {S("CODIGO_ISPB"), S("60701190")},
               {S("INDICATIVO_FORMA_PAGAMENTO"), S("03")},
               {S("DATA_PAGAMENTO_SEM_FORMATO"), pagamento}});
    // The bar code is given whole: 237, currency 9, check digit 1, factor 9876, value 0000078040
    // and the free field. The value is the 780.40 of VALOR_DOCUMENTO, before the charge of 10.00
    // and the rebate of 5.00.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("COB")},
               {S("CODIGO_BANCO_FORNECEDOR"), S("237")},
               {S("VALOR_BRUTO"), 780.40},
               {S("VALOR_DOCUMENTO"), 780.40},
               {S("DESPESAS"), 10.0},
               {S("ABATIMENTO"), 5.0},
               {S("NOSSO_NUMERO"), S("00000000000000012345")},
               {S("CODIGO_BARRA_BOLETO"), S("23791987600000780401091234567890123456789012")},
               {S("DATA_PAGAMENTO_SEM_FORMATO"), pagamento}});
    // The default item's payee name is blanked on purpose, so that the name and tax number have to
    // come from the supplier. CGC_FORNECEDOR holds a CPF here, with its punctuation.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("CHQ")},
               {S("VALOR_BRUTO"), 320.0},
               {S("RAZAO_SOCIAL_FAVORECIDO"), S("")},
               {S("RAZAO_SOCIAL_FORNECEDOR"), L("JOSÉ DA SILVA")},
               {S("CGC_FORNECEDOR"), S("529.982.247-25")},
               {S("DATA_PAGAMENTO_SEM_FORMATO"), pagamento}});
}

// Citibank: a credit at another bank with an expense and a rebate, a payee at Citibank, an
// administrative cheque with its branch.
void citibankItems(PaymentFixture& f) {
    f.ForBank(745, S("CITIBANK N.A."), S("CNAB 600"));
    // Unequal amounts again: with 10.00 and 4.00, adding one where it should be subtracted cannot
    // cancel out.
    f.AddItem({{S("DESPESAS"), 10.0}, {S("ABATIMENTO"), 4.0}});
    // Branch "12" here and "7" on the cheque below have different lengths, so the padding of the
    // field is tested as well.
    f.AddItem({{S("CODIGO_BANCO_FORNECEDOR"), S("745")}, {S("VALOR_BRUTO"), 200.0}, {S("CODIGO_FILIAL"), S("12")}});
    // Three digits in the modality, with a leading zero that a conversion to a number would lose.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("073")},
               {S("VALOR_BRUTO"), 50.0},
               {S("CODIGO_FILIAL"), S("7")},
               {S("LINHA_DIGITAVEL_BOLETO"), S("23790123456")}});
}

// Bradesco CNAB 240: a credit, a TED to a savings account, a PIX by QR code, a boleto with a
// percentage discount, a DARF Simples and a DARJ, one batch each.
void bradescoItems(PaymentFixture& f) {
    // The same bank as the PAGFOR case, under another layout name. The name makes the check
    // measure 240 columns instead of 500, so the name and the generator must be changed together.
    f.ForBank(237, S("BANCO BRADESCO S.A."), S("CNAB 240"));
    f.AddItem();
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("41")}, {S("TIPO_CONTA_TITULO_PAGAR"), S("12")}});
    // INFORMACAO_PIX packs several values in fixed places: 14 digits of CNPJ, 11222333000181, then
    // the eight digits 60746948 of an institution and two letters. One missing digit would shift
    // all that follows.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("47")},
               {S("VALOR_BRUTO"), 10.0},
               {S("TIPO_CHAVE"), S("04")},
               {S("CHAVE_PIX"), S("+5511999998888")},
               {S("PIX_QRCODE"), S("QRCODE-PIX-0001")},
               {S("INFORMACAO_PIX"), S("1122233300018160746948CC")}});
    // DESCONTO is a percentage because TIPO_DESCONTO is "P": 10 per cent of 200.00 is 20.00. A
    // generator that took the cell for money would write 10.00, and the gross of 200.00 keeps the
    // two results apart.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("31")},
               {S("VALOR_BRUTO"), 200.0},
               {S("VALOR_DOCUMENTO"), 200.0},
               {S("DATA_DESCONTO1"), QDate(2026, 12, 21)},
               {S("TIPO_DESCONTO"), S("P")},
               {S("DESCONTO"), 10.0},
               {S("DIGITO_CODIGO_BARRA"), S("5")},
               {S("FATOR_VENCIMENTO"), S("9876")},
               {S("CAMPO_LIVRE"), S("1091234567890123456789012")},
               {S("RAZAO_SOCIAL_PAGADOR"), L("PRAXO DEMONSTRAÇÃO LTDA")},
               {S("TIPO_PESSOA_PAGADOR"), S("J")},
               {S("CNPJ_CPF_PAGADOR"), S("47.381.629/0001-92")}});
    // The accumulated gross revenue goes in a cell of its own beside the 450.00 to pay. At
    // 10000.00 it is far too large to be mistaken for the payment in the totals.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("18")},
               {S("VALOR_BRUTO"), 450.0},
               {S("VALOR_RECEITA_BRUTA_ACUMULADA"), 10000.0},
               {S("CODIGO_RECEITA_TRIBUTO"), S("6106")},
               {S("TIPO_CONTRIBUINTE"), S("01")},
               {S("ID_CONTRIBUINTE"), S("47.381.629/0001-92")},
               {S("EXERCICIO"), S("30112026")},
               {S("NOME_CONTRIBUINTE"), L("PRAXO DEMONSTRAÇÃO LTDA")}});
    // The state registration has eight digits with points and the period is month and year,
    // against twelve digits for the GARE in the 341 file.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("21")},
               {S("VALOR_BRUTO"), 300.0},
               {S("CODIGO_RECEITA_TRIBUTO"), S("0810")},
               {S("TIPO_CONTRIBUINTE"), S("01")},
               {S("ID_CONTRIBUINTE"), S("47.381.629/0001-92")},
               {S("INSCRICAO_ESTADUAL_TRIBUTO"), S("12.345.678")},
               {S("EXERCICIO"), S("122026")},
               {S("NOME_CONTRIBUINTE"), L("PRAXO DEMONSTRAÇÃO LTDA")}});
}

// Banco Real: a credit net of its expense to an account with a two-character digit, an FGTS
// bill (O, W), an IPVA with a lettered plate and a boleto with 10 per cent off.
void realItems(PaymentFixture& f) {
    f.ForBank(356, S("BANCO REAL S.A."), S("CNAB 240"));
    // The two-character digit "64" does not fit a field of one column, so the file fixes where its
    // second character goes. The expense of 10.00 makes the net value differ from the gross.
    f.AddItem({{S("DESPESAS"), 10.0}, {S("DIGITO_CONTA_CORRENTE"), S("64")}});
    // The same 10 per cent of 200.00 as in the previous helper, here on a bill of bank 237 paid
    // through bank 356.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("31")},
               {S("CODIGO_BANCO_FORNECEDOR"), S("237")},
               {S("VALOR_BRUTO"), 200.0},
               {S("VALOR_DOCUMENTO"), 200.0},
               {S("DATA_DESCONTO1"), QDate(2026, 12, 21)},
               {S("TIPO_DESCONTO"), S("P")},
               {S("DESCONTO"), 10.0},
               {S("DIGITO_CODIGO_BARRA"), S("5")},
               {S("FATOR_VENCIMENTO"), S("9876")},
               {S("CAMPO_LIVRE"), S("1091234567890123456789012")},
               {S("NOSSO_NUMERO"), S("000000000000123")}});
    // The bar code and amount are those of the FGTS item in cnab240Items, so the two files can be
    // compared field by field when a record changes.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("11")},
               {S("VALOR_BRUTO"), 845.0},
               {S("RAZAO_SOCIAL_FAVORECIDO"), S("RECEITA FEDERAL")},
               {S("CODIGO_BARRA_BOLETO"), S("85810000008450000050112345678901234567890123")},
               {S("PAGAMENTO_FGTS"), 1.0},
               {S("CODIGO_RECEITA_TRIBUTO"), S("0181")},
               {S("TIPO_CONTRIBUINTE"), S("01")},
               {S("ID_CONTRIBUINTE"), S("47.381.629/0001-92")},
               {S("ID_FGTS"), S("1234567890123456")},
               {S("NUMERO_LACRE_CONECT_SOCIAL"), S("123456789")},
               {S("DIGITO_LACRE_CONECT_SOCIAL"), S("12")}});
    // The plate has a letter among its last four characters, so that part cannot be written as a
    // zero-filled number. The period is just the year here, the third form EXERCICIO takes in
    // these helpers.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("25")},
               {S("VALOR_BRUTO"), 300.0},
               {S("CODIGO_RECEITA_TRIBUTO"), S("0001")},
               {S("TIPO_CONTRIBUINTE"), S("01")},
               {S("ID_CONTRIBUINTE"), S("47.381.629/0001-92")},
               {S("EXERCICIO"), S("2026")},
               {S("RENAVAM"), S("123456789")},
               {S("UNIDADE_FEDERATIVA"), S("SP")},
               {S("CODIGO_MUNICIPIO"), S("35503")},
               {S("PLACA"), S("ABC1D23")},
               {S("NUMERO_PARCELA_NOTIFICACAO"), S("1")},
               {S("NOME_CONTRIBUINTE"), L("PRAXO DEMONSTRAÇÃO LTDA")}});
}

// Santander: a credit (A, B), a boleto paid late (J at its document value, J-52), an
// identified transfer (I) and an IPVA with its new RENAVAM (N, B); a ".TXT" file.
void santanderItems(PaymentFixture& f) {
    f.ForBank(33, S("BANCO SANTANDER (BRASIL) S.A."), S("CNAB 240"));
    // The agreement code is a parameter of the company and not a cell of the items. It starts with
    // a zero, so it must stay text.
    f.parametro[S("CODIGO_CONVENIO_SANTANDER")] = S("0330123000000123456");
    const QDate pagamento(2026, 12, 21);
    f.AddItem({{S("OBSERVACAO_PAGFOR"), S("PAGAMENTO NF 123")}, {S("DATA_PAGAMENTO_SEM_FORMATO"), pagamento}});
    // The bar code's value, 0000105000, is the 1050.00 of VALOR_BRUTO. The fine of 20.00 and the
    // daily 10.00 for three days stand in their own cells, so charges added to the document value
    // would change the J record.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("31")},
               {S("VALOR_BRUTO"), 1050.0},
               {S("DIAS_ATRASO"), 3.0},
               {S("MULTA"), 20.0},
               {S("MORA_DIARIA"), 10.0},
               {S("CODIGO_BARRA_BOLETO"), S("23791987600001050001091234567890123456789012")},
               {S("RAZAO_SOCIAL_PAGADOR"), L("PRAXO DEMONSTRAÇÃO LTDA")},
               {S("TIPO_PESSOA_PAGADOR"), S("J")},
               {S("CNPJ_CPF_PAGADOR"), S("47.381.629/0001-92")},
               {S("DATA_PAGAMENTO_SEM_FORMATO"), pagamento}});
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("35")}, {S("VALOR_BRUTO"), 500.0}, {S("DATA_PAGAMENTO_SEM_FORMATO"), pagamento}});
    // Both vehicle numbers are given, nine digits in the old cell and eleven in the new. Their
    // digits differ once padded, which lets the file show that the new one was preferred.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("25")},
               {S("VALOR_BRUTO"), 300.0},
               {S("CODIGO_RECEITA_TRIBUTO"), S("0001")},
               {S("TIPO_CONTRIBUINTE"), S("01")},
               {S("ID_CONTRIBUINTE"), S("47.381.629/0001-92")},
               {S("EXERCICIO"), S("2026")},
               {S("RENAVAM"), S("123456789")},
               {S("NOVO_RENAVAM"), S("01234567890")},
               {S("UNIDADE_FEDERATIVA"), S("SP")},
               {S("CODIGO_MUNICIPIO"), S("35503")},
               {S("PLACA"), S("ABC1D23")},
               {S("NUMERO_PARCELA_NOTIFICACAO"), S("1")},
               {S("NOME_CONTRIBUINTE"), L("PRAXO DEMONSTRAÇÃO LTDA")},
               {S("DATA_PAGAMENTO_SEM_FORMATO"), pagamento}});
}

void unibancoParameters(PaymentFixture& f) {
    f.ForBank(409, L("UNIBANCO - UNIÃO DE BANCOS BRASILEIROS S.A."), S("CNAB 320"));
    // The paying account is set through the general account parameters, where the helper for bank
    // 399 uses cells named after the bank.
    f.parametro[S("NUMERO_CONTA")] = S("62510");
    f.parametro[S("DIGITO_CONTA")] = S("7");
}

// Unibanco: one detail of each modality. A late DOC/TED credit to an account with a
// two-character digit (01), credits and an order at Unibanco (02, 03, 04), a DARF Simples,
// a DARF and a GPS (05, 06, 07), Unibanco's own bill with an expense (30) and an Itaú bill
// (31).
void unibancoItems(PaymentFixture& f) {
    unibancoParameters(f);
    // No modality code is given, so the default item's kind applies and the description goes with
    // it. Fine, daily interest and days late are 20.00, 1.00 and 3, three values that cannot be
    // confused in the record.
    f.AddItem({{S("DESCRICAO_MODALIDADE"), L("Crédito em Conta Corrente de Outros Bancos (DOC / TED)")},
               {S("DIAS_ATRASO"), 3.0},
               {S("MULTA"), 20.0},
               {S("MORA_DIARIA"), 1.0},
               {S("CODIGO_COMPENSACAO"), S("7")},
               {S("FINALIDADE_DOC"), S("1")},
               {S("DIGITO_CONTA_CORRENTE"), S("12")},
               {S("NOME_BANCO_FORNECEDOR"), L("BANCO ITAÚ S.A.")}});
    // What the three items at bank 409 have in common. Each of them starts from these cells and
    // then overwrites or adds its own.
    const Cells unibanco{{S("CODIGO_BANCO_FORNECEDOR"), S("409")},
                         {S("CODIGO_AGENCIA_FORNECEDOR"), S("0123")},
                         {S("CONTA_CORRENTE"), S("55501")},
                         {S("DIGITO_CONTA_CORRENTE"), S("2")},
                         {S("CODIGO_COMPENSACAO"), S("5")},
                         {S("FINALIDADE_DOC"), S("1")}};
    // AddItem returns the stored row, so the assignments below change the item itself. The
    // references in this helper are finished with before the next AddItem, and none relies on a
    // row staying in place when another is added.
    Cells& credito = f.AddItem(unibanco);
    credito[S("MODALIDADE_PAGAMENTO")] = S("02");
    // Replaces the "1" from the shared cells. The map keeps one value per name, so the later
    // assignment wins.
    credito[S("FINALIDADE_DOC")] = S("3");
    credito[S("VALOR_BRUTO")] = 500.0;
    Cells& oct = f.AddItem(unibanco);
    oct[S("MODALIDADE_PAGAMENTO")] = S("03");
    // The order number contains a hyphen, which a numeric field cannot take as it stands.
    oct[S("NUMERO_TITULO_BANCO")] = S("0045-1234");
    oct[S("VALOR_BRUTO")] = 320.0;
    Cells& ordem = f.AddItem(unibanco);
    ordem[S("MODALIDADE_PAGAMENTO")] = S("04");
    // The same branch as the shared "0123" but without its leading zero. The record has to pad it.
    ordem[S("CODIGO_AGENCIA_FORNECEDOR")] = S("123");
    ordem[S("VALOR_BRUTO")] = 150.0;
    ordem[S("RAZAO_SOCIAL_FAVORECIDO")] = L("JOSÉ DA SILVA");
    ordem[S("TIPO_PESSOA_FAVORECIDO")] = S("F");
    // The payee is a person, so a CPF travels in the cell named for a CNPJ and the person type
    // tells the two apart. Address, city and postal code are given because an order of payment has
    // no account to identify the payee.
    ordem[S("CNPJ_FAVORECIDO")] = S("529.982.247-25");
    ordem[S("ENDERECO_FORNECEDOR")] = S("AV. BRASIL, 45");
    ordem[S("CIDADE_FORNECEDOR")] = L("SÃO PAULO");
    ordem[S("CEP_FORNECEDOR")] = S("01310-100");
    // Cells common to the three taxes. The period is a full date, right for the two DARFs, and the
    // GPS replaces it below.
    const Cells tributo{{S("CODIGO_COMPENSACAO"), S("5")},
                        {S("FINALIDADE_DOC"), S("1")},
                        {S("ID_CONTRIBUINTE"), S("47.381.629/0001-92")},
                        {S("NOME_CONTRIBUINTE"), L("PRAXO DEMONSTRAÇÃO LTDA")},
                        {S("EXERCICIO"), S("30112026")}};
    Cells& simples = f.AddItem(tributo);
    simples[S("MODALIDADE_PAGAMENTO")] = S("05");
    simples[S("VALOR_BRUTO")] = 450.0;
    simples[S("VALOR_RECEITA_BRUTA_ACUMULADA")] = 10000.0;
    simples[S("CODIGO_RECEITA_TRIBUTO")] = S("6106");
    Cells& darf = f.AddItem(tributo);
    darf[S("MODALIDADE_PAGAMENTO")] = S("06");
    darf[S("VALOR_BRUTO")] = 1234.56;
    // The DARF alone changes the clearing code, from 5 to 9, so a value carried over from the
    // previous item would show.
    darf[S("CODIGO_COMPENSACAO")] = S("9");
    darf[S("NUMERO_REFERENCIA_TRIBUTO")] = S("98765432109876543");
    darf[S("TIPO_CONTRIBUINTE")] = S("1");
    darf[S("CODIGO_RECEITA_TRIBUTO")] = S("5952");
    Cells& gps = f.AddItem(tributo);
    gps[S("MODALIDADE_PAGAMENTO")] = S("07");
    gps[S("VALOR_BRUTO")] = 150.0;
    gps[S("TIPO_DOCUMENTO")] = S("1");
    gps[S("CODIGO_RECEITA_TRIBUTO")] = S("2100");
    // Month and year in six digits in place of the eight of the shared cells. A generator that
    // assumed a full date would misread it.
    gps[S("EXERCICIO")] = S("112026");
    // A bill of the paying bank itself: the free field and the bank's own number are given, but no
    // check digit or due factor, unlike the next item.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("30")},
               {S("CODIGO_BANCO_FORNECEDOR"), S("409")},
               {S("CODIGO_COMPENSACAO"), S("5")},
               {S("FINALIDADE_DOC"), S("1")},
               {S("VALOR_BRUTO"), 780.40},
               {S("VALOR_DOCUMENTO"), 780.40},
               {S("DESPESAS"), 5.0},
               {S("NOSSO_NUMERO"), S("123456789012345")},
               {S("CAMPO_LIVRE"), S("1091234567890123456789012")}});
    // The supplier's bank is left to the default item. Check digit 7, factor 9999 and another free
    // field make this bar code differ from the other bills, and the 1234.56 has to fill its value
    // part.
    f.AddItem({{S("MODALIDADE_PAGAMENTO"), S("31")},
               {S("CODIGO_COMPENSACAO"), S("5")},
               {S("FINALIDADE_DOC"), S("1")},
               {S("VALOR_BRUTO"), 1234.56},
               {S("VALOR_DOCUMENTO"), 1234.56},
               {S("DIGITO_CODIGO_BARRA"), S("7")},
               {S("FATOR_VENCIMENTO"), S("9999")},
               {S("CAMPO_LIVRE"), S("1751234567890123456789012")},
               {S("NOSSO_NUMERO"), S("00000000000000012345")}});
}

struct GoldenCase {
    const char* exportName;
    const char* golden;
    // A plain function pointer. The lambda in the table converts to it because it captures
    // nothing; one with a capture would not compile here.
    void (*setup)(PaymentFixture&);
};

// To add a generator, give its exact export name, its hand-built file and a helper that sets the
// bank and adds the items. The golden name must be unique, as it also becomes the name of the
// test.
const GoldenCase kCases[] = {
    {"ex_gera_pagamento_eletronico_bradesco", "pagfor.rem", pagforItems},
    {"ex_gera_pagamento_eletronico_brasil", "brasil.rem", cnab240Items},
    {"ex_gera_pagamento_eletronico_cnab240", "cnab240.rem",
     [](PaymentFixture& f) {
         // The items are the ones of the Banco do Brasil case. Just the bank row differs, so a
         // difference between the two golden files comes from the layouts and the bank.
         f.ForGeneric();
         cnab240Items(f);
     }},
    {"ex_gera_pagamento_eletronico_itau", "itau.rem", itauItems},
    {"ex_gera_pagamento_eletronico_hsbc", "hsbc.rem", hsbcItems},
    {"ex_gera_pagamento_eletronico_safra", "safra.rem", safraItems},
    {"ex_gera_pagamento_eletronico_citibank", "citibank.rem", citibankItems},
    {"ex_gera_pagamento_eletronico_bradescocnab240", "bradesco240.rem", bradescoItems},
    {"ex_gera_pagamento_eletronico_real", "real.rem", realItems},
    {"ex_gera_pagamento_eletronico_santander", "santander.txt", santanderItems},
    {"ex_gera_pagamento_eletronico_unibanco", "unibanco.rem", unibancoItems},
};

class Golden : public testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, FileMatchesTheHandBuiltOne) {
    const GoldenCase& c = GetParam();
    PaymentFixture f;
    c.setup(f);
    const auto result = f.Run(QLatin1String(c.exportName));
    // A refused payment explains itself in the failure text: first what the user was shown, then
    // what was logged.
    ASSERT_TRUE(result && result->sent) << f.Shown().join(QLatin1Char('|')).toStdString()
                                        << f.store.Messages().join(QLatin1Char('|')).toStdString();
    // Bytes are compared, not decoded text, so a wrong encoding or line ending fails as surely as
    // a wrong field.
    const QByteArray got = ReadBytes(result->path);
    const QByteArray expected = ReadBytes(GoldenPath(c.golden));
    // Without this, a golden file that gave no bytes would be reported as a mere difference in
    // lines. The failure names the file instead.
    ASSERT_FALSE(expected.isEmpty()) << c.golden;
    if (got == expected)
        return;
    // Splitting at \n leaves a \r at the end of its line, so a wrong line ending is still found
    // and shows as a difference at the last position. A file that ends in \n gives one more, empty
    // piece.
    const QList<QByteArray> g = got.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    // Just the lines both files have. Extra ones at the end are left to the message after the
    // loop.
    for (qsizetype i = 0; i < std::min(g.size(), e.size()); ++i) {
        if (g[i] == e[i])
            continue;
        // The length of the common start. If one line is the beginning of the other, p stops at
        // the shorter length and the reported position is the first one missing.
        qsizetype p = 0;
        while (p < std::min(g[i].size(), e[i].size()) && g[i][p] == e[i][p])
            ++p;
        // Line and position count from 1, as the layouts do: a difference at index 7 reads as
        // position 8, the record type. Up to 40 bytes are shown from there. FAIL leaves the test,
        // so later differences, often caused by this one, are not listed.
        FAIL() << c.golden << ": line " << i + 1 << " differs at position " << p + 1 << "\n got: "
               << g[i].mid(p, 40).constData() << "\nwant: " << e[i].mid(p, 40).constData();
    }
    // Reached when the common lines are all equal, so one file has lines that the other lacks.
    FAIL() << c.golden << ": " << g.size() << " lines, expected " << e.size();
}

INSTANTIATE_TEST_SUITE_P(Payments, Golden, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<GoldenCase>& info) {
                             // The framework accepts just letters, digits and underscores in these
                             // names and wants them unique, so "pagfor.rem" becomes "pagfor_rem".
                             // The name then tells which file failed where an index would not.
                             std::string name = info.param.golden;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
} // namespace praxo::pagamento::test
