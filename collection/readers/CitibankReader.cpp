// Citibank (745): the generic CNAB 400 return read from detail records "1", "7" and "8".
// The bank returns the title key the remittance wrote in the control field, so the reader
// takes it from the line instead of looking the title up; the key counts only for a title
// of the return's company (else the line comes in without a title, with a note). The
// credit date follows the account's pledged collection.
#include "ReaderTables.h"

namespace praxo::readers {

std::vector<ReaderDescription> CitibankReaders() {
    using C = Conversion;

    ReaderDescription d;
    d.exportName = "ex_importa_retorno_cobranca_citibank";
    d.body = "ImportaRetornoCobrancaCitiBank";
    d.codes = {745, 745, 745, 745};
    d.fileNameSubject = QStringLiteral("Banco CitiBank");
    d.layoutSubject = QStringLiteral("o CitiBank");
    d.detail = {{1, 1}, {"1", "7", "8"}};
    d.fields = {
        {"CODIGO_EMPRESA_BANCO",              18, 20, C::Number},
        {"identificação da empresa no banco", 18, 20, C::Text, Into::CompanyId},
        {"SEU_NUMERO",                        38, 25, C::Text},
        {"chave do título",                   48, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",                      65, 12, C::Text},
        {"chave da conta",                    38, 10, C::Number, Into::AccountKey},
        {"CODIGO_OCORRENCIA",                109,  2, C::Number},
        {"DATA_MOVIMENTO",                   111,  6, C::DateDDMMYY},
        {"VALOR_DESPESA",                    176, 13, C::Amount},
        {"VALOR_DESPESA",                    189, 13, C::AmountAdded},
        {"VALOR_PAGO",                       254, 13, C::Amount},
        {"motivos",                          302, 20, C::Text, Into::ReasonCodes},
        {"LINHA",                            395,  6, C::Number},
    };
    d.titleLookup = TitleLookup::KeyFromLineChecked;
    // Credit date at 296; for pledged collection the movement date at 111.
    d.creditDate.kind = CreditDateRule::Kind::ChooseText;
    d.creditDate.normal = {296, 6};
    d.creditDate.pledged = {111, 6};
    d.reasons = {ReasonStyle::Pairs, &CitibankReasonTable()};
    d.settlement = {SettlementRule::Kind::Lookup, {}};
    return {d};
}

} // namespace praxo::readers
