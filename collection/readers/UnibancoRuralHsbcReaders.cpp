// Unibanco (409), Rural (453) and HSBC (399): the generic CNAB 400 return with the company's
// control field at 38-62 (account key in its first 10 columns, title key in its last 15).
// They differ in the nosso número's width, in what identifies the company at the bank, in
// the credit date and in the reason field: Unibanco three pair codes, Rural 61 one-column
// flags, HSBC one code that counts on a rejected entry and on a liquidation.
#include "ReaderTables.h"

namespace praxo::readers {

namespace {

using C = Conversion;

ReaderDescription member(const char* exportName, const char* body, int bank, const char* name) {
    ReaderDescription d;
    d.exportName = exportName;
    d.body = body;
    d.codes = {bank, bank, bank, bank};
    d.fileNameSubject = QStringLiteral("Banco %1").arg(QLatin1String(name));
    d.layoutSubject = QStringLiteral("o %1").arg(QLatin1String(name));
    d.settlement = {SettlementRule::Kind::Lookup, {}};
    return d;
}

} // namespace

std::vector<ReaderDescription> UnibancoRuralHsbcReaders() {
    ReaderDescription unibanco = member("ex_importa_retorno_cobranca_unibanco", "ImportaRetornoCobrancaUnibanco", 409,
                                        "Unibanco");
    unibanco.fields = {
        // Detail record "1"; CODIGO_EMPRESA_BANCO stays empty.
        {"SEU_NUMERO",                        38, 25, C::Text},
        {"chave do título",                   48, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",                      63, 10, C::Text},
        {"chave da conta",                    38, 10, C::Number, Into::AccountKey},
        {"identificação da empresa no banco", 18, 11, C::Text, Into::CompanyId},
        {"CODIGO_OCORRENCIA",                109,  2, C::Number},
        {"DATA_MOVIMENTO",                   111,  6, C::DateDDMMYY},
        {"VALOR_DESPESA",                    176, 13, C::Amount},
        {"VALOR_DESPESA",                    189, 13, C::AmountAdded},
        {"VALOR_PAGO",                       254, 13, C::Amount},
        {"DATA_CREDITO",                     111,  6, C::DateDDMMYY},
        {"motivos",                          380,  6, C::Text, Into::ReasonCodes},
        {"LINHA",                            395,  6, C::Number},
    };
    unibanco.reasons = {ReasonStyle::Pairs, &UnibancoReasonTable()};

    // Rural: one charge, the credit date of its own, and the reasons as flags.
    ReaderDescription rural = member("ex_importa_retorno_cobranca_rural", "ImportaRetornoCobrancaRural", 453, "Rural");
    rural.fields = OverlayFields(unibanco.fields,
                                 {{"NOSSO_NUMERO",                      63,  7, C::Text},
                                  {"identificação da empresa no banco", 18, 14, C::Text, Into::CompanyId},
                                  {"VALOR_DESPESA",                    176, 13, C::Amount},
                                  {"DATA_CREDITO",                     296,  6, C::DateDDMMYY},
                                  {"motivos",                          334, 61, C::Text, Into::ReasonCodes}},
                                 {"VALOR_DESPESA"});
    rural.reasons = {ReasonStyle::Flags, &RuralReasonTable()};

    // HSBC finds the account by its number at 25 and knows the company by no code of its
    // own ("0"); its one reason code is read on a rejected entry and on a liquidation.
    ReaderDescription hsbc = member("ex_importa_retorno_cobranca_hsbc", "ImportaRetornoCobrancaHSBC", 399, "HSBC");
    hsbc.fields = OverlayFields(unibanco.fields,
                                {{"NOSSO_NUMERO",     63, 11, C::Text},
                                 {"número da conta",  25, 11, C::Number, Into::AccountNumber},
                                 {"VALOR_DESPESA",   176, 13, C::Amount},
                                 {"motivos",         302,  2, C::Text, Into::ReasonCodes}},
                                {"VALOR_DESPESA", "identificação da empresa no banco"});
    hsbc.fixedCompanyId = QStringLiteral("0");
    hsbc.reasons = {ReasonStyle::SingleCode, &HsbcReasonTable(), 500};

    return {unibanco, rural, hsbc};
}

} // namespace praxo::readers
