// The readers of Bradesco's CNAB 400 return layout: Bradesco, the banks that return in its
// layout (Bocom BBM, QI SCD, UY3, Finaxis) and the collection partners, funds and
// factoring companies that use it (Athena, SulInvest, ValeCred, Sifra/Opinião, Red
// Factoring). Each member is the base description with what it changes.
#include "ReaderTables.h"

namespace praxo::readers {

namespace {

using C = Conversion;

ReaderDescription bradescoBase() {
    ReaderDescription d;
    d.layouts = {1, 2};
    // The CNAB 444 item reads the same records; its files are taken 400 or 444 wide.
    ReturnLayout cnab444 = Cnab400Return({2});
    cnab444.name = "CNAB 444";
    cnab444.widths = {400, 444};
    d.returnLayouts = {Cnab400Return({1}), cnab444};
    // Header "02": the credit date at 380, for the detail lines whose own date is blank.
    d.header = HeaderCapture{{{1, 2}, {"02"}}, {380, 6}};
    d.fields = {
        // Detail record "1".
        {"SEU_NUMERO",                        38, 25, C::Text},
        {"chave do título",                   48, 15, C::Number, Into::TitleKey},
        {"NOSSO_NUMERO",                      71, 11, C::Text},
        {"chave da conta",                    38, 10, C::Number, Into::AccountKey},
        {"número da conta",                   31,  6, C::Number, Into::AccountNumber},
        {"identificação da empresa no banco", 21, 17, C::Text, Into::CompanyId},
        {"CODIGO_OCORRENCIA",                109,  2, C::Number},
        {"DATA_MOVIMENTO",                   111,  6, C::DateDDMMYY},
        {"VALOR_DESPESA",                    176, 13, C::Amount},
        {"VALOR_DESPESA",                    189, 13, C::AmountAdded},
        {"VALOR_PAGO",                       254, 13, C::Amount},
        {"motivos",                          319, 20, C::Text, Into::ReasonCodes},
        {"LINHA",                            395,  6, C::Number},
    };
    d.operationDateFromMovement = true;
    // Credit date: at 296, at 111 for a pledged account; blank: the header's.
    d.creditDate.kind = CreditDateRule::Kind::ChooseText;
    d.creditDate.normal = {296, 6};
    d.creditDate.pledged = {111, 6};
    d.creditDate.headerFallback = true;
    d.reasons = {ReasonStyle::Pairs, &BradescoReasonTable()};
    d.settlement = {SettlementRule::Kind::Lookup, {}};
    return d;
}

ReaderDescription member(const char* exportName, const char* body, BankCodes codes, const char* fileNameSubject,
                         const char* layoutSubject) {
    ReaderDescription d = bradescoBase();
    d.exportName = exportName;
    d.body = body;
    d.codes = codes;
    d.fileNameSubject = QString::fromUtf8(fileNameSubject);
    d.layoutSubject = QString::fromUtf8(layoutSubject);
    return d;
}

// Members that decide liquidation by a fixed list of occurrences, and read CNAB 400 only.
ReaderDescription listMember(ReaderDescription d, std::vector<int> liquidations) {
    d.settlement = {SettlementRule::Kind::List, std::move(liquidations)};
    return d;
}

} // namespace

std::vector<ReaderDescription> BradescoReaders() {
    std::vector<ReaderDescription> readers;

    readers.push_back(member("ex_importa_retorno_cobranca_bradesco", "ImportaRetornoCobrancaBradesco",
                             {237, 237, 237, 237}, "Banco Bradesco", "o Bradesco"));

    readers.push_back(listMember(member("ex_importa_retorno_cobranca_athena", "ImportaRetornoCobrancaAthena",
                                        {237, 237, 237, 0}, "Banco Athena", "o Athena"),
                                 {6, 15, 17}));

    // Bocom BBM names its files as bank 107 and registers its titles under Santander (33).
    ReaderDescription bocom = member("ex_importa_retorno_cobranca_bocombbm", "ImportaRetornoCobrancaBocomBBM",
                                     {107, 33, 33, 107}, "Banco Bocom BBM", "o Bocom BBM");
    bocom.fields = OverlayFields(bocom.fields, {{"NOSSO_NUMERO", 71, 12, C::Text}});
    readers.push_back(bocom);

    // QI SCD registers its titles through Bradesco but keeps its accounts as bank 329.
    readers.push_back(member("ex_importa_retorno_cobranca_qi_quata", "ImportaRetornoCobrancaQIQuata",
                             {329, 237, 329, 329}, "Banco QI SCD", "o QI SCD"));

    readers.push_back(member("ex_importa_retorno_cobranca_uy3", "ImportaRetornoCobrancaUY3", {457, 457, 457, 457},
                             "Banco UY3", "o UY3"));

    ReaderDescription finaxis = member("ex_importa_retorno_cobranca_finaxis", "ImportaRetornoCobrancaFinaxis",
                                       {94, 94, 94, 94}, "Banco Finaxis", "o Finaxis");
    finaxis.reasons.table = &FinaxisReasonTable();
    readers.push_back(finaxis);

    ReaderDescription sulinvest = listMember(member("ex_importa_retorno_cobranca_sulinvest",
                                                    "ImportaRetornoCobrancaSulInvest", {237, 237, 237, 0},
                                                    "Banco Bradesco", "o Bradesco"),
                                             {6, 15, 17, 90, 92});
    sulinvest.layouts = {1};
    sulinvest.operationDateFromMovement = false;
    readers.push_back(sulinvest);

    ReaderDescription valeCred = listMember(member("ex_importa_retorno_cobranca_vale_cred",
                                                   "ImportaRetornoCobrancaValeCred", {237, 237, 237, 0},
                                                   "Factoring ValeCred", "a ValeCred"),
                                            {6, 15, 17});
    valeCred.layouts = {1};
    valeCred.operationDateFromMovement = false;
    readers.push_back(valeCred);

    ReaderDescription red = listMember(member("ex_importa_retorno_RedFactoring", "ImportaRetornoCobrancaRedFactoring",
                                              {237, 237, 237, 0}, "Banco Bradesco", "o Bradesco"),
                                       {6, 15, 17});
    red.layouts = {1};
    red.operationDateFromMovement = false;
    red.creditDate.alwaysPledged = true;
    readers.push_back(red);

    // Sifra/Opinião: its own header date, nosso número and company identification, and no
    // charges.
    ReaderDescription sifra = member("ex_importa_retorno_cobranca_sifra_opiniao", "ImportaRetornoCobrancaSifraOpiniao",
                                     {348, 348, 348, 348}, "Banco Sifra/Opinião", "o Sifra/Opinião");
    sifra.layouts = {1};
    sifra.header->date = {126, 6};
    sifra.fields = OverlayFields(sifra.fields,
                                 {{"NOSSO_NUMERO", 127, 15, C::Text},
                                  {"identificação da empresa no banco", 18, 11, C::Text, Into::CompanyId}},
                                 {"VALOR_DESPESA"});
    sifra.operationDateFromMovement = false;
    sifra.creditDate.alwaysPledged = true;
    readers.push_back(sifra);

    return readers;
}

} // namespace praxo::readers
