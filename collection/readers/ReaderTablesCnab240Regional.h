// The readers of CNAB 240 and Sicoob, Sicredi, Caixa, Santander and Banespa, Banestes,
// Industrial do Brasil and Paulista, BIC, Banco do Nordeste and Trend Bank, with their reason
// tables; the registry lists these families beside the others.
#pragma once

#include "ReaderDescription.h"

#include "collection/returns/RetornoCampos.h"

#include <QDate>

namespace praxo::readers {

class ReturnFile;

// Reason tables.
const ReasonTable& SicrediReasonTable();       // tariff codes on occurrence 28, the others elsewhere
const ReasonTable& CaixaReasonTable();
const ReasonTable& BanestesReasonTable();      // lists of occurrences 3, 15 and 16
const ReasonTable& PaulistaReasonTable();
const ReasonTable& BicReasonTable();
const ReasonTable& BancoNordesteReasonTable();
const ReasonTable& TrendBankReasonTable();     // occurrences 3, 27 and 32
const ReasonTable& Cnab240ReasonTable();       // FEBRABAN codes of segment T, movements 02, 03, 26, 30
const ReasonTable& SantanderReasonTable();     // three-digit error codes of a rejected entry (03)

// How a CNAB 240 return is read: the bank passed to the lookups and where its bank puts
// the nosso número and the account number in segment T; the movement codes that settle a
// title at segment T and at segment U.
struct Cnab240Reading {
    int bank = 0;
    Slice nossoNumero{38, 20};
    Slice accountNumber{24, 12};
    std::vector<int> settleAtT;
    std::vector<int> settleAtU;
};

// Reads the file's batches of segments T and U, one row per title; a T segment starts a
// fresh title and only the U segment right after it completes that title's row.
void ReadCnab240(TF_ArquivoRetornoDetalhe& form, const ReturnFile& file, const Cnab240Reading& reading);

// The zero date-time value (30/12/1899), which the processing takes for no date.
QDate DataZero();
// The column := DATA_MOVIMENTO as a date and time: the zero date when it is null.
void MovementDateOrZero(LineContext& ctx, ColunaRetorno into);

// The question asked when the account of a Sicredi file is not the one chosen for the return.
QString SicrediContaDiferente(double contaArquivo);

// Reader families.
std::vector<ReaderDescription> Cnab240Readers();
std::vector<ReaderDescription> SicrediReaders();
std::vector<ReaderDescription> CaixaReaders();
std::vector<ReaderDescription> SantanderReaders();
std::vector<ReaderDescription> BanestesGroupReaders();
std::vector<ReaderDescription> BicNordesteTrendReaders();

} // namespace praxo::readers
