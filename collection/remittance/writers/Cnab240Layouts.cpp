/*
 * Composes and writes CNAB 240 files of a single lot. Base tables hold the common form, and monta
 * lays over them the account block and the fields that one bank keeps differently. The eight sets,
 * four banks by two account forms, are built together on first use and afterwards just read, by
 * index, through TabelasDe. EscreveLote first refuses a lot whose segments cannot be numbered,
 * then writes the headers, three segments per row from one running sequence, and the trailers with
 * their counts. That refusal depends on the lot layouts and segments per row that ComLote stores
 * in the writer's description.
 */
#include "Cnab240Layouts.h"

#include "Cnab400Layouts.h"
#include "CommonRules.h"

#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"
#include "platform/Dataset.h"
#include "platform/Errors.h"


#include <array>
#include <utility>

namespace praxo::remessa::cnab240 {

using namespace rules;

namespace {

// The column holds a two-character code and the record has one position for it, so the second
// character is sent.
QString tipoEmpresa(const Row& row) { return SegundoCaractere(row, "TIPO_INSCRICAO_EMPRESA"); }
QString tipoCliente(const Row& row) { return SegundoCaractere(row, "TIPO_INSCRICAO_CLIENTE"); }

// The portfolio's first character: the FEBRABAN portfolio code has one position.
QString carteira1(const Row& row) { return row.Text(QStringLiteral("CARTEIRA_IMPRESSAO")).left(1); }

// Segment P uses this answer twice, at 61 for the issue and at 62 for the distribution, so the two
// positions are equal unless a bank's overlay replaces them.
QString emissao(const Row& row) {
    return row.Number(QStringLiteral("IMPRIME_BOLETO")) == 0 ? QStringLiteral("1") : QStringLiteral("2");
}
// The code tells how to read the value at 127-141: "2" goes with the monthly percentage of the
// base table. Itaú sends a daily amount there, so monta replaces this code along with the value.
QString codigoJuros(const Row& row) {
    return row.Number(QStringLiteral("PORCENTAGEM_MORA_DIARIA")) > 0 ? QStringLiteral("2") : QStringLiteral("0");
}
QString codigoDesconto(const Row& row) {
    return row.Number(QStringLiteral("VALOR_DESCONTO")) > 0 ? QStringLiteral("1") : QStringLiteral("0");
}
// This test and the one in prazoProtesto must stay the same: 5 days give "2" and "05", while zero
// or fewer give "3" and "00".
QString codigoProtesto(const Row& row) {
    return row.Number(QStringLiteral("DIAS_PROTESTO")) > 0 ? QStringLiteral("2") : QStringLiteral("3");
}
QString prazoProtesto(const Row& row) {
    return row.Number(QStringLiteral("DIAS_PROTESTO")) > 0 ? row.Text(QStringLiteral("DIAS_PROTESTO"))
                                                           : QStringLiteral("00");
}
// Code "2" announces the percentage at 75-89 of segment R; without a fine the segment is still
// written, with "0" here.
QString codigoMulta(const Row& row) {
    return row.Number(QStringLiteral("PORCENTAGEM_MULTA")) > 0 ? QStringLiteral("2") : QStringLiteral("0");
}
QString modalidadeSicoob(const Row& row) {
    return row.Number(QStringLiteral("TIPO_COBRANCA")) == 1 ? QStringLiteral("03") : QStringLiteral("01");
}

// The guarantor block of segment Q: blanks unless the account prints its guarantor.
bool imprimeSacador(const Row& row) { return row.Integer(QStringLiteral("IMPRIME_SACADOR_AVALISTA")) == 1; }
// A real blank is returned, not an empty text, because the field's ZerosLeft rule would turn an
// empty one into "0".
QString tipoAvalista(const Row& row) {
    return imprimeSacador(row) ? SegundoCaractere(row, "TIPO_INSCRICAO_SAC_AVAL_240") : QStringLiteral(" ");
}
// The blanks fill the whole width of 155-169, so zero padding has nothing to add.
QString inscricaoAvalista(const Row& row) {
    return imprimeSacador(row) ? row.Text(QStringLiteral("CPF_CNPJ_AVALISTA")) : QString(15, u' ');
}
QString nomeAvalista(const Row& row) {
    return imprimeSacador(row) ? row.Text(QStringLiteral("SACADOR_AVALISTA")) : QString();
}

inline constexpr Rules UpperFANormalised{upper(), formatA(), cut(), normalise()};
inline constexpr Rules FirstUpperZeros{cut(), upper(), padZeros()};

// The 20 positions of the account from `s` on; `fim` ends the block ("0" in the file
// header, a blank elsewhere).
std::vector<FieldSpec> blocoConta(Banco banco, bool porIdentificacao, int s, bool fileHeader) {
    const Source fim = fileHeader ? Lit("0") : Blanks();
    // The identification takes all 20 positions in one field, so neither the bank's own form nor
    // `fim` applies.
    if (porIdentificacao)
        return {{s, s + 19, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), ZerosLeft}};
    // Itaú's agency has four digits and its account five, each behind a filler. In segment P, with
    // `s` at 18, the agency lands at 19-22, the account at 31-35 and the closing position at 37.
    if (banco == Banco::Itau)
        return {
            {s, s, Lit("0")},
            {s + 1, s + 4, Col("PREFIXO_AGENCIA"), FirstZeros},
            {s + 5, s + 5, Blanks()},
            {s + 6, s + 12, Lit("0000000")},
            {s + 13, s + 17, Col("CONTA_CORRENTE"), FirstZeros},
            {s + 18, s + 18, Blanks()},
            {s + 19, s + 19, fim},
        };
    // The widths 5, 1, 12, 1 and 1 add up to the 20 positions. In the file header, with `s` at 53,
    // the agency is at 53-57, its digit at 58, the account at 59-70, its digit at 71 and the
    // closing "0" at 72.
    return {
        {s, s + 4, Col("PREFIXO_AGENCIA"), FirstZeros},
        {s + 5, s + 5, Col("DIGITO_AGENCIA"), FirstUpperBlanks},
        {s + 6, s + 17, Col("CONTA_CORRENTE"), FirstZeros},
        {s + 18, s + 18, Col("DIGITO_CONTA_CORRENTE"), FirstBlanks},
        {s + 19, s + 19, fim},
    };
}

// The blanks at 53-72 are a placeholder: monta lays an account block over them in every set, so
// this table is not written as it stands.
const RecordLayout& fileHeaderBase() {
    static const RecordLayout layout{QStringLiteral("registro 0 (header de arquivo)"), 240, false, {
        {1, 3, Col("CODIGO_BANCO_REMESSA"), FirstZeros},
        {4, 7, Lit("0000")},
        {8, 8, Lit("0")},
        {9, 17, Blanks()},
        {18, 18, Choice("tipo de inscrição da empresa", tipoEmpresa), ZerosLeft},
        {19, 32, Col("INSCRICAO_EMPRESA"), ZerosLeft},
        {33, 52, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), BlanksRight},
        {53, 72, Blanks()},  // the account block
        {73, 102, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {103, 132, Col("NOME_BANCO_REMESSA"), FirstUpperBlanksNormalised},
        {133, 142, Blanks()},
        {143, 143, Lit("1")},
        {144, 157, Col("DATA_HORA_REMESSA_240"), ZerosLeft},
        {158, 163, Col("NUMERO_REMESSA"), ZerosLeft},
        {164, 166, Col("VERSAO_LEIAUTE_ARQUIVO"), ZerosLeft},
        {167, 171, Col("DENSIDADE_GRAVACAO"), ZerosLeft},
        {172, 240, Blanks()},
    }};
    return layout;
}

// The company's registration number has 15 positions here against 14 in the file header, which
// pushes the later fields one to the right; that is why monta starts the account block at 54 and
// not at 53.
const RecordLayout& lotHeaderBase() {
    static const RecordLayout layout{QStringLiteral("registro 1 (header de lote)"), 240, false, {
        {1, 3, Col("CODIGO_BANCO_REMESSA"), FirstZeros},
        {4, 7, Lit("0001")},
        {8, 8, Lit("1")},
        {9, 9, Lit("R")},
        {10, 11, Lit("01")},
        {12, 13, Blanks()},
        {14, 16, Col("VERSAO_LEIAUTE_LOTE"), ZerosLeft},
        {17, 17, Blanks()},
        {18, 18, Choice("tipo de inscrição da empresa", tipoEmpresa), ZerosLeft},
        {19, 33, Col("INSCRICAO_EMPRESA"), ZerosLeft},
        {34, 53, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), BlanksRight},
        {54, 73, Blanks()},  // the account block
        {74, 103, Col("NOME_EMPRESA"), FirstUpperBlanksNormalised},
        {104, 143, Blanks()},
        {144, 183, Blanks()},
        {184, 191, Col("NUMERO_REMESSA"), ZerosLeft},
        {192, 199, Col("DATA_REMESSA_240"), ZerosLeft},
        {200, 207, Lit("00000000")},
        {208, 240, Blanks()},
    }};
    return layout;
}

// Several codes and values belong together and must be changed together: 118 with 127-141 for
// interest, 142 with 151-165 for the discount, and 221 with 222-223 for protest. Positions 9-13
// take the segment's number in the lot, which EscreveLote passes as text.
const RecordLayout& segmentPBase() {
    static const RecordLayout layout{QStringLiteral("segmento P"), 240, true, {
        {1, 3, Col("CODIGO_BANCO_REMESSA"), FirstZeros},
        {4, 7, Lit("0001")},
        {8, 8, Lit("3")},
        {9, 13, LineNumber(), ZerosLeft},
        {14, 14, Lit("P")},
        {15, 15, Blanks()},
        {16, 17, Col("CODIGO_INSTRUCAO_COBRANCA"), ZerosLeft},
        {18, 37, Blanks()},  // the account block
        // The FEBRABAN title identification: the bank's number of the title.
        {38, 57, Col("NOSSO_NUMERO"), FirstUpperBlanks},
        {58, 58, Choice("carteira", carteira1), {trim(), padZeros()}},
        {59, 59, Lit("0")},
        {60, 60, Blanks()},
        {61, 61, Choice("emissão do boleto", emissao)},
        {62, 62, Choice("distribuição do boleto", emissao)},
        {63, 77, Col("NUMERO_TITULO"), FirstUpperBlanks},
        {78, 85, Col("DATA_VENCIMENTO_240"), ZerosLeft},
        {86, 100, Col("VALOR"), ZerosLeft},
        {101, 105, Lit("00000")},
        {106, 106, Blanks()},
        {107, 108, Lit("02")},
        {109, 109, Choice("aceite", cnab400::AceitePrimeiraLetra)},
        {110, 117, Col("DATA_EMISSAO_240"), ZerosLeft},
        {118, 118, Choice("código de juros", codigoJuros)},
        {119, 126, Col("DATA_VENCIMENTO_240"), ZerosLeft},
        {127, 141, Col("PORCENTAGEM_MORA_MES"), ZerosLeft},
        {142, 142, Choice("código de desconto", codigoDesconto)},
        {143, 150, Col("DATA_DESCONTO_240"), ZerosLeft},
        {151, 165, Col("VALOR_DESCONTO"), ZerosLeft},
        {166, 180, Zeros()},
        {181, 195, Col("VALOR_ABATIMENTO"), ZerosLeft},
        {196, 220, Col("SEU_NUMERO"), FirstUpperBlanks},
        {221, 221, Choice("código de protesto", codigoProtesto)},
        {222, 223, Choice("prazo de protesto", prazoProtesto), ZerosLeft},
        {224, 224, Lit("0")},
        {225, 227, Blanks()},
        {228, 229, Col("MOEDA"), ZerosLeft},
        {230, 239, Lit("0000000000")},
        {240, 240, Blanks()},
    }};
    return layout;
}

// The guarantor's type, number and name at 154-209 depend on one flag through imprimeSacador, so
// they are filled or left blank as a block.
const RecordLayout& segmentQBase() {
    static const RecordLayout layout{QStringLiteral("segmento Q"), 240, true, {
        {1, 3, Col("CODIGO_BANCO_REMESSA"), FirstZeros},
        {4, 7, Lit("0001")},
        {8, 8, Lit("3")},
        {9, 13, LineNumber(), ZerosLeft},
        {14, 14, Lit("Q")},
        {15, 15, Blanks()},
        {16, 17, Col("CODIGO_INSTRUCAO_COBRANCA"), ZerosLeft},
        {18, 18, Choice("tipo de inscrição do pagador", tipoCliente), ZerosLeft},
        {19, 33, Col("CPF_CNPJ_CLIENTE"), ZerosLeft},
        {34, 73, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {74, 113, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {114, 128, Col("BAIRRO_CLIENTE"), FirstUpperBlanksNormalised},
        {129, 136, Col("CEP_CLIENTE"), ZerosLeft},
        {137, 151, Col("CIDADE_CLIENTE"), FirstUpperBlanksNormalised},
        {152, 153, Col("UF_CLIENTE"), FirstUpperBlanksNormalised},
        {154, 154, Choice("tipo de inscrição do avalista", tipoAvalista), ZerosLeft},
        {155, 169, Choice("inscrição do avalista", inscricaoAvalista), ZerosLeft},
        {170, 209, Choice("nome do avalista", nomeAvalista), UpperFANormalised},
        {210, 212, Col("BANCO_CORRESPONDENTE"), ZerosLeft},
        {213, 232, Col("NOSSO_NUMERO_BCOCORRESPONDENTE"), FirstUpperZeros},
        {233, 240, Blanks()},
    }};
    return layout;
}

// This table is copied unchanged into every set, so an edit here reaches all banks.
// PORCENTAGEM_MULTA_2C names no padding rule, so the query is expected to deliver it ready for its
// 15 positions.
const RecordLayout& segmentRBase() {
    static const RecordLayout layout{QStringLiteral("segmento R"), 240, true, {
        {1, 3, Col("CODIGO_BANCO_REMESSA"), FirstZeros},
        {4, 7, Lit("0001")},
        {8, 8, Lit("3")},
        {9, 13, LineNumber(), ZerosLeft},
        {14, 14, Lit("R")},
        {15, 15, Blanks()},
        {16, 17, Col("CODIGO_INSTRUCAO_COBRANCA"), ZerosLeft},
        {18, 18, Lit("0")},
        {19, 26, Lit("00000000")},
        {27, 41, Lit("000000000000000")},
        {42, 42, Lit("0")},
        {43, 50, Lit("00000000")},
        {51, 65, Lit("000000000000000")},
        {66, 66, Choice("código da multa", codigoMulta)},
        {67, 74, Col("DATA_VENCIMENTO_240"), ZerosLeft},
        {75, 89, Col("PORCENTAGEM_MULTA_2C")},
        {90, 99, Blanks()},
        {100, 139, Blanks()},
        {140, 179, Blanks()},
        {180, 199, Blanks()},
        {200, 207, Lit("00000000")},
        {208, 210, Lit("000")},
        {211, 215, Lit("00000")},
        {216, 216, Blanks()},
        {217, 228, Lit("000000000000")},
        {229, 229, Blanks()},
        {230, 230, Blanks()},
        {231, 231, Lit("0")},
        {232, 240, Blanks()},
    }};
    return layout;
}

// LineNumber here receives the lot's record count from EscreveLote and not a sequence number.
const RecordLayout& lotTrailerBase() {
    static const RecordLayout layout{QStringLiteral("registro 5 (trailer de lote)"), 240, false, {
        {1, 3, Col("CODIGO_BANCO_REMESSA"), FirstZeros},
        {4, 7, Lit("0001")},
        {8, 8, Lit("5")},
        {9, 17, Blanks()},
        {18, 23, LineNumber(), ZerosLeft},
        // The portfolio totals, as the query gives them (6 and 17 digits).
        {24, 29, Col("QTDE_COBRANCA_SIMPLES")},
        {30, 46, Col("VALOR_COBRANCA_SIMPLES")},
        {47, 52, Col("QTDE_COBRANCA_VINCULADA")},
        {53, 69, Col("VALOR_COBRANCA_VINCULADA")},
        {70, 75, Col("QTDE_COBRANCA_CAUCIONADA")},
        {76, 92, Col("VALOR_COBRANCA_CAUCIONADA")},
        {93, 98, Col("QTDE_COBRANCA_DESCONTADA")},
        {99, 115, Col("VALOR_COBRANCA_DESCONTADA")},
        {116, 123, Blanks()},
        {124, 240, Blanks()},
    }};
    return layout;
}

// The "000001" at 18-23 is the number of lots and holds because EscreveLote writes a single lot,
// "0001". Positions 24-29 take the count of all lines, both headers and both trailers included.
const RecordLayout& fileTrailerBase() {
    static const RecordLayout layout{QStringLiteral("registro 9 (trailer de arquivo)"), 240, false, {
        {1, 3, Col("CODIGO_BANCO_REMESSA"), FirstZeros},
        {4, 7, Lit("9999")},
        {8, 8, Lit("9")},
        {9, 17, Blanks()},
        {18, 23, Lit("000001")},
        {24, 29, LineNumber(), ZerosLeft},
        {30, 35, Lit("000000")},
        {36, 240, Blanks()},
    }};
    return layout;
}

// The title identification at 38-57 by bank.
std::vector<FieldSpec> identificacaoTitulo(Banco banco, bool porIdentificacao) {
    // Each non-empty list covers 38-57 completely, since a gap would let part of the base's title
    // number show through. Sicoob's widths are 10, 2, 2, 1 and 5.
    switch (banco) {
    case Banco::Sicoob:
        return {
            {38, 47, Col("NOSSO_NUMERO"), FirstUpperZeros},
            {48, 49, Lit("01")},
            {50, 51, Choice("modalidade", modalidadeSicoob)},
            {52, 52, Lit("4")},
            {53, 57, Blanks()},
        };
    case Banco::Brasil:
        // By agency and account, the number is cut to 17 and filled with blanks up to 20. By
        // identification the list is empty, so the base field with its full 20 positions stays.
        if (!porIdentificacao)
            return {{38, 57, Col("NOSSO_NUMERO"), {cut(17), upper(), padBlanks()}}};
        return {};
    case Banco::Itau:
        // Itaú's own: portfolio, the bank's number with its digit, eight blanks.
        return {
            {38, 40, Col("CARTEIRA_IMPRESSAO"), {trim(), padZeros()}},
            {41, 49, Col("NOSSO_NUMERO"), FirstUpperZeros},
            {50, 57, Blanks()},
        };
    case Banco::Outro:
        return {};
    }
    // Reached just by a value outside the enumeration, which then keeps the base form.
    return {};
}

// Gathers one list of changes per record and lays each over its base at the end. The lists are
// applied in order, so the bank's own fields, pushed after the account block, win wherever ranges
// meet.
Tabelas monta(Banco banco, bool porIdentificacao) {
    Tabelas t;
    const bool semIdentificacao = banco == Banco::Sicoob || banco == Banco::Itau;

    std::vector<FieldSpec> fh = blocoConta(banco, porIdentificacao, 53, true);
    std::vector<FieldSpec> lh = blocoConta(banco, porIdentificacao, 54, false);
    std::vector<FieldSpec> p = blocoConta(banco, porIdentificacao, 18, false);
    std::vector<FieldSpec> q;
    std::vector<FieldSpec> lt;
    // These two banks get blanks in the separate identification field of both headers. With
    // `porIdentificacao` the same column still goes out, inside the account block.
    if (semIdentificacao) {
        fh.push_back({33, 52, Blanks()});
        lh.push_back({34, 53, Blanks()});
    }
    for (const FieldSpec& f : identificacaoTitulo(banco, porIdentificacao))
        p.push_back(f);
    // The three file header pieces replace the single blank range 172-240 as a whole; the "000"
    // sits in its middle.
    if (banco == Banco::Itau) {
        fh.push_back({172, 225, Blanks()});
        fh.push_back({226, 228, Lit("000")});
        fh.push_back({229, 240, Blanks()});
        lh.push_back({12, 13, Lit("00")});
        // Itaú's segment P: no portfolio code or issue fields, a title number of 10, the daily
        // interest in money, and its own closing fields.
        for (const FieldSpec& f : std::initializer_list<FieldSpec>{
                 {58, 62, Lit("00000")},
                 {63, 72, Col("NUMERO_TITULO"), FirstUpperBlanks},
                 {73, 77, Blanks()},
                 {118, 118, Lit("0")},
                 {127, 141, Col("VALOR_MORA_DIARIA"), ZerosLeft},
                 {142, 142, Lit("0")},
                 {225, 226, Blanks()},
                 {227, 239, Lit("0000000000000")},
                 {240, 240, Blanks()},
             })
            p.push_back(f);
        // Itaú's two names have 30 positions instead of 40, so the ten left over at 64-73 and
        // 200-209 are blanked; otherwise the base's longer fields would remain there.
        q = {
            {34, 63, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
            {64, 73, Blanks()},
            {170, 199, Choice("nome do avalista", nomeAvalista), UpperFANormalised},
            {200, 209, Blanks()},
            {210, 212, Lit("000")},
            {213, 240, Blanks()},
        };
        // Zeros replace the last two pairs of totals, 6 + 17 + 6 + 17 positions, while the first
        // two pairs still come from the query.
        lt = {{70, 115, Zeros()}};
    }
    // Banco do Brasil's lot trailer keeps the record count at 18-23 and sends no totals.
    if (banco == Banco::Brasil)
        lt = {{24, 240, Blanks()}};

    t.fileHeader = Sobrepoe(fileHeaderBase(), fh);
    t.lotHeader = Sobrepoe(lotHeaderBase(), lh);
    t.segmentP = Sobrepoe(segmentPBase(), p);
    t.segmentQ = Sobrepoe(segmentQBase(), q);
    t.segmentR = segmentRBase();
    t.lotTrailer = Sobrepoe(lotTrailerBase(), lt);
    t.fileTrailer = fileTrailerBase();
    return t;
}

// The order must be that of the Banco enumeration, because TabelasDe computes its index from the
// enumeration's value. A new bank needs its place here, a larger array and a longer loop in
// todas().
constexpr Banco kBancos[] = {Banco::Outro, Banco::Brasil, Banco::Itau, Banco::Sicoob};

// Each bank has two neighbouring places, agency form first: Itaú is bank 2, so its sets are at 4
// and, by identification, at 5. The static local is filled once, and the references and pointers
// handed out stay valid until the program ends.
const std::array<Tabelas, 8>& todas() {
    static const std::array<Tabelas, 8> all = [] {
        std::array<Tabelas, 8> out;
        for (int i = 0; i < 4; ++i)
            for (int id = 0; id < 2; ++id)
                out[std::size_t(2 * i + id)] = monta(kBancos[i], id == 1);
        return out;
    }();
    return all;
}

} // namespace

// An unlisted code, zero included, is not refused; its file goes out in the common form.
Banco BancoDoCodigo(qint64 codigo) {
    switch (codigo) {
    case 1: return Banco::Brasil;
    case 341: return Banco::Itau;
    case 756: return Banco::Sicoob;
    default: return Banco::Outro;
    }
}

const Tabelas& TabelasDe(Banco banco, bool porIdentificacao) {
    return todas()[std::size_t(2 * int(banco) + (porIdentificacao ? 1 : 0))];
}

// The pointers lead into the static sets, 8 of 7 tables each or 56 in all; the caller must not
// delete them.
std::vector<const RecordLayout*> TodasAsTabelas() {
    std::vector<const RecordLayout*> out;
    for (const Tabelas& t : todas())
        for (const RecordLayout* l :
             {&t.fileHeader, &t.lotHeader, &t.segmentP, &t.segmentQ, &t.segmentR, &t.lotTrailer, &t.fileTrailer})
            out.push_back(l);
    return out;
}

// Works on a copy, so the base stays as it was. The changes go in one at a time, each over the
// result of the one before; an empty list returns the base itself, and an empty `name` keeps the
// base's name.
RecordLayout Sobrepoe(const RecordLayout& base, const std::vector<FieldSpec>& changes, const QString& name) {
    RecordLayout out = base;
    for (const FieldSpec& c : changes)
        out = Overlay(out, {c});
    if (!name.isEmpty())
        out.name = name;
    return out;
}

// The lot numbers its segments in five positions (9-13) as it writes them: a lot of more
// segments is refused before a line is written, as a cut counter would number two alike.
// The writer's description (ComLote) says which layouts are lots and what a row puts in them.
void recusaLoteSemNumeros(WriterRun& run, int titulos) {
    // Five positions count up to 99999 and a title takes three of them, so 33333 titles still fit
    // and 33334 would need 100002. An empty text means that the lot can be numbered.
    const QString recusa = UnnumberableLotMessage(run.Description(), run.Form().rgLayout.ItemIndex, titulos);
    if (recusa.isEmpty())
        return;
    // The user sees the reason first; the Abort then leaves the writer before the file header is
    // written.
    run.Form().ExibeMensagem(recusa, 1);
    throw Abort();
}

// The query must stand on its first row: the file header reads its columns from there and the loop
// starts from wherever the query is.
void EscreveLote(WriterRun& run, const Tabelas& t, int (*lotCount)(int rows)) {
    Dataset& query = run.Query();
    recusaLoteSemNumeros(run, query.RecordCount());
    run.Write(t.fileHeader);
    run.Write(t.lotHeader);
    // `sequencia` counts segments and runs on across rows, so the second row gets 4, 5 and 6;
    // `linhas` counts rows and feeds the two trailer counts.
    int sequencia = 0;
    int linhas = 0;
    for (; !query.Eof(); query.Next(), ++linhas) {
        run.Write(t.segmentP, QString::number(++sequencia));
        run.Write(t.segmentQ, QString::number(++sequencia));
        run.Write(t.segmentR, QString::number(++sequencia));
    }
    // The lot trailer reads the bank code and the totals from a row, and the loop has left the
    // query at its end.
    query.First();
    // How the lot's records are counted is the caller's choice; this function passes the number of
    // rows and writes the answer as it comes.
    run.Write(t.lotTrailer, QString::number(lotCount(linhas)));
    // Three segments per row plus the two headers and the two trailers: 10 rows give 34.
    run.Write(t.fileTrailer, QString::number(3 * linhas + 4));
}

// Takes the description by value and returns it changed, so it can wrap a description where a
// writer is declared. recusaLoteSemNumeros later reads both fields through run.Description().
WriterDescription ComLote(WriterDescription writer, std::vector<int> lotLayouts) {
    writer.lotLayouts = std::move(lotLayouts);
    writer.segmentsPerRow = kSegmentosPorTitulo;
    return writer;
}

// The index is zero-based, so a one-character column also gives an empty text, and the field's own
// rule then decides what fills the position.
QString SegundoCaractere(const Row& row, const char* column) {
    return row.Text(QString::fromLatin1(column)).mid(1, 1);
}

} // namespace praxo::remessa::cnab240
