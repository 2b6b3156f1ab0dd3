// Safra (422): the generic CNAB 400 return with one three-digit reason code at 105, charges
// in two amounts and the credit date at 296. The variant 1 also keeps the movement date as
// the operation date.
#include "ReaderTables.h"

namespace praxo::readers {

std::vector<ReaderDescription> SafraReaders() {
    using C = Conversion;

    ReaderDescription safra;
    safra.exportName = "ex_importa_retorno_cobranca_safra";
    safra.body = "ImportaRetornoCobrancaSafra";
    safra.codes = {422, 422, 422, 422};
    safra.fileNameSubject = QStringLiteral("Banco Safra");
    safra.layoutSubject = QStringLiteral("o Safra");
    safra.fields = {
        // Detail record "1"; CODIGO_EMPRESA_BANCO stays empty.
        {"SEU_NUMERO",                        38, 25, C::Text},
        {"chave do título",                   48, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",                      63,  8, C::Text},
        {"chave da conta",                    38, 10, C::Number, Into::AccountKey},
        {"identificação da empresa no banco", 18, 14, C::Text, Into::CompanyId},
        {"motivo",                           105,  3, C::Text, Into::ReasonCodes},
        {"CODIGO_OCORRENCIA",                109,  2, C::Number},
        {"DATA_MOVIMENTO",                   111,  6, C::DateDDMMYY},
        {"VALOR_DESPESA",                    176, 13, C::Amount},
        {"VALOR_DESPESA",                    189, 13, C::AmountAdded},
        {"VALOR_PAGO",                       254, 13, C::Amount},
        {"DATA_CREDITO",                     296,  6, C::DateDDMMYY},
        {"LINHA",                            395,  6, C::Number},
    };
    safra.reasons = {ReasonStyle::SingleCode, &SafraReasonTable()};
    safra.settlement = {SettlementRule::Kind::Lookup, {}};

    ReaderDescription v1 = safra;
    v1.exportName = "ex_importa_retorno_cobranca_safrav1";
    v1.body = "ImportaRetornoCobrancaSafrav1";
    v1.operationDateFromMovement = true;

    return {safra, v1};
}

} // namespace praxo::readers
