// BIC (320), Banco do Nordeste (4) and the factoring company Trend Bank (237 for its file
// names), CNAB 400.
//   BIC reads detail records "1", "7" and "8" alike, one reason code per line, and settles
//   on a fixed list of occurrences.
//   Banco do Nordeste turns a field of 77 flags into reason texts.
//   Trend Bank carries the title key in the file: it needs no title lookup, and the key is
//   used only when it names a title of the return's company.
#include "ReaderTables.h"
#include "ReaderTablesItauDaycoval.h"
#include "ReaderTablesCnab240Regional.h"

namespace praxo::readers {

namespace {

using C = Conversion;

ReaderDescription bic() {
    ReaderDescription d;
    d.exportName = "ex_importa_retorno_cobranca_bic";
    d.body = "ImportaRetornoCobrancaBic";
    d.codes = {320, 320, 320, 0};
    d.fileNameSubject = QStringLiteral("Banco BIC");
    d.layoutSubject = QStringLiteral("o Bic");
    d.detail = {{1, 1}, {"1", "7", "8"}};
    d.fields = {
        {"CODIGO_EMPRESA_BANCO",               18, 10, C::Number},
        {"identificação da empresa no banco",  18, 10, C::Text, Into::CompanyId},
        {"SEU_NUMERO",                         38, 25, C::Text},
        {"chave da conta",                     38, 10, C::Number, Into::AccountKey},
        {"chave do título",                    48, 15, C::Number, Into::TitleKey},
        {"CODIGO_OCORRENCIA",                 109,  2, C::Number},
        {"DATA_MOVIMENTO",                    111,  6, C::DateDDMMYY},
        {"NOSSO_NUMERO",                      127,  8, C::Text},
        {"motivos",                           135,  2, C::Text, Into::ReasonCodes},
        {"VALOR_DESPESA",                     176, 13, C::Amount},
        {"VALOR_DESPESA",                     189, 13, C::AmountAdded},
        {"VALOR_PAGO",                        254, 13, C::Amount},
        {"LINHA",                             395,  6, C::Number},
    };
    d.creditDate.kind = CreditDateRule::Kind::ChooseText;
    d.creditDate.normal = {293, 6};
    d.creditDate.pledged = {111, 6};
    d.reasons = {ReasonStyle::SingleCode, &BicReasonTable()};
    d.settlement = {SettlementRule::Kind::List, {6, 7, 8, 15}};
    return d;
}

ReaderDescription bancoNordeste() {
    ReaderDescription d = BankReader("ex_importa_retorno_cobranca_banconordeste", "ImportaRetornoCobrancaBancoNordeste",
                                     4, QStringLiteral("Banco Nordeste"), QString());
    d.layoutText = QStringLiteral("Layout \"CNAB240\" não disponível para o Banco Nordeste");
    d.fields = {
        {"número da conta",                    24,  7, C::Number, Into::AccountNumber},
        {"SEU_NUMERO",                         38, 25, C::Text},
        {"identificação da empresa no banco",  38, 25, C::Text, Into::CompanyId},
        {"chave da conta",                     38, 10, C::Number, Into::AccountKey},
        {"chave do título",                    48, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",                       63,  8, C::Text},
        {"CODIGO_OCORRENCIA",                 109,  2, C::Number},
        {"DATA_MOVIMENTO",                    111,  6, C::DateDDMMYY},
        {"VALOR_DESPESA",                     176, 13, C::Amount},
        {"VALOR_DESPESA",                     189, 13, C::AmountAdded},
        {"VALOR_PAGO",                        254, 13, C::Amount},
        // The credit date lies inside the flag field and is read as both.
        {"motivos",                           280, 77, C::Text, Into::ReasonCodes},
        {"DATA_CREDITO",                      296,  6, C::DateDDMMYY},
        {"LINHA",                             395,  6, C::Number},
    };
    d.reasons = {ReasonStyle::TrimmedFlags, &BancoNordesteReasonTable()};
    return d;
}

ReaderDescription trendBank() {
    ReaderDescription d;
    d.exportName = "ex_importa_retorno_cobranca_trend_bank";
    d.body = "ImportaRetornoCobrancaTrendBank";
    d.codes = {237, 0, 0, 0};
    d.fileNameSubject = QStringLiteral("Factoring TrendBank");
    d.layoutSubject = QStringLiteral("a Factoring TrendBank");
    d.hooks.run = [](const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form) {
        RunWithFileNameMessage(reader, form,
                               QStringLiteral("Nome do arquivo fora do padrão para a Factoring TrendBank.\nVerifique os "
                                              "prefixos e extensões de retorno, cadastrados no Banco."));
    };
    d.fields = {
        // 31-62 by the layout; the column holds 30 characters and the key fields end at 55.
        {"SEU_NUMERO",                         31, 30, C::Text},
        {"chave da conta",                     31, 10, C::Number, Into::AccountKey},
        {"chave do título",                    41, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",                       63, 10, C::Text},
        {"CODIGO_OCORRENCIA",                 109,  2, C::Number},
        {"DATA_MOVIMENTO",                    111,  6, C::DateDDMMYY},
        {"VALOR_PAGO",                        253, 13, C::Amount},
        {"motivos",                           302,  4, C::Text, Into::ReasonCodes},
        {"LINHA",                             395,  6, C::Number},
    };
    d.titleLookup = TitleLookup::KeyFromLineChecked;
    d.fixedCompanyId = QStringLiteral("0");
    d.creditDate.kind = CreditDateRule::Kind::ChooseText;
    d.creditDate.normal = {279, 6};
    d.creditDate.pledged = {111, 6};
    d.reasons = {ReasonStyle::SingleCode, &TrendBankReasonTable()};
    d.settlement = {SettlementRule::Kind::List, {6, 15, 17}};
    return d;
}

} // namespace

std::vector<ReaderDescription> BicNordesteTrendReaders() { return {bic(), bancoNordeste(), trendBank()}; }

} // namespace praxo::readers
