// Voiter CNAB 400 remittance (bank 653): the collection identification in 18, the title
// number's last ten characters, the value as the query delivers it; line numbers from the
// query. CNAB 444 is refused with a word of its own.
#include "Cnab400Layouts.h"
#include "UnitsOtherBanks.h"

#include <cmath>

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace cnab400;

// The text carries its own article, "o", because it is put whole into sentences such as "não
// disponível para o Banco Voiter"; without it the messages would read wrong.
const QString kSubject = QStringLiteral("o Banco Voiter");

// A number of ten characters or fewer comes back whole, since right(10) does not pad:
// "123456789012" gives "3456789012" and "4567" stays "4567". Ten is the width of positions
// 111-120, which this fills.
QString ultimosDez(const Row& row) { return row.Text(QStringLiteral("NUMERO_TITULO")).right(10); }

// The daily interest is rounded to a whole number, halves away from zero, then filled with zeros
// to the 13 positions of 161-173: 250 gives "0000000000250" and 12.5 gives "0000000000013". A
// longer number is not cut here.
QString moraDiaria(const Row& row) {
    return QString::number(std::llround(row.Number(QStringLiteral("VALOR_MORA_DIARIA")))).rightJustified(13, u'0');
}

// Built on the first call and kept until the program ends, so the address the description takes of
// it stays valid. Positions count from 1 and include both ends: 77-79 holds the three characters
// of "653".
const RecordLayout& header() {
    static const RecordLayout layout = Overlay(Header(), {
        {27, 44, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), FirstZeros},
        {45, 46, Blanks()},
        {47, 76, Col("NOME_EMPRESA"), FirstBlanks},
        {77, 79, Lit("653")},
        {80, 94, Lit("VOITER"), BlanksRight},
    });
    return layout;
}

// Kept for the whole program like the header. The two Choice entries take their text from a
// function of the row instead of from a column as it stands.
const RecordLayout& detalhe() {
    static const RecordLayout layout = Overlay(Detail(), {
        {2, 3, Lit("02")},
        {4, 17, Col("INSCRICAO_EMPRESA"), ZerosLeft},
        {18, 35, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), FirstZeros},
        {36, 37, Blanks()},
        {38, 62, Col("SEU_NUMERO"), BlanksRight},
        {63, 70, Col("NOSSO_NUMERO"), FirstZeros},
        {71, 83, Blanks()},
        {84, 86, Col("CARTEIRA_IMPRESSAO"), BlanksRight},
        {87, 107, Blanks()},
        {108, 108, Col("TIPO_CARTEIRA"), BlanksRight},
        {111, 120, Choice("NUMERO_TITULO", ultimosDez), BlanksRight},
        {127, 139, Col("VALOR")},
        {140, 147, Blanks()},
        {148, 149, Col("ESPECIE_BOLETO"), FirstZeros},
        {157, 158, Col("INSTRUCAO_1"), FirstBlanks},
        {159, 160, Col("INSTRUCAO_2"), FirstBlanks},
        {161, 173, Choice("VALOR_MORA_DIARIA", moraDiaria)},
        {193, 205, Blanks()},
        {206, 218, Col("VALOR_ABATIMENTO"), FN},
        {275, 326, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {352, 391, Choice("SACADOR_AVALISTA", SacadorQuandoImpresso), FirstUpperBlanksNormalised},
        {392, 393, Col("DIAS_PROTESTO"), BlanksRight},
    });
    return layout;
}

void GeraRemessaCobrancaVoiter(WriterRun& run) { HeaderDetailsTrailer(run, header(), detalhe(), TrailerQuery()); }

} // namespace

WriterDescription GeraRemessaCobrancaVoiterWriter() {
    WriterDescription writer{QStringLiteral("ex_gera_remessa_cobranca_voiter"), QStringLiteral("U_GeraRemessaCobrancaVoiter"),
                             QStringLiteral("GeraRemessaCobrancaVoiter"), Cnab240Message(kSubject), LayoutMessage(kSubject),
                             {1}, LineNumbers::Query, {&header(), &detalhe(), &TrailerQuery()}, GeraRemessaCobrancaVoiter};
    // Set by name after the braces have filled the other members, so this writer's refusal text
    // does not depend on the order of the members in the description.
    writer.cnab444Message = QStringLiteral("Layout \"CNAB444\" não disponível para %1.").arg(kSubject);
    return writer;
}

} // namespace praxo::remessa
