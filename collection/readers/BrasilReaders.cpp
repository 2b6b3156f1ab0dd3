// The Banco do Brasil CNAB 400 readers: the bank's own return (detail record "7") and the
// FIDCS EXODUS fund's, which follows the bank's layout with a detail record "1" and looks
// its titles and accounts up under bank 1. Both keep the file date of the header "02" for
// the credit date of pledged collection.
#include "ReaderTables.h"

namespace praxo::readers {

std::vector<ReaderDescription> BrasilReaders() {
    using C = Conversion;

    ReaderDescription brasil;
    brasil.exportName = "ex_importa_retorno_cobranca_brasil";
    brasil.body = "ImportaRetornoCobrancaBrasil";
    brasil.codes = {1, 1, 1, 1};
    brasil.fileNameSubject = QStringLiteral("Banco do Brasil");
    brasil.layoutSubject = QStringLiteral("o Banco do Brasil");
    brasil.detail = {{1, 1}, {"7"}};
    brasil.header = HeaderCapture{{{1, 2}, {"02"}}, {95, 6}};
    brasil.fields = {
        // Detail record "7" (CBR643).
        {"número da conta",                   23,  8, C::Number, Into::AccountNumber},
        {"SEU_NUMERO",                        39, 25, C::Text},
        {"identificação da empresa no banco", 39, 25, C::Text, Into::CompanyId},
        {"chave da conta",                    39, 10, C::Number, Into::AccountKey},
        {"chave do título",                   49, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",                      64, 17, C::Text},
        {"TIPO_COBRANCA1",                    81,  1, C::Number},
        {"TIPO_COBRANCA2",                    82,  1, C::Number},
        {"motivo",                            87,  2, C::Text, Into::ReasonCodes},
        {"CODIGO_OCORRENCIA",                109,  2, C::Number},
        {"DATA_MOVIMENTO",                   111,  6, C::DateDDMMYY},
        {"DATA_CREDITO",                     176,  6, C::DateDDMMYY},
        // The bank's fee (tarifa) and the other charges.
        {"VALOR_DESPESA",                    182,  7, C::Amount},
        {"VALOR_DESPESA",                    189, 13, C::AmountAdded},
        {"VALOR_PAGO",                       254, 13, C::Amount},
        {"LINHA",                            395,  6, C::Number},
    };
    brasil.operationDateFromMovement = true;
    brasil.creditDate.kind = CreditDateRule::Kind::PledgedReplace;
    brasil.reasons = {ReasonStyle::SingleCode, &BrasilReasonTable()};
    brasil.settlement = {SettlementRule::Kind::Lookup, {}};

    ReaderDescription exodus;
    exodus.exportName = "ex_importa_retorno_cobranca_fidcs_exodus";
    exodus.body = "ImportaRetornoCobrancaFIDCSEXODUS";
    exodus.codes = {1, 1, 1, 0};
    exodus.fileNameSubject = QStringLiteral("Banco do Brasil");
    exodus.layoutSubject = QStringLiteral("a Factoring FIDCS EXODUS");
    exodus.detail = {{1, 1}, {"1"}};
    exodus.header = brasil.header;
    // The bank's detail with the fund's own account, company, title and nosso número
    // positions, and without the collection types and the reason.
    exodus.fields = OverlayFields(brasil.fields,
                                  {{"número da conta",                   18, 11, C::Number, Into::AccountNumber},
                                   {"SEU_NUMERO",                        38, 25, C::Text},
                                   {"identificação da empresa no banco", 38, 25, C::Text, Into::CompanyId},
                                   {"chave da conta",                    38, 10, C::Number, Into::AccountKey},
                                   {"chave do título",                   48, 15, C::Number, Into::TitleKey},
                                   {"NOSSO_NUMERO",                      63, 15, C::Text}},
                                  {"TIPO_COBRANCA1", "TIPO_COBRANCA2", "motivo"});
    exodus.creditDate.kind = CreditDateRule::Kind::PledgedReplace;
    exodus.settlement = {SettlementRule::Kind::List, {1, 2, 3, 4, 5, 6, 32, 33, 67, 68, 69, 77, 79, 80, 82, 83, 84}};

    return {brasil, exodus};
}

} // namespace praxo::readers
