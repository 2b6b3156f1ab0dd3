// Safra's payment return in the bank's own layout: a header, one detail a line, a trailer.
// Each detail's record kind (position 108) places the bank data, the amounts and the payment
// date; a listed occurrence carries the bank's return codes.
#include "ReturnCodes.h"
#include "ReturnFields.h"
#include "ReturnKeys.h"
#include "ReturnProcessors.h"
#include "ReturnRun.h"

#include "platform/Errors.h"

namespace praxo::pagamento {
namespace {

using namespace records;

// Fields common to the details, whatever their kind. Positions count from 1 and both ends are
// included, so {147, 152} is a six-digit date and {169, 273} is 105 characters, or 35 codes of
// three.
const RecordLayout kDetalhe{QStringLiteral("detalhe"), 400, true, {
    {38, 38, Value("tipoPagamento")},
    {39, 62, Value("item")},
    {63, 76, Value("cgc")},
    {80, 89, Value("titulo")},
    {108, 108, Value("tipoRegistro")},
    {109, 110, Value("ocorrencia")},
    {121, 135, Value("transferencia")},
    {147, 152, Value("vencimento")},
    {166, 168, Value("codigo2")},
    {169, 273, Value("codigos")},
    {296, 325, Value("nome")},
}};

// The positions of each record kind.
struct Tipo {
    QChar letra;
    RecordLayout campos;
    bool conta;  // bank / branch / account in CAMPO_TOTAL (else bank / name)
};

// C and K carry a single amount, so the document and payment values read the same positions; L has
// one for each. The readers in porTipo are built in this order and picked by index, so both must
// keep the same sequence.
const Tipo kTipos[] = {
    {u'C', {QStringLiteral("detalhe C"), 400, true, {
        {127, 129, Value("banco")},
        {153, 165, Value("valorDocumento")},
        {153, 165, Value("valorPagamento")},
        {346, 352, Value("agencia")},
        {353, 362, Value("conta")},
    }}, true},
    {u'L', {QStringLiteral("detalhe L"), 400, true, {
        {153, 165, Value("valorDocumento")},
        {218, 230, Value("valorPagamento")},
        {247, 249, Value("banco")},
        {250, 256, Value("agencia")},
        {260, 269, Value("conta")},
        {385, 390, Value("pagamento")},
    }}, true},
    {u'K', {QStringLiteral("detalhe K"), 400, true, {
        {358, 370, Value("valorDocumento")},
        {358, 370, Value("valorPagamento")},
        {371, 376, Value("pagamento")},
    }}, false},
};

// Only these occurrences make codigos copy codes from the line; under another one the row is
// judged on five "00" codes.
const QStringList kOcorrenciasComCodigos{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                                         QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16"),
                                         QStringLiteral("19"), QStringLiteral("20"), QStringLiteral("21")};

// Blank, non-numeric or overflowing text gives 0, which the item > 0 test in the loop then treats
// as having no item number.
qint64 numeroOuZero(const QString& text) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok ? n : 0;
}

qint64 centavos(const ReturnFields& f, const char* campo) {
    return f.Text(campo).isEmpty() ? 0 : f.Number(campo);
}

// Fills IR1 to IR5 of the current row, which pago later judges. All five start at "00" so that
// none is left unset. With occurrence 13, codigo2 "045" and codigos "012034", the row gets 13,
// 045, 012 and 034, and IR5 stays "00".
void codigos(ReturnRun& run, const ReturnFields& f) {
    for (const char* c : {"IR1", "IR2", "IR3", "IR4", "IR5"})
        run.Text(c, QStringLiteral("00"));
    const QString ocorrencia = f.Raw("ocorrencia").toString();
    if (!kOcorrenciasComCodigos.contains(ocorrencia))
        return;
    run.Text("IR1", ocorrencia);
    run.Text("IR2", f.Text("codigo2"));
    const QString t = f.Text("codigos");
    if (!t.isEmpty())
        run.Text("IR3", t.mid(0, 3).trimmed());
    // The second and third codes are taken only when their three characters are all there: seven
    // characters fill IR4 and leave IR5 alone. Codes after the third are not read.
    if (t.size() >= 6)
        run.Text("IR4", t.mid(3, 3).trimmed());
    if (t.size() >= 9)
        run.Text("IR5", t.mid(6, 3).trimmed());
}

// Judges the codes as the row holds them, not as the line does, so codigos must have run for this
// row first.
bool pago(const ReturnRun& run) {
    QStringList codigos;
    for (const char* c : {"IR1", "IR2", "IR3", "IR4", "IR5"})
        codigos << run.Read(c);
    return JudgeReturnCodes(SafraReturnCodes(), codigos).ok;
}

} // namespace

// Reads a detail in two passes: kDetalhe gives the key and the common fields, then the layout of
// its kind gives the rest. A row is made only when the look-up finds something, but details
// without a row are counted as handled too.
void ProcessarRetornoSafra(ReturnRun& run) {
    run.Start();
    run.RequireLayout(QStringLiteral("Safra (400 posições)"), 400, 1);
    run.Form.TipoRetorno = 0;
    run.Form.Label8.Caption = kConfirmacaoPagamentos;
    const QString& header = run.Lines().front();
    if (header.size() >= 2 && header[1] == u'1')
        run.RefuseRemittance();
    run.PassedOver();

    ReturnFields f(kDetalhe);
    std::vector<std::unique_ptr<ReturnFields>> porTipo;
    for (const Tipo& t : kTipos)
        porTipo.push_back(std::make_unique<ReturnFields>(t.campos));

    const ReturnLines& lines = run.Lines();
    // The trailer is known by its kind, not by its place: a file cut short keeps its last detail.
    for (int i = 1; i < lines.size(); ++i) {
        const int numero = i + 1;
        if (run.IsRecord(i, 1, u'9')) {
            run.PassedOver();
            continue;
        }
        const QString line = lines[i];  // decoded once for both readers
        f.Read(line, numero);
        const QChar registro = f.Raw("tipoRegistro").front();
        const QString pagamento = f.Text("tipoPagamento");
        const QString ocorrencia = f.Raw("ocorrencia").toString();
        const qint64 item = numeroOuZero(f.Text("item"));

        std::optional<Achado> achado;
        // Type T is looked up by its transfer reference, the others by item number. A T line never
        // reaches the item tests, so its kind and occurrence do not matter here.
        if (pagamento == QLatin1String("T")) {
            const QString ref = f.Text("transferencia");
            achado = Localizar(run, TextoBusca::Prg7327, ChaveDaReferencia(RegraChave::Inteira, ref, Chave::Transferencia),
                               numero, ref);
        } else if (item > 0 && registro != u'A' && !(registro == u'K' && ocorrencia == QLatin1String("11"))) {
            // The number is rebuilt from the integer, so "000123" is searched as "123", while the
            // field's own text goes along as the reference.
            achado = Localizar(run, TextoBusca::Prg7327,
                               ChaveDaReferencia(RegraChave::Inteira, QString::number(item), Chave::Item), numero,
                               f.Text("item"));
        } else {
            // No look-up of its own: no row, rather than the outcome of an earlier line.
            run.NoRow(numero, f.Text("item"), QStringLiteral("registro %1 sem consulta").arg(registro));
        }
        if (achado) {
            run.NewRow();
            // Handled runs at the end of the loop for details with or without a row, so this
            // number follows the details of the file and can skip values in the dataset.
            run.Integer("ID", run.HandledCount() + 1);
            run.Text("CGC", f.Text("cgc"));
            run.Text("FORNECEDOR", f.Text("nome"));
            const Tipo* tipo = nullptr;
            for (std::size_t t = 0; t < std::size(kTipos); ++t)
                if (kTipos[t].letra == registro)
                    tipo = &kTipos[t];
            ReturnFields* campos = nullptr;
            if (tipo) {
                campos = porTipo[std::size_t(tipo - kTipos)].get();
                campos->Read(line, numero);
                if (tipo->conta) {
                    run.NumberText("BANCO", campos->Text("banco"), *campos, "banco");
                    run.Text("AGENCIA", campos->Text("agencia"));
                    run.NumberText("CONTA_CORRENTE", campos->Text("conta"), *campos, "conta");
                    run.Text("CAMPO_TOTAL", run.Read("BANCO") + u'/' + run.Read("AGENCIA") + u'/' + run.Read("CONTA_CORRENTE"));
                } else {
                    run.Clear("AGENCIA");
                    run.Clear("DIGITO_AGENCIA");
                    run.Clear("CONTA_CORRENTE");
                    run.Clear("DIGITO_CONTA_CORRENTE");
                    run.Text("CAMPO_TOTAL", run.Read("BANCO") + u'/' + run.Read("FORNECEDOR"));
                }
            }
            run.Text("NUMERO_PAGAMENTO", QString::number(item));
            // A find without a modality (0 or less) is marked X instead of the payment type in the
            // file.
            run.Text("TIPO", achado->modalidade <= 0 ? QStringLiteral("X") : pagamento);
            run.Amount("VALOR_DOCUMENTO", campos ? centavos(*campos, "valorDocumento") : 0);
            run.Amount("VALOR_PAGAMENTO", campos ? centavos(*campos, "valorPagamento") : 0);
            run.Integer("TIPO_DOCUMENTO", 0);
            run.Integer("FORMA_PAGAMENTO", 0);
            codigos(run, f);
            run.Text("NUMERO_TITULO", f.Text("titulo"));
            run.Integer("ID_TITULO_PAGAR_MODALIDADE", achado->modalidade);
            run.Date("DATA_VENCIMENTO", f.DateOrNull("vencimento", OrdemData::DiaMesAno6));
            // A refusal needs no payment date (kind C never carries one); a payment does.
            if (!pago(run)) {
                run.Text("SITUACAO", QStringLiteral("REJEITADO"));
                run.Clear("DATA_PAGAMENTO");
            } else if (campos && campos->Has("pagamento") && !campos->Zeros("pagamento")) {
                run.Text("SITUACAO", QStringLiteral("OK"));
                run.Date("DATA_PAGAMENTO", campos->Date("pagamento", OrdemData::DiaMesAno6));
            }
            run.Post();
        }
        run.Handled();
    }
    run.CheckFileTrailer(1, u'9', 2);
    // Reached only once the lines and the trailer check have been gone through without an
    // exception.
    run.Form.b_processa.Enabled = true;
    run.Finish();
}

} // namespace praxo::pagamento
