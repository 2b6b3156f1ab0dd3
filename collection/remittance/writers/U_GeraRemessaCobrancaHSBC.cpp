// HSBC CNAB 400 remittance (bank 399): the agency and account in the header and on every
// detail, the guarantor when the account prints one, line numbers from the query.
#include "Cnab400Layouts.h"
#include "UnitsOtherBanks.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace cnab400;

const QString kSubject = QStringLiteral("o Banco HSBC");

// Agency in 4, account in 5 and its digit in 2, each its first characters, zeros left.
QString conta(const Row& row) {
    return CompletaZerosEsquerda(row.Text(QStringLiteral("PREFIXO_AGENCIA")).left(4), 4) +
           CompletaZerosEsquerda(row.Text(QStringLiteral("CONTA_CORRENTE")).left(5), 5) +
           CompletaZerosEsquerda(row.Text(QStringLiteral("DIGITO_CONTA_CORRENTE")).left(2), 2);
}

// The payer's kind of inscription: "01" and "02" as they are, anything else "99".
QString tipoInscricaoCliente(const Row& row) {
    const qint64 tipo = row.Integer(QStringLiteral("TIPO_INSCRICAO_CLIENTE"));
    return tipo == 1 || tipo == 2 ? CompletaZerosEsquerda(row.Text(QStringLiteral("TIPO_INSCRICAO_CLIENTE")), 2)
                                  : QStringLiteral("99");
}

// Protest days when there are any, else blanks.
QString diasProtesto(const Row& row) {
    return row.Integer(QStringLiteral("DIAS_PROTESTO")) != 0
               ? CompletaZerosEsquerda(row.Text(QStringLiteral("DIAS_PROTESTO")), 2)
               : QStringLiteral("  ");
}

const RecordLayout& header() {
    static const RecordLayout layout = Overlay(HeaderBpi(), {
        {27, 27, Lit("0")},
        {28, 31, Col("PREFIXO_AGENCIA"), FirstZeros},
        {32, 33, Lit("55")},
        {34, 44, Choice("agência e conta", conta)},
        {45, 46, Blanks()},
        {47, 76, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {77, 79, Lit("399")},
        {80, 94, Lit("HSBC"), BlanksRight},
        {109, 110, Blanks()},
        {111, 117, Lit("LANCV08")},
        {118, 394, Blanks()},
    });
    return layout;
}

const RecordLayout& detalhe() {
    static const RecordLayout layout = Overlay(Detail(), {
        {18, 18, Lit("0")},
        {19, 22, Col("PREFIXO_AGENCIA"), FirstZeros},
        {23, 24, Lit("55")},
        {25, 35, Choice("agência e conta", conta)},
        {36, 37, Blanks()},
        {63, 73, Col("NOSSO_NUMERO"), FirstUpperZeros},
        {74, 79, Zeros()},
        {80, 90, Zeros()},
        {91, 96, Zeros()},
        {97, 107, Zeros()},
        {108, 108, Col("CARTEIRA_IMPRESSAO"), FirstZeros},
        {140, 142, Lit("399")},
        {148, 149, Col("ESPECIE_BOLETO"), ZerosLeft},
        {219, 220, Choice("TIPO_INSCRICAO_CLIENTE", tipoInscricaoCliente)},
        {275, 312, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {313, 314, Blanks()},
        {352, 390, Choice("SACADOR_AVALISTA", SacadorQuandoImpresso), FirstUpperBlanksNormalised},
        {391, 391, Blanks()},
        {392, 393, Choice("DIAS_PROTESTO", diasProtesto)},
        {394, 394, Col("MOEDA"), ZerosLeft},
    });
    return layout;
}

void GeraRemessaCobrancaHSBC(WriterRun& run) {
    HeaderDetailsTrailer(run, header(), detalhe(), TrailerQuery());
}

} // namespace

WriterDescription GeraRemessaCobrancaHSBCWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_hsbc"), QStringLiteral("U_GeraRemessaCobrancaHSBC"),
            QStringLiteral("GeraRemessaCobrancaHSBC"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&header(), &detalhe(), &TrailerQuery()}, GeraRemessaCobrancaHSBC};
}

} // namespace praxo::remessa
