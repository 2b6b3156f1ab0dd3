// CNAB 400 remittance of titles collected through a correspondent (AutBank's layout), one
// layout for several banks: the remittance's bank (the query's parameter CODIGO_BANCO)
// chooses the header's bank description, the number block at 63-107 and a few flags; for
// bank 212 each detail is followed by the assignment record "2". Lines numbered by the
// writer's counter from the first row's number.
#include "Cnab400Layouts.h"
#include "TitleChoices.h"
#include "UnitsMidsizeBanks.h"

#include "platform/Dataset.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace cnab400;

const QString kSubject = QStringLiteral("o Banco informado");

bool banco(const Row& row, int codigo) { return BancoRemessa(row) == codigo; }
// Bank 212 belongs to this group as well as being singled out by original(). It therefore gets the
// correspondents' detail block plus its own exceptions, while 623 gets the block alone.
bool correspondente(const Row& row) { return banco(row, 623) || banco(row, 212); }
bool original(const Row& row) { return banco(row, 212); }

// The side of the padding depends on the bank: "1234" becomes "1234" and sixteen blanks for bank
// 212, but sixteen zeros and "1234" for the others. The cut to 20 comes first, so that a longer
// identification cannot overrun 27-46 in the header or 18-37 in the detail.
QString identificacao(const Row& row) {
    const QString id = row.Text(QStringLiteral("IDENTIFICACAO_EMPRESA_COBRANCA")).left(20);
    return original(row) ? CompletaBrancosDireita(id, 20) : CompletaZerosEsquerda(id, 20);
}

// Only banks 623 and 212 fall back to DESC_BANCO when the correspondent's description is null.
// Other banks use the correspondent's column regardless.
QString descricaoBanco(const Row& row) {
    const bool semCorrespondente = row.IsNull(QStringLiteral("DESC_BANCO_CORRESPONDENTE"));
    if (correspondente(row) && semCorrespondente)
        return row.Text(QStringLiteral("DESC_BANCO"));
    return row.Text(QStringLiteral("DESC_BANCO_CORRESPONDENTE"));
}

QString nossoNumero(const Row& row) { return row.Text(QStringLiteral("NOSSO_NUMERO")); }

// Banks 623 and 212: the number for portfolio "6", then the fine block.
QString numeroCarteira6(const Row& row) {
    // Eleven characters fill 63-73; a title outside portfolio "6" sends eleven zeros.
    return choices::CarteiraImpressao6(row) ? nossoNumero(row).left(11) : QStringLiteral("00000000000");
}
QString indicadorMulta(const Row& row) { return choices::TemMulta(row) ? QStringLiteral("2") : QStringLiteral(" "); }
// The indicator, percentage and term all ask choices::TemMulta, so the block at 90-105 is either
// filled throughout or blank throughout. The thirteen blanks span the whole of 91-103.
QString percentualMulta(const Row& row) {
    return choices::TemMulta(row) ? row.Text(QStringLiteral("PORCENTAGEM_MULTA_4C")) : QString(13, u' ');
}
QString prazoMulta(const Row& row) { return choices::TemMulta(row) ? QStringLiteral("01") : QStringLiteral("  "); }

// Any other bank: zeros for Itaú, else the number of a portfolio-"6" title; then Itaú's
// number cut to 8, or the number of a title at Bradesco cut to 13 (the same number in two
// fields of different widths, each taking its first characters).
QString primeiroNumero(const Row& row) {
    // Take the number 12345678901234 on a portfolio-"6" title held at Bradesco. For a remittance
    // to a bank outside this group and other than 341, this field gets 12345678 and segundoNumero
    // gives 1234567890123. For bank 341, this field gets eight zeros and segundoNumero gives
    // 12345678.
    return !banco(row, 341) && choices::CarteiraImpressao6(row) ? nossoNumero(row).left(8) : QStringLiteral("00000000");
}
// The cut to 13 has to happen here, because the field at 71-83 only converts to upper case and
// pads with zeros. The thirteen blanks already fill it, so no zeros are added to them, whereas
// bank 341's eight characters are padded.
QString segundoNumero(const Row& row) {
    if (banco(row, 341))
        return nossoNumero(row).left(8);
    return choices::TituloBradesco(row) ? nossoNumero(row).left(13) : QString(13, u' ');
}

QString carteira(const Row& row) {
    return banco(row, 341) ? QStringLiteral("A") : row.Text(QStringLiteral("CARTEIRA_IMPRESSAO"));
}

// Bank 623 is not an exception here: it sends the query's MOEDA, unlike 212.
QString moeda(const Row& row) {
    return banco(row, 341) || original(row) ? QStringLiteral("1") : row.Text(QStringLiteral("MOEDA"));
}

const RecordLayout& header() {
    static const RecordLayout layout = Overlay(cnab400::Header(), {
        {12, 26, Lit("COBRANCA       ")},
        {27, 46, Choice("IDENTIFICACAO_EMPRESA_COBRANCA", identificacao)},
        {47, 76, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {77, 94, Choice("DESC_BANCO_CORRESPONDENTE", descricaoBanco), FA},
    });
    return layout;
}

// This is a base for the two overlays and is not written on its own. Any overlay has to cover the
// whole of 63-107, as both do, since a position left out would go out blank. Changes outside that
// block reach every bank.
const RecordLayout& detalhe() {
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Col("TIPO_INSCRICAO_EMPRESA"), ZerosLeft},
        {4, 17, Col("INSCRICAO_EMPRESA"), ZerosLeft},
        {18, 37, Choice("IDENTIFICACAO_EMPRESA_COBRANCA", identificacao)},
        {38, 62, Col("SEU_NUMERO"), FirstUpperBlanks},
        {63, 107, Blanks()},  // the bank block: one of the two overlays below
        {108, 108, Choice("CARTEIRA_IMPRESSAO", carteira), BlanksRight},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), ZerosLeft},
        {111, 120, Col("NUMERO_TITULO"), FirstUpperBlanks},
        {121, 126, Col("DATA_VENCIMENTO"), ZerosLeft},
        {127, 139, Col("VALOR"), ZerosLeft},
        // The title's bank as the query gives it: three digits.
        {140, 142, Col("CODIGO_BANCO")},
        {143, 147, Lit("00000")},
        {148, 149, Lit("01")},
        {150, 150, Choice("aceite", choices::AceiteExato)},
        {151, 156, Col("DATA_EMISSAO"), ZerosLeft},
        {157, 158, Col("INSTRUCAO_1"), ZerosLeft},
        {159, 160, Col("INSTRUCAO_2"), ZerosLeft},
        {161, 173, Col("VALOR_MORA_DIARIA"), ZerosLeft},
        {174, 179, Col("DATA_DESCONTO"), ZerosLeft},
        {180, 192, Col("VALOR_DESCONTO"), ZerosLeft},
        {193, 205, Zeros()},
        {206, 218, Col("VALOR_ABATIMENTO"), ZerosLeft},
        {219, 220, Col("TIPO_INSCRICAO_CLIENTE"), ZerosLeft},
        {221, 234, Col("CPF_CNPJ_CLIENTE"), ZerosLeft},
        {235, 264, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {265, 274, Blanks()},
        {275, 314, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {315, 326, Col("BAIRRO_CLIENTE"), FirstUpperBlanksNormalised},
        {327, 334, Col("CEP_CLIENTE"), ZerosLeft},
        {335, 349, Col("CIDADE_CLIENTE"), FirstUpperBlanksNormalised},
        {350, 351, Col("UF_CLIENTE"), FirstUpperBlanksNormalised},
        {352, 381, Choice("SACADOR_AVALISTA", SacadorQuandoImpresso), UpperFANormalised},
        {382, 391, Blanks()},
        {392, 393, Col("DIAS_PROTESTO"), ZerosLeft},
        {394, 394, Choice("MOEDA", moeda), ZerosLeft},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

// Banks 623 and 212.
const RecordLayout& detalheCorrespondente() {
    // These seven fields add up to the 45 positions of 63-107. The fine travels inside the detail
    // here, so no separate fine record follows.
    static const RecordLayout layout = Overlay(detalhe(), {
        {63, 73, Choice("NOSSO_NUMERO", numeroCarteira6), FirstUpperZeros},
        {74, 86, Blanks()},
        {87, 89, Blanks()},
        {90, 90, Choice("indicador de multa", indicadorMulta)},
        {91, 103, Choice("PORCENTAGEM_MULTA_4C", percentualMulta), FirstUpperZeros},
        {104, 105, Choice("prazo da multa", prazoMulta)},
        {106, 107, Blanks()},
    });
    return layout;
}

const RecordLayout& detalheOutros() {
    static const RecordLayout layout = Overlay(detalhe(), {
        {63, 70, Choice("NOSSO_NUMERO", primeiroNumero), FirstUpperZeros},
        {71, 83, Choice("NOSSO_NUMERO", segundoNumero), {upper(), padZeros()}},
        {84, 86, Blanks()},
        {87, 107, Blanks()},
    });
    return layout;
}

// The literal is exactly 36 characters long, the width of 3-38, so a new wording needs a new
// range. The record names no title and depends on directly following its detail.
const RecordLayout& registro2() {
    static const RecordLayout layout{QStringLiteral("registro 2 (cessão)"), 400, true, {
        {1, 1, Lit("2")},
        {2, 2, Lit("0")},
        {3, 38, Lit("Credito cedido ao Banco Original S/A")},
        {39, 394, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

void GeraRemessaCobrancaCorrespondenteAutBank(WriterRun& run) {
    // This comes first because everything after it relies on a first row: the header's fields, the
    // starting line number and the choice of detail.
    RecusaRemessaVazia(run, kSubject);
    Dataset& query = run.Query();
    const Row& row = run.Current();
    run.Write(header());
    run.Line = int(row.Integer(QStringLiteral("SEQUENCIAL_LINHA")));
    // The detail layout is chosen once for the file, as it depends on the remittance's bank and
    // not on the bank of each title.
    const RecordLayout& detalheBanco = correspondente(row) ? detalheCorrespondente() : detalheOutros();
    for (; !query.Eof(); query.Next()) {
        run.WriteCounted(detalheBanco);
        if (original(row))
            run.WriteCounted(registro2());
    }
    query.First();
    run.WriteCounted(TrailerCounter());
}

} // namespace

// Both detail variants are listed although a run uses only one of them, because the bank is not
// known until the query is read. The base detalhe() is left out, as it is never written itself.
WriterDescription GeraRemessaCobrancaCorrespondenteAutBankWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_correspondente_autbank"),
            QStringLiteral("U_GeraRemessaCobrancaCorrespondenteAutBank"),
            QStringLiteral("GeraRemessaCobrancaCorrespondenteAutBank"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1}, LineNumbers::Counter, {&header(), &detalheCorrespondente(), &detalheOutros(), &registro2(), &TrailerCounter()},
            GeraRemessaCobrancaCorrespondenteAutBank};
}

} // namespace praxo::remessa
