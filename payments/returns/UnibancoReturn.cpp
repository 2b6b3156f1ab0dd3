// Unibanco's supplier-payment return, the bank's own layout read up to column 500: kind "1"
// records and kind "2" records whose sub-kind (position 65) is an account payment, a
// document payment or a tax payment (DARF or GPS). PROCESSAR marks a status that confirms
// the payment; the codes, PROCESSAR and the payment date make the situation.
#include "ReturnCodes.h"
#include "ReturnFields.h"
#include "ReturnKeys.h"
#include "ReturnProcessors.h"
#include "ReturnRun.h"

#include <array>

namespace praxo::pagamento {
namespace {

using namespace records;

// Kind "1".
const RecordLayout kTipo1{QStringLiteral("registro 1"), 500, true, {
    {165, 194, Value("nome")},
    {195, 198, Value("agencia")},
    {199, 204, Value("conta")},
    {205, 205, Value("digitoConta")},
    {215, 217, Value("banco")},
    {273, 282, Value("referencia")},
    {376, 377, Value("status")},
    {378, 383, Value("pagamento")},
    {399, 404, Value("vencimento")},
    {405, 417, Value("valorDocumento")},
    {488, 500, Value("valorPagamento")},
}};

// Kind "2", an account payment (sub-kinds 0 to 4, 7 and 8).
const RecordLayout kConta{QStringLiteral("registro 2 (pagamento em conta)"), 500, true, {
    {44, 47, Value("banco")},
    {48, 51, Value("agencia")},
    {52, 61, Value("conta")},
    {66, 78, Value("valor")},
    {79, 93, Value("referencia")},
    {106, 135, Value("nome")},
    {253, 258, Value("vencimento")},
    {324, 324, Value("digitoAgencia")},
    {325, 325, Value("digitoConta")},
    {351, 356, Value("pagamento")},
    {376, 377, Value("status")},
    {384, 385, Value("ir1")},
    {386, 387, Value("ir2")},
    {388, 389, Value("ir3")},
    {400, 401, Value("ir4")},
    {402, 403, Value("ir5")},
}};

// Kind "2", a document payment (sub-kind 9).
const RecordLayout kDocumento{QStringLiteral("registro 2 (pagamento de documento)"), 500, true, {
    {44, 47, Value("banco")},
    {66, 78, Value("valor")},
    {100, 105, Value("pagamento")},
    {106, 135, Value("nome")},
    {231, 245, Value("referencia")},
    {253, 258, Value("vencimento")},
    {376, 377, Value("status")},
    {378, 379, Value("ir1")},
    {380, 381, Value("ir2")},
    {383, 384, Value("ir3")},
    {385, 386, Value("ir4")},
    {387, 388, Value("ir5")},
}};

// Kind "2", a tax payment (sub-kind 6): its one date, year first, is due and payment date.
const RecordLayout kTributo{QStringLiteral("registro 2 (pagamento de tributo)"), 500, true, {
    {2, 5, Value("agencia")},
    {6, 11, Value("conta")},
    {12, 12, Value("digitoConta")},
    {13, 42, Value("nome")},
    {66, 78, Value("valor")},
    {334, 334, Value("formulario")},
    {351, 356, Value("vencimento")},
    {351, 356, Value("pagamento")},
    {357, 367, Value("referencia")},
    {376, 377, Value("status")},
    {384, 385, Value("ir1")},
    {386, 387, Value("ir2")},
    {388, 389, Value("ir3")},
    {400, 401, Value("ir4")},
    {402, 403, Value("ir5")},
}};

// Read first on each line after the header, only to choose among the four full layouts below.
const RecordLayout kReconhecimento{QStringLiteral("registro"), 500, false, {
    {1, 1, Value("tipo")},
    {65, 65, Value("subtipo")},
}};

enum class Layout : std::uint8_t { Tipo1, Conta, Documento, Tributo, SemChave };

// The kind is tested first, so a kind "1" record never depends on column 65. Expects kind "1" or
// "2", as the caller has already passed over the others.
Layout layout(const QString& tipo, const QString& subtipo) {
    if (tipo == QLatin1String("1"))
        return Layout::Tipo1;
    // The size test is needed because contains looks for a substring: an empty sub-kind would
    // match, and so would "12". A 5 or a blank ends as SemChave.
    if (subtipo.size() == 1 && QStringLiteral("0123478").contains(subtipo))
        return Layout::Conta;
    if (subtipo == QLatin1String("9"))
        return Layout::Documento;
    if (subtipo == QLatin1String("6"))
        return Layout::Tributo;
    return Layout::SemChave;
}

// Field names of the layouts, matched by index with the row's columns in kColunas; the two lists
// must keep the same order.
constexpr std::array<const char*, 5> kCodigos{"ir1", "ir2", "ir3", "ir4", "ir5"};
constexpr std::array<const char*, 5> kColunas{"IR1", "IR2", "IR3", "IR4", "IR5"};

// Fills and posts one row for a record whose item was found. The single fields go in first, since
// CAMPO_TOTAL and the judging of the codes read them back from the row.
void linha(ReturnRun& run, Layout l, const ReturnFields& f, const Achado& achado, const Chave& k) {
    run.NewRow();
    // Handled is called after this function returns, so the record being filled is the count plus
    // one. Records without a row also use up a number.
    run.Integer("ID", run.HandledCount() + 1);
    run.Text("NUMERO_PAGAMENTO", k.texto);
    run.Text("FORNECEDOR", f.Text("nome"));
    // kTributo has no bank field, so the row takes the same fixed number that goes to
    // CODIGO_BANCO.
    if (l == Layout::Tributo)
        run.Integer("BANCO", 409);
    else
        run.NumberText("BANCO", f.Text("banco"), f, "banco");
    if (l == Layout::Documento) {
        run.Clear("AGENCIA");
        run.Clear("CONTA_CORRENTE");
        run.Clear("DIGITO_CONTA_CORRENTE");
    } else {
        run.Text("AGENCIA", f.Text("agencia"));
        run.NumberText("CONTA_CORRENTE", f.Text("conta"), f, "conta");
        run.Text("DIGITO_CONTA_CORRENTE", f.Text("digitoConta"));
    }
    if (l == Layout::Conta)
        run.Text("DIGITO_AGENCIA", f.Text("digitoAgencia"));
    // Only kind "1" tells the document value from the paid one; the other layouts carry one
    // amount, which goes to both columns.
    if (l == Layout::Tipo1) {
        run.Amount("VALOR_DOCUMENTO", f.Number("valorDocumento"));
        run.Amount("VALOR_PAGAMENTO", f.Number("valorPagamento"));
    } else {
        const qint64 valor = f.Number("valor");
        run.Amount("VALOR_DOCUMENTO", valor);
        run.Amount("VALOR_PAGAMENTO", valor);
    }
    const QString status = f.Text("status");
    // The confirming statuses depend on the kind: 17 or 22 for a kind "1" record, 52 for a kind
    // "2". A 52 in kind "1" gives PROCESSAR 0.
    const bool processar = l == Layout::Tipo1 ? status == QLatin1String("17") || status == QLatin1String("22")
                                               : status == QLatin1String("52");
    run.Integer("PROCESSAR", processar ? 1 : 0);
    // kTipo1 has no code fields, so its five columns are cleared, and the judgement further down
    // works on what those cleared columns read back.
    for (std::size_t i = 0; i < kCodigos.size(); ++i) {
        if (f.Has(kCodigos[i]))
            run.Text(kColunas[i], f.Text(kCodigos[i]));
        else
            run.Clear(kColunas[i]);
    }
    // The parts are joined as the row holds them. For an account payment, bank 33, branch 0012
    // with digit 3 and account 4567 with digit 8 give "33/0012-3/4567-8".
    const QString banco = run.Read("BANCO");
    switch (l) {
    case Layout::Tipo1:
        run.Text("CAMPO_TOTAL", banco + u'/' + run.Read("AGENCIA") + u'/' + run.Read("CONTA_CORRENTE") + u'-' +
                                    run.Read("DIGITO_CONTA_CORRENTE") + u'/' + run.Read("FORNECEDOR"));
        break;
    case Layout::Conta:
        run.Text("CAMPO_TOTAL", banco + u'/' + run.Read("AGENCIA") + u'-' + run.Read("DIGITO_AGENCIA") + u'/' +
                                    run.Read("CONTA_CORRENTE") + u'-' + run.Read("DIGITO_CONTA_CORRENTE"));
        break;
    case Layout::Documento:
        run.Text("CAMPO_TOTAL", banco + u'/' + run.Read("FORNECEDOR"));
        break;
    case Layout::Tributo: {
        const QString formulario = f.Text("formulario");
        if (formulario == QLatin1String("1"))
            run.Text("CAMPO_TOTAL", banco + QStringLiteral("/DARF/") + run.Read("FORNECEDOR"));
        else if (formulario == QLatin1String("2"))
            run.Text("CAMPO_TOTAL", banco + QStringLiteral("/GPS/") + run.Read("FORNECEDOR"));
        break;
    }
    // Not reached, because the caller skips these records before calling; the case keeps the
    // switch complete over the enum.
    case Layout::SemChave:
        break;
    }
    run.Text("TIPO", achado.tipo);
    run.Integer("TIPO_DOCUMENTO", 0);
    run.Clear("FORMA_PAGAMENTO");
    run.Text("NUMERO_TITULO", QString::number(achado.titulo));
    run.Integer("ID_TITULO_PAGAR_MODALIDADE", achado.modalidade);
    // Tax dates are year first: 240315 there is the same day as 150324 in the other layouts.
    const OrdemData ordem = l == Layout::Tributo ? OrdemData::AnoMesDia6 : OrdemData::DiaMesAno6;
    run.Date("DATA_VENCIMENTO", f.DateOrNull("vencimento", ordem));
    // A refusal needs no payment date; a confirmed payment does.
    QStringList codigos;
    for (const char* c : kColunas)
        codigos << run.Read(c);
    // The codes decide first, so a status that sets PROCESSAR cannot turn refused codes into "OK".
    if (!JudgeReturnCodes(UnibancoReturnCodes(), codigos).ok) {
        run.Text("SITUACAO", QStringLiteral("REJEITADO"));
        run.Clear("DATA_PAGAMENTO");
    } else if (processar && !f.Zeros("pagamento")) {
        run.Text("SITUACAO", QStringLiteral("OK"));
        run.Date("DATA_PAGAMENTO", f.Date("pagamento", ordem));
    }
    run.Integer("CODIGO_BANCO", 409);
    run.Post();
}

} // namespace

// A record goes through two readings: columns 1 and 65 choose the layout, then that layout's
// reader gives the reference for the look-up and the fields of the row. Records of kind 1 or 2
// count as handled even without a row; other kinds are passed over.
void ProcessarRetornoUnibanco(ReturnRun& run) {
    run.Start();
    run.RequireLayout(QStringLiteral("Unibanco (500 posições)"), 500, 0);
    run.PassedOver();  // the file header, never examined
    ReturnFields rec(kReconhecimento);
    ReturnFields tipo1(kTipo1), conta(kConta), documento(kDocumento), tributo(kTributo);
    const ReturnLines& lines = run.Lines();
    for (int i = 1; i < lines.size(); ++i) {
        const int numero = i + 1;
        const QString line = lines[i];  // decoded once for both readers
        rec.Read(line, numero);
        const QString tipo = rec.Text("tipo");
        if (tipo != QLatin1String("1") && tipo != QLatin1String("2")) {
            run.PassedOver();
            continue;
        }
        const Layout l = layout(tipo, rec.Text("subtipo"));
        if (l == Layout::SemChave) {
            // Noted with an empty reference, since there is no layout to find one in; a kind "2"
            // record of sub-kind 5 comes here.
            run.NoRow(numero, {}, QStringLiteral("subtipo %1 sem chave").arg(rec.Text("subtipo")));
            run.Handled();
            continue;
        }
        // The chain can end in tributo because SemChave was dealt with above; a new Layout value
        // would need its own arm here.
        ReturnFields& f = l == Layout::Tipo1 ? tipo1 : l == Layout::Conta ? conta : l == Layout::Documento ? documento : tributo;
        f.Read(line, numero);
        const QString ref = f.Text("referencia");
        const Chave k = ChaveDaReferencia(RegraChave::Inteira, ref, Chave::Ambos);
        if (const auto achado = Localizar(run, TextoBusca::Prg7973, k, numero, ref))
            linha(run, l, f, *achado, k);
        run.Handled();
    }
    // The trailer counts the file's records in its sequence number.
    run.CheckFileTrailer(1, u'9', 495);
    // Set after the trailer check, so an exception during the reading means this line does not
    // enable the button.
    run.Form.b_processa.Enabled = true;
    run.Finish();
}

} // namespace praxo::pagamento
