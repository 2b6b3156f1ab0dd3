#include "Cnab240Return.h"

#include "Cnab240LineKinds.h"
#include "ReturnCodes.h"
#include "ReturnFields.h"
#include "ReturnKeys.h"
#include "ReturnRun.h"
#include "ReturnSituation.h"

#include "platform/Errors.h"

#include <array>

namespace praxo::pagamento::cnab240 {
namespace {

enum class Forma : std::uint8_t { Conta, Nome, Barras, Tributo };

struct Lote {
    QString forma;    // payment form of the batch (12-13)
    QString servico;  // service type (10-11)
};

Chave::Tipo tipoDaChave(const Banco& b, const QString& ref, bool loteTransferencia) {
    if (b.transferenciaPorLote)
        return loteTransferencia ? Chave::Transferencia : Chave::Item;
    if (b.letraDoTipo && ref.startsWith(QLatin1Char('T')))
        return Chave::Transferencia;
    if (b.letraDoTipo && ref.startsWith(QLatin1Char('D')))
        return Chave::Item;
    return Chave::Ambos;
}

Forma forma(QChar segmento, const Banco& b) {
    switch (segmento.unicode()) {
    case u'A': return Forma::Conta;
    case u'N': return Forma::Tributo;
    case u'O': return b.bancoBarras ? Forma::Barras : Forma::Nome;
    default: return Forma::Nome;
    }
}

void campoConta(ReturnRun& run) {
    run.Text("CAMPO_TOTAL", run.Read("BANCO") + u'/' + run.Read("AGENCIA") + u'-' + run.Read("DIGITO_AGENCIA") + u'/' +
                                run.Read("CONTA_CORRENTE") + u'-' + run.Read("DIGITO_CONTA_CORRENTE"));
}

void campoNome(ReturnRun& run) {
    run.Text("CAMPO_TOTAL", run.Read("BANCO") + u'/' + run.Read("FORNECEDOR"));
}

void contaOuNome(ReturnRun& run, const Banco& b, QChar segmento, const ReturnFields& f) {
    run.NumberText("BANCO", f.Text("banco"), f, "banco");
    switch (forma(segmento, b)) {
    case Forma::Conta:
        run.Text("AGENCIA", f.Text("agencia"));
        if (f.Has("digitoAgencia"))
            run.Text("DIGITO_AGENCIA", f.Text("digitoAgencia"));
        run.NumberText("CONTA_CORRENTE", f.Text("conta"), f, "conta");
        run.Text("DIGITO_CONTA_CORRENTE", f.Text("digitoConta"));
        campoConta(run);
        return;
    case Forma::Nome:
        run.Clear("AGENCIA");
        run.Clear("CONTA_CORRENTE");
        run.Clear("DIGITO_CONTA_CORRENTE");
        if (segmento == u'O')
            run.Clear("DIGITO_AGENCIA");
        campoNome(run);
        return;
    case Forma::Barras:
        run.Clear("DIGITO_AGENCIA");
        run.Clear("DIGITO_CONTA_CORRENTE");
        if (!run.Read("BANCO").isEmpty() && run.ReadInteger("BANCO") == b.bancoBarras) {
            // The branch and account carried inside that bank's own barcode.
            run.Text("AGENCIA", f.Text("agenciaBarras"));
            run.NumberText("CONTA_CORRENTE", f.Text("contaBarras"), f, "contaBarras");
            campoConta(run);
        } else {
            run.Clear("AGENCIA");
            run.Clear("CONTA_CORRENTE");
            campoNome(run);
        }
        return;
    case Forma::Tributo:
        run.Clear("AGENCIA");
        run.Clear("DIGITO_AGENCIA");
        run.Clear("CONTA_CORRENTE");
        run.Clear("DIGITO_CONTA_CORRENTE");
        campoConta(run);
        return;
    }
}

constexpr std::array<const char*, 5> kCodigos{"ir1", "ir2", "ir3", "ir4", "ir5"};
constexpr std::array<const char*, 5> kColunasCodigos{"IR1", "IR2", "IR3", "IR4", "IR5"};

// Any of the line's codes pays, in the bank's table: the line confirms a payment.
bool temCodigoQuePaga(const ReturnFields& f, const ReturnCodeTable& tabela) {
    for (const char* c : kCodigos)
        if (f.Has(c) && !f.Text(c).isEmpty() && MeaningOf(tabela, f.Text(c)) == ReturnCodeMeaning::Paid)
            return true;
    return false;
}

struct Marcas {
    bool confirmado = false;  // a record carried a paying code
    bool rejeitado = false;   // a row came out "REJEITADO"
};

// A date field of the line: null when it is zeros or blank (the bank gave none); a date
// that is set but is no calendar day raises, naming line and field.
QDate dataDada(const ReturnFields& f, const char* campo) {
    return f.ZerosOrBlank(campo) ? QDate() : f.Date(campo, OrdemData::DiaMesAno8);
}

// The codes judged by the bank's own table; the day asked is the due date of the segment
// (segment A's scheduled date).
void situacao(ReturnRun& run, const Banco& b, const ReturnFields& f, Marcas& marcas) {
    QStringList codigos;
    for (const char* c : kCodigos)
        if (f.Has(c))
            codigos << f.Text(c);
    const ReturnVerdict v = JudgeReturnCodes(b.codigos(), codigos);
    DatasDaLinha datas;
    if (v.ok) {
        datas.paga = dataDada(f, "pagamento");
        // A due date that is no calendar day never stops the reading: the line then has none.
        datas.pedida = f.DateOrNull("vencimento", OrdemData::DiaMesAno8);
    }
    datas.pagaNaPedida = b.dataPaga == RegraDataPaga::DataPedida;
    datas.lugar = f.Place("pagamento");
    if (Situacao(run, v, datas))
        marcas.rejeitado = true;
}

// A value in cents, or where the table has none, as an integer part and hundredths.
qint64 centavos(const ReturnFields& f, const char* valor) {
    if (f.Has(valor))
        return f.Number(valor);
    return f.Number("valorInteiro") * 100 + f.Number("valorDecimais");
}

void linha(ReturnRun& run, const Banco& b, QChar segmento, const ReturnFields& rec, const ReturnFields& f,
           const Lote& lote, const Achado& achado, const Chave& k, Marcas& marcas) {
    run.NewRow();
    run.Integer("ID", run.HandledCount() + 1);
    run.Text("FORNECEDOR", f.Text("nome"));
    contaOuNome(run, b, segmento, f);
    run.Text("NUMERO_PAGAMENTO", k.texto);
    run.Text("TIPO", achado.tipo);
    run.Amount("VALOR_DOCUMENTO", centavos(f, "valorDocumento"));
    run.Amount("VALOR_PAGAMENTO", centavos(f, "valorPagamento"));
    if (!b.transferenciaPorLote)
        run.Integer("TIPO_DOCUMENTO", 0);
    else if (lote.servico.isEmpty())
        run.Clear("TIPO_DOCUMENTO");
    else
        run.Integer("TIPO_DOCUMENTO", lote.servico.toLongLong());
    if (lote.forma.isEmpty())
        run.Clear("FORMA_PAGAMENTO");
    else
        run.Integer("FORMA_PAGAMENTO", lote.forma.toLongLong());
    for (std::size_t i = 0; i < kCodigos.size(); ++i)
        if (f.Has(kCodigos[i]))
            run.Text(kColunasCodigos[i], f.Text(kCodigos[i]));
    run.Text("NUMERO_TITULO", QString::number(achado.titulo));
    run.Integer("ID_TITULO_PAGAR_MODALIDADE", achado.modalidade);
    run.Date("DATA_VENCIMENTO", f.DateOrNull("vencimento", OrdemData::DiaMesAno8));
    situacao(run, b, f, marcas);
    run.Integer("CODIGO_BANCO", rec.Number("bancoArquivo"));
    run.Post();
}

// A tax segment of a kind without a layout: named with its line in the summary and in the
// warnings, and the reading goes on. Guessing its positions could post a wrong amount or
// date for a payment the clerk must then check by hand anyway.
void tributoNaoLido(ReturnRun& run, const ReturnFields& f, const QString& codigo, int numero) {
    const QString nome = codigo == QLatin1String("11") ? QStringLiteral(" (FGTS)") : QString();
    const QString motivo = QStringLiteral("tributo de código \"%1\"%2 sem leiaute de retorno conhecido: o pagamento "
                                          "não foi lido")
                               .arg(codigo, nome);
    run.NoRow(numero, f.Text("referencia"), motivo);
    run.Warn(QStringLiteral("Linha %1, segmento N: %2; confira-o com o banco.").arg(numero).arg(motivo));
}

const records::RecordLayout* tabela(const Segmentos& s, const QString& segmento) {
    if (segmento.size() != 1)
        return nullptr;
    switch (segmento.front().unicode()) {
    case u'A': return s.a;
    case u'I': return s.i;
    case u'J': return s.j;
    case u'N': return s.n;
    case u'O': return s.o;
    default: return nullptr;
    }
}

// The first line, for the banks that read it before the loop.
void cabecalho(ReturnRun& run, const Banco& b) {
    const QString& primeira = run.Lines().front();
    switch (b.cabecalho) {
    case Cabecalho::NoLaco:
        return;
    case Cabecalho::Ignorado:
        break;
    case Cabecalho::Santander:
        if (primeira.size() >= 143 && primeira[142] == u'1')
            run.RefuseRemittance();
        break;
    case Cabecalho::Hsbc: {
        const QChar tipo = primeira.size() >= 181 ? primeira[180] : QChar(u' ');
        if (tipo.unicode() < u'0' || tipo.unicode() > u'9')
            throw Error(QStringLiteral("Linha 1, posição 181 (tipo de retorno do header): \"%1\" não é um dígito.")
                            .arg(tipo));
        run.Form.TipoRetorno = tipo.unicode() - u'0';
        run.Form.Label8.Caption = run.Form.TipoRetorno == 1 ? kConsistenciaArquivo : kConfirmacaoPagamentos;
        break;
    }
    }
    run.PassedOver();
}

// The batches as the lines come: a batch trailer counts its batch's records, from the batch
// header to itself; a batch that ends without one is named.
class Lotes {
public:
    explicit Lotes(ReturnRun& run) : run_(run) {}

    void Linha(int i, const QString& tipo) {
        if (tipo == QLatin1String("1")) {
            fechaSemTrailer();
            inicio_ = i;
            ++cabecalhos_;
        } else if (tipo == QLatin1String("3") && inicio_ < 0) {
            inicio_ = i;  // details without their batch header still make a batch
        } else if (tipo == QLatin1String("5")) {
            run_.CompareCount(i + 1, 18, inicio_ < 0 ? 1 : i - inicio_ + 1, QStringLiteral("trailer de lote"));
            inicio_ = -1;
        }
    }

    // The last batch, and the file trailer's count of batches and of lines.
    void Fim() {
        fechaSemTrailer();
        const int ultima = int(run_.Lines().size());
        if (run_.CheckFileTrailer(8, u'9', 24))
            run_.CompareCount(ultima, 18, cabecalhos_, QStringLiteral("trailer de arquivo"));
    }

private:
    void fechaSemTrailer() {
        if (inicio_ >= 0)
            run_.Warn(QStringLiteral("O lote da linha %1 não tem trailer de lote (registro \"5\" na posição 8): o "
                                     "arquivo pode ter chegado incompleto; todos os pagamentos presentes foram lidos.")
                          .arg(inicio_ + 1));
        inicio_ = -1;
    }

    ReturnRun& run_;
    int inicio_ = -1;     // first line (0-based) of the open batch; -1 none open
    int cabecalhos_ = 0;  // batch headers met
};

} // namespace

void Processar(const Banco& b, ReturnRun& run) {
    if (b.tipo == RegraTipo::PorCodigos || b.tipo == RegraTipo::Codigo00)
        run.Form.TipoRetorno = 1;
    const QString layout = QStringLiteral("CNAB 240");
    LineKinds kinds;
    run.Start(&kinds);
    run.RequireLayout(layout, 240, b.cabecalho == Cabecalho::NoLaco ? 0 : 8);
    kinds.Require(run, layout);
    if (b.tipo == RegraTipo::Pagamentos) {
        run.Form.TipoRetorno = 0;
        run.Form.Label8.Caption = kConfirmacaoPagamentos;
    }
    cabecalho(run, b);

    const Segmentos& segmentos = b.segmentos();
    ReturnFields rec(Reconhecimento());
    // One reader per segment table, made once.
    std::vector<std::pair<const records::RecordLayout*, std::unique_ptr<ReturnFields>>> leitores;
    auto leitor = [&](const records::RecordLayout* t) -> ReturnFields& {
        for (auto& [layout, r] : leitores)
            if (layout == t)
                return *r;
        leitores.emplace_back(t, std::make_unique<ReturnFields>(*t));
        return *leitores.back().second;
    };

    Lote lote;
    Lotes lotes(run);
    Marcas marcas;
    const ReturnLines& lines = run.Lines();
    // Read to the end: a file without a header loses no record.
    for (int i = b.cabecalho == Cabecalho::NoLaco ? 0 : 1; i < lines.size(); ++i) {
        const int numero = i + 1;
        const QString line = lines[i];  // decoded once for both readers
        rec.Read(line, numero);
        const QString tipo = rec.Text("tipoRegistro");
        const QString segmento = rec.Text("segmento");
        lotes.Linha(i, tipo);
        if (tipo == QLatin1String("1")) {
            lote.forma = rec.Text("formaLote");
            lote.servico = rec.Text("servicoLote");
            // A batch form or service that is no number is named here, at its own line.
            if (!lote.forma.isEmpty())
                rec.Number("formaLote");
            if (b.transferenciaPorLote && !lote.servico.isEmpty())
                rec.Number("servicoLote");
        }
        bool j52 = false;
        if (segmento == QLatin1String("J") && rec.Text("complemento") == QLatin1String("52"))
            j52 = b.j52 == RegraJ52::Complemento || (b.j52 == RegraJ52::Movimento && rec.Text("movimento").isEmpty());
        const records::RecordLayout* t = tabela(segmentos, segmento);
        // A tax the bank's answer gives no known layout for: its codes are read where every
        // tax carries them, its payment is not read at all.
        const bool tributoSemLeiaute =
            t && segmento == QLatin1String("N") && segmentos.tributo && !segmentos.tributo(rec.Text("codigoTributo"));
        if (t && segmento == QLatin1String("N") && segmentos.tributo && !tributoSemLeiaute)
            t = segmentos.tributo(rec.Text("codigoTributo"));
        if (tipo != QLatin1String("3") || !t || j52) {
            run.PassedOver();
            continue;
        }
        ReturnFields& f = leitor(t);
        f.Read(line, numero);
        if (b.tipo == RegraTipo::PorCodigos || b.tipo == RegraTipo::Codigo00) {
            if (temCodigoQuePaga(f, b.codigos())) {
                run.Form.TipoRetorno = 0;
                run.Form.Label8.Caption = kConfirmacaoPagamentos;
                marcas.confirmado = true;
            } else if (b.tipo == RegraTipo::PorCodigos) {
                run.Form.TipoRetorno = 1;
                run.Form.Label8.Caption = kConfirmacaoAgendamento;
            }
        }
        if (tributoSemLeiaute) {
            tributoNaoLido(run, f, rec.Text("codigoTributo"), numero);
            run.Handled();
            continue;
        }
        const bool loteTransferencia = b.transferenciaPorLote && lote.servico == QLatin1String("50");
        const QString ref = f.Text(loteTransferencia ? "referenciaTransferencia" : "referencia");
        const Chave k = ChaveDaReferencia(b.chave, ref, tipoDaChave(b, ref, loteTransferencia));
        if (const auto achado = Localizar(run, b.texto, k, numero, ref))
            linha(run, b, segmento.front(), rec, f, lote, *achado, k, marcas);
        run.Handled();
    }

    lotes.Fim();

    switch (b.tipo) {
    case RegraTipo::Pagamentos:
        run.Form.b_processa.Enabled = true;
        break;
    case RegraTipo::PorCodigos:
    case RegraTipo::Codigo00:
        run.Form.TipoRetorno = marcas.confirmado ? 0 : 1;
        run.Form.b_processa.Enabled = marcas.confirmado || marcas.rejeitado;
        break;
    case RegraTipo::Hsbc:
        run.Form.b_processa.Enabled = !(run.Form.TipoRetorno == 1 && !marcas.rejeitado);
        break;
    }
    run.Finish();
}

} // namespace praxo::pagamento::cnab240
