/*
 * Builds the field tables of the Sicredi records and runs the loop that writes them for a query of
 * titles. Small row functions compute the values that a plain column cannot give, and the layout
 * functions bind them to positions, each table being built once in a function-local static.
 * Several forms are overlays of a base table, so an edit to a base also reaches the forms that do
 * not replace that range. Sicredi() and SicrediV1() gather the tables; Escreve() picks among them
 * for each row and hands message text to the message table through the run's Values.
 */
#include "SicrediLayouts.h"

#include "BoletoMessages.h"
#include "Cnab400Layouts.h"
#include "CommonRules.h"
#include "TitleRecords.h"

#include "platform/Dataset.h"

namespace praxo::remessa::sicredi {

using namespace rules;

namespace {

// Registration drives three detail fields together: the type at 2-3, the acceptance at 150 and the
// protest instruction at 157-158.
bool registrada(const Row& row) { return row.Number(QStringLiteral("COBRANCA_REGISTRADA")) == 1; }
bool imprimeSacador(const Row& row) { return row.Integer(QStringLiteral("IMPRIME_SACADOR_AVALISTA")) == 1; }

QString tipoCobranca(const Row& row) { return registrada(row) ? QStringLiteral("AA") : QStringLiteral("C "); }
// Without registration the text is empty, and the field's BlanksRight rule turns it into the blank
// at 150.
QString aceite(const Row& row) { return registrada(row) ? row.Text(QStringLiteral("ACEITE_COBRANCA")) : QString(); }
// The field at 157-158 has no padding rule, so each branch has to return exactly two characters.
QString instrucaoProtesto(const Row& row) {
    if (!registrada(row))
        return QStringLiteral("  ");
    return row.Number(QStringLiteral("PROTESTAR")) == 1 ? QStringLiteral("06") : QStringLiteral("00");
}
// The percentage goes out with two implied decimals: 2.5 becomes 250 and is written as "0250". The
// field at 93-96 has no rule of its own, so the four digits are made here.
QString multa(const Row& row) { return choices::PadraoZeros(row.Number(QStringLiteral("PORCENTAGEM_MULTA")) * 100, 4); }
QString tipoCliente(const Row& row) { return QString::number(row.Integer(QStringLiteral("TIPO_INSCRICAO_CLIENTE"))); }

// Skips the first character: "01234567890" gives "1234567890". A shorter number gives fewer than
// ten characters ("1234" gives "234"), and the field's rule fills the rest.
QString titulo2a11(const Row& row) { return row.Text(QStringLiteral("NUMERO_TITULO")).mid(1, 10); }
QString titulo1a10(const Row& row) { return row.Text(QStringLiteral("NUMERO_TITULO")).left(10); }

// Sicredi v1: the customer code's last five characters; the guarantor's own inscription
// when the query has one.
QString clienteCinco(const Row& row) { return row.Text(QStringLiteral("CODIGO_CLIENTE")).right(5); }
QString inscricaoAvalista(const Row& row) { return row.Text(QStringLiteral("INSCRICAO_EMPRESA")); }
// Only an empty INSCRICAO_EMPRESA_SACADOR falls back to the company's inscription, so the V1
// fields have a source even when the guarantor's column is not filled.
QString inscricaoAvalistaV1(const Row& row) {
    const QString sacador = row.Text(QStringLiteral("INSCRICAO_EMPRESA_SACADOR"));
    return sacador.isEmpty() ? row.Text(QStringLiteral("INSCRICAO_EMPRESA")) : sacador;
}
// The fourteen zeros are the full width of 340-353, for a title whose guarantor is not printed.
QString avalistaNoDetalhe(const Row& row) { return imprimeSacador(row) ? inscricaoAvalista(row) : QString(14, u'0'); }
QString avalistaNoDetalheV1(const Row& row) {
    return imprimeSacador(row) ? inscricaoAvalistaV1(row) : QString(14, u'0');
}
// An empty name is left to the field's rule, which blanks the whole of 354-394.
QString nomeAvalista(const Row& row) {
    return imprimeSacador(row) ? row.Text(QStringLiteral("SACADOR_AVALISTA")) : QString();
}

// Cuts before padding, so a long line is held to its 80 positions and a short one is filled up to
// them. There is no upper-casing step here, unlike in the name and address fields.
inline constexpr Rules MessageLine{cut(), padBlanks(), normalise()};
// The payee code's first five characters: the formatted code's check digit stays out.
QString cedente5(const Row& row) { return row.Text(QStringLiteral("CODIGO_CEDENTE_FORMATADO")).left(5); }

// The first nine characters of the bank's number, zeros before, blanks after to 15.
QString nossoNumero9(const Row& row) { return row.Text(QStringLiteral("NOSSO_NUMERO")).left(9); }
// The order matters: zeros first bring the number to nine digits, then blanks fill the field.
// "12345678" becomes "012345678" and six blanks; with the blanks first, the text would already be
// longer than nine and get no zeros.
inline constexpr Rules NossoNumero15{padZeros(9), padBlanks()};

const RecordLayout& header() {
    static const RecordLayout layout = Overlay(cnab400::Header(), {
        {12, 26, Lit("COBRANCA       ")},
        {27, 31, Choice("código do cedente", cedente5), {normalise(), padZeros()}},
        {32, 45, Col("INSCRICAO_EMPRESA"), ZerosLeft},
        {46, 76, Blanks()},
        {77, 94, Lit("748SICREDI"), BlanksRight},
        {95, 102, Col("DATA_REMESSA"), ZerosLeft},
        {103, 110, Blanks()},
        {111, 117, Col("NUMERO_REMESSA"), ZerosLeft},
        {118, 390, Blanks()},
        {391, 394, Lit("2.00")},
    });
    return layout;
}

// The company prints the boleto: its number, the instruction date, "B" at 74, and the
// customer code with the guarantor at 335-394.
const RecordLayout& detailCompany() {
    // Positions count from 1 and include both ends, and the ranges run without a gap from 1 to
    // 400; a field that changes width must take the difference from a neighbour. This table is the
    // base of detailBank() and detailCompanyV1(), and through the former of detailBankV1().
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Choice("tipo de cobrança", tipoCobranca)},
        {4, 4, Lit("A")},
        {5, 16, Blanks()},
        {17, 19, Lit("AAA")},
        {20, 47, Blanks()},
        {48, 56, Col("NOSSO_NUMERO"), FirstBlanks},
        {57, 62, Blanks()},
        {63, 70, Col("DATA_INSTRUCAO"), ZerosLeft},
        {71, 71, Blanks()},
        {72, 72, Lit("N")},
        {73, 73, Blanks()},
        {74, 74, Lit("B")},
        {75, 78, Zeros()},
        {79, 82, Blanks()},
        {83, 92, Zeros()},
        {93, 96, Choice("percentual de multa", multa)},
        {97, 108, Blanks()},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), ZerosLeft},
        {111, 120, Choice("número do título", titulo2a11), FirstZeros},
        {121, 126, Col("DATA_VENCIMENTO"), ZerosLeft},
        {127, 139, Col("VALOR"), ZerosLeft},
        {140, 148, Blanks()},
        {149, 149, Col("ESPECIE_BOLETO"), ZerosLeft},
        {150, 150, Choice("aceite", aceite), BlanksRight},
        {151, 156, Col("DATA_EMISSAO"), ZerosLeft},
        {157, 158, Choice("instrução de protesto", instrucaoProtesto)},
        {159, 160, Col("DIAS_PROTESTO"), ZerosLeft},
        {161, 173, Col("VALOR_MORA_DIARIA"), ZerosLeft},
        {174, 179, Col("DATA_DESCONTO"), ZerosLeft},
        {180, 192, Col("VALOR_DESCONTO"), ZerosLeft},
        {193, 205, Zeros()},
        {206, 218, Col("VALOR_ABATIMENTO"), ZerosLeft},
        {219, 219, Choice("tipo de inscrição do pagador", tipoCliente), ZerosLeft},
        {220, 220, Lit("0")},
        {221, 234, Col("CPF_CNPJ_CLIENTE"), ZerosLeft},
        {235, 274, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {275, 314, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {315, 319, Zeros()},
        {320, 325, Zeros()},
        {326, 326, Blanks()},
        {327, 334, Col("CEP_CLIENTE"), ZerosLeft},
        {335, 339, Col("CODIGO_CLIENTE"), ZerosLeft},
        {340, 353, Choice("inscrição do sacador avalista", avalistaNoDetalhe), ZerosLeft},
        {354, 394, Choice("sacador avalista", nomeAvalista), FirstUpperBlanksNormalised},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

// The bank prints the boleto: no number yet, Sicredi as issuer ("A" at 74), and the
// customer's city and state before the customer code.
const RecordLayout& detailBank() {
    // The four entries from 335 to 394 replace the company form's customer code, guarantor
    // inscription and guarantor name as one block. Their boundaries differ from the old ones, so
    // they have to change together and still end at 394, just before the line number.
    static const RecordLayout layout = Overlay(detailCompany(), {
        {48, 56, Blanks()},
        {74, 74, Lit("A")},
        {335, 359, Col("CIDADE_CLIENTE"), FirstUpperBlanksNormalised},
        {360, 361, Col("UF_CLIENTE"), FirstUpperBlanksNormalised},
        {362, 366, Col("CODIGO_CLIENTE"), ZerosLeft},
        {367, 394, Blanks()},
    });
    return layout;
}

// The four "mensagem" values do not come from the row: Escreve() stores them in the run under
// these same names just before writing the record, so a name changed here must change there too.
const RecordLayout& message() {
    static const RecordLayout layout{QStringLiteral("registro 2 (mensagem)"), 400, true, {
        {1, 1, Lit("2")},
        {2, 12, Blanks()},
        {13, 21, Col("NOSSO_NUMERO"), FirstBlanks},
        {22, 101, Value("mensagem 1"), MessageLine},
        {102, 181, Value("mensagem 2"), MessageLine},
        {182, 261, Value("mensagem 3"), MessageLine},
        {262, 341, Value("mensagem 4"), MessageLine},
        {342, 351, Choice("número do título", titulo1a10), FirstZeros},
        {352, 394, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

// Written after the detail, and after the message if there is one, when the row prints its
// guarantor. It repeats the title number as the detail has it, from the second character on.
const RecordLayout& drawer() {
    static const RecordLayout layout{QStringLiteral("registro 6 (sacador avalista)"), 400, true, {
        {1, 1, Lit("6")},
        {2, 16, Choice("nosso número", nossoNumero9), NossoNumero15},
        {17, 26, Choice("número do título", titulo2a11), FirstZeros},
        {27, 31, Col("CODIGO_CLIENTE"), ZerosLeft},
        {32, 45, Choice("inscrição do sacador avalista", inscricaoAvalista), ZerosLeft},
        {46, 86, Col("SACADOR_AVALISTA"), FirstUpperBlanksNormalised},
        {87, 131, Col("LOGRADOURO_SACADOR"), FirstUpperBlanksNormalised},
        {132, 151, Col("CIDADE_SACADOR"), FirstUpperBlanksNormalised},
        {152, 159, Col("CEP_SACADOR"), FirstUpperBlanksNormalised},
        {160, 161, Col("ESTADO_SACADOR"), FirstUpperBlanksNormalised},
        {162, 394, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

// Carries the same discount date and value as the detail, in a record of its own; the four zero
// fields from 60 to 97 are two further pairs of the same widths, six and thirteen.
const RecordLayout& discount() {
    static const RecordLayout layout{QStringLiteral("registro 7 (desconto)"), 400, true, {
        {1, 1, Lit("7")},
        {2, 16, Choice("nosso número", nossoNumero9), NossoNumero15},
        {17, 26, Choice("número do título", titulo2a11), FirstZeros},
        {27, 40, Choice("inscrição do sacador avalista", inscricaoAvalista), ZerosLeft},
        {41, 46, Col("DATA_DESCONTO"), ZerosLeft},
        {47, 59, Col("VALOR_DESCONTO"), ZerosLeft},
        {60, 65, Zeros()},
        {66, 78, Zeros()},
        {79, 84, Zeros()},
        {85, 97, Zeros()},
        {98, 394, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

// The payee code at 6-10 is read from a row, so the query must stand on one when this is written;
// Escreve() goes back to the first row for that.
const RecordLayout& trailer() {
    static const RecordLayout layout{QStringLiteral("registro 9 (trailer)"), 400, false, {
        {1, 1, Lit("9")},
        {2, 2, Lit("1")},
        {3, 5, Lit("748")},
        {6, 10, Col("CODIGO_CEDENTE"), ZerosLeft},
        {11, 394, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

// Sicredi v1's differences.
const RecordLayout& detailCompanyV1() {
    // V1 takes the title number from its first character, where the base form skips it, and
    // shortens the customer code from the right: "0012345" gives "12345".
    static const RecordLayout layout = Overlay(detailCompany(), {
        {111, 120, Choice("número do título", titulo1a10), FirstZeros},
        {335, 339, Choice("código do cliente", clienteCinco), ZerosLeft},
        {340, 353, Choice("inscrição do sacador avalista", avalistaNoDetalheV1), ZerosLeft},
    });
    return layout;
}
const RecordLayout& detailBankV1() {
    // Overlays the bank form rather than detailCompanyV1(), because the customer code stands at
    // 362-366 here and not at 335-339. The guarantor entry is not needed, since the bank form has
    // no such field.
    static const RecordLayout layout = Overlay(detailBank(), {
        {111, 120, Choice("número do título", titulo1a10), FirstZeros},
        {362, 366, Choice("código do cliente", clienteCinco), ZerosLeft},
    });
    return layout;
}
const RecordLayout& drawerV1() {
    static const RecordLayout layout = Overlay(drawer(), {
        {27, 31, Choice("código do cliente", clienteCinco), ZerosLeft},
        {32, 45, Choice("inscrição do sacador avalista", inscricaoAvalistaV1), ZerosLeft},
    });
    return layout;
}
const RecordLayout& discountV1() {
    static const RecordLayout layout = Overlay(discount(), {
        {27, 40, Choice("inscrição do sacador avalista", inscricaoAvalistaV1), ZerosLeft},
    });
    return layout;
}

} // namespace

// The initialisers follow the member order of Tabelas; the members share one type, so a swapped
// pair would still compile and write the wrong record. The pointers stay valid because each table
// is a static.
const Tabelas& Sicredi() {
    static const Tabelas t{&header(), &detailCompany(), &detailBank(), &message(), &drawer(), &discount(), &trailer()};
    return t;
}

// Header, message and trailer are the same tables as in Sicredi(), so a change to one of them
// affects both versions.
const Tabelas& SicrediV1() {
    static const Tabelas t{&header(),  &detailCompanyV1(), &detailBankV1(), &message(),
                           &drawerV1(), &discountV1(),      &trailer()};
    return t;
}

// Lists the members by hand, so a table added to Tabelas has to be added here as well.
std::vector<const RecordLayout*> Todas(const Tabelas& t) {
    return {t.header, t.detailCompany, t.detailBank, t.message, t.drawer, t.discount, t.trailer};
}

void Escreve(WriterRun& run, const Tabelas& t, bool (*comMensagem)(const Row&),
             QStringList (*linhas)(const QString& mensagem)) {
    Dataset& query = run.Query();
    // Bound once before the loop: the reads below rely on this reference showing whichever row the
    // query stands on.
    const Row& row = run.Current();
    run.Write(*t.header);
    run.Line = 2;
    for (; !query.Eof(); query.Next()) {
        run.WriteCounted(row.Number(QStringLiteral("IMPRIME_BOLETO")) == 1 ? *t.detailCompany : *t.detailBank);
        if (comMensagem(row)) {
            // The allowance is divided by 100 for the message text, so 1500 is passed as 15, while
            // the detail writes the column undivided.
            const QString texto = mensagens::MontaObservacaoBoleto(kBanco, row.Number(QStringLiteral("CHAVE")),
                                                                   row.Number(QStringLiteral("VALOR_ABATIMENTO")) / 100);
            const QStringList campos = linhas(texto);
            // Sets all four values for each message, so no line of an earlier title stays behind;
            // value(i) gives an empty text when `linhas` returns fewer than four, and the field is
            // then padded with blanks.
            for (int i = 0; i < 4; ++i)
                run.Values[QStringLiteral("mensagem %1").arg(i + 1)] = campos.value(i);
            run.WriteCounted(*t.message);
        }
        if (imprimeSacador(row))
            run.WriteCounted(*t.drawer);
        if (row.Number(QStringLiteral("VALOR_DESCONTO")) > 0)
            run.WriteCounted(*t.discount);
    }
    // The loop leaves the query past its last row, and the trailer still reads CODIGO_CEDENTE.
    query.First();
    run.WriteCounted(*t.trailer);
}

} // namespace praxo::remessa::sicredi
