// Voiter (653), Pine (643) and Cruzeiro do Sul (229): the generic CNAB 400 return with
// SEU_NUMERO taken from the document number at 117-126; the control field at 38-62 still
// gives the account key (first 10 columns) and the title key (last 15).
//   Voiter: operation date, discount, and the charges added to the amount paid.
//   Pine: charges at 189, credit date at 386 (the movement date for pledged collection),
//         a reason table for every occurrence.
//   Cruzeiro do Sul: account and company at 21-37, a credit date on liquidations only,
//         and the title data read by the document number, where its remittance writes the
//         title key.
#include "ReaderTables.h"

#include "FieldConversions.h"

#include "collection/returns/TF_ArquivoRetornoDetalhe.h"

#include <cmath>
#include <memory>

namespace praxo::readers {

namespace {

using C = Conversion;

ReaderDescription member(const char* exportName, const char* body, int bank, const char* fileNameSubject,
                         const char* layoutSubject) {
    return BankReader(exportName, body, bank, QString::fromUtf8(fileNameSubject), QString::fromUtf8(layoutSubject));
}

ReaderDescription voiter() {
    ReaderDescription d = member("ex_importa_retorno_cobranca_voiter", "ImportaRetornoCobrancaVoiter", 653,
                                 "Banco Voiter", "o Voiter");
    d.fields = {
        {"SEU_NUMERO",                       117, 10, C::Text},
        {"chave do título",                   48, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",                      63,  8, C::Text},
        {"chave da conta",                    38, 10, C::Number, Into::AccountKey},
        {"número da conta",                   24,  5, C::Number, Into::AccountNumber},
        {"identificação da empresa no banco", 18, 12, C::Text, Into::CompanyId},
        {"CODIGO_OCORRENCIA",                109,  2, C::Number},
        {"DATA_MOVIMENTO",                   111,  6, C::DateDDMMYY},
        {"DATA_CREDITO",                     296,  6, C::DateDDMMYY},
        {"VALOR_DESPESA",                    176, 13, C::Amount},
        {"VALOR_DESCONTO",                   241, 13, C::Amount},
        {"VALOR_PAGO",                       254, 13, C::Amount},
        {"motivos",                          378,  8, C::Text, Into::ReasonCodes},
        {"LINHA",                            395,  6, C::Number},
    };
    d.operationDateFromMovement = true;
    d.reasons = {ReasonStyle::Pairs, &VoiterReasonTable()};
    // The bank returns the amount paid net of its charges.
    d.hooks.afterFields = AddChargesToAmountPaid;
    return d;
}

ReaderDescription pine() {
    ReaderDescription d = member("ex_importa_retorno_cobranca_pine", "ImportaRetornoCobrancaPine", 643,
                                 "Banco Pine S/A", "o Pine S/A");
    d.fields = {
        {"SEU_NUMERO",                       117, 10, C::Text},
        {"chave do título",                   48, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",                      63, 14, C::Text},
        {"chave da conta",                    38, 10, C::Number, Into::AccountKey},
        {"identificação da empresa no banco", 18, 20, C::Text, Into::CompanyId},
        {"CODIGO_OCORRENCIA",                109,  2, C::Number},
        {"DATA_MOVIMENTO",                   111,  6, C::DateDDMMYY},
        {"VALOR_DESPESA",                    189, 13, C::Amount},
        {"VALOR_PAGO",                       254, 13, C::Amount},
        {"motivos",                          302, 50, C::Text, Into::ReasonCodes},
        {"LINHA",                            395,  6, C::Number},
    };
    d.creditDate.kind = CreditDateRule::Kind::ChooseText;
    d.creditDate.normal = {386, 6};
    d.creditDate.pledged = {111, 6};
    d.reasons = {ReasonStyle::Pairs, &PineReasonTable()};
    return d;
}

// What the Cruzeiro do Sul hooks hand each other within one line.
struct CruzeiroLine {
    double tituloLocalizado = 0;   // the title lookup's key: SEQUENCIAL_TITULO_RECEBER
    double documentoRecusado = 0;  // a document number naming another company's title
};

ReaderDescription cruzeiroDoSul() {
    ReaderDescription d = member("ex_importa_retorno_cobranca_cruzeirodosul", "ImportaRetornoCobrancaCruzeiroDoSul",
                                 229, "Banco Cruzeiro do Sul", "o Banco Cruzeiro do Sul");
    d.fields = {
        {"chave do título",                   48, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",                      63, 12, C::Text},
        {"chave da conta",                    38, 10, C::Number, Into::AccountKey},
        {"número da conta",                   32,  5, C::Number, Into::AccountNumber},
        {"identificação da empresa no banco", 21, 17, C::Text, Into::CompanyId},
        {"CODIGO_OCORRENCIA",                109,  2, C::Number},
        {"DATA_MOVIMENTO",                   111,  6, C::DateDDMMYY},
        {"SEU_NUMERO",                       117, 10, C::Text},
        {"VALOR_DESPESA",                    176, 13, C::Amount},
        {"VALOR_PAGO",                       254, 13, C::Amount},
        {"LINHA",                            395,  6, C::Number},
    };
    // The title found by the nosso número is the line's title; the title data are read by
    // the document number, used only when it names a title of the return's company.
    d.titleLookup = TitleLookup::KeyFromLineChecked;
    auto line = std::make_shared<CruzeiroLine>();
    d.hooks.afterFields = [line](LineContext& ctx) {
        TF_ArquivoRetornoDetalhe& form = ctx.form;
        *line = {};
        line->tituloLocalizado =
            form.LocalizaSequencialTitulo(229, ctx.titleKey, form.Coluna(ColunaRetorno::NOSSO_NUMERO).AsString(), 0);
        double documento = NumberOf(FieldBytes(ctx.line, 117, 10));
        if (documento > 0 && !form.TituloPertenceEmpresa(documento)) {
            line->documentoRecusado = documento;
            documento = 0;
        }
        ctx.titleKey = documento;
        // Credit date on liquidations only (06, 07, 08): the movement date.
        const int ocorrencia = form.Coluna(ColunaRetorno::CODIGO_OCORRENCIA).AsInteger();
        const Field& movimento = form.Coluna(ColunaRetorno::DATA_MOVIMENTO);
        if ((ocorrencia == 6 || ocorrencia == 7 || ocorrencia == 8) && !movimento.IsNull())
            form.Coluna(ColunaRetorno::DATA_CREDITO).SetAsDate(movimento.AsDate());
    };
    d.hooks.beforePost = [line](LineContext& ctx) {
        TF_ArquivoRetornoDetalhe& form = ctx.form;
        form.Coluna(ColunaRetorno::SEQUENCIAL_TITULO_RECEBER).SetAsLargeInt(qint64(std::llround(line->tituloLocalizado)));
        if (line->documentoRecusado > 0) {
            Field& obs = form.Coluna(ColunaRetorno::OBS_IMPORTACAO);
            const QString nota = QStringLiteral("Documento %1 informado no arquivo não é título desta empresa; os "
                                                "dados do título não foram lidos.")
                                     .arg(NumeroCurto(line->documentoRecusado));
            obs.SetAsString(obs.AsString().isEmpty() ? nota : obs.AsString() + QLatin1Char(' ') + nota);
        }
    };
    return d;
}

} // namespace

std::vector<ReaderDescription> VoiterPineCruzeiroReaders() { return {voiter(), pine(), cruzeiroDoSul()}; }

} // namespace praxo::readers
