// Bradesco's PAGFOR payment return (500 columns). Its details are the payment file's own
// detail record with the bank's answer in it: the return reads them through the generator's
// table, with the amounts split into integer part and cents and the five return codes.
#include "ReturnCodes.h"
#include "ReturnFields.h"
#include "ReturnKeys.h"
#include "ReturnProcessors.h"
#include "ReturnRun.h"
#include "ReturnSituation.h"

#include "payments/files/PagforRecords.h"
#include "platform/Errors.h"

#include <array>

namespace praxo::pagamento {
namespace {

using namespace records;

// Built on the first call and then shared by later runs. Fields not listed here, such as seuNumero
// and MODALIDADE_PAGAMENTO, keep the names and positions of the base table.
const RecordLayout& detalhe() {
    static const RecordLayout layout = Overlay(PagforDetail(), {
        {195, 202, Value("valorDocumentoInteiro")},
        {203, 204, Value("valorDocumentoCentavos")},
        {205, 217, Value("valorPagamentoInteiro")},
        {218, 219, Value("valorPagamentoCentavos")},
        {279, 280, Value("ir1")},
        {281, 282, Value("ir2")},
        {283, 284, Value("ir3")},
        {285, 286, Value("ir4")},
        {287, 288, Value("ir5")},
    }, QStringLiteral("detalhe do retorno"));
    return layout;
}

constexpr std::array<const char*, 5> kCodigos{"ir1", "ir2", "ir3", "ir4", "ir5"};
// Paired by index with kCodigos: the row loop writes code c into column c, so both arrays must
// keep the same order and length.
constexpr std::array<const char*, 5> kColunas{"IR1", "IR2", "IR3", "IR4", "IR5"};

// Looks in all five positions, unlike the verdict, which stops at the first code that is not
// blank.
bool temCodigo(const ReturnFields& f, const char* codigo) {
    for (const char* c : kCodigos)
        if (f.Text(c) == QLatin1String(codigo))
            return true;
    return false;
}

// The result is in cents: 1234 and 56 give 123456.
qint64 centavos(const ReturnFields& f, const char* inteiro, const char* cents) {
    // Integer part and cents as two numbers: no decimal separator, no locale.
    return f.Number(inteiro) * 100 + f.Number(cents);
}

} // namespace

void ProcessarRetornoBradesco(ReturnRun& run) {
    run.Start();
    run.RequireLayout(QStringLiteral("PAGFOR (500 posições)"), 500, 1);
    const QString& header = run.Lines().front();
    // Index 105 is column 106. The size test keeps a short header from being read past its end.
    if (header.size() >= 106 && header[105] == u'0')
        run.RefuseRemittance();
    // A header too short for column 68 yields a blank, which the digit test below turns into an
    // error.
    const QChar kind = header.size() >= 68 ? header[67] : QChar(u' ');
    // Comparing with '0' and '9' admits ASCII digits only, which the subtraction below relies on
    // to give 0 to 9.
    if (kind.unicode() < u'0' || kind.unicode() > u'9')
        throw Error(QStringLiteral("Linha 1, posição 68 (tipo de retorno do header): \"%1\" não é um dígito.").arg(kind));
    run.Form.TipoRetorno = kind.unicode() - u'0';
    run.Form.Label8.Caption = run.Form.TipoRetorno == 1 ? kConfirmacaoAgendamento : kConfirmacaoPagamentos;
    run.PassedOver();

    ReturnFields f(detalhe());
    // Raised by any row that meets the condition at the end of the loop, and never lowered; it
    // decides the button once all lines are read.
    bool rejeitadoAgendamento = false;
    const ReturnLines& lines = run.Lines();
    // Every line after the header is a detail but the trailer, known by its kind wherever it
    // stands: a file cut short keeps its last detail.
    for (int i = 1; i < lines.size(); ++i) {
        const int numero = i + 1;
        if (run.IsRecord(i, 1, u'9')) {
            run.PassedOver();
            continue;
        }
        f.Read(lines[i], numero);
        // The first character may be a kind letter: "D12345" gives kind D and payment 12345, while
        // "12345" has no letter and is kept whole.
        const QChar k = f.Raw("seuNumero").front();
        const bool letra = k == u'D' || k == u'T';
        const QString pagamento = letra ? f.Raw("seuNumero").sliced(1).trimmed().toString() : f.Text("seuNumero");
        const QString modalidade = f.Text("MODALIDADE_PAGAMENTO");

        std::optional<Achado> achado;
        QString numeroPagamento = pagamento;
        if (k == u'T') {
            // The letter T is tested before the modality, so a transfer is searched as a transfer
            // even under modality 30.
            achado = Localizar(run, TextoBusca::Prg7327, ChaveDaReferencia(RegraChave::Inteira, pagamento, Chave::Transferencia),
                               numero, pagamento);
        } else if (modalidade == QLatin1String("30")) {
            // A boleto found by its tracking code; its open item gives the payment number.
            if (const auto r = run.Lookups.Rastreamento(pagamento)) {
                achado = Achado{QStringLiteral("D"), 0, r->modalidade};
                // The row then shows the item's number instead of the tracking code the file
                // carried.
                numeroPagamento = QString::number(r->item);
            } else {
                // With no item found the line gets no row and cannot affect the button, yet it
                // still counts as handled.
                run.NoRow(numero, pagamento, QStringLiteral("código de rastreamento sem item em aberto"));
            }
        } else {
            achado = Localizar(run, TextoBusca::Prg7327, ChaveDaReferencia(RegraChave::Inteira, pagamento, Chave::Item),
                               numero, pagamento);
        }
        if (achado) {
            run.NewRow();
            // Handled() runs at the end of the pass, so the current line is not counted yet. Lines
            // without a row are counted too, so the IDs may skip numbers.
            run.Integer("ID", run.HandledCount() + 1);
            run.Text("CGC", f.Text("inscricao"));
            run.Text("FORNECEDOR", f.Text("nome"));
            run.NumberText("BANCO", f.Text("banco"), f, "banco");
            run.Text("AGENCIA", f.Text("agencia"));
            run.Text("DIGITO_AGENCIA", f.Text("digitoAgencia"));
            run.NumberText("CONTA_CORRENTE", f.Text("conta"), f, "conta");
            run.Text("DIGITO_CONTA_CORRENTE", f.Text("digitoConta"));
            // Read back from the row, so the five columns must be set first. The form is
            // 237/1234-5/6789-0.
            run.Text("CAMPO_TOTAL", run.Read("BANCO") + u'/' + run.Read("AGENCIA") + u'-' + run.Read("DIGITO_AGENCIA") +
                                        u'/' + run.Read("CONTA_CORRENTE") + u'-' + run.Read("DIGITO_CONTA_CORRENTE"));
            run.Text("NUMERO_PAGAMENTO", numeroPagamento);
            run.Text("TIPO", letra ? QString(k) : QStringLiteral("X"));
            run.Amount("VALOR_DOCUMENTO", centavos(f, "valorDocumentoInteiro", "valorDocumentoCentavos"));
            run.Amount("VALOR_PAGAMENTO", centavos(f, "valorPagamentoInteiro", "valorPagamentoCentavos"));
            run.NumberText("TIPO_DOCUMENTO", f.Text("tipoDocumento"), f, "tipoDocumento");
            run.NumberText("FORMA_PAGAMENTO", modalidade, f, "MODALIDADE_PAGAMENTO");
            for (std::size_t c = 0; c < kCodigos.size(); ++c)
                run.Text(kColunas[c], f.Text(kCodigos[c]));
            run.Text("NUMERO_TITULO", f.Text("NUMERO_TITULO"));
            run.Integer("ID_TITULO_PAGAR_MODALIDADE", achado->modalidade);
            run.Date("DATA_VENCIMENTO", f.DateOrNull("DATA_VENCIMENTO", OrdemData::AnoMesDia8));
            QStringList codigos;
            for (const char* c : kCodigos)
                codigos << f.Text(c);
            // The order ir1 to ir5 matters because the first code that is not blank decides:
            // blank, "HA", "BW" is scheduled, not paid.
            const ReturnVerdict v = JudgeReturnCodes(PagforReturnCodes(), codigos);
            DatasDaLinha datas;
            if (v.ok) {
                // Zeros or blanks leave the paid date null. For a refused line neither date is
                // filled in.
                datas.paga = f.ZerosOrBlank("DATA_PAGAMENTO_ARQUIVO")
                                 ? QDate()
                                 : f.Date("DATA_PAGAMENTO_ARQUIVO", OrdemData::AnoMesDia8);
                datas.pedida = f.DateOrNull("DATA_VENCIMENTO", OrdemData::AnoMesDia8);
            }
            datas.lugar = f.Place("DATA_PAGAMENTO_ARQUIVO");
            // Situacao stands first in the condition so that it runs for every row, whatever the
            // return kind, and before the row is posted. An "HF" in any position keeps the flag
            // from being raised.
            if (Situacao(run, v, datas) && run.Form.TipoRetorno == 1 && !temCodigo(f, "HF"))
                rejeitadoAgendamento = true;
            run.Post();
        }
        run.Handled();
    }
    run.CheckFileTrailer(1, u'9', 2);
    // Kind 1 enables the button only if some row raised the flag; every other kind leaves it
    // enabled.
    run.Form.b_processa.Enabled = !(run.Form.TipoRetorno == 1 && !rejeitadoAgendamento);
    run.Finish();
}

} // namespace praxo::pagamento
