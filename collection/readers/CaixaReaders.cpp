// Caixa (104), CNAB 400, and its variant CaixaV2: the account number comes from the file's
// header record (the last one wins, also for the detail lines before it), so the file is read
// once for it before the detail lines. One reason code per line, in a group of three.
// CaixaV2 reads the company identification one column earlier and keeps the movement date
// as the operation date.
#include "ReaderTablesCnab240Regional.h"

#include "FieldConversions.h"
#include "ReaderEngine.h"
#include "ReaderTables.h"
#include "ReturnFile.h"

#include <memory>

namespace praxo::readers {

namespace {

using C = Conversion;
constexpr int kCaixa = 104;

// The account number of the file's last header record; 0 without one. Both readers read it
// at 31-37, where the header has the account (at 6-10 it holds the word RETORNO).
double headerAccount(const ReturnFile& file) {
    double conta = 0;
    for (int i = 0; i < file.LineCount(); ++i)
        if (TrimBytes(FieldBytes(file.Line(i), 1, 1)) == QByteArrayView("0"))
            conta = NumberOf(FieldBytes(file.Line(i), 31, 7));
    return conta;
}

ReaderDescription member(const char* exportName, const char* body, LineField companyId) {
    ReaderDescription d =
        BankReader(exportName, body, kCaixa, QStringLiteral("Banco Caixa"), QStringLiteral("o banco Caixa"));
    d.fields = {
        {"SEU_NUMERO",         117, 10, C::Text},
        {"chave do título",    117, 10, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",        57, 17, C::Text},
        companyId,
        {"CODIGO_OCORRENCIA",  109,  2, C::Number},
        {"DATA_MOVIMENTO",     111,  6, C::DateDDMMYY},
        {"VALOR_DESPESA",      176, 13, C::Amount},
        {"VALOR_DESCONTO",     241, 13, C::Amount},
        {"VALOR_PAGO",         254, 13, C::Amount},
        {"DATA_CREDITO",       294,  6, C::DateDDMMYY},
        {"motivos",             80,  3, C::Text, Into::ReasonCodes},
        {"LINHA",              395,  6, C::Number},
    };
    d.reasons = {ReasonStyle::Triples, &CaixaReasonTable()};

    auto conta = std::make_shared<double>(0);
    d.hooks.readLines = [conta](const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form, const ReturnFile& file) {
        *conta = headerAccount(file);
        ReadDetailLines(reader, form, file);
    };
    d.hooks.afterFields = [conta](LineContext& ctx) { ctx.accountNumber = *conta; };
    return d;
}

} // namespace

std::vector<ReaderDescription> CaixaReaders() {
    ReaderDescription caixa = member("ex_importa_retorno_cobranca_caixa", "ImportaRetornoCobrancaCaixa",
                                     {"identificação da empresa no banco", 22, 6, C::Text, Into::CompanyId});
    ReaderDescription v2 = member("ex_importa_retorno_cobranca_caixav2", "ImportaRetornoCobrancaCaixaV2",
                                  {"identificação da empresa no banco", 21, 7, C::Text, Into::CompanyId});
    v2.operationDateFromMovement = true;
    return {caixa, v2};
}

const ReasonTable& CaixaReasonTable() {
    static const ReasonTable table{
        {{}, "01", "Movimento sem Beneficiário Correspondente"},
        {{}, "02", "Movimento sem Título Correspondente"},
        {{}, "08", "Movimento para título já com movimentação no dia"},
        {{}, "09", "Nosso Número não pertence ao Beneficiário"},
        {{}, "10", "Inclusão de título já existente na base"},
        {{}, "12", "Movimento duplicado"},
        {{}, "13", "Entrada Inválida para Cobrança Caucionada (Beneficiário não possui conta Caução)"},
        {{}, "20", "CEP do Pagador não encontrado (não foi possível a determinação da Agência Cobradora para o título)"},
        {{}, "21", "Agência cobradora não encontrada (agência designada para cobradora não cadastrada no sistema)"},
        {{}, "22", "Agência Beneficiário não encontrada (Agência do Beneficiário não cadastrada no sistema)"},
        {{}, "45", "Data de Vencimento com prazo superior ao limite"},
        {{}, "49", "Movimento inválido para título Baixado/Liquidado"},
        {{}, "50", "Movimento inválido para título enviado a Cartório"},
        {{}, "54", "Faixa de CEP da Agência Cobradora não abrange CEP do Pagador"},
        {{}, "55", "Título já com opção de Devolução"},
        {{}, "56", "Processo de Protesto em andamento"},
        {{}, "57", "Título já com opção de Protesto"},
        {{}, "58", "Processo de devolução em andamento"},
        {{}, "59", "Novo prazo p/ Protesto/Devolução inválido"},
        {{}, "76", "Alteração do prazo de protesto inválida"},
        {{}, "77", "Alteração do prazo de devolução inválida"},
        {{}, "81", "CEP do Pagador inválido"},
        {{}, "82", "CNPJ/CPF do Pagador inválido (dígito não confere)"},
        {{}, "83", "Número do Documento (seu número) inválido"},
        {{}, "84", "Protesto inválido para título sem Número do documento (seu número)"},
    };
    return table;
}

} // namespace praxo::readers
