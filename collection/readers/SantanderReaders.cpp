// Santander (33), CNAB 400, read two ways: Santander passes the account number at 22-29 to
// the account lookup, writes the operation date (the zero date when the line has no movement
// date) and asks the bank's instruction table about settlement; Banespa passes no account
// number, writes no operation date and settles on a fixed list of occurrences. Both show the
// bank's error codes of a rejected entry (137-145, three codes of three digits).
#include "ReaderTables.h"
#include "ReaderTablesCnab240Regional.h"

#include "collection/returns/TF_ArquivoRetornoDetalhe.h"

namespace praxo::readers {

// The zero date-time value: what a null date reads as a date and time. The processing takes
// a date in or before 1900 for no date.
QDate DataZero() { return QDate(1899, 12, 30); }

// DATA_OPERACAO or DATA_CREDITO := DATA_MOVIMENTO read as a date and time (the zero date
// when it is null).
void MovementDateOrZero(LineContext& ctx, ColunaRetorno into) {
    const Field& movimento = ctx.form.Coluna(ColunaRetorno::DATA_MOVIMENTO);
    ctx.form.Coluna(into).SetAsDate(movimento.IsNull() ? DataZero() : movimento.AsDate());
}

namespace {

using C = Conversion;
constexpr int kSantander = 33;

ReaderDescription member(const char* exportName, const char* body, const char* fileNameSubject,
                         const char* layoutSubject) {
    ReaderDescription d = BankReader(exportName, body, kSantander, QString::fromUtf8(fileNameSubject),
                                     QString::fromUtf8(layoutSubject));
    d.fields = {
        {"IDENTIFICACAO_EMPRESA",              18, 20, C::Text},
        {"identificação da empresa no banco",  18, 20, C::Text, Into::CompanyId},
        {"SEU_NUMERO",                         38, 25, C::Text},
        {"chave do título",                    48, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",                       63,  8, C::Text},
        {"chave da conta",                     38, 10, C::Number, Into::AccountKey},
        {"número da conta",                    22,  8, C::Number, Into::AccountNumber},
        {"CODIGO_OCORRENCIA",                 109,  2, C::Number},
        {"DATA_MOVIMENTO",                    111,  6, C::DateDDMMYY},
        {"VALOR_DESPESA",                     176, 13, C::Amount},
        {"VALOR_DESPESA",                     189, 13, C::AmountAdded},
        {"VALOR_PAGO",                        254, 13, C::Amount},
        {"DATA_CREDITO",                      296,  6, C::DateDDMMYY},
        {"motivos",                           137, 10, C::Text, Into::ReasonCodes},
        {"LINHA",                             395,  6, C::Number},
    };
    d.reasons = {ReasonStyle::Triplets, &SantanderReasonTable()};
    return d;
}

} // namespace

std::vector<ReaderDescription> SantanderReaders() {
    ReaderDescription santander = member("ex_importa_retorno_cobranca_santander", "ImportaRetornoCobrancaSantander",
                                         "Banco Santander", "o Santander");
    santander.hooks.afterFields = [](LineContext& ctx) { MovementDateOrZero(ctx, ColunaRetorno::DATA_OPERACAO); };

    ReaderDescription banespa = member("ex_importa_retorno_cobranca_banespa", "ImportaRetornoCobrancaBanespa",
                                       "Banco Santander Banespa", "o Santander Banespa");
    std::erase_if(banespa.fields, [](const LineField& f) { return f.into == Into::AccountNumber; });
    banespa.settlement = {SettlementRule::Kind::List, {6, 7, 8, 15}};
    return {santander, banespa};
}

} // namespace praxo::readers
