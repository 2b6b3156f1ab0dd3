// Itaú (CNAB 400, layout of January 2000) and Votorantim. Itaú describes its reasons with the
// Itaú-layout tables and keeps a rejected instruction for a title the bank does not know in
// the return's error log; Votorantim reads its reason field twice, as pairs and as groups of
// four, and takes the credit date of pledged collection from the movement date.
#include "FieldConversions.h"
#include "ReasonBuilders.h"
#include "ReaderTables.h"
#include "ReaderTablesItauDaycoval.h"

#include "collection/returns/TF_ArquivoRetornoDetalhe.h"

#include <cmath>

namespace praxo::readers {

QString ItauInstrucaoRejeitada() {
    return QStringLiteral("Instrução Rejeitada! Verifique se ela foi registrada no Banco e em caso afirmativo, "
                          "corrija antes de Processar! ");
}

namespace {

using C = Conversion;

ReaderDescription itau() {
    ReaderDescription d;
    d.exportName = "ex_importa_retorno_cobranca_itau_jan00";
    d.body = "ImportaRetornoCobrancaItauVersaoJan00";
    d.codes = {341, 341, 341, 341};
    d.fileNameSubject = QStringLiteral("Banco Itaú");
    d.layoutSubject = QStringLiteral("o Itaú");
    d.fields = {
        // Detail record "1".
        {"SEU_NUMERO",                       117, 10, C::Text},
        {"chave do título",                   48, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",                      63,  8, C::Text},
        {"chave da conta",                    38, 10, C::Number, Into::AccountKey},
        {"número da conta",                   24,  5, C::Number, Into::AccountNumber},
        {"identificação da empresa no banco", 18, 12, C::Text, Into::CompanyId},
        {"CODIGO_OCORRENCIA",                109,  2, C::Number},
        {"DATA_MOVIMENTO",                   111,  6, C::DateDDMMYY},
        {"VALOR_DESPESA",                    176, 13, C::Amount},
        {"VALOR_DESCONTO",                   241, 13, C::Amount},
        {"VALOR_PAGO",                       254, 13, C::Amount},
        {"DATA_CREDITO",                     296,  6, C::DateDDMMYY},
        {"motivos",                          378,  8, C::Text, Into::ReasonCodes},
        {"LINHA",                            395,  6, C::Number},
    };
    d.operationDateFromMovement = true;
    d.reasons = {ReasonStyle::Pairs, &ItauReasonTable()};
    d.settlement = {SettlementRule::Kind::Lookup, {}};
    // The bank's charges are paid on top of the amount it credits.
    d.hooks.afterFields = AddChargesToAmountPaid;
    // An instruction for a title the bank does not know goes to the error log with the line.
    d.hooks.beforePost = [](LineContext& ctx) {
        static const QString naoRegistrado = QStringLiteral("TÍTULO NÃO REGISTRADO NO SISTEMA");
        if (ctx.form.Coluna(ColunaRetorno::CODIGO_OCORRENCIA).AsString() == QLatin1String("16") &&
            FirstReasonText(ctx.form.Coluna(ColunaRetorno::MOTIVO_REJEICAO).AsString()).left(32) == naoRegistrado)
            ctx.form.LinhasRejeitadas.push_back(
                {ctx.form.Coluna(ColunaRetorno::LINHA).AsInteger(), ItauInstrucaoRejeitada()});
    };
    return d;
}

ReaderDescription votorantim() {
    ReaderDescription d;
    d.exportName = "ex_importa_retorno_cobranca_votorantim";
    d.body = "ImportaRetornoCobrancaVotorantim";
    d.codes = {655, 655, 655, 655};
    d.fileNameSubject = QStringLiteral("Banco Votorantim");
    d.layoutSubject = QStringLiteral("o Votorantim");
    d.fields = {
        // Detail record "1".
        {"SEU_NUMERO",         38, 25, C::Text},
        {"chave da conta",     38, 10, C::Number, Into::AccountKey},
        {"chave do título",    48, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",       63, 10, C::Text},
        {"CODIGO_OCORRENCIA", 101,  2, C::Number},
        {"DATA_MOVIMENTO",    111,  6, C::DateDDMMYY},
        {"VALOR_DESPESA",     176, 13, C::Amount},
        {"VALOR_DESPESA",     189, 13, C::AmountAdded},
        {"VALOR_PAGO",        254, 13, C::Amount},
        {"motivos",           367,  8, C::Text, Into::ReasonCodes},
        {"LINHA",             395,  6, C::Number},
    };
    // Pledged collection is credited on the movement date.
    d.creditDate.kind = CreditDateRule::Kind::ChooseText;
    d.creditDate.normal = {296, 6};
    d.creditDate.pledged = {111, 6};
    d.settlement = {SettlementRule::Kind::Lookup, {}};
    // The reason field read twice into one text: as pairs, then as groups of four; only the
    // codes with a text add to it.
    d.hooks.afterFields = [](LineContext& ctx) {
        const int ocorrencia = ctx.form.Coluna(ColunaRetorno::CODIGO_OCORRENCIA).AsInteger();
        QString texto = BuildReasons({ReasonStyle::Pairs, &VotorantimPairReasonTable()}, ctx.reasonCodes, ocorrencia);
        QByteArrayView rest = TrimBytes(ctx.reasonCodes);
        while (!rest.isEmpty()) {
            const qsizetype n = std::min<qsizetype>(4, rest.size());
            const QString code = TextOf(rest.first(n));
            rest = rest.sliced(n);
            if (code.isEmpty())
                continue;
            AdicionaMotivo(texto, StoredReason(VotorantimQuadReasonTable(), ocorrencia, code));
        }
        Field& motivo = ctx.form.Coluna(ColunaRetorno::MOTIVO_REJEICAO);
        if (!texto.isEmpty())
            motivo.SetAsString(texto);
    };
    return d;
}

} // namespace

std::vector<ReaderDescription> ItauReaders() { return {itau(), votorantim()}; }

} // namespace praxo::readers
