// Bank 638 (Prosper): the generic CNAB 400 return layout that most readers vary.
#include "ReaderTables.h"

namespace praxo::readers {

std::vector<ReaderDescription> ProsperReaders() {
    using C = Conversion;
    // No reason table: every non-blank code of a rejected entry (occurrence 03) reads "-".
    static const ReasonTable rejeicao = {{{3}, "*", "-"}};

    ReaderDescription d;
    d.exportName = "ex_importa_retorno_cobranca_prosper";
    d.body = "ImportaRetornoCobrancaProsper";
    d.codes = {638, 638, 638, 638};
    d.fileNameSubject = QStringLiteral("Banco Prosper");
    d.layoutSubject = QStringLiteral("o Prosper");
    d.fields = {
        // Detail record "1" of the generic CNAB 400 return.
        {"CODIGO_EMPRESA_BANCO",              18, 12, C::Number},
        {"identificação da empresa no banco", 18, 12, C::Text, Into::CompanyId},
        {"SEU_NUMERO",                        38, 25, C::Text},
        {"chave do título",                   48, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",                      63, 12, C::Text},
        {"chave da conta",                    38, 10, C::Number, Into::AccountKey},
        {"CODIGO_OCORRENCIA",                109,  2, C::Number},
        {"DATA_MOVIMENTO",                   111,  6, C::DateDDMMYY},
        {"VALOR_DESPESA",                    176, 13, C::Amount},
        {"VALOR_PAGO",                       254, 13, C::Amount},
        {"DATA_CREDITO",                     111,  6, C::DateDDMMYY},
        {"motivos",                          378,  8, C::Text, Into::ReasonCodes},
        {"LINHA",                            395,  6, C::Number},
    };
    d.reasons = {ReasonStyle::Pairs, &rejeicao};
    d.settlement = {SettlementRule::Kind::Lookup, {}};
    return {d};
}

} // namespace praxo::readers
