// The CNAB 240 readers: the generic one, for any bank whose return follows the FEBRABAN
// collection layout (the bank is the return's own; Itaú, 341, puts the nosso número and the
// account number elsewhere and settles on more movement codes), and Sicoob (756), which
// reads CNAB 240 on the first layout item and its own CNAB 400 layout on the second.
#include "ReaderTablesCnab240Regional.h"

#include "ReaderEngine.h"
#include "ReaderTables.h"

#include "collection/returns/TF_ArquivoRetornoDetalhe.h"

namespace praxo::readers {

namespace {

using C = Conversion;

// Segment T as the generic reader reads it by default (the reading moves two fields).
FieldTable segmentTFields() {
    return {
        {"SEU_NUMERO",                        106, 25, C::Text},
        {"chave do título",                   116, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",                       38, 20, C::Text},
        {"chave da conta",                    106, 10, C::Number, Into::AccountKey},
        {"número da conta",                    24, 12, C::Number, Into::AccountNumber},
        {"identificação da empresa no banco", 106, 25, C::Text, Into::CompanyId},
        {"CODIGO_OCORRENCIA",                  16,  2, C::Number},
    };
}

Cnab240Reading genericReading(int bank, int layout) {
    Cnab240Reading r;
    r.bank = bank;
    if (layout == 1)
        r.nossoNumero = {47, 11};
    else if (bank == 341)
        r.nossoNumero = {41, 9};
    if (bank == 341) {
        r.accountNumber = {31, 5};
        r.settleAtT = {6, 8, 9, 10, 17, 25, 32};
    }
    r.settleAtU = {6, 9, 17, 25};
    return r;
}

int returnBank(const TF_ArquivoRetornoDetalhe& form) { return int(form.codigo_banco); }

ReaderDescription generic() {
    ReaderDescription d;
    d.exportName = "ex_importa_retorno_cobranca_cnab240";
    d.body = "ImportaRetornoCobrancaCNAB240";
    d.fileNameSubject = QStringLiteral("Banco do retorno");   // the return's bank code, at each call
    d.layouts = {0, 1};
    d.segmentLayouts = {0, 1};
    d.recordWidth = 240;
    d.returnLayouts = {Cnab240Return({0, 1})};
    d.detail = {{8, 1}, {"3"}};
    d.fields = segmentTFields();
    d.settlement.kind = SettlementRule::Kind::None;
    // The bank is the return's: its code names it in the file-name message.
    d.hooks.run = [](const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form) {
        ReaderDescription own = reader;
        const int bank = returnBank(form);
        own.codes = {bank, bank, bank, 0};
        own.fileNameSubject = QStringLiteral("Banco %1").arg(bank);
        own.hooks.run = nullptr;
        RunReader(own, form);
    };
    d.hooks.readLines = [](const ReaderDescription&, TF_ArquivoRetornoDetalhe& form, const ReturnFile& file) {
        ReadCnab240(form, file, genericReading(returnBank(form), form.rgLayout.ItemIndex));
    };
    return d;
}

ReaderDescription sicoob() {
    // No layout message: both layouts it knows are read.
    ReaderDescription d = BankReader("ex_importa_retorno_cobranca_sicoob", "ImportaRetornoCobrancaSicoob", 756,
                                     QStringLiteral("Banco do Sicoob"), QString());
    d.layouts = {0, 1};
    d.segmentLayouts = {0};
    d.returnLayouts = {Cnab240Return({0}), Cnab400Return({1})};
    // The CNAB 400 layout of Sicoob, read by the frame; its header "02" gives the date that
    // pledged collection falls back on.
    d.header = HeaderCapture{{{1, 2}, {"02"}}, {95, 6}};
    d.fields = {
        {"SEU_NUMERO",                         38, 25, C::Text},
        {"chave do título",                    48, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",                       63, 11, C::Text},
        {"chave da conta",                     38, 10, C::Number, Into::AccountKey},
        {"número da conta",                    32,  6, C::Number, Into::AccountNumber},
        {"identificação da empresa no banco",  38, 25, C::Text, Into::CompanyId},
        {"CODIGO_OCORRENCIA",                 109,  2, C::Number},
        {"DATA_MOVIMENTO",                    111,  6, C::DateDDMMYY},
        // The bank's fee (tarifa) and the other charges.
        {"VALOR_DESPESA",                     182,  7, C::Amount},
        {"VALOR_DESPESA",                     189, 13, C::AmountAdded},
        {"VALOR_PAGO",                        254, 13, C::Amount},
        {"DATA_CREDITO",                      176,  6, C::DateDDMMYY},
        {"LINHA",                             395,  6, C::Number},
    };
    d.creditDate.kind = CreditDateRule::Kind::PledgedReplace;
    d.hooks.readLines = [](const ReaderDescription& reader, TF_ArquivoRetornoDetalhe& form, const ReturnFile& file) {
        if (form.rgLayout.ItemIndex == reader.segmentLayouts.front())
            ReadCnab240(form, file, {756, {38, 20}, {24, 12}, {6, 9, 17}, {6, 9, 17}});
        else
            ReadDetailLines(reader, form, file);
    };
    return d;
}

} // namespace

std::vector<ReaderDescription> Cnab240Readers() { return {generic(), sicoob()}; }

} // namespace praxo::readers
