// Banco do Nordeste CNAB 400 remittance (bank 004): header, one detail per title with the
// company's identification at 18-31, the whole fine percentage at 32-33, the remittance
// portfolio, an acceptance flag "A" or "B" and the currency, trailer; line numbers from the
// query.
#include "Cnab400Layouts.h"
#include "UnitsMidsizeBanks.h"

#include <cmath>

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace cnab400;

const QString kSubject = QStringLiteral("o Banco do Nordeste");

// The fraction dropped, toward zero; the layout keeps the first two characters.
QString multaInteira(const Row& row) {
    const QString inteira = QString::number(qint64(std::trunc(row.Number(QStringLiteral("PORCENTAGEM_MULTA")))));
    return CompletaZerosEsquerda(inteira.left(2), 2);
}

QString aceite(const Row& row) {
    return row.Text(QStringLiteral("ACEITE_COBRANCA")) == QLatin1String("S") ? QStringLiteral("A") : QStringLiteral("B");
}

const RecordLayout& header() {
    static const RecordLayout layout = Overlay(cnab400::Header(), {
        {12, 26, Lit("COBRANCA       ")},
        {27, 46, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), {cut(14), padBlanks()}},
        {47, 76, Col("NOME_EMPRESA"), UpperFirstBlanksNormalised},
        {77, 94, Lit("004B.DO NORDESTE"), BlanksRight},
        {101, 103, Blanks()},
        {104, 394, Blanks()},
    });
    return layout;
}

const RecordLayout& detalhe() {
    static const RecordLayout layout = Overlay(cnab400::Detail(), {
        {2, 17, Blanks()},
        {18, 31, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), FirstBlanks},
        {32, 33, Choice("PORCENTAGEM_MULTA", multaInteira)},
        {34, 37, Blanks()},
        {63, 70, Col("NOSSO_NUMERO"), FirstZeros},
        {71, 80, Zeros()},
        {81, 86, Zeros()},
        {87, 99, Zeros()},
        {100, 107, Blanks()},
        {108, 108, Col("CARTEIRA_REMESSA"), FirstZeros},
        {111, 120, Col("NUMERO_TITULO"), FirstBlanks},
        {140, 142, Lit("000")},
        {143, 146, Lit("0000")},
        {147, 147, Blanks()},
        {148, 149, Col("ESPECIE_BOLETO"), FirstZeros},
        {150, 150, Choice("aceite", aceite)},
        {157, 158, Col("INSTRUCAO_1"), FirstZeros},
        {159, 160, Col("INSTRUCAO_2"), FirstZeros},
        {352, 391, Choice("SACADOR_AVALISTA", SacadorQuandoImpresso), FirstUpperBlanksNormalised},
        {394, 394, Col("MOEDA"), ZerosLeft},
    });
    return layout;
}

void GeraRemessaCobrancaBancoNordeste(WriterRun& run) {
    HeaderDetailsTrailer(run, header(), detalhe(), TrailerQuery());
}

} // namespace

WriterDescription GeraRemessaCobrancaBancoNordesteWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_banconordeste"), QStringLiteral("U_GeraRemessaCobrancaBancoNordeste"),
            QStringLiteral("GeraRemessaCobrancaBancoNordeste"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Query, {&header(), &detalhe(), &cnab400::TrailerQuery()}, GeraRemessaCobrancaBancoNordeste};
}

} // namespace praxo::remessa
