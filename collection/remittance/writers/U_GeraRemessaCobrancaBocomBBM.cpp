// Bocom BBM's remittance: Bradesco's CNAB 400 detail as Santander's correspondent ("033"),
// the electronic-invoice key after the line number when the row's LAYOUT_REMESSA is 2, and
// the drawer's address in a record "7" after every title when the lookup finds it; lines
// numbered by the writer's own counter.
#include "BradescoLayouts.h"
#include "TitleRecords.h"
#include "UnitsFurtherBanks.h"

#include "platform/Dataset.h"

namespace praxo::remessa {
namespace {

using namespace rules;
using namespace bradesco;

const QString kSubject = QStringLiteral("o Banco Bocom BBM");

QString indicadorMulta(const Row& row) {
    return choices::TemMultaEmValor(row) ? QStringLiteral("2") : QStringLiteral("0");
}

// Bradesco's codes, with receipts and service invoices besides.
QString especie(const Row& row) {
    const QString especie = row.Text(QStringLiteral("ESPECIE_BOLETO"));
    if (especie == QLatin1String("RC"))
        return QStringLiteral("05");
    if (especie == QLatin1String("DS"))
        return QStringLiteral("12");
    return choices::EspecieBradesco(row);
}

// Twelve zeros for a title without a number ("." or "0"), else the number zero-filled.
QString nossoNumero(const Row& row) {
    const QString numero = TrimControl(UpperAscii(row.Text(QStringLiteral("NOSSO_NUMERO"))));
    if (numero.isEmpty() || numero == QLatin1String(".") || numero == QLatin1String("0"))
        return QString(12, u'0');
    return FormataCampo(numero, u'N', 12, true);
}

const RecordLayout& header() {
    static const RecordLayout layout = Overlay(Header(), {
        {12, 26, Lit("COBRANCA       ")},
        {27, 46, Col("IDENTIFICACAO_EMPRESA_COBRANCA"), FirstZeros},
        {47, 76, Col("NOME_EMPRESA"), UpperFirstBlanksNormalised},
        {77, 94, Lit("033SANTANDER"), BlanksRight},
        {95, 100, Col("DATA_REMESSA"), ZerosLeft},
    });
    return layout;
}

const RecordLayout& detalhe() {
    static const RecordLayout layout = Overlay(Detail(), {
        {2, 20, Zeros()},
        {21, 37, Value("identificação do beneficiário"), FirstZeros},
        {38, 62, Col("SEU_NUMERO"), FirstUpperBlanks},
        {63, 65, Lit("033")},
        {66, 66, Choice("indicador de multa", indicadorMulta)},
        {67, 70, Choice("PORCENTAGEM_MULTA", choices::PercentualMultaEmValor)},
        {95, 106, Blanks()},
        {107, 108, Lit("01")},
        {148, 149, Choice("espécie", especie)},
    });
    return layout;
}

const RecordLayout& detalheNfe() {
    static const RecordLayout layout = WithInvoiceKey(detalhe());
    return layout;
}

void GeraRemessaCobrancaBocomBBM(WriterRun& run) {
    Dataset& query = run.Query();
    const Row& row = run.Current();
    run.Values.insert(kBeneficiario, IdentificacaoBeneficiario(row, 4));
    run.Values.insert(kBeneficiarioCurto, IdentificacaoBeneficiario(row, 3));
    const bool endereco = LeEnderecoSacador(run);

    run.Write(header());
    run.Line = 2;
    for (; !query.Eof(); query.Next()) {
        run.Values.insert(kNossoNumero, nossoNumero(row));
        run.WriteCounted(ComChaveNfe(row) ? detalheNfe() : detalhe());
        if (endereco)
            run.WriteCounted(DrawerRecord());
    }
    query.First();
    run.WriteCounted(TrailerCounter());
}

} // namespace

WriterDescription GeraRemessaCobrancaBocomBBMWriter() {
    return {QStringLiteral("ex_gera_remessa_cobranca_bocombbm"), QStringLiteral("U_GeraRemessaCobrancaBocomBBM"),
            QStringLiteral("GeraRemessaCobrancaBocomBBM"), Cnab240Message(kSubject), LayoutMessage(kSubject),
            {1, 2}, LineNumbers::Counter, {&header(), &detalhe(), &detalheNfe(), &DrawerRecord(), &TrailerCounter()},
            GeraRemessaCobrancaBocomBBM};
}

} // namespace praxo::remessa
