// Banestes (21), Industrial do Brasil (604) and Paulista (611), CNAB 400.
//   Banestes and Industrial do Brasil read the same positions and describe their reasons by
//   one routine (lists by occurrence 3, 15 and 16); Banestes' reason code is its occurrence,
//   its credit date the movement date (the zero date without one). Industrial do Brasil
//   looks the title up again by the nosso número at 63-72 when the one at 127 finds nothing.
//   Paulista reads the control field its remittance writes (account key 38-45, title key
//   46-58) and keeps the movement date as the operation date (the zero date without one).
#include "ReaderTables.h"
#include "ReaderTablesCnab240Regional.h"

#include "FieldConversions.h"

#include "collection/returns/TF_ArquivoRetornoDetalhe.h"

namespace praxo::readers {

namespace {

using C = Conversion;

ReaderDescription member(const char* exportName, const char* body, int bank, const char* name) {
    const QString banco = QStringLiteral("Banco %1").arg(QString::fromUtf8(name));
    return BankReader(exportName, body, bank, banco, QStringLiteral("o ") + banco);
}

FieldTable banestesFields(LineField reasons) {
    return {
        {"identificação da empresa no banco",  18, 20, C::Text, Into::CompanyId},
        {"SEU_NUMERO",                         38, 25, C::Text},
        {"chave da conta",                     38, 10, C::Number, Into::AccountKey},
        {"chave do título",                    48, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",                      127,  8, C::Text},
        {"CODIGO_OCORRENCIA",                 109,  2, C::Number},
        {"DATA_MOVIMENTO",                    111,  6, C::DateDDMMYY},
        {"VALOR_DESPESA",                     176, 13, C::Amount},
        {"VALOR_PAGO",                        254, 13, C::Amount},
        reasons,
        {"LINHA",                             395,  6, C::Number},
    };
}

ReaderDescription banestes() {
    ReaderDescription d = member("ex_importa_retorno_cobranca_banestes", "ImportaRetornoCobrancaBanestes", 21, "Banestes");
    d.fields = banestesFields({"motivos", 109, 2, C::Text, Into::ReasonCodes});
    d.reasons = {ReasonStyle::Pairs, &BanestesReasonTable()};
    d.hooks.afterFields = [](LineContext& ctx) { MovementDateOrZero(ctx, ColunaRetorno::DATA_CREDITO); };
    return d;
}

ReaderDescription industrialBrasil() {
    ReaderDescription d = member("ex_importa_retorno_cobranca_industrial_brasil",
                                 "ImportaRetornoCobrancaIndustrialBrasil", 604, "Industrial do Brasil");
    d.fields = banestesFields({"motivos", 87, 2, C::Text, Into::ReasonCodes});
    d.fields.push_back({"DATA_CREDITO", 386, 6, C::DateDDMMYY});
    d.reasons = {ReasonStyle::Pairs, &BanestesReasonTable()};
    // The bank may return the nosso número at 63-72 instead; that one then stays on the row.
    d.hooks.findTitle = [](LineContext& ctx) {
        Field& nossoNumero = ctx.form.Coluna(ColunaRetorno::NOSSO_NUMERO);
        const double titulo = ctx.form.LocalizaSequencialTitulo(604, ctx.titleKey, nossoNumero.AsString(), 0);
        if (titulo != 0)
            return titulo;
        const QString segundo = TextOf(FieldBytes(ctx.line, 63, 10));
        if (segundo.isEmpty())
            nossoNumero.Clear();
        else
            nossoNumero.SetAsString(segundo);
        return ctx.form.LocalizaSequencialTitulo(604, ctx.titleKey, segundo, 0);
    };
    return d;
}

ReaderDescription paulista() {
    ReaderDescription d = member("ex_importa_retorno_cobranca_paulista", "ImportaRetornoCobrancaPaulista", 611, "Paulista");
    d.fields = {
        {"identificação da empresa no banco",  18, 14, C::Text, Into::CompanyId},
        {"SEU_NUMERO",                         38, 21, C::Text},
        {"chave da conta",                     38,  8, C::Number, Into::AccountKey},
        {"chave do título",                    46, 13, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",                       59, 11, C::Text},
        {"CODIGO_OCORRENCIA",                 109,  2, C::Number},
        {"motivos",                           109,  2, C::Text, Into::ReasonCodes},
        {"DATA_MOVIMENTO",                    111,  6, C::DateDDMMYY},
        {"VALOR_DESPESA",                     176, 13, C::Amount},
        {"VALOR_PAGO",                        254, 13, C::Amount},
        {"DATA_CREDITO",                      296,  6, C::DateDDMMYY},
        {"LINHA",                             395,  6, C::Number},
    };
    d.reasons = {ReasonStyle::Pairs, &PaulistaReasonTable()};
    d.hooks.afterFields = [](LineContext& ctx) { MovementDateOrZero(ctx, ColunaRetorno::DATA_OPERACAO); };
    return d;
}

} // namespace

std::vector<ReaderDescription> BanestesGroupReaders() { return {banestes(), industrialBrasil(), paulista()}; }

} // namespace praxo::readers
