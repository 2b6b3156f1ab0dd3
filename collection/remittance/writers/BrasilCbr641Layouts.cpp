// Banco do Brasil's CBR641 detail and the checks its two writers share.
#include "BrasilLayouts.h"
#include "CommonRules.h"

#include "platform/Dataset.h"

namespace praxo::remessa::brasil {
namespace {

using namespace rules;

// The code is compared as a number and the instruction after padding to two, so "6" counts as
// "06".
bool registroComInstrucao06(const Row& row) {
    return row.Number(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")) == 1 &&
           CompletaZerosEsquerda(row.Text(QStringLiteral("INSTRUCAO_1")), 2) == QLatin1String("06");
}

// 392-393: two blanks unless a registration with instruction "06", then the accepted days.
QString diasProtesto(const Row& row) {
    if (!registroComInstrucao06(row))
        return QStringLiteral("  ");
    // Pads to the field's two positions, so 5 days become "05". The value is not checked here;
    // DiasProtestoRecusados does that.
    return CompletaZerosEsquerda(row.Text(QStringLiteral("DIAS_PROTESTO")), 2);
}

} // namespace

// Zero counts as accepted; 1, 2 and the gaps between 30, 35, 40 and 45 do not, so 30 passes and 31
// fails.
bool DiasProtestoAceitos(qint64 dias) {
    return dias == 0 || dias == 3 || dias == 4 || dias == 5 || (dias >= 6 && dias <= 30) || dias == 35 || dias == 40 ||
           dias == 45;
}

// Only answers the question; RecusaDiasProtesto gives the message. Rows without the registration
// and instruction "06" pass whatever days they carry, since diasProtesto writes blanks for them.
bool DiasProtestoRecusados(const Row& row) {
    return registroComInstrucao06(row) && !DiasProtestoAceitos(row.Integer(QStringLiteral("DIAS_PROTESTO")));
}

// Reads the title and its days from the current row, so it must be called while the query still
// stands on the refused title.
void RecusaDiasProtesto(WriterRun& run) {
    const Row& row = run.Current();
    const QString titulo = CompletaBrancosDireita(UpperAscii(row.Text(QStringLiteral("NUMERO_TITULO")).left(10)), 10);
    run.Refuse(QStringLiteral("Dias de Protesto Inválido para a Instrução 01 - Registro de titulos\r") +
               QStringLiteral("Título: ") + titulo + QStringLiteral("\rDias Protesto informado: ") +
               row.Text(QStringLiteral("DIAS_PROTESTO")) +
               QStringLiteral("\rDias Protesto Permitido: 0,3,4,5,6 a 30,35,40 e 45"));
}

// Counts the characters of the code as stored in the current row, so leading zeros count and an
// empty code is refused as having 0 digits.
void ExigeConvenioDeSeteDigitos(WriterRun& run) {
    const QString convenio = run.Current().Text(QStringLiteral("CODIGO_EMPRESA_BANCO"));
    // Tested first because a code of 6 would also fail the test for 7 below and get the general
    // message instead of its own.
    if (convenio.size() == 6)
        run.Refuse(QStringLiteral("Layout \"CNAB400\" não disponível para convênios de 6 dígitos do Banco do Brasil."));
    if (convenio.size() != 7)
        run.Refuse(QStringLiteral("Layout \"CNAB400\" para convênios de %1 dígitos não disponível para o Banco do Brasil.\r"
                                  "Convênio informado: %2")
                       .arg(convenio.size())
                       .arg(convenio));
}

// Lays the CBR641 differences over Detalhe7 and gives the table its own name. The literal at
// 143-147 ends in a blank that belongs to the field: four zeros and the blank fill its five
// positions.
const RecordLayout& Detalhe7Cbr641() {
    static const RecordLayout layout = Overlay(Detalhe7(), {
        {85, 87, Blanks()},
        {88, 88, Blanks()},
        {89, 91, Blanks()},
        {143, 147, Lit("0000 ")},
        {275, 314, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {315, 326, Col("BAIRRO_CLIENTE"), FirstUpperBlanksNormalised},
        {392, 393, Choice("dias de protesto", diasProtesto)},
    }, QStringLiteral("registro 7 (detalhe CBR641)"));
    return layout;
}

} // namespace praxo::remessa::brasil
