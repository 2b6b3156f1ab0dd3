// Factoring NA: the Bradesco CNAB 400 return layout (bank 237 for the file name, the title
// and the account) with positions, a credit-date rule, a liquidation list and reason texts
// of its own. The header "02" carries a credit date at 296 for the detail lines that have
// none.
#include "ReaderTables.h"

namespace praxo::readers {

std::vector<ReaderDescription> FactoringNaReaders() {
    using C = Conversion;

    ReaderDescription d;
    d.exportName = "ex_importa_retorno_cobranca_factoring_na";
    d.body = "ImportaRetornoFactoringNa";
    d.codes = {237, 237, 237, 0};
    d.fileNameSubject = QStringLiteral("Banco Bradesco");
    d.layoutSubject = QStringLiteral("o Factoring NA");
    d.header = HeaderCapture{{{1, 2}, {"02"}}, {296, 6}};
    d.fields = {
        // Detail record "1"; no company identification is read.
        {"SEU_NUMERO",           38, 25, C::Text},
        {"chave do título",      48, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",         63, 17, C::Text},
        {"chave da conta",       38, 10, C::Number, Into::AccountKey},
        {"número da conta",      31,  6, C::Number, Into::AccountNumber},
        {"CODIGO_OCORRENCIA",   109,  2, C::Number},
        {"DATA_MOVIMENTO",      111,  6, C::DateDDMMYY},
        {"VALOR_DESPESA",       176, 13, C::Amount},
        {"VALOR_PAGO",          254, 13, C::Amount},
        {"motivos",             319, 20, C::Text, Into::ReasonCodes},
        {"LINHA",               395,  6, C::Number},
    };
    // Credit date at 296 ("000000": the movement date at 111; blank: the header's); for
    // pledged collection the movement date.
    d.creditDate.kind = CreditDateRule::Kind::ChooseText;
    d.creditDate.normal = {296, 6};
    d.creditDate.pledged = {111, 6};
    d.creditDate.zerosUsePledged = true;
    d.creditDate.headerFallback = true;
    d.reasons = {ReasonStyle::Pairs, &FactoringNaReasonTable()};
    d.settlement = {SettlementRule::Kind::List, {5, 36, 37, 53}};
    return {d};
}

} // namespace praxo::readers
