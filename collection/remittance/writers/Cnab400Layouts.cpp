/*
 * Builds the shared 400-position record tables and the simplest run that prints them. A table is a
 * function-local static, made on the first call and handed out by reference, so one can be laid
 * over another without depending on start-up order. Detail, FormattedDetail and InvoiceRecord are
 * written out in full; the variants give Overlay a base and the fields that differ.
 * HeaderDetailsTrailer sends such tables to a WriterRun while it steps through the query, and the
 * small functions after it turn a row or a value into a field's text.
 */
#include "Cnab400Layouts.h"

#include "BradescoLayouts.h"

#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"

#include "platform/Dataset.h"

#include <cmath>

namespace praxo::remessa::cnab400 {

using namespace rules;

// Bradesco's header and trailer with the bank's own fields cleared.
const RecordLayout& Header() {
    // The entries restate 12-394 without a gap, so only 1-11 and 395-400 still come from the base.
    static const RecordLayout layout = Overlay(bradesco::Header(), {
        {12, 26, Lit("COBRANCA"), BlanksRight},
        {27, 94, Blanks()},
        {95, 100, Col("DATA_REMESSA"), ZerosLeft},
        {101, 394, Blanks()},
    });
    return layout;
}

const RecordLayout& HeaderBpi() {
    // The three entries fill the base's blank block at 101-394 exactly: 5, 3 and 286 positions.
    static const RecordLayout layout = Overlay(Header(), {
        {101, 105, Lit("01600")},
        {106, 108, Lit("BPI")},
        {109, 394, Blanks()},
    });
    return layout;
}

const RecordLayout& Detail() {
    // ZerosLeft and BlanksRight only pad, while the First lists cut before padding. A column under
    // a padding-only list therefore has to arrive no wider than its field, such as 13 characters
    // for VALOR at 127-139.
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Col("TIPO_INSCRICAO_EMPRESA"), ZerosLeft},
        {4, 17, Col("INSCRICAO_EMPRESA"), BlanksRight},
        {18, 37, Blanks()},
        {38, 62, Col("SEU_NUMERO"), FirstUpperBlanks},
        {63, 108, Blanks()},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), ZerosLeft},
        {111, 120, Col("NUMERO_TITULO"), FirstUpperBlanks},
        {121, 126, Col("DATA_VENCIMENTO"), ZerosLeft},
        {127, 139, Col("VALOR"), ZerosLeft},
        {140, 142, Blanks()},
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
        {235, 274, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {275, 314, Col("ENDERECO_CLIENTE"), FirstUpperBlanksNormalised},
        {315, 326, Col("BAIRRO_CLIENTE"), FirstUpperBlanksNormalised},
        {327, 334, Col("CEP_CLIENTE"), ZerosLeft},
        {335, 349, Col("CIDADE_CLIENTE"), FirstUpperBlanksNormalised},
        {350, 351, Col("UF_CLIENTE"), FirstUpperBlanksNormalised},
        {352, 391, Blanks()},
        {392, 393, Col("DIAS_PROTESTO"), ZerosLeft},
        {394, 394, Blanks()},
        {395, 400, Col("SEQUENCIAL_LINHA"), ZerosLeft},
    }};
    return layout;
}

const RecordLayout& DetailWithGuarantor() {
    // The payer's name shrinks from 40 to 30 positions and the guarantor takes 30 of 40 blanks, so
    // the entries at 265-274 and 382-391 are needed for the new ranges to add up to the base
    // fields 235-274 and 352-391.
    static const RecordLayout layout = Overlay(Detail(), {
        {235, 264, Col("RAZAO_SOCIAL_CLIENTE"), FirstUpperBlanksNormalised},
        {265, 274, Blanks()},
        {352, 381, Choice("SACADOR_AVALISTA", SacadorQuandoImpresso), FirstUpperBlanksNormalised},
        {382, 391, Blanks()},
        {394, 394, Lit("0")},
    });
    return layout;
}

const RecordLayout& FormattedDetail() {
    // The choices at 148-149 and 150 need no rules because they return exactly two characters and
    // one. A choice of varying length would need a rule list here.
    static const RecordLayout layout{QStringLiteral("registro 1 (detalhe)"), 400, true, {
        {1, 1, Lit("1")},
        {2, 3, Col("TIPO_INSCRICAO_EMPRESA"), FN},
        {4, 17, Col("INSCRICAO_EMPRESA"), FN},
        {18, 108, Blanks()},
        {109, 110, Col("CODIGO_INSTRUCAO_COBRANCA"), FN},
        {111, 120, Col("NUMERO_TITULO"), UpperFA},
        {121, 126, Col("DATA_VENCIMENTO"), FN},
        {127, 139, Col("VALOR"), FN},
        {140, 147, Blanks()},
        {148, 149, Choice("ESPECIE_BOLETO", choices::EspecieBradesco)},
        {150, 150, Choice("aceite", choices::AceiteExato)},
        {151, 156, Col("DATA_EMISSAO"), FN},
        {157, 158, Col("INSTRUCAO_1"), FN},
        {159, 160, Col("INSTRUCAO_2"), FN},
        {161, 173, Col("VALOR_MORA_DIARIA"), FN},
        {174, 179, Col("DATA_DESCONTO"), FN},
        {180, 192, Col("VALOR_DESCONTO"), FN},
        {193, 205, Zeros()},
        {206, 218, Col("VALOR_ABATIMENTO"), FN},
        {219, 220, Col("TIPO_INSCRICAO_CLIENTE"), FN},
        {221, 234, Col("CPF_CNPJ_CLIENTE"), FN},
        {235, 264, Col("RAZAO_SOCIAL_CLIENTE"), UpperFANormalised},
        {265, 274, Blanks()},
        {275, 314, Col("ENDERECO_CLIENTE"), UpperFANormalised},
        {315, 326, Col("BAIRRO_CLIENTE"), UpperFANormalised},
        {327, 334, Col("CEP_CLIENTE"), FN},
        {335, 349, Col("CIDADE_CLIENTE"), UpperFANormalised},
        {350, 351, Col("UF_CLIENTE"), UpperFANormalised},
        {352, 381, Choice("SACADOR_AVALISTA", SacadorQuandoImpresso), UpperFANormalised},
        {382, 391, Blanks()},
        {392, 393, Col("DIAS_PROTESTO"), FN},
        {394, 394, Blanks()},
        {395, 400, Col("SEQUENCIAL_LINHA"), FN},
    }};
    return layout;
}

const RecordLayout& TrailerCounter() {
    // The number comes from the run and not from a column, which suits files where one row can
    // give more than one line.
    static const RecordLayout layout = Overlay(bradesco::TrailerCounter(), {{395, 400, LineNumber(), ZerosLeft}});
    return layout;
}

const RecordLayout& TrailerQuery() {
    // TOTAL_LINHAS is a column, so the query must stand on a row when this trailer is written;
    // HeaderDetailsTrailer goes back to the first row for that.
    static const RecordLayout layout = Overlay(TrailerCounter(), {{395, 400, Col("TOTAL_LINHAS"), ZerosLeft}});
    return layout;
}

const RecordLayout& InvoiceRecord() {
    // An invoice takes 80 positions: number 15, total 13, date 8, key 44. The first is at 2-81;
    // the empty ones at 82-161 and 162-241 repeat the pattern with a blank number and zeros in the
    // other three.
    static const RecordLayout layout{QStringLiteral("registro 4 (nota fiscal)"), 400, true, {
        {1, 1, Lit("4")},
        {2, 16, Col("NOTA_SAIDA"), FirstBlanks},
        {17, 29, Col("VALOR_TOTAL_NOTA_FORMATADO"), ZerosLeft},
        {30, 37, Col("DATA_EMISSAO_NOTA"), FirstBlanks},
        {38, 81, Col("CHAVE_ACESSO_NFE"), BlanksRight},
        {82, 96, Blanks()},
        {97, 109, Zeros()},
        {110, 117, Zeros()},
        {118, 161, Zeros()},
        {162, 176, Blanks()},
        {177, 189, Zeros()},
        {190, 197, Zeros()},
        {198, 241, Zeros()},
        {242, 394, Blanks()},
        {395, 400, LineNumber(), ZerosLeft},
    }};
    return layout;
}

void HeaderDetailsTrailer(WriterRun& run, const RecordLayout& header, const RecordLayout& detail,
                          const RecordLayout& trailer) {
    Dataset& query = run.Query();
    run.Write(header);
    // The loop starts from the row the query is on and does not rewind, so the caller hands it
    // over on the first row. With no rows, the header and trailer are still written.
    for (; !query.Eof(); query.Next())
        run.Write(detail);
    // The loop leaves the query past its last row, where a trailer column such as TOTAL_LINHAS has
    // no row to come from.
    query.First();
    run.Write(trailer);
}

QString AceitePrimeiraLetra(const Row& row) {
    // Looser than AceiteExato: "sim" gives "A" here but "N" there. An empty column gives "N".
    return UpperAscii(row.Text(QStringLiteral("ACEITE_COBRANCA")).left(1)) == QLatin1String("S") ? QStringLiteral("A")
                                                                                                  : QStringLiteral("N");
}

QString SacadorQuandoImpresso(const Row& row) {
    // The empty result leaves the padding to the field's rules, which fill it with blanks in the
    // tables here.
    return row.Integer(QStringLiteral("IMPRIME_SACADOR_AVALISTA")) == 1 ? row.Text(QStringLiteral("SACADOR_AVALISTA"))
                                                                        : QString();
}

int BancoRemessa(const Row& row) {
    // The pointer form of the cast gives null for another kind of dataset, which becomes 0; a
    // parameter that is not a number also ends as 0 through toInt.
    const auto* query = dynamic_cast<const TFormQuery*>(&row.Data());
    return query ? query->ParamValue(QStringLiteral("CODIGO_BANCO")).toInt() : 0;
}

QString Centavos(double value, int width) {
    // Rounding matters because a double may fall just under the cent: 0.29 * 100 is 28.999...,
    // which truncation would make 28. With width 5, 12.34 gives "01234"; a longer number is
    // returned whole, not cut.
    return QString::number(qint64(std::llround(value * 100))).rightJustified(width, u'0');
}

} // namespace praxo::remessa::cnab400
