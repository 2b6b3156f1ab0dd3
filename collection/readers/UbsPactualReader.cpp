// UBS Pactual (208): the generic CNAB 400 return with SEU_NUMERO from the document number at
// 117-126 and the reason tables of the Itaú layout (occurrences 03, 16 and 17). It settles
// on occurrences 06 and 08 without asking the bank-instruction table.
#include "ReaderTables.h"
#include "ReaderTablesItauDaycoval.h"

namespace praxo::readers {

std::vector<ReaderDescription> UbsPactualReaders() {
    using C = Conversion;

    ReaderDescription d;
    d.exportName = "ex_importa_retorno_cobranca_ubspactual";
    d.body = "ImportaRetornoCobrancaUbsPactual";
    d.codes = {208, 208, 208, 0};
    d.fileNameSubject = QStringLiteral("Banco Ubs Pactual");
    d.layoutSubject = QStringLiteral("o Ubs Pactual");
    d.fields = {
        {"SEU_NUMERO",                       117, 10, C::Text},
        {"chave do título",                   48, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",                      63,  8, C::Text},
        {"chave da conta",                    38, 10, C::Number, Into::AccountKey},
        {"identificação da empresa no banco", 18, 12, C::Text, Into::CompanyId},
        {"CODIGO_OCORRENCIA",                109,  2, C::Number},
        {"DATA_MOVIMENTO",                   111,  6, C::DateDDMMYY},
        {"VALOR_DESPESA",                    176, 13, C::Amount},
        {"VALOR_PAGO",                       254, 13, C::Amount},
        {"motivos",                          378,  8, C::Text, Into::ReasonCodes},
        {"LINHA",                            395,  6, C::Number},
    };
    // Credit date at 296; for pledged collection the movement date at 111.
    d.creditDate.kind = CreditDateRule::Kind::ChooseText;
    d.creditDate.normal = {296, 6};
    d.creditDate.pledged = {111, 6};
    d.reasons = {ReasonStyle::Pairs, &ItauReasonTable()};
    d.settlement = {SettlementRule::Kind::List, {6, 8}};
    return {d};
}

} // namespace praxo::readers
