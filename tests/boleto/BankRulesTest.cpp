// Every bank's digit, free field, barcode, typeable line and printed texts on titles
// worked out by hand from the banks' written rules, each barcode and line also checked by
// the independent reading of the interbank rules.
#include "FebrabanCheck.h"

#include "boleto/engine/banks/BankDispatch.h"
#include "boleto/engine/banks/BankRegistry.h"
#include "boleto/engine/banks/NossoNumeroNoCampoLivre.h"
#include "boleto/engine/model/TbqTitulo.h"

#include "platform/Clock.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <set>

using namespace praxo::boleto;

namespace {

// The inputs a bank's rules read; empty texts and zero flags stay as a new title has them.
struct Entrada {
    // Designated initializers in casos must name the members in the order they are declared here,
    // so moving a member means reordering each row that sets it. The empty braces give every
    // omitted text a value, and a row states just what its bank needs. Blanks are kept on purpose:
    // with UsoBanco "  x  ", bank 212 is expected to print "x" and bank 224 to print the text with
    // its blanks.
    QString CodigoAgencia{}, DigitoAgencia{}, PostoAgencia{}, NumeroConta{}, DigitoConta{}, BancoCorrespondente{},
        CodigoAgenciaCorrespondente{}, TipoConta{}, UsoBanco{}, TipoContrato{}, NumeroContrato{}, DigitoContrato{};
    // Both flags default to off. With ImprimirDigitoBoleto at 1, bank 756 prints 1234567-3; left
    // at 0 it prints 1234567, although the computed digit is 3 in both rows.
    // NossoNumeroRegraPadrao is on in a single row of bank 237, where the printed number becomes
    // 009/2024/0000123-P instead of the plain 09/... form.
    int ImprimirDigitoBoleto = 0, NossoNumeroRegraPadrao = 0;
    // The width of these codes matters as well as their value. For bank 001 the row with the
    // seven-digit 1234567 expects six zeros, the 17-digit number and the carteira, while the row
    // with the six-digit 123456 expects 11 digits of number, agency 3064, payee 00012345 and
    // carteira 17. Both add up to 25 digits.
    QString CodigoConvenio{}, CodigoEmpresaBanco{}, CodigoCedente{}, DigitoCodigoCedente{};
    // True in one row of bank 104. There the seven digits 1234567 are the whole payee code and
    // open the free field alone; in the other row of that bank the same seven digits are the
    // six-digit code 123456 followed by its check digit 7.
    bool Cedente7posicoes = false;
    // Texts, since leading zeros, letters and length all carry meaning. Bank 104 uses the
    // carteiras RG and SR, bank 021 prints "2" as "02", and bank 409 prints "5" padded with two
    // blanks. Bank 033 takes the number 1234567 as 000001234567 followed by its digit 9.
    QString NossoNumero{}, Carteira{};
    // Rows that set no kind run with edRecibo. What gets printed for a kind differs by bank: 104
    // prints DM for edDuplicataMercantil and an empty text for edAluguel, 347 prints the code 08,
    // and 745 leaves the caller's text alone for edRecibo.
    TEspecieDocumento EspecieDocumento = edRecibo;
    // Compared as text by the two rows of bank 756: "1" ends the free field in 100, while "001"
    // ends it in 001. Turning this member into a number would make the two rows the same.
    QString Parcela{};
    // Registered is the default, so a row must write 0 to reach the unregistered rules. For bank
    // 399 that changes the whole free field and leaves the agency, number and carteira texts
    // untouched.
    int CobrancaRegistrada = 1;
    // Read for the unregistered row of bank 399, where 1304 stands in the free field between the
    // 13 digits of the number and the closing 2.
    QString DataJuliana{};
};

// One row of the table: what goes into a title and all that must come out of it. Rows are filled
// by position, apart from the designated members of entrada, so a new member has to go at the end
// or every row shifts. Each row runs through all the parameterized tests below, which means its
// number must also survive being read back and being lengthened.
struct Caso {
    // Becomes the last part of the test's name once other characters are turned into underscores.
    // It must stay unique after that change, because GoogleTest refuses duplicate names within an
    // instantiation.
    const char* nome;
    // The three-digit code picks the rules, opens the barcode, and is also what the tests compare
    // with to choose their special cases. The digits stay text so that 001 keeps its zeros.
    const char* banco;
    // Shows up in the barcode as the four digits after the general digit: 10 May 2024 gives 9712.
    // The rows due on 22 February 2025 and 2 January 2030 lie past the restart of the factor and
    // give 1000 and 2775, the latter being 1000 plus 1775 days.
    QDate vencimento;
    // Whole cents, so no row depends on decimal rounding. The type must be 64 bits wide: the row
    // of bank 246 uses 9999999999, the largest amount the ten digits of the barcode can hold,
    // which does not fit in 32 bits.
    qint64 centavos;
    Entrada entrada;
    // digito is a text because it may be a letter or two characters, such as P for bank 237 or 34
    // for bank 021. campoLivre has 25 digits and is repeated as the tail of the 44 in codigoBarra,
    // after bank, currency 9, general digit, four digits of factor and ten of amount. When an
    // expected free field changes, the general digit and the check digits of the typeable line
    // have to be worked out again too.
    QString digito, campoLivre, codigoBarra, linhaDigitavel;
    // Agency/payee, nosso número, carteira, espécie, uso do banco; the "<x>" values are the
    // caller's, which the bank leaves as they were.
    QStringList textos;
};

// clang-format off
const Caso casos[] = {
    {"001 convenio de 7", "001", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "1234", .DigitoAgencia = "5", .UsoBanco = " USO ", .ImprimirDigitoBoleto = 1, .CodigoConvenio = "1234567", .CodigoCedente = "87654321", .DigitoCodigoCedente = "0", .NossoNumero = "12345678901234567", .Carteira = "18"},
     "5", "0000001234567890123456718",
     "00191971200001234560000001234567890123456718", "00190.00009 01234.567897 01234.567186 1 97120000123456",
     {"1234-5/87654321-0", "12345678901234567-5", "18", "DM", "USO"}},
    {"001 convenio de 6", "001", QDate(2025, 2, 22), 99,
     {.CodigoAgencia = "3064", .DigitoAgencia = "X", .CodigoConvenio = "123456", .CodigoCedente = "00012345", .DigitoCodigoCedente = "3", .NossoNumero = "12345678901", .Carteira = "17"},
     "0", "1234567890130640001234517",
     "00191100000000000991234567890130640001234517", "00191.23454 67890.130643 00012.345179 1 10000000000099",
     {"3064-X/00012345-3", "12345678901", "17", "DM", ""}},
    {"004", "004", QDate(2024, 5, 10), 500000,
     {.CodigoAgencia = "0016", .DigitoAgencia = "1", .NumeroConta = "12345", .DigitoConta = "6", .CodigoCedente = "7654321", .DigitoCodigoCedente = "9", .NossoNumero = "1234567", .Carteira = "21"},
     "9", "0016001234561234567921000",
     "00493971200005000000016001234561234567921000", "00490.01605 01234.561239 45679.210000 3 97120000500000",
     {"0016-1/7654321-9", "1234567-9", "21", "DM", ""}},
    {"021 digito ASBACE elevado", "021", QDate(2024, 5, 10), 250075,
     {.CodigoAgencia = "0123", .NumeroConta = "1234567", .DigitoConta = "8", .CodigoCedente = "12345678901", .DigitoCodigoCedente = "2", .NossoNumero = "00000004", .Carteira = "11"},
     "34", "0000000400012345678402118",
     "02198971200002500750000000400012345678402118", "02190.00007 00400.012340 56784.021182 8 97120000250075",
     {"0123/12345678901-2", "00000004-34", "11", "DM", ""}},
    {"021", "021", QDate(2024, 5, 10), 1000,
     {.CodigoAgencia = "123", .NumeroConta = "98765432109876", .DigitoConta = "5", .CodigoCedente = "1", .DigitoCodigoCedente = "0", .NossoNumero = "00000123", .Carteira = "2"},
     "60", "0000012387654321095402167",
     "02191971200000010000000012387654321095402167", "02190.00007 12387.654325 10954.021670 1 97120000001000",
     {"0123/00000000001-0", "00000123-60", "02", "DM", ""}},
    {"033 numero de 12", "033", QDate(2030, 1, 2), 1234567,
     {.CodigoAgencia = "4321", .CodigoCedente = "1234567", .NossoNumero = "123456789012", .Carteira = "101"},
     "3", "9123456712345678901230101",
     "03397277500012345679123456712345678901230101", "03399.12347 56712.345679 89012.301019 7 27750001234567",
     {"4321/1234567", "123456789012-3", "101", "DM", ""}},
    {"033 numero de 7", "033", QDate(2024, 5, 10), 1234567,
     {.CodigoAgencia = "4321", .CodigoCedente = "123456789", .NossoNumero = "1234567", .Carteira = "102"},
     "9", "9345678900000123456790102",
     "03399971200012345679345678900000123456790102", "03399.34564 78900.000122 34567.901029 9 97120001234567",
     {"4321/123456789", "1234567-9", "102", "DM", ""}},
    {"094 digito P", "094", QDate(2024, 5, 10), 77700,
     {.CodigoAgencia = "0001", .DigitoAgencia = "9", .UsoBanco = "ab", .CodigoCedente = "123456789012", .DigitoCodigoCedente = "1", .NossoNumero = "0000000001", .Carteira = "09"},
     "P", "1234567890120000000001093",
     "09498971200000777001234567890120000000001093", "09491.23459 67890.120008 00000.010934 8 97120000077700",
     {"0001-9/123456789012-1", "0000000001-P", "09", "DM", "00000AB"}},
    {"104 cedente de 6 e digito", "104", QDate(2024, 5, 10), 15000,
     {.CodigoAgencia = "1234", .CodigoCedente = "123456", .DigitoCodigoCedente = "7", .NossoNumero = "14000000000012345", .Carteira = "RG", .EspecieDocumento = edDuplicataMercantil},
     "0", "1234567000100040000123450",
     "10491971200000150001234567000100040000123450", "10491.23456 67000.100049 00001.234509 1 97120000015000",
     {"1234/123456-7", "14000000000012345-0", "RG", "DM", ""}},
    {"104 cedente de 7 posicoes", "104", QDate(2024, 5, 10), 15000,
     {.CodigoAgencia = "0655", .CodigoCedente = "1234567", .DigitoCodigoCedente = "0", .Cedente7posicoes = true, .NossoNumero = "24000000000054321", .Carteira = "SR", .EspecieDocumento = edAluguel},
     "0", "1234567000200040000543216",
     "10495971200000150001234567000200040000543216", "10491.23456 67000.200047 00005.432166 5 97120000015000",
     {"0655/1234567-0", "24000000000054321-0", "SR", "", ""}},
    {"212", "212", QDate(2024, 5, 10), 333333,
     {.CodigoAgencia = "0001", .DigitoAgencia = "2", .UsoBanco = "  x  ", .CodigoConvenio = "1234567", .CodigoCedente = "12345678", .DigitoCodigoCedente = "9", .NossoNumero = "0000012345", .Carteira = "110"},
     "1", "0001110123456700000123451",
     "21295971200003333330001110123456700000123451", "21290.00119 10123.456708 00001.234517 5 97120000333333",
     {"00001/123456789", "00012/110/0000012345-1", "110", "DM", "x"}},
    {"224", "224", QDate(2024, 5, 10), 10,
     {.CodigoAgencia = "0002", .UsoBanco = "  x  ", .CodigoConvenio = "7654321", .CodigoCedente = "123456789", .DigitoCodigoCedente = "1", .NossoNumero = "1234567890", .Carteira = "112"},
     "4", "0002112765432112345678904",
     "22498971200000000100002112765432112345678904", "22490.00213 12765.432112 23456.789041 8 97120000000010",
     {"0002/1234567891", "0002/112/1234567890-4", "112", "DM", "  x  "}},
    {"237 digito P", "237", QDate(2024, 5, 10), 100000,
     {.CodigoAgencia = "1234", .DigitoAgencia = "5", .NumeroConta = "0012345", .UsoBanco = "  u ", .CodigoCedente = "1234567", .DigitoCodigoCedente = "0", .NossoNumero = "00000000002", .Carteira = "09"},
     "P", "1234090000000000200123450",
     "23798971200001000001234090000000000200123450", "23791.23405 90000.000001 02001.234505 8 97120000100000",
     {"1234-5/1234567-0", "09/00000000002-P", "09", "DM", "  u "}},
    {"237 digito 0", "237", QDate(2024, 5, 10), 100000,
     {.CodigoAgencia = "1234", .DigitoAgencia = "5", .NumeroConta = "0012345", .CodigoCedente = "123456789", .DigitoCodigoCedente = "0", .NossoNumero = "00000000007", .Carteira = "09"},
     "0", "1234090000000000700123450",
     "23799971200001000001234090000000000700123450", "23791.23405 90000.000001 07001.234504 9 97120000100000",
     {"1234-5/123456789-0", "09/00000000007-0", "09", "DM", ""}},
    {"237 regra padrao", "237", QDate(2024, 5, 10), 4567,
     {.CodigoAgencia = "0789", .DigitoAgencia = "0", .NumeroConta = "7654321", .UsoBanco = "ab", .NossoNumeroRegraPadrao = 1, .CodigoCedente = "1234", .DigitoCodigoCedente = "5", .NossoNumero = "20240000123", .Carteira = "09"},
     "P", "0789092024000012376543210",
     "23799971200000045670789092024000012376543210", "23790.78906 92024.000017 23765.432101 9 97120000004567",
     {"0789-0/0001234-5", "009/2024/0000123-P", "009", "DM", "00000AB"}},
    {"237 correspondente 320", "237", QDate(2024, 5, 10), 4567,
     {.CodigoAgencia = "0789", .DigitoAgencia = "0", .NumeroConta = "7654321", .BancoCorrespondente = "320", .CodigoAgenciaCorrespondente = "45", .CodigoCedente = "1", .DigitoCodigoCedente = "1", .NossoNumero = "123456789", .Carteira = "09"},
     "0", "0789090012345678976543210",
     "23793971200000045670789090012345678976543210", "23790.78906 90012.345675 89765.432102 3 97120000004567",
     {"0789-0/0000001-1", "09/00123456789-0", "09", "DM", ""}},
    {"237 correspondente 422", "237", QDate(2024, 5, 10), 4567,
     {.CodigoAgencia = "0789", .DigitoAgencia = "0", .NumeroConta = "7654321", .BancoCorrespondente = "422", .CodigoCedente = "1", .DigitoCodigoCedente = "1", .NossoNumero = "12345678", .Carteira = "09"},
     "6", "0789092412345678976543210",
     "23795971200000045670789092412345678976543210", "23790.78906 92412.345677 89765.432102 5 97120000004567",
     {"0789-0/0000001-1", "09/24123456789-6", "09", "DM", "CIP130"}},
    {"237 correspondente 422 numero longo", "237", QDate(2024, 5, 10), 4567,
     {.CodigoAgencia = "0789", .DigitoAgencia = "0", .NumeroConta = "7654321", .BancoCorrespondente = "422", .UsoBanco = " x ", .CodigoCedente = "1", .DigitoCodigoCedente = "1", .NossoNumero = "9912345678", .Carteira = "09"},
     "6", "0789092412345678976543210",
     "23795971200000045670789092412345678976543210", "23790.78906 92412.345677 89765.432102 5 97120000004567",
     {"0789-0/0000001-1", "09/24123456788-6", "09", "DM", "x"}},
    {"237 correspondente 229", "237", QDate(2024, 5, 10), 4567,
     {.CodigoAgencia = "0789", .DigitoAgencia = "0", .NumeroConta = "7654321", .BancoCorrespondente = "229", .CodigoCedente = "7777777", .DigitoCodigoCedente = "1", .NossoNumero = "12345678901", .Carteira = "09"},
     "0", "0789091234567890177777770",
     "23797971200000045670789091234567890177777770", "23790.78906 91234.567898 01777.777705 7 97120000004567",
     {"0789-0/7777777-1", "09/12345678901-0", "09", "DM", ""}},
    {"237 correspondente 707", "237", QDate(2024, 5, 10), 4567,
     {.CodigoAgencia = "0789", .DigitoAgencia = "0", .NumeroConta = "7654321", .BancoCorrespondente = "707", .CodigoCedente = "6666666", .DigitoCodigoCedente = "1", .NossoNumero = "12345678901", .Carteira = "09"},
     "0", "0789091234567890166666660",
     "23795971200000045670789091234567890166666660", "23790.78906 91234.567898 01666.666605 5 97120000004567",
     {"0789-0/6666666-1", "09/12345678901-0", "09", "DM", ""}},
    {"246", "246", QDate(2024, 5, 10), 9999999999,
     {.CodigoAgencia = "0001", .DigitoAgencia = "2", .CodigoConvenio = "1234567", .CodigoCedente = "12345678", .DigitoCodigoCedente = "9", .NossoNumero = "0000054321", .Carteira = "110"},
     "1", "0001110123456700000543211",
     "24694971299999999990001110123456700000543211", "24690.00117 10123.456708 00005.432117 4 97129999999999",
     {"00001/123456789", "00012/110/0000054321-1", "110", "DM", ""}},
    {"275", "275", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "1234", .NumeroConta = "1234567", .DigitoConta = "8", .NossoNumero = "1234567890123", .Carteira = "1"},
     "5", "1234123456781234567890123",
     "27596971200001234561234123456781234567890123", "27591.23413 23456.781238 45678.901237 6 97120000123456",
     {"1234/1234567-8", "001234567890123-5", "1", "", ""}},
    {"329", "329", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "0001", .NumeroConta = "1234567", .CodigoCedente = "12345678", .DigitoCodigoCedente = "4", .NossoNumero = "12345678901", .Carteira = "01"},
     "1", "0001011234567890112345670",
     "32991971200001234560001011234567890112345670", "32990.00103 11234.567896 01123.456707 1 97120000123456",
     {"0001/12345678-4", "12345678901-1", "001", "DM", "<u>"}},
    {"341", "341", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "0057", .NumeroConta = "12345", .UsoBanco = " CIP ", .CodigoCedente = "12345", .DigitoCodigoCedente = "6", .NossoNumero = "12345678", .Carteira = "109"},
     "0", "1091234567800057123457000",
     "34195971200001234561091234567800057123457000", "34191.09123 34567.800056 71234.570001 5 97120000123456",
     {"0057/12345-6", "109/12345678-0", "109", "DM", "CIP"}},
    {"347", "347", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "1234", .CodigoCedente = "1234567", .NossoNumero = "1234567890123", .Carteira = "20", .EspecieDocumento = edDuplicataServicoIndicacao},
     "0", "1234123456751234567890123",
     "34796971200001234561234123456751234567890123", "34791.23410 23456.751231 45678.901237 6 97120000123456",
     {"1234.1234567.5", "1234567890123", "20", "08", ""}},
    {"356", "356", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "1234", .NumeroConta = "1234567", .NossoNumero = "1234567890123", .Carteira = "56"},
     "5", "1234123456751234567890123",
     "35695971200001234561234123456751234567890123", "35691.23411 23456.751231 45678.901237 5 97120000123456",
     {"1234/1234567-9", "7890123", "56", "DM", ""}},
    {"399 registrada", "399", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "1234", .NumeroConta = "12345", .DigitoConta = "67", .UsoBanco = "u", .NossoNumero = "1234567890"},
     "3", "1234567890312341234567001",
     "39992971200001234561234567890312341234567001", "39991.23452 67890.312340 12345.670017 2 97120000123456",
     {"1234/12345-67", "1234567890-3", "<c>", "", "u"}},
    {"399 registrada correspondente 637", "399", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "1234", .NumeroConta = "123456", .DigitoConta = "7", .BancoCorrespondente = "637", .NossoNumero = "1234567890"},
     "3", "1234567890312341234567001",
     "39992971200001234561234567890312341234567001", "39991.23452 67890.312340 12345.670017 2 97120000123456",
     {"1234/123456-7", "1234567890-3", "<c>", "", ""}},
    {"399 sem registro", "399", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "1234", .NumeroConta = "12345", .DigitoConta = "67", .CodigoCedente = "1234567", .NossoNumero = "1234567890123456", .CobrancaRegistrada = 0, .DataJuliana = "1304"},
     "5", "1234567123456789012313042",
     "39991971200001234561234567123456789012313042", "39991.23452 67123.456781 90123.130420 1 97120000123456",
     {"<a>", "<n>", "<c>", "", "<u>"}},
    {"409", "409", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "1234", .DigitoAgencia = "5", .CodigoCedente = "123456", .DigitoCodigoCedente = "7", .NossoNumero = "1234567890", .Carteira = "5"},
     "0", "0424051012345123456789007",
     "40997971200001234560424051012345123456789007", "40990.42402 51012.345123 34567.890073 7 97120000123456",
     {"1234-5/123456-7", "1/12345678900/7", "5  ", "DM", ""}},
    {"422", "422", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "12345", .NumeroConta = "12345678", .CodigoCedente = "12345678", .DigitoCodigoCedente = "9", .NossoNumero = "12345678", .Carteira = "02"},
     "9", "7123451234567891234567892",
     "42298971200001234567123451234567891234567892", "42297.12346 51234.567892 12345.678929 8 97120000123456",
     {"12345/12345678-9", "12345678-9", "02", "DM", ""}},
    {"453 digito 0", "453", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "1234", .NumeroConta = "7654321", .DigitoConta = "3", .TipoConta = "01", .UsoBanco = "USO", .TipoContrato = "12", .NumeroContrato = "1234567", .DigitoContrato = "8", .NossoNumero = "0000002"},
     "0", "0234121234567800000020000",
     "45394971200001234560234121234567800000020000", "45390.23418 21234.567804 00000.200006 4 97120000123456",
     {"1234 01.7654321-3", "0000002-0", "CV", "DM", "0000000USO"}},
    {"453", "453", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "1234", .NumeroConta = "7654321", .DigitoConta = "3", .TipoConta = "01", .TipoContrato = "12", .NumeroContrato = "1234567", .DigitoContrato = "8", .NossoNumero = "1234567"},
     "2", "0234121234567812345672000",
     "45396971200001234560234121234567812345672000", "45390.23418 21234.567812 23456.720004 6 97120000123456",
     {"1234 01.7654321-3", "1234567-2", "CV", "DM", "0000000000"}},
    {"457", "457", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "0001", .DigitoAgencia = "1", .NumeroConta = "1234567", .UsoBanco = " u ", .CodigoCedente = "123", .DigitoCodigoCedente = "0", .NossoNumero = "12345678901", .Carteira = "01"},
     "1", "0001011234567890112345670",
     "45793971200001234560001011234567890112345670", "45790.00102 11234.567896 01123.456707 3 97120000123456",
     {"0001-1/0000123-0", "01/12345678901-1", "01", "DM", " u "}},
    {"479", "479", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "01", .CodigoCedente = "123456789", .NossoNumero = "12345678901234", .Carteira = "7"},
     "0", "1234567891234567890123408",
     "47994971200001234561234567891234567890123408", "47991.23452 67891.234568 78901.234084 4 97120000123456",
     {"01/123456789", "12345678901234-0", "7  ", "DM", ""}},
    {"604", "604", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "0001", .DigitoAgencia = "7", .CodigoConvenio = "1234567", .CodigoCedente = "12345678", .DigitoCodigoCedente = "9", .NossoNumero = "9876543210", .Carteira = "121"},
     "6", "0001121123456798765432106",
     "60495971200001234560001121123456798765432106", "60490.00117 21123.456796 87654.321063 5 97120000123456",
     {"00017/123456789", "00017/121/9876543210-6", "121", "DM", ""}},
    {"643", "643", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "0001", .DigitoAgencia = "7", .UsoBanco = " u ", .CodigoConvenio = "1234567", .CodigoCedente = "12345678", .DigitoCodigoCedente = "9", .NossoNumero = "9876543210", .Carteira = "121"},
     "6", "0001121123456798765432106",
     "64396971200001234560001121123456798765432106", "64390.00115 21123.456796 87654.321063 6 97120000123456",
     {"0001/2345678", "0001/121/98765432106", "121", "DM", " u "}},
    {"653", "653", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "0001", .CodigoEmpresaBanco = "87654321", .CodigoCedente = "123456789", .DigitoCodigoCedente = "0", .NossoNumero = "12345678", .Carteira = "110"},
     "2", "3000012345678876543210000",
     "65397971200001234563000012345678876543210000", "65393.00001 12345.678879 65432.100009 7 97120000123456",
     {"0001/123456789-0", "12345678", "110", "DM", ""}},
    {"707", "707", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "0001", .DigitoAgencia = "7", .UsoBanco = " u ", .CodigoConvenio = "1234567", .CodigoCedente = "1234567", .DigitoCodigoCedente = "9", .NossoNumero = "9876543210", .Carteira = "121"},
     "6", "0001121123456798765432106",
     "70796971200001234560001121123456798765432106", "70790.00118 21123.456796 87654.321063 6 97120000123456",
     {"0001-7/1234567-9", "00017/121/9876543210-6", "121", "DM", " u "}},
    {"745", "745", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "0001", .CodigoConvenio = " 123456789 ", .NossoNumero = "12345678901", .Carteira = "112", .EspecieDocumento = edDuplicataMercantialIndicacao},
     "0", "3112123456789123456789010",
     "74595971200001234563112123456789123456789010", "74593.11218 23456.789124 34567.890107 5 97120000123456",
     {"0001/123456789", "2345678901-0", "<c>", "DMI", ""}},
    {"745 outra especie", "745", QDate(2024, 5, 10), 100,
     {.CodigoAgencia = "1", .CodigoConvenio = "1", .NossoNumero = "1", .Carteira = "1"},
     "9", "3001000000001000000000019",
     "74596971200000001003001000000001000000000019", "74593.00104 00000.001008 00000.000190 6 97120000000100",
     {"0001/000000001", "0000000001-9", "<c>", "<e>", ""}},
    {"748", "748", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "1234", .PostoAgencia = "56", .CodigoCedente = "12345", .NossoNumero = "24100001", .Carteira = "1"},
     "0", "1124100001012345612345109",
     "74892971200001234561124100001012345612345109", "74891.12412 00001.012343 56123.451090 2 97120000123456",
     {"1234.56.12345", "24/100001-0", "001", "DM", "<u>"}},
    {"748 cedente zerado", "748", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "1234", .PostoAgencia = "56", .NumeroConta = "54321", .UsoBanco = "x", .CodigoCedente = "00000", .NossoNumero = "24100002", .Carteira = "3", .CobrancaRegistrada = 0},
     "0", "3324100002012345654321102",
     "74899971200001234563324100002012345654321102", "74893.32416 00002.012342 56543.211025 9 97120000123456",
     {"1234.56.00000", "24/100002-0", "003", "DM", "000000X"}},
    {"756 parcela 1", "756", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "4327", .ImprimirDigitoBoleto = 1, .CodigoCedente = "000123456", .DigitoCodigoCedente = "7", .NossoNumero = "1234567", .Carteira = "1", .Parcela = "1"},
     "3", "1432701123456712345673100",
     "75699971200001234561432701123456712345673100", "75691.43279 01123.456715 23456.731001 9 97120000123456",
     {"4327/1234567", "1234567-3", "1", "DM", ""}},
    {"756 parcela 001", "756", QDate(2024, 5, 10), 123456,
     {.CodigoAgencia = "4327", .CodigoCedente = "000123456", .DigitoCodigoCedente = "7", .NossoNumero = "1234567", .Carteira = "1", .Parcela = "001"},
     "3", "1432701123456712345673001",
     "75691971200001234561432701123456712345673001", "75691.43279 01123.456715 23456.730011 1 97120000123456",
     {"4327/1234567", "1234567", "1", "DM", ""}},
};
// clang-format on

TbqTitulo montar(const Caso& c) {
    // Starts from a new title and copies every member of Entrada, so a member left out of a row
    // carries the same value a new title is meant to have. A member added to Entrada needs its own
    // line here; without it the rows would set a value that never reaches the rules.
    TbqTitulo t;
    const Entrada& e = c.entrada;
    // It has to be a reference. With a plain auto the assignments below would fill a copy and the
    // title would keep an empty account.
    auto& conta = t.Cedente.ContaBancaria;
    // The code set here is what makes the title's own methods, such as DigitoNossoNumero and
    // CodigoBarra, follow this bank; the tests look up the same code separately with
    // FindBankRules.
    conta.Banco.SetCodigo(QString::fromLatin1(c.banco));
    conta.CodigoAgencia = e.CodigoAgencia;
    conta.DigitoAgencia = e.DigitoAgencia;
    conta.PostoAgencia = e.PostoAgencia;
    conta.NumeroConta = e.NumeroConta;
    conta.DigitoConta = e.DigitoConta;
    conta.BancoCorrespondente = e.BancoCorrespondente;
    conta.CodigoAgenciaCorrespondente = e.CodigoAgenciaCorrespondente;
    conta.TipoConta = e.TipoConta;
    conta.UsoBanco = e.UsoBanco;
    conta.TipoContrato = e.TipoContrato;
    conta.NumeroContrato = e.NumeroContrato;
    conta.DigitoContrato = e.DigitoContrato;
    conta.ImprimirDigitoBoleto = e.ImprimirDigitoBoleto;
    conta.NossoNumeroRegraPadrao = e.NossoNumeroRegraPadrao;
    t.Cedente.CodigoConvenio = e.CodigoConvenio;
    t.Cedente.CodigoEmpresaBanco = e.CodigoEmpresaBanco;
    t.Cedente.CodigoCedente = e.CodigoCedente;
    t.Cedente.DigitoCodigoCedente = e.DigitoCodigoCedente;
    t.Cedente.Cedente7posicoes = e.Cedente7posicoes;
    t.NossoNumero = e.NossoNumero;
    t.Carteira = e.Carteira;
    t.EspecieDocumento = e.EspecieDocumento;
    t.Parcela = e.Parcela;
    t.CobrancaRegistrada = e.CobrancaRegistrada;
    t.DataJuliana = e.DataJuliana;
    // The table holds a plain date and the title a date with time, so the conversion fixes the
    // hour and the factor depends on the day alone.
    t.DataVencimento = TDateTime::FromDate(c.vencimento);
    // Goes from cents straight to the amount: 123456 becomes 1234.56 and is written back in the
    // barcode as 0000123456.
    t.ValorDocumento = Currency::FromCents(c.centavos);
    return t;
}

// Runs each TEST_P once for every row of casos and gives it the row through GetParam. The clock is
// replaced around each test, so the tests can run singly or in any order with the same result.
class RegrasDosBancos : public ::testing::TestWithParam<Caso> {
protected:
    // Bank 237's correspondent 422 writes the year of the clock.
    void SetUp() override {
        // The year is what counts: 2024 puts 24 in front of the eight digits, so the number
        // 12345678 appears in the free field as 2412345678. With the real clock the two rows for
        // correspondent 422 would stop matching when the year changes.
        praxo::SetLocalClock([] { return QDateTime(QDate(2024, 6, 1), QTime(9, 0)); });
    }
    // Replaces the fixed clock with an empty function. Otherwise the clock would stay in June 2024
    // for tests that run later in the same process.
    void TearDown() override { praxo::SetLocalClock({}); }
};

// Checks a row from the inside out: digit, free field, barcode, typeable line, printed texts. The
// earliest failing line therefore points to the step at fault, since the later values are built on
// the earlier ones.
TEST_P(RegrasDosBancos, DigitoCampoLivreCodigoDeBarrasLinhaETextos) {
    const Caso& c = GetParam();
    // Not const, because building the barcode also writes ChaveASBACE on the title, which is
    // checked further down.
    TbqTitulo t = montar(c);
    EXPECT_EQ(t.DigitoNossoNumero(), c.digito);

    // Asked for directly, so that the free field is compared on its own before it is seen inside
    // the barcode. The assertion that follows ends the test when the bank has no rules, ahead of
    // the first use of the pointer.
    const BankRules* regras = FindBankRules(QString::fromLatin1(c.banco));
    ASSERT_NE(regras, nullptr);
    EXPECT_EQ(regras->GetCampoLivreCodigoBarra(t), c.campoLivre);

    // Must come before the check of ChaveASBACE, which this call fills in for bank 021 and leaves
    // empty for the other banks.
    const TbqCobCodBar codigo = t.CodigoBarra();
    EXPECT_EQ(codigo.Codigo, c.codigoBarra);
    EXPECT_EQ(codigo.LinhaDigitavel(), c.linhaDigitavel);
    // Both directions matter: bank 021 must leave its free field here, and any other bank must
    // leave nothing, or a title moved between banks would carry a key that is not its own.
    EXPECT_EQ(t.ChaveASBACE, QLatin1String(c.banco) == QLatin1String("021") ? c.campoLivre : QString());

    // A second reading of the interbank rules agrees with the engine.
    EXPECT_TRUE(praxo::test::HasValidGeneralDigit(codigo.Codigo.toStdString()));
    // Goes back from the typeable line to the 44 digits, which shows that the reordering loses
    // nothing. For bank 341 the groups 34191.09123, 34567.800056 and 71234.570001 end in the check
    // digits 3, 6 and 1. Without these, the first gives 3419 and 10912, and the others give
    // 3456780005 and 7123457000, the rest of the free field. The general digit 5 and the final 14
    // digits go back in between.
    EXPECT_EQ(praxo::test::BarcodeFromTypeableLine(codigo.LinhaDigitavel().toStdString()), codigo.Codigo.toStdString());

    // The marks tell a text the bank left alone from one it set to empty. In the unregistered row
    // of bank 399 four marks survive while the kind comes back empty, a difference that empty
    // starting values would hide.
    BoletoTexts textos{"<a>", "<n>", "<c>", "<e>", "<u>"};
    ASSERT_TRUE(FormatarBoletoDoBanco(t, textos));
    // The order must match the order of the texts in Caso. The extra parentheses are needed
    // because the preprocessor would take the commas inside the braces as separators of macro
    // arguments.
    EXPECT_EQ((QStringList{textos.AgenciaCodigoCedente, textos.NossoNumero, textos.Carteira, textos.EspecieDocumento,
                           textos.UsoBanco}),
              c.textos);
}

// The free field a bank's rules build gives its nosso número back, exactly: the reading a
// scanned boleto finds its title by. Unregistered HSBC carries the number without its last
// three characters; Bradesco's correspondent 422 its last 8 digits.
TEST_P(RegrasDosBancos, ONossoNumeroSeLeDeVoltaDoCampoLivre) {
    // Takes the opposite way to the previous test: the rules write the number into the free field
    // and NossoNumeroNoCampoLivre reads it out again. The expected value comes from the row's own
    // number, not from its campoLivre, so a writer and a reader that disagree about a position
    // fail here.
    const Caso& c = GetParam();
    const QString campoLivre = FindBankRules(QString::fromLatin1(c.banco))->GetCampoLivreCodigoBarra(montar(c));
    const auto leitura = NossoNumeroNoCampoLivre(QString::fromLatin1(c.banco), campoLivre);
    // Stops the test when the bank has no reading at all, because the lines below dereference the
    // optional. A reading that exists but failed is a different outcome, reported through erro.
    ASSERT_TRUE(leitura.has_value());
    EXPECT_EQ(leitura->erro, QString());
    // The free field has a fixed width and pads the number with zeros, so both sides are compared
    // without them. The 123456789 of a bank 237 row is stored as 00123456789 and both reduce to
    // 123456789. A number made of zeros alone becomes an empty text. The argument is taken by
    // value, so the caller's text keeps its zeros.
    auto semZeros = [](QString n) {
        while (n.startsWith(u'0')) n.remove(0, 1);
        return n;
    };
    const QString numero = c.entrada.NossoNumero;
    // The row's number 1234567890123456 has 16 digits and the field holds the first 13,
    // 1234567890123. The full number cannot be rebuilt, so the comparison is made on what remains
    // after dropping 456.
    if (QLatin1String(c.banco) == QLatin1String("399") && c.entrada.CobrancaRegistrada == 0) {
        EXPECT_EQ(semZeros(leitura->semTresUltimos), semZeros(numero.left(numero.size() - 3)));
        return;
    }
    // Taking the last eight on the expected side covers both rows: 12345678 is used whole, and
    // 9912345678 loses its 99. The digits are compared with their zeros, since the width is fixed
    // at eight.
    if (c.entrada.BancoCorrespondente == QLatin1String("422")) {
        EXPECT_EQ(leitura->ultimos8, numero.right(8));
        return;
    }
    // A reading can offer several candidate numbers, and it is enough that one of them is the
    // number of the row. On failure the message lists the candidates beside the free field they
    // were read from.
    QStringList lidos;
    for (const QString& n : leitura->numeros) lidos << semZeros(n);
    EXPECT_TRUE(lidos.contains(semZeros(numero))) << lidos.join(u',').toStdString() << " in " << campoLivre.toStdString();
    // One changed digit of Caixa's field fails its own check digit.
    if (QLatin1String(c.banco) == QLatin1String("104")) {
        // Position 20 lies inside the last nine digits of the number. For 14000000000012345 the
        // field is 1234567, 000, 1, 000, 4, 000012345 and the check digit 0, so this turns the 2
        // into a 3 while the check digit stays as it was.
        QString trocado = campoLivre;
        // A 9 wraps round to 0 because the character after it is not a digit; the altered field
        // has to remain 25 digits to be refused for its check digit and not for its form.
        trocado[20] = trocado[20] == u'9' ? u'0' : QChar(trocado[20].unicode() + 1);
        // The reading still returns a value here and puts the refusal in erro, which is why the
        // optional is dereferenced and the text is examined.
        EXPECT_FALSE(NossoNumeroNoCampoLivre(u"104", trocado)->erro.isEmpty());
    }
}

// Generates one test per row and per TEST_P, with names like
// Bancos/RegrasDosBancos.ONossoNumeroSeLeDeVoltaDoCampoLivre/237_digito_P, so a single row can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(Bancos, RegrasDosBancos, ::testing::ValuesIn(casos), [](const auto& info) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores in a parameter name. The cast
    // matters because std::isalnum is undefined for a negative char, which a byte outside ASCII
    // can be.
    for (char ch : std::string(info.param.nome)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

// A nosso número longer than the bank's field is refused naming the field, never cut into
// another title's number; zeros on its left are no digits of it. Bradesco's correspondent 422
// is the one rule that keeps the last 8 digits of a longer number, as the bank's own layout
// defines the field: there the free field is that of the last 8 digits.
TEST_P(RegrasDosBancos, NossoNumeroMaiorQueOCampoERecusado) {
    const Caso& c = GetParam();
    const BankRules* regras = FindBankRules(QString::fromLatin1(c.banco));
    ASSERT_NE(regras, nullptr);
    Caso comZeros = c;
    // Up to 47 characters long, yet the same number, so the free field must equal the row's own.
    // Rules that measured the text before removing its zeros would refuse it.
    comZeros.entrada.NossoNumero = QString(30, u'0') + c.entrada.NossoNumero;
    EXPECT_EQ(regras->GetCampoLivreCodigoBarra(montar(comZeros)), c.campoLivre);

    Caso longo = c;
    // Forty characters starting with a significant 1, more than the 25 digits of a whole free
    // field, so it fits no bank. Its tail is all zeros: a rule that cut it on the left would
    // quietly produce the field of number 0.
    longo.entrada.NossoNumero = QStringLiteral("1") + QString(39, u'0');
    if (c.entrada.BancoCorrespondente == QLatin1String("422")) {
        Caso ultimos8 = c;
        // These are the last eight digits of the long number, so both must lead to the same free
        // field, including the check digit that follows them.
        ultimos8.entrada.NossoNumero = QString(8, u'0');
        const QString esperado = regras->GetCampoLivreCodigoBarra(montar(ultimos8));
        // Position 6 comes after four digits of agency and two of carteira. The ten digits from
        // there are the year 24 of the fixed clock and the eight digits kept.
        EXPECT_EQ(esperado.mid(6, 10), QStringLiteral("2400000000")) << "year and the last 8 digits";
        EXPECT_EQ(regras->GetCampoLivreCodigoBarra(montar(longo)), esperado);
        Caso outroNoInicio = c;
        // Repeats the check with digits other than zero: 712345678 must give the row's own free
        // field, which shows that the 7 in front affects neither the number nor its check digit.
        outroNoInicio.entrada.NossoNumero = QStringLiteral("7") + c.entrada.NossoNumero.right(8);
        EXPECT_EQ(regras->GetCampoLivreCodigoBarra(montar(outroNoInicio)), c.campoLivre);
        return;
    }
    try {
        // Getting past this call means that the number was accepted, so the next line records a
        // failure and prints the field that came out.
        const QString campoLivre = regras->GetCampoLivreCodigoBarra(montar(longo));
        ADD_FAILURE() << c.nome << ": " << campoLivre.toStdString();
    } catch (const praxo::Error& e) {
        // Looks for the part of the message that names the field and the bank, leaving the rest of
        // its wording free. An exception of another type is not caught here and fails the test as
        // well.
        EXPECT_TRUE(e.message().contains(QStringLiteral("campo nosso número do banco ") + QLatin1String(c.banco)))
            << e.message().toStdString();
    }
}

// A plain TEST that runs once over the whole table, without the fixture and its clock. It guards
// the table itself: a bank added to the registry fails here until casos has a row for it.
TEST(RegrasDosBancos, TodosOsBancosTemCasoProprio) {
    // Several rows of one bank, like those of 237, fall together into one entry. The code is
    // turned into the form of a registered class name, 237 into TbqBanco237, because the registry
    // is compared by ClassName.
    std::set<QString> cobertos;
    for (const Caso& c : casos) cobertos.insert(QStringLiteral("TbqBanco") + QLatin1String(c.banco));
    for (const BankRules* regras : RegisteredBankClasses())
        EXPECT_TRUE(cobertos.count(QString::fromLatin1(regras->ClassName))) << regras->ClassName;
}

} // namespace
