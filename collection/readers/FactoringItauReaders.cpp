// Factoring companies whose returns come in Itaú's CNAB 400 layout and whose titles are
// registered under bank 341: Kobold and Credit Partners. Both decide liquidation by a fixed
// list of occurrences. Kobold reads one four-digit reason code; Credit Partners finds its
// title by the bank's title identifier first and keeps no account of its own.
#include "FieldConversions.h"
#include "ReaderTablesItauDaycoval.h"

#include "collection/returns/TF_ArquivoRetornoDetalhe.h"
#include "platform/Clock.h"

namespace praxo::readers {

namespace {

using C = Conversion;

ReaderDescription kobold() {
    ReaderDescription d;
    d.exportName = "ex_importa_retorno_cobranca_kobold";
    d.body = "ImportaRetornoCobrancaKobold";
    d.codes = {341, 341, 341, 0};
    d.fileNameSubject = QStringLiteral("Banco Itaú ");
    d.layoutSubject = QStringLiteral("o Kobold");
    d.fields = {
        // Detail record "1".
        {"SEU_NUMERO",                       139, 10, C::Text},
        {"chave do título",                   41, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",                      63, 10, C::Text},
        {"chave da conta",                    31, 10, C::Number, Into::AccountKey},
        {"identificação da empresa no banco", 23,  8, C::Text, Into::CompanyId},
        {"CODIGO_OCORRENCIA",                109,  2, C::Number},
        {"DATA_MOVIMENTO",                   111,  6, C::DateDDMMYY},
        {"VALOR_DESCONTO",                   227, 13, C::Amount},
        {"VALOR_DESCONTO",                   240, 13, C::AmountAdded},
        {"VALOR_PAGO",                       253, 13, C::Amount},
        {"DATA_CREDITO",                     279,  6, C::DateDDMMYY},
        {"motivo",                           302,  4, C::Text, Into::ReasonCodes},
        {"LINHA",                            395,  6, C::Number},
    };
    d.reasons = {ReasonStyle::SingleCode, &KoboldReasonTable()};
    d.settlement = {SettlementRule::Kind::List, {6, 10, 66}};
    // Its refusal speaks of the bank's or the account's prefixes.
    d.hooks.run = [](const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form) {
        RunWithFileNameMessage(reader, form,
                               QStringLiteral("Nome do arquivo fora do padrão para o Banco Itaú .\nVerifique os "
                                              "prefixos e extensões de retorno, cadastrados no Banco ou na Conta."));
    };
    return d;
}

ReaderDescription creditPartners() {
    ReaderDescription d;
    d.exportName = "ex_importa_retorno_cobranca_creditpartners";
    d.body = "ImportaRetornoCobrancaCreditPartners";
    // Files named as Bradesco's; titles under 341; no account lookup (bank 0 finds none).
    d.codes = {237, 341, 0, 0};
    d.fileNameSubject = QStringLiteral("Banco Bradesco");
    d.layoutSubject = QStringLiteral("o Bradesco");
    d.fields = {
        // Detail record "1".
        {"CODIGO_EMPRESA_BANCO",        24,  6, C::Number},
        {"SEU_NUMERO",                  38, 25, C::Text},
        {"NOSSO_NUMERO",                63, 17, C::Text},
        {"CODIGO_OCORRENCIA",          109,  2, C::Number},
        {"DATA_MOVIMENTO",             111,  6, C::DateDDMMYY},
        {"NUMERO_TITULO",              117, 10, C::Text},
        {"DATA_VENCIMENTO",            147,  6, C::DateDDMMYY},
        {"IDENTIFICADOR_TITULO_BANCO", 189,  9, C::Number},
        {"identificador do título",    189,  9, C::Number, Into::TitleKey},
        {"VALOR_DESCONTO",             241, 13, C::Amount},
        {"VALOR_PAGO",                 254, 13, C::Amount},
        {"DATA_CREDITO",               296,  6, C::DateDDMMYY},
        {"motivos",                    378,  8, C::Text, Into::ReasonCodes},
        {"LINHA",                      395,  6, C::Number},
    };
    d.reasons = {ReasonStyle::Pairs, &CreditPartnersReasonTable()};
    d.settlement = {SettlementRule::Kind::List, {5, 36, 37, 43, 72}};
    // The title by the bank's identifier; when none has it the frame's search by the nosso
    // número follows (a title found here is confirmed there by its key).
    d.hooks.afterFields = [](LineContext& ctx) {
        ctx.titleKey = ctx.form.LocalizaTituloFactoring(341, ctx.titleKey);
    };
    // No account is kept for the line; a title not found keeps the due date of the line.
    d.hooks.beforePost = [](LineContext& ctx) {
        ctx.form.Coluna(ColunaRetorno::SEQUENCIAL_CONTA_CORRENTE).Clear();
        ctx.form.Coluna(ColunaRetorno::SEQUENCIAL_CONTA_ORIGINAL).Clear();
        if (ctx.titleKey == 0) {
            Field& vencimento = ctx.form.Coluna(ColunaRetorno::DATA_VENCIMENTO);
            const QDate date = DateDDMMYY(FieldBytes(ctx.line, 147, 6), LocalNow().date());
            if (date.isValid())
                vencimento.SetAsDate(date);
            else
                vencimento.Clear();
        }
    };
    return d;
}

} // namespace

std::vector<ReaderDescription> FactoringItauReaders() { return {kobold(), creditPartners()}; }

} // namespace praxo::readers
