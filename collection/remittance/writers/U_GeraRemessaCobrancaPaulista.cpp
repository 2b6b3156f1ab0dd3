// Banco Paulista CNAB 400 remittance (bank 611): after each title's detail, a message
// record "2" with the first five lines of the title's latest boleto message, which the
// writer reads on the library's connection; lines numbered by the writer's own counter.
// A message that cannot be read stops the file: a remittance silently without the messages
// would reach the bank as if complete.
#include "Cnab400Layouts.h"
#include "PaulistaMensagem.h"
#include "TitleRecords.h"
#include "UnitsFurtherBanks.h"

#include "platform/Dataset.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace cnab400;

// Makes one forward pass over the query: a header from the row it stands on, a detail per title, a
// message record where the title has a boleto message, then the trailer. The layouts are static
// tables of column ranges that read the current row or, for the message lines, run.Values, which
// is filled just before that record is written. Numbering runs on run.Line, so records have to be
// written in file order.
const QString kSubject = QStringLiteral("o Banco Paulista");

inline constexpr Rules FirstBlanksNormalised{cut(), padBlanks(), normalise()};

// Each text is both the key under which GravaRegistroTipo2 stores a line and the name mensagem()
// looks up, so both sides take it from here.
const char* const kLinhas[] = {"linha de instrução 1", "linha de instrução 2", "linha de instrução 3",
                               "linha de instrução 4", "linha de instrução 5"};

// The last eight digits of the account key and the last thirteen of the title key.
QString seuNumeroCurto(const Row& row) {
    // Positions count from 0: mid(2, 8) takes characters 3 to 10 and mid(12, 13) characters 13 to
    // 25. Together they make 8 + 13 = 21 characters, exactly the width of 38-58.
    const QString seuNumero = row.Text(QStringLiteral("SEU_NUMERO"));
    return seuNumero.mid(2, 8) + seuNumero.mid(12, 13);
}

// Drops the first character so that a 14-digit amount fits the 13 positions of 161-173:
// 00000000001234 becomes 0000000001234. A value of 13 digits would lose its leading digit too.
QString moraDiaria(const Row& row) { return row.Text(QStringLiteral("VALOR_MORA_DIARIA")).mid(1, 13); }

const RecordLayout& header() {
    // Built on the first call and then kept, so the address placed in the writer's description
    // stays valid. The blank after the bank name makes up the 15 positions of 80-94.
    static const RecordLayout layout = Overlay(Header(), {
        {27, 40, Col("CODIGO_EMPRESA_BANCO"), FirstZeros},
        {41, 46, Blanks()},
        {47, 76, Choice("NOME_EMPRESA", choices::NomeConformeCnpjRemessa), FirstUpperBlanksNormalised},
        {77, 79, Lit("611")},
        {80, 94, Lit("Banco Paulista "), BlanksRight},
    });
    return layout;
}

const RecordLayout& detalhe() {
    // Spelled out in full rather than laid over a shared detail, so blanks and zeros are listed
    // too and the ranges run from 1 to 400 without a gap. The discount date and amount go out
    // twice, at 89-107 and at 174-192, from the same columns.
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 17, Blanks()},
        {18, 31, Col("CODIGO_EMPRESA_BANCO"), FirstZeros},
        {32, 37, Blanks()},
        {38, 58, Choice("SEU_NUMERO", seuNumeroCurto), FirstUpperBlanks},
        {59, 70, Col("NOSSO_NUMERO_BRADESCO"), FirstUpperZeros},
        {71, 80, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), ZerosLeft},
        {81, 88, Blanks()},
        {89, 94, Col("DATA_DESCONTO"), ZerosLeft},
        {95, 107, Col("VALOR_DESCONTO"), ZerosLeft},
        {108, 108, Col("CARTEIRA_REMESSA"), FirstBlanks},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), FirstZeros},
        {111, 120, Col("NUMERO_TITULO"), ZerosLeft},
        {121, 126, Col("DATA_VENCIMENTO"), ZerosLeft},
        {127, 139, Col("VALOR"), ZerosLeft},
        {140, 146, Zeros()},
        {147, 147, Blanks()},
        {148, 149, Lit("01")},
        {150, 150, Choice("aceite", AceitePrimeiraLetra)},
        {151, 156, Col("DATA_EMISSAO"), ZerosLeft},
        {157, 158, Col("INSTRUCAO_1"), ZerosLeft},
        {159, 160, Col("INSTRUCAO_2"), ZerosLeft},
        {161, 173, Choice("VALOR_MORA_DIARIA", moraDiaria), ZerosLeft},
        {174, 179, Col("DATA_DESCONTO"), ZerosLeft},
        {180, 192, Col("VALOR_DESCONTO"), ZerosLeft},
        {193, 205, Zeros()},
        {206, 218, Col("VALOR_ABATIMENTO"), ZerosLeft},
        {219, 220, Col("TIPO_INSCRICAO_CLIENTE"), ZerosLeft},
        {221, 234, Col("CPF_CNPJ_CLIENTE"), ZerosLeft},
        {235, 274, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {275, 314, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {315, 326, Blanks()},
        {327, 334, Col("CEP_CLIENTE"), ZerosLeft},
        {335, 349, Col("CIDADE_CLIENTE"), FirstUpperBlanksNormalised},
        {350, 351, Col("UF_CLIENTE"), FirstUpperBlanksNormalised},
        {352, 391, Choice("SACADOR_AVALISTA", SacadorQuandoImpresso), FirstUpperBlanksNormalised},
        {392, 393, Blanks()},
        {394, 394, Lit("0")},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

const RecordLayout& mensagem() {
    // Holds five texts of 69 characters, from 38-106 to 318-386, each followed by a "3". They come
    // from run.Values, so the lines must be stored there before this layout is written.
    static const RecordLayout layout{QStringLiteral("registro 2 (mensagem)"), 400, true, {
        {1, 1, Lit("2")},
        {2, 2, Lit("1")},
        {3, 17, Blanks()},
        {18, 31, Col("CODIGO_EMPRESA_BANCO"), FirstZeros},
        {32, 37, Blanks()},
        {38, 106, Value(kLinhas[0]), FirstBlanksNormalised},
        {107, 107, Lit("3")},
        {108, 176, Value(kLinhas[1]), FirstBlanksNormalised},
        {177, 177, Lit("3")},
        {178, 246, Value(kLinhas[2]), FirstBlanksNormalised},
        {247, 247, Lit("3")},
        {248, 316, Value(kLinhas[3]), FirstBlanksNormalised},
        {317, 317, Lit("3")},
        {318, 386, Value(kLinhas[4]), FirstBlanksNormalised},
        {387, 387, Lit("3")},
        {388, 394, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

// Record 2 of the current title when it has a boleto message; lines 6 to 8 are not sent.
void GravaRegistroTipo2(WriterRun& run) {
    const double chave = run.Current().Number(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    if (chave <= 0)
        return;
    const std::optional<QString> texto = paulista::UltimaMensagemBoleto(chave);
    // A title without a message is a normal case: no record is written and the next detail takes
    // the next number.
    if (!texto)
        return;
    paulista::LinhasInstrucao linhas;
    paulista::SeparaLinhasInstrucao(*texto, linhas);
    // All five keys are stored every time, so a short message replaces the previous title's lines
    // instead of leaving some of them behind.
    for (int i = 0; i < 5; ++i)
        run.Values.insert(QString::fromUtf8(kLinhas[i]), linhas[std::size_t(i)]);
    run.WriteCounted(mensagem());
}

void GeraRemessaCobrancaPaulista(WriterRun& run) {
    Dataset& query = run.Query();
    run.Write(header());
    run.Line = 2;
    for (; !query.Eof(); query.Next()) {
        run.WriteCounted(detalhe());
        GravaRegistroTipo2(run);
    }
    // The loop ends past the last title, so the query goes back to a real row before the trailer
    // is written.
    query.First();
    run.WriteCounted(TrailerCounter());
}

} // namespace

WriterDescription GeraRemessaCobrancaPaulistaWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_paulista"), QStringLiteral("U_GeraRemessaCobrancaPaulista"),
            QStringLiteral("GeraRemessaCobrancaPaulista"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Counter, {&header(), &detalhe(), &mensagem(), &TrailerCounter()},
            GeraRemessaCobrancaPaulista};
}

} // namespace praxo::remessa
