// The CNAB 400 readers of Banco ABC Brasil, Daycoval (two versions), Fibra (three),
// Sofisa (two), Rendimento and Indusval, and the correspondent-bank reader that takes its
// bank from the return being imported. They share one detail layout; each is ABC Brasil's
// description with what its bank moves, adds or leaves out.
#include "FieldConversions.h"
#include "ReaderTables.h"
#include "ReaderTablesItauDaycoval.h"

#include "collection/returns/DadosTituloRetorno.h"
#include "collection/returns/TF_ArquivoRetornoDetalhe.h"

#include <cmath>

namespace praxo::readers {

namespace {

using C = Conversion;

ReaderDescription member(const char* exportName, const char* body, int bank, const char* subject) {
    ReaderDescription d;
    d.exportName = exportName;
    d.body = body;
    d.codes = {bank, bank, bank, bank};
    d.fileNameSubject = QStringLiteral("Banco ") + QString::fromUtf8(subject);
    d.layoutSubject = QStringLiteral("o ") + QString::fromUtf8(subject);
    d.settlement = {SettlementRule::Kind::Lookup, {}};
    return d;
}

// ABC Brasil's detail record "1", the group's base.
FieldTable abcFields() {
    return {
        {"IDENTIFICACAO_EMPRESA",              18, 20, C::Text},
        {"identificação da empresa no banco",  18, 20, C::Text, Into::CompanyId},
        {"SEU_NUMERO",                         38, 25, C::Text},
        {"chave do título",                    48, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO_CORRESPONDENTE",        63,  8, C::Text},
        {"NOSSO_NUMERO",                       95, 13, C::Text},
        {"chave da conta",                     38, 10, C::Number, Into::AccountKey},
        {"CARTEIRA_BANCO",                    108,  1, C::Number},
        {"CODIGO_OCORRENCIA",                 109,  2, C::Number},
        {"DATA_MOVIMENTO",                    111,  6, C::DateDDMMYY},
        {"VALOR_DESPESA",                     176, 13, C::Amount},
        {"VALOR_PAGO",                        254, 13, C::Amount},
        {"VALOR_ENCARGOS",                    267, 13, C::Amount},
        {"DATA_CREDITO",                      386,  6, C::DateDDMMYY},
        {"motivos",                           378,  8, C::Text, Into::ReasonCodes},
        {"LINHA",                             395,  6, C::Number},
    };
}

// The readers that keep the bank's portfolio ask for the account with it: a rule of the
// account that settles one portfolio into another account depends on it. The frame asks
// without one, so the lookup is repeated from the account found, with the portfolio, and
// the title's data are taken again when that names another account.
std::function<void(LineContext&)> accountByPortfolio(int bank) {
    return [bank](LineContext& ctx) {
        const double carteira = ctx.form.Coluna(ColunaRetorno::CARTEIRA_BANCO).AsFloat();
        if (carteira == 0 || ctx.originalAccountKey <= 0)
            return;
        double chaveConta = ctx.originalAccountKey;
        double original = 0;
        double pledged = 0;
        ctx.form.LocalizaChaveConta(bank, 0, QString(), ctx.titleKey, chaveConta, original, pledged, carteira);
        if (chaveConta == ctx.accountKey)
            return;
        ctx.accountKey = chaveConta;
        ctx.form.Coluna(ColunaRetorno::SEQUENCIAL_CONTA_CORRENTE).SetAsLargeInt(qint64(std::llround(chaveConta)));
        Field& obs = ctx.form.Coluna(ColunaRetorno::OBS_IMPORTACAO);
        const QVariant notes = obs.Value();
        ctx.form.BuscaDadosTitulo(chaveConta, ctx.originalAccountKey, ctx.titleKey, true, true, true, true, true);
        obs.SetValue(notes);
    };
}

ReaderDescription abcBrasil() {
    ReaderDescription d = member("ex_importa_retorno_cobranca_abc_brasil", "ImportaRetornoCobrancaAbcBrasil", 246,
                                 "Abc Brasil");
    d.fields = abcFields();
    d.operationDateFromMovement = true;
    d.reasons = {ReasonStyle::AdicionaMotivo, &AbcBrasilReasonTable()};
    d.hooks.beforePost = accountByPortfolio(246);
    return d;
}

// Takes its bank from the return being imported and settles on the occurrences 06 and 08.
ReaderDescription correspondente() {
    ReaderDescription d = member("ex_importa_retorno_cobranca_correspondente_autbank",
                                 "ImportaRetornoCobrancaCorrespondenteAutBank", 0, "este banco");
    d.fileNameSubject = QStringLiteral("este Banco");
    d.layoutSubject = QStringLiteral("este banco");
    d.fields = OverlayFields(abcFields(), {{"NOSSO_NUMERO", 63, 8, C::Text}},
                             {"NOSSO_NUMERO_CORRESPONDENTE", "CARTEIRA_BANCO"});
    d.reasons = {ReasonStyle::AdicionaMotivo, &AbcBrasilReasonTable()};
    d.settlement = {SettlementRule::Kind::List, {6, 8}};
    d.hooks.run = [](const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form) {
        ReaderDescription forReturn = reader;
        const int bank = form.ValorCabecalho(ColunaCabecalho::CODIGO_BANCO).toInt();
        forReturn.codes = {bank, bank, bank, bank};
        RunWithFileNameMessage(forReturn, form,
                               QStringLiteral("Nome do arquivo fora do padrão para este Banco.\nVerifique os "
                                              "prefixos e extensões de retorno, cadastrados no Banco."));
    };
    return d;
}

// Daycoval keeps the company's code at the bank and credits on the movement date.
ReaderDescription daycoval() {
    ReaderDescription d = member("ex_importa_retorno_cobranca_daycoval", "ImportaRetornoCobrancaDaycoval", 707,
                                 "Daycoval");
    d.fields = OverlayFields(abcFields(),
                             {{"CODIGO_EMPRESA_BANCO", 18, 20, C::Number},
                              {"NOSSO_NUMERO", 63, 8, C::Text},
                              {"DATA_CREDITO", 111, 6, C::DateDDMMYY}},
                             {"IDENTIFICACAO_EMPRESA", "NOSSO_NUMERO_CORRESPONDENTE", "CARTEIRA_BANCO",
                              "VALOR_ENCARGOS"});
    d.reasons = {ReasonStyle::AdicionaMotivo, &DaycovalReasonTable()};
    return d;
}

ReaderDescription daycoval102018() {
    ReaderDescription d = daycoval();
    d.exportName = "ex_importa_retorno_cobranca_daycoval_102018";
    d.body = "ImportaRetornoCobrancaDaycovalv102018";
    d.fields = OverlayFields(d.fields, {{"NOSSO_NUMERO_CORRESPONDENTE", 63, 8, C::Text},
                                        {"NOSSO_NUMERO", 95, 13, C::Text}});
    d.operationDateFromMovement = true;
    return d;
}

ReaderDescription fibraV3() {
    ReaderDescription d = member("ex_importa_retorno_cobranca_fibrav3", "ImportaRetornoCobrancaFibraV3", 224, "Fibra");
    d.fields = OverlayFields(abcFields(), {{"NOSSO_NUMERO", 63, 8, C::Text}},
                             {"NOSSO_NUMERO_CORRESPONDENTE", "VALOR_ENCARGOS"});
    d.operationDateFromMovement = true;
    d.reasons = {ReasonStyle::AdicionaMotivo, &FibraV3ReasonTable()};
    d.hooks.beforePost = accountByPortfolio(224);
    return d;
}

ReaderDescription fibraV4() {
    ReaderDescription d = fibraV3();
    d.exportName = "ex_importa_retorno_cobranca_fibrav4";
    d.body = "ImportaRetornoCobrancaFibraV4";
    d.fields = OverlayFields(d.fields, {{"NOSSO_NUMERO", 63, 11, C::Text}});
    return d;
}

ReaderDescription fibra() {
    ReaderDescription d = member("ex_importa_retorno_cobranca_fibra", "ImportaRetornoCobrancaFibra", 224, "Fibra");
    d.fields = OverlayFields(abcFields(),
                             {{"IDENTIFICACAO_EMPRESA", 18, 12, C::Text},
                              {"identificação da empresa no banco", 18, 12, C::Text, Into::CompanyId},
                              {"NOSSO_NUMERO", 63, 8, C::Text},
                              {"DATA_CREDITO", 296, 6, C::DateDDMMYY},
                              {"motivos", 302, 20, C::Text, Into::ReasonCodes}},
                             {"NOSSO_NUMERO_CORRESPONDENTE", "CARTEIRA_BANCO", "VALOR_ENCARGOS"});
    d.reasons = {ReasonStyle::AdicionaMotivo, &FibraReasonTable()};
    return d;
}

// Sofisa reads the detail records "1", "7" and "8" alike, and keeps the company's
// identification as a number.
ReaderDescription sofisa() {
    ReaderDescription d = member("ex_importa_retorno_cobranca_sofisa", "ImportaRetornoCobrancaSofisa", 637, "Sofisa");
    d.detail = {{1, 1}, {"1", "7", "8"}};
    d.fields = OverlayFields(abcFields(), {}, {"VALOR_ENCARGOS"});
    d.operationDateFromMovement = true;
    d.reasons = {ReasonStyle::Pairs, &SofisaReasonTable()};
    d.hooks.beforePost = accountByPortfolio(637);
    d.hooks.afterFields = [](LineContext& ctx) {
        ctx.form.Coluna(ColunaRetorno::IDENTIFICACAO_EMPRESA).SetAsString(NumeroCurto(NumberOf(FieldBytes(ctx.line, 18, 20))));
    };
    return d;
}

ReaderDescription sofisaV2() {
    ReaderDescription d = sofisa();
    d.exportName = "ex_importa_retorno_cobranca_sofisa_v2";
    d.body = "ImportaRetornoCobrancaSofisaV2";
    d.fields = OverlayFields(d.fields, {{"NOSSO_NUMERO_CORRESPONDENTE", 63, 11, C::Text}});
    return d;
}

// Rendimento finds the account by its number too and adds the second charges field. Its
// sequence number is read over nine columns from 395; on the 400-column record that is the
// last six.
ReaderDescription rendimento() {
    ReaderDescription d = member("ex_importa_retorno_cobranca_rendimento", "ImportaRetornoCobrancaRendimento", 633,
                                 "Rendimento");
    d.fields = OverlayFields(abcFields(), {{"número da conta", 31, 6, C::Number, Into::AccountNumber}},
                             {"IDENTIFICACAO_EMPRESA", "NOSSO_NUMERO_CORRESPONDENTE", "CARTEIRA_BANCO", "VALOR_ENCARGOS"});
    d.fields.push_back({"VALOR_DESPESA", 189, 13, C::AmountAdded});
    d.reasons = {ReasonStyle::Pairs, &RendimentoReasonTable()};
    return d;
}

// Indusval: the title key over 24 columns from 39, no account key, the number of its nosso
// número as the account number, and one reason code whatever the occurrence.
ReaderDescription indusval() {
    ReaderDescription d = member("ex_importa_retorno_cobranca_indusval", "ImportaRetornoCobrancaIndusval", 653,
                                 "Indusval");
    d.fileNameSubject = QStringLiteral("Indusval");
    d.fields = OverlayFields(abcFields(),
                             {{"chave do título", 39, 24, C::Number, Into::TitleKey},
                              {"NOSSO_NUMERO", 63, 20, C::Text},
                              {"número da conta", 63, 20, C::Number, Into::AccountNumber},
                              {"DATA_CREDITO", 315, 6, C::DateDDMMYY},
                              {"motivos", 334, 2, C::Text, Into::ReasonCodes}},
                             {"NOSSO_NUMERO_CORRESPONDENTE", "chave da conta", "CARTEIRA_BANCO", "VALOR_ENCARGOS"});
    d.reasons = {ReasonStyle::AdicionaMotivo, &IndusvalReasonTable()};
    return d;
}

} // namespace

std::vector<ReaderDescription> DaycovalGroupReaders() {
    return {abcBrasil(), correspondente(), daycoval(), daycoval102018(), fibra(),     fibraV3(),
            fibraV4(),   sofisa(),         sofisaV2(), rendimento(),     indusval()};
}

} // namespace praxo::readers
