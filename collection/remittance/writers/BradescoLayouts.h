// Bradesco's CNAB 400 collection remittance, shared by Bradesco and the banks, funds and
// factoring companies that take its layout: the header "0", the detail "1" (400 characters,
// 444 with the electronic-invoice key), the drawer-address record "7" and the trailer "9".
// The writers change fields of these tables by overlay.
#pragma once

#include "CommonRules.h"

#include "collection/remittance/WriterFrame.h"

namespace praxo::remessa::bradesco {

// Names of the values the writers compose (Value sources).
inline const QString kBeneficiario = QStringLiteral("identificação do beneficiário");
inline const QString kBeneficiarioCurto = QStringLiteral("identificação curta do beneficiário");
inline const QString kNossoNumero = QStringLiteral("nosso número");
inline const QString kEndereco = QStringLiteral("endereco");
inline const QString kCep = QStringLiteral("cep");
inline const QString kCidade = QStringLiteral("cidade");
inline const QString kUf = QStringLiteral("uf");

// Header "0" with "237BRADESCO" at 77-94; bank text and company code by overlay.
const RecordLayout& Header();
RecordLayout HeaderWithBank(const char* bankText);
// Trailer "9": the line counter, or TOTAL_LINHAS of the first row.
const RecordLayout& TrailerCounter();
const RecordLayout& TrailerQuery();

// Detail "1" as the drawer-record writers write it: identification of the beneficiary,
// drawer's tax number and name at 335-394, the line counter at 395-400.
const RecordLayout& Detail();
// The detail continued by the electronic-invoice key at 401-444 (pad zeros, never cut).
RecordLayout WithInvoiceKey(const RecordLayout& detail);
// Record "7": the drawer's address, the short identification and the title's nosso número.
const RecordLayout& DrawerRecord();

// The 17- (portfolio in 4) or 16-character (portfolio in 3) identification of the
// beneficiary: portfolio, agency in 5, account in 7 and its digit in 1, each format N, cut.
QString IdentificacaoBeneficiario(const Row& row, int carteiraWidth);

// True when LAYOUT_REMESSA of the current row, as a whole number, is 2 (CNAB 444 detail).
bool ComChaveNfe(const Row& row);

// Field choices of the detail.
QString MultaIndicador(const Row& row);   // "2" with a fine above 0, else "0"
QString MultaPercentual(const Row& row);  // PORCENTAGEM_MULTA_CHAR with a fine above 0, else zeros
QString Desconto(const Row& row);         // the discount sum of a discounted title, else VALOR_DESCONTO
QString Abatimento(const Row& row);       // "0" for a discounted title, else VALOR_ABATIMENTO
QString SacadorImpresso(const Row& row);  // SACADOR_AVALISTA when the account prints it, else empty

// Opens Q_BradescoRegistro7 for the drawer's tax number of the first row and keeps its
// first row's address in the run's values; answers whether there is an address to write.
bool LeEnderecoSacador(WriterRun& run);

} // namespace praxo::remessa::bradesco
