// Sicredi (748), CNAB 400. Before any row, the account named in the file's trailer is checked
// against the account chosen for the return, and the user is asked whether to go on when
// they differ. Titles are looked up within that account, again by the first 8 characters of
// the nosso número when the whole one finds nothing; the amount paid includes the bank's
// tariff; tariff lines (occurrence 28) have reason texts of their own.
#include "ReaderTablesCnab240Regional.h"

#include "FieldConversions.h"
#include "ReaderEngine.h"
#include "ReaderTables.h"
#include "ReturnFile.h"

#include "collection/returns/TF_ArquivoRetornoDetalhe.h"

#include <memory>

namespace praxo::readers {

QString SicrediContaDiferente(double contaArquivo) {
    return QStringLiteral("Conta Corrente Selecionada na Tela diferente de Conta Corrente do Arquivo que esta: ") +
           NumeroCurto(contaArquivo) + QStringLiteral("! Deseja Continuar?");
}

namespace {

using C = Conversion;
constexpr int kSicredi = 748;
constexpr int kSim = 6;   // the Yes button of ExibeMensagem

// What the account check settles for one call.
struct SicrediCall {
    double contaArquivo = 0;   // the account number of the file's trailer
    double chaveConta = 0;     // the account the titles are looked up in; 0: any
};

// The account number of the file's last trailer; 0 without one.
double trailerAccount(const ReturnFile& file) {
    double conta = 0;
    for (int i = 0; i < file.LineCount(); ++i)
        if (TrimBytes(FieldBytes(file.Line(i), 1, 1)) == QByteArrayView("9"))
            conta = NumberOf(FieldBytes(file.Line(i), 6, 5));
    return conta;
}

// True when the file's account is the chosen one, or the user goes on with it.
bool checkAccount(TF_ArquivoRetornoDetalhe& form, SicrediCall& call) {
    double chave = 0;
    form.BuscaRetornoCobrancaConta(kSicredi, call.contaArquivo, chave);
    if (chave != form.SeqConta) {
        // The file's account may be the payee code of an account rather than its number.
        double original = 0, caucionada = 0;
        chave = 0;
        form.LocalizaChaveConta(kSicredi, call.contaArquivo, NumeroCurto(call.contaArquivo), 0, chave, original,
                                caucionada, 0);
    }
    call.chaveConta = chave;
    if (chave == form.SeqConta)
        return true;
    return form.ExibeMensagem(SicrediContaDiferente(call.contaArquivo), TtipoMensagem::confirmacao) == kSim;
}

ReaderDescription sicredi() {
    ReaderDescription d = BankReader("ex_importa_retorno_cobranca_sicredi", "ImportaRetornoCobrancaSicredi", kSicredi,
                                     QStringLiteral("Banco Sicredi"), QStringLiteral("o Sicredi"));
    d.fields = {
        {"SEU_NUMERO",         117, 10, C::Text},
        {"chave do título",    117, 10, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",        48, 15, C::Text},
        {"CODIGO_OCORRENCIA",  109,  2, C::Number},
        {"DATA_MOVIMENTO",     111,  6, C::DateDDMMYY},
        {"VALOR_DESPESA",      176, 13, C::Amount},
        {"VALOR_DESCONTO",     241, 13, C::Amount},
        {"VALOR_PAGO",         254, 13, C::Amount},
        {"DATA_CREDITO",       329,  8, C::DateYYYYMMDD},
        {"motivos",            319, 10, C::Text, Into::ReasonCodes},
        {"LINHA",              395,  6, C::Number},
    };
    d.fixedCompanyId = QStringLiteral("0");
    d.reasons = {ReasonStyle::Pairs, &SicrediReasonTable()};

    auto call = std::make_shared<SicrediCall>();
    d.hooks.readLines = [call](const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form, const ReturnFile& file) {
        *call = {};
        call->contaArquivo = trailerAccount(file);
        if (!checkAccount(form, *call))
            return;
        ReadDetailLines(reader, form, file);
    };
    d.hooks.afterFields = [call](LineContext& ctx) {
        ctx.accountNumber = call->contaArquivo;
        // The bank credits the amount net of its tariff.
        AddChargesToAmountPaid(ctx);
    };
    d.hooks.findTitle = [call](LineContext& ctx) {
        const double titulo = ctx.form.LocalizaSequencialTitulo(
            kSicredi, ctx.titleKey, ctx.form.Coluna(ColunaRetorno::NOSSO_NUMERO).AsString(), call->chaveConta);
        if (titulo != 0)
            return titulo;
        return ctx.form.LocalizaSequencialTitulo(kSicredi, 0, TextOf(FieldBytes(ctx.line, 48, 8)), call->chaveConta);
    };
    return d;
}

} // namespace

std::vector<ReaderDescription> SicrediReaders() { return {sicredi()}; }

} // namespace praxo::readers
