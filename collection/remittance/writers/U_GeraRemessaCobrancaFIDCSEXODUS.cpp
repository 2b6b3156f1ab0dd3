// Titles that the fund FIDCS EXODUS collects through Banco do Brasil (CBR641, seven-digit
// agreements): the bank's header, one detail "1" per instruction with the title prefix, the
// discounted title's rebate folded into its discount and a shorter payer address, and the
// trailer; lines numbered by the query.
#include "BrasilLayouts.h"
#include "Cnab400Layouts.h"
#include "CommonRules.h"

#include "UnitsBrasilCnab240Banks.h"

#include "platform/Dataset.h"

namespace praxo::remessa {
namespace {

using namespace rules;

QString prefixo(const Row& row) {
    const QString carteira = row.Text(QStringLiteral("CARTEIRA_IMPRESSAO"));
    return carteira == QLatin1String("31") || carteira == QLatin1String("51") ? QStringLiteral("SD ")
                                                                               : QStringLiteral("AI ");
}

// A discounted title sends its rebate as part of its discount (whole cents).
bool somaAbatimento(const Row& row) { return choices::TituloDescontado(row); }
QString centavos(double value) { return QString::number(qint64(value)); }

QString desconto(const Row& row) {
    const double desconto = row.Number(QStringLiteral("VALOR_DESCONTO"));
    const double abatimento = row.Number(QStringLiteral("VALOR_ABATIMENTO"));
    return centavos(somaAbatimento(row) ? desconto + abatimento : desconto);
}

QString abatimento(const Row& row) {
    return somaAbatimento(row) ? QStringLiteral("0") : centavos(row.Number(QStringLiteral("VALOR_ABATIMENTO")));
}

// 392-393: "00" unless a registration with instruction "06", then the days padded on the right.
QString diasProtesto(const Row& row) {
    if (row.Number(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")) != 1 ||
        CompletaZerosEsquerda(row.Text(QStringLiteral("INSTRUCAO_1")), 2) != QLatin1String("06"))
        return QStringLiteral("00");
    return CompletaBrancosDireita(row.Text(QStringLiteral("DIAS_PROTESTO")), 2);
}

const RecordLayout& detalhe() {
    static const RecordLayout layout = Overlay(brasil::Detalhe7Cbr641(), {
        {1, 1, Lit("1")},
        {85, 87, Blanks()},
        {88, 88, Blanks()},
        {89, 91, Choice("prefixo do título", prefixo)},
        {143, 147, Lit("00000")},
        {180, 192, Choice("desconto", desconto), ZerosLeft},
        {206, 218, Choice("abatimento", abatimento), ZerosLeft},
        {275, 311, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {312, 326, Blanks()},
        {392, 393, Choice("dias de protesto", diasProtesto)},
        {395, 400, Col("SEQUENCIAL_LINHA"), ZerosLeft},
    }, QStringLiteral("registro 1 (detalhe FIDCS EXODUS)"));
    return layout;
}

void GeraRemessaCobrancaFIDCSEXODUS(WriterRun& run) {
    brasil::ExigeConvenioDeSeteDigitos(run);
    Dataset& query = run.Query();
    run.Write(brasil::Header());
    for (; !query.Eof(); query.Next()) {
        if (brasil::DiasProtestoRecusados(run.Current()))
            brasil::RecusaDiasProtesto(run);
        run.Write(detalhe());
    }
    query.First();
    run.Write(cnab400::TrailerQuery());
}

} // namespace

WriterDescription GeraRemessaCobrancaFIDCSEXODUSWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_fidcs_exodus"),
            QStringLiteral("U_GeraRemessaCobrancaFIDCSEXODUS"),
            QStringLiteral("GeraRemessaCobrancaFIDCSEXODUS"),
            Cnab240Message(QStringLiteral("o Banco do Brasil utilizando a Factoring FIDCS EXODUS")),
            LayoutMessage(QStringLiteral("o Banco do Brasil com a utilização da Factoring FIDCS EXODUS")),
            {1},
            LineNumbers::Query,
            {&brasil::Header(), &detalhe(), &cnab400::TrailerQuery()},
            GeraRemessaCobrancaFIDCSEXODUS};
}

} // namespace praxo::remessa
