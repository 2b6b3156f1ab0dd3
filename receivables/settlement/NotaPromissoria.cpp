/*
 * Prepares promissory notes, paints each on a page of its own, and previews them or saves them as
 * a PDF. DadosNota joins the two halves: CarregaNotas fills it from titles in the database,
 * DadosNotaDoNovoTitulo from a title still in memory, and NotaPromissoria paints from it without
 * running a query. The date and the amount in words pass through DuasLinhas, which wraps them over
 * two lines padded with asterisks. The sizes in Papel, kLargura and the page box in ExportaPdf
 * describe the same sheet, so they have to change together.
 */
#include "NotaPromissoria.h"

// Modern qpdf API only (std::shared_ptr, no PointerHolder).
#define POINTERHOLDER_TRANSITION 4

#include "database/Query.h"
#include "database/Session.h"
#include "forms/base/TF_Preview.h"
#include "platform/AsideFile.h"
#include "platform/Errors.h"
#include "routines/text/TExtenso.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QTemporaryFile>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace praxo::liquidacao {

namespace {

// PintaPagina places its right-hand items by subtracting from this width. The 210.1 mm sheet less
// 190.1 mm leaves 20 mm for the two side margins.
constexpr int kLargura = 718;  // 190.1 mm inside the margins, at 96 dpi

// Each asterisk brings its own leading blank, so 3 gives " * * *" and DuasLinhas can split and
// wrap them like words.
QString Asteriscos(int vezes) { return QStringLiteral(" *").repeated(vezes); }

QString ValorNota(Centavos v) { return QStringLiteral("R$") + FormataValor(v); }

QFont Fonte(int pontos, bool negrito = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(pontos);
    f.setBold(negrito);
    return f;
}

// WITH ORDINALITY numbers the keys as they were passed, so "7,3" prints note 7 before note 3; a
// plain join would promise no order. The inner joins drop a title whose customer or company is not
// found. The column expressions are repeated in DadosNotaDoNovoTitulo and must stay the same for
// both kinds of note to print alike.
const char* kNotas = R"SQL(
SELECT t.sequencial_titulo_receber::text AS titulo, t.data_vencimento, t.numero_titulo, t.valor::text AS valor,
       e.razao_social AS razao_social_empresa, coalesce(e.cnpj, '') AS cgc_empresa,
       coalesce(e.cidade, '') || '/' || coalesce(e.uf, '') AS cidade_uf,
       c.razao_social AS razao_social_cliente, coalesce(c.cgc, '') AS cgc_cliente,
       'RG: ' || coalesce(c.inscricao_estadual, '') AS rg_cliente,
       coalesce(c.endereco, '') || ' ' || coalesce(c.numero, '') || ' - ' || coalesce(c.bairro, '') || ' - '
         || coalesce(c.cidade, '') || '/' || coalesce(c.uf, '') AS endereco_cliente,
       coalesce(e.cidade, '') || '/' || coalesce(e.uf, '') || ', ' || to_char(t.data_emissao, 'DD/MM/YYYY') AS data_emissao
  FROM praxo_fin.titulo_receber t
  JOIN praxo_fin.cliente c ON c.codigo_cliente = t.codigo_cliente
  JOIN praxo_fis.empresa e ON e.codigo_empresa = t.codigo_empresa
  JOIN unnest(string_to_array(:chaves, ',')::bigint[]) WITH ORDINALITY k(chave, ordem)
    ON k.chave = t.sequencial_titulo_receber
 ORDER BY k.ordem
)SQL";

// The link table holds the note's own title on one side and a receipt on the other; the receipt
// leads to the title it settled. A title with two linked receipts therefore gives two rows, each
// with its own net value. Rows are appended, so calling this twice for a note would double them.
void Titulos(Session& s, DadosNota& nota) {
    Query q(s);
    q.SQL = QStringLiteral(R"SQL(
SELECT t.numero_titulo, t.valor::text AS valor, r.valor_liquido::text AS liquido
  FROM praxo_fin.link_recebimento_nota l
  JOIN praxo_fin.recebimento_titulo r ON r.sequencial_recebimento_titulo = l.id_recebimento_titulo
  JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
 WHERE l.sequencial_titulo_receber = :titulo
 ORDER BY t.numero_titulo
)SQL");
    q.ParamByName(QStringLiteral("titulo"), QVariant::fromValue<qlonglong>(nota.titulo));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        nota.titulos.push_back({q.FieldByName(QStringLiteral("numero_titulo")).AsString(),
                                CentavosDeTexto(q.FieldByName(QStringLiteral("valor")).AsString()),
                                CentavosDeTexto(q.FieldByName(QStringLiteral("liquido")).AsString())});
}

} // namespace

// Months count from 1. Anything else gives an empty text, including the 0 that QDate::month()
// returns for an invalid date.
QString NomeMes(int mes) {
    static const char* nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                  "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

// Written to follow the printed "Ao (s)". For 15/03/2025 it joins the words for 15, " dia(s) do
// mês de ", "Março", " do ano de " and the words for 2025.
QString FraseVencimento(const QDate& d) {
    return TExtenso::Numero(d.day()) + QStringLiteral(" dia(s) do mês de ") + NomeMes(d.month()) +
           QStringLiteral(" do ano de ") + TExtenso::Numero(d.year());
}

// Fills lines word by word. If "vinte reais" fits the width and "vinte reais e" does not, the
// first line ends at "reais" and the second starts with "e". Words beyond the second line are left
// out. The result is wider than largura on purpose, so it has to be painted with clipping.
std::pair<QString, QString> DuasLinhas(const QString& frase, const QFont& fonte, int largura) {
    const QFontMetrics m(fonte);
    // The asterisks join the phrase before the wrapping, so they take up whatever the words leave
    // free on either line.
    const QStringList palavras = (frase + Asteriscos(300)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList linhas{QString()};
    for (const QString& palavra : palavras) {
        // Taken anew for each word, because appending to linhas below may move its elements and
        // leave this reference dangling.
        QString& atual = linhas.last();
        const QString tentativa = atual.isEmpty() ? palavra : atual + QLatin1Char(' ') + palavra;
        // A word wider than the whole line is still accepted on an empty one; otherwise it would
        // open a new line without ever being placed.
        if (!atual.isEmpty() && m.horizontalAdvance(tentativa) > largura) {
            if (linhas.size() == 2)
                break;
            linhas << palavra;
        } else {
            atual = tentativa;
        }
    }
    // A width large enough for everything leaves a single line, and the return reads two.
    while (linhas.size() < 2)
        linhas << QString();
    // A line breaks before the word that did not fit, which leaves a gap at its end; these extra
    // asterisks cover it up to the clipping edge.
    return {linhas[0] + Asteriscos(80), linhas[1] + Asteriscos(80)};
}

// Keys that match no title are skipped without notice, so there may be fewer notes than keys.
std::vector<DadosNota> CarregaNotas(Session& s, const std::vector<qint64>& chaves) {
    Query q(s);
    q.SQL = QString::fromUtf8(kNotas);
    q.ParamByName(QStringLiteral("chaves"), ListaChaves(chaves));
    q.Open();
    std::vector<DadosNota> notas;
    for (q.First(); !q.Eof(); q.Next()) {
        DadosNota n;
        n.titulo = q.FieldByName(QStringLiteral("titulo")).AsString().toLongLong();
        n.vencimento = q.FieldByName(QStringLiteral("data_vencimento")).AsDate();
        n.numero = q.FieldByName(QStringLiteral("numero_titulo")).AsString();
        n.valor = CentavosDeTexto(q.FieldByName(QStringLiteral("valor")).AsString());
        n.razaoEmpresa = q.FieldByName(QStringLiteral("razao_social_empresa")).AsString();
        n.cgcEmpresa = q.FieldByName(QStringLiteral("cgc_empresa")).AsString();
        n.cidadeUf = q.FieldByName(QStringLiteral("cidade_uf")).AsString();
        n.razaoCliente = q.FieldByName(QStringLiteral("razao_social_cliente")).AsString();
        n.cgcCliente = q.FieldByName(QStringLiteral("cgc_cliente")).AsString();
        n.rgCliente = q.FieldByName(QStringLiteral("rg_cliente")).AsString();
        n.enderecoCliente = q.FieldByName(QStringLiteral("endereco_cliente")).AsString();
        n.dataEmissao = q.FieldByName(QStringLiteral("data_emissao")).AsString();
        notas.push_back(std::move(n));
    }
    // The settled titles are fetched only after the loop above has read every note, with one more
    // query for each note.
    for (DadosNota& n : notas)
        Titulos(s, n);
    return notas;
}

// The title has no row to read yet, so number, value and dates come from memory and only the
// company and customer are queried. The list of settled titles stays empty, which PintaPagina
// allows for.
DadosNota DadosNotaDoNovoTitulo(Session& s, const NovoTitulo& t) {
    DadosNota n;
    n.titulo = t.sequencial;
    n.vencimento = t.vencimento;
    n.numero = t.NumeroTitulo();
    n.valor = t.valor;
    Query q(s);
    q.SQL = QStringLiteral(R"SQL(
SELECT e.razao_social AS razao_social_empresa, coalesce(e.cnpj, '') AS cgc_empresa,
       coalesce(e.cidade, '') || '/' || coalesce(e.uf, '') AS cidade_uf,
       c.razao_social AS razao_social_cliente, coalesce(c.cgc, '') AS cgc_cliente,
       'RG: ' || coalesce(c.inscricao_estadual, '') AS rg_cliente,
       coalesce(c.endereco, '') || ' ' || coalesce(c.numero, '') || ' - ' || coalesce(c.bairro, '') || ' - '
         || coalesce(c.cidade, '') || '/' || coalesce(c.uf, '') AS endereco_cliente,
       coalesce(e.cidade, '') || '/' || coalesce(e.uf, '') || ', ' || to_char(CAST(:emissao AS date), 'DD/MM/YYYY') AS data_emissao
  FROM praxo_fis.empresa e, praxo_fin.cliente c
 WHERE e.codigo_empresa = :empresa AND c.codigo_cliente = :cliente
)SQL");
    // The emission date is a bound parameter here rather than a column, and the CAST in the
    // statement gives to_char a definite type.
    q.ParamByName(QStringLiteral("emissao"), t.emissao)
        .ParamByName(QStringLiteral("empresa"), t.codigoEmpresa)
        .ParamByName(QStringLiteral("cliente"), QVariant::fromValue<qlonglong>(t.codigoCliente));
    q.Open();
    // The statement pairs the company with the customer, so if either is missing there is no row
    // and both stay blank; the note is still returned with its number, value and due date.
    if (!q.IsEmpty()) {
        n.razaoEmpresa = q.FieldByName(QStringLiteral("razao_social_empresa")).AsString();
        n.cgcEmpresa = q.FieldByName(QStringLiteral("cgc_empresa")).AsString();
        n.cidadeUf = q.FieldByName(QStringLiteral("cidade_uf")).AsString();
        n.razaoCliente = q.FieldByName(QStringLiteral("razao_social_cliente")).AsString();
        n.cgcCliente = q.FieldByName(QStringLiteral("cgc_cliente")).AsString();
        n.rgCliente = q.FieldByName(QStringLiteral("rg_cliente")).AsString();
        n.enderecoCliente = q.FieldByName(QStringLiteral("endereco_cliente")).AsString();
        n.dataEmissao = q.FieldByName(QStringLiteral("data_emissao")).AsString();
    }
    return n;
}

NotaPromissoria::NotaPromissoria(std::vector<DadosNota> notas) : notas_(std::move(notas)) {}

// ExactMatch stops Qt from replacing the size with a standard one of nearly the same measures.
QPageSize NotaPromissoria::Papel() const {
    return QPageSize(QSizeF(210.1, 137.6), QPageSize::Millimeter, QStringLiteral("Nota Promissória"),
                     QPageSize::ExactMatch);
}

// Pages count from 1 and the index is not checked, so pagina must lie between 1 and the number of
// notes.
void NotaPromissoria::PintaPagina(QPainter& p, int pagina) const {
    const DadosNota& n = notas_[size_t(pagina - 1)];
    const QFont normal = Fonte(9), negrito = Fonte(9, true), grande = Fonte(14, true);
    auto texto = [&](int x, int y, int w, const QString& s, const QFont& f, int alinha = Qt::AlignLeft) {
        p.setFont(f);
        p.drawText(QRect(x, y, w, 18), alinha | Qt::AlignVCenter | Qt::TextSingleLine, s);
    };
    // A line that clips what does not fit (the " *" filling).
    auto cortado = [&](int x, int y, int w, const QString& s, const QFont& f) {
        // Save and restore confine the clip to this one text; without them everything painted
        // later would be cut to the same box.
        p.save();
        p.setClipRect(QRect(x, y, w, 18));
        texto(x, y, 4000, s, f);
        p.restore();
    };
    p.drawRect(QRect(0, 0, kLargura, 300));
    texto(8, 6, 300, QStringLiteral("NOTA PROMISSÓRIA"), negrito);
    // The day is padded to two digits, so the 5th prints as "05".
    texto(kLargura - 358, 6, 350,
          QStringLiteral("Vencimento %1 de %2 de %3")
              .arg(n.vencimento.day(), 2, 10, QLatin1Char('0'))
              .arg(NomeMes(n.vencimento.month()))
              .arg(n.vencimento.year()),
          normal, Qt::AlignRight);
    texto(8, 30, 300, QStringLiteral("Nº %1").arg(n.numero), grande);
    texto(kLargura - 308, 30, 300, ValorNota(n.valor), grande, Qt::AlignRight);

    const int larguraFrase = kLargura - 80;
    const auto [data1, data2] = DuasLinhas(FraseVencimento(n.vencimento), normal, larguraFrase);
    texto(8, 62, 60, QStringLiteral("Ao (s)"), normal);
    cortado(70, 62, larguraFrase, data1, normal);
    const QString pagarei = QStringLiteral("pagarei por esta única via de NOTA PROMISSÓRIA");
    // Measured so that the date's second line can stop where these words begin. With a width of
    // 260 the date is clipped to 718 - 8 - 260 - 70 = 380, ending at 450, which is also where the
    // words start.
    const int larguraPagarei = QFontMetrics(normal).horizontalAdvance(pagarei) + 8;
    cortado(70, 82, kLargura - 8 - larguraPagarei - 70, data2, normal);
    texto(kLargura - 8 - larguraPagarei, 82, larguraPagarei, pagarei, normal, Qt::AlignRight);
    p.setPen(Qt::DotLine);
    p.drawLine(70, 100, kLargura - 8, 100);
    // Back to a solid pen, or the signature line and the closing rule would come out dotted.
    p.setPen(Qt::SolidLine);
    texto(8, 108, 40, QStringLiteral("ao"), normal);
    texto(50, 108, 400, n.razaoEmpresa, negrito);
    texto(460, 108, 250, QStringLiteral("CPF/CNPJ %1").arg(n.cgcEmpresa), normal);

    TExtenso extenso;
    extenso.SetValorCentavos(n.valor);
    // Both lines are wrapped for 518 pixels, but the second starts at the left edge and has 702;
    // the trailing asterisks run on into the difference.
    const auto [valor1, valor2] = DuasLinhas(extenso.Texto(), normal, kLargura - 200);
    texto(8, 132, 190, QStringLiteral("ou à sua ordem, a quantia de"), normal);
    cortado(200, 132, kLargura - 208, valor1, normal);
    cortado(8, 152, kLargura - 16, valor2, normal);
    texto(8, 176, kLargura - 16, QStringLiteral("em moeda corrente deste país, pagável em ") + n.cidadeUf, normal);
    texto(8, 204, 440, QStringLiteral("Emitente: ") + n.razaoCliente, normal);
    texto(8, 224, 440, QStringLiteral("CPF/CNPJ: %1   %2").arg(n.cgcCliente, n.rgCliente), normal);
    texto(8, 244, 440, QStringLiteral("Endereço: ") + n.enderecoCliente, normal);
    // Place and date are centred over the signature line, both spanning 456 to 710.
    texto(kLargura - 262, 236, 254, n.dataEmissao, normal, Qt::AlignCenter);
    p.drawLine(kLargura - 262, 270, kLargura - 8, 270);

    // The settled titles the note stands for; one row with the label even without any.
    int y = 310;
    texto(260, y, 140, QStringLiteral("Número Título"), negrito);
    texto(400, y, 140, QStringLiteral("Valor Título"), negrito, Qt::AlignRight);
    texto(560, y, 150, QStringLiteral("Valor Liquidado"), negrito, Qt::AlignRight);
    y += 20;
    texto(0, y, 260, QStringLiteral("Nota Promissória referente ao(s) Título(s) :"), normal);
    for (const TituloDaNota& t : n.titulos) {
        texto(260, y, 140, t.numero, normal);
        texto(400, y, 140, FormataValor(t.valor), normal, Qt::AlignRight);
        texto(560, y, 150, FormataValor(t.liquido), normal, Qt::AlignRight);
        y += 18;
    }
    // Makes room for the label's row. The closing rule then falls at 330 + 18 + 4 = 352, the same
    // as with one title; three titles put it at 388.
    if (n.titulos.empty())
        y += 18;
    p.drawLine(0, y + 4, kLargura, y + 4);
}

bool NotaPromissoria::ExportaPdf(const QString& caminho) const {
    // The page is drawn into a private scratch file, given the form's paper, and written
    // beside the path, moved into place only when complete; a failure says why.
    const auto falha = [&](const QString& motivo) {
        return Error(QStringLiteral("Não foi possível gravar a nota promissória em \"%1\": %2").arg(caminho, motivo));
    };
    AsideFile arquivo(caminho);
    QTemporaryFile bruto;
    if (!bruto.open())
        throw falha(bruto.errorString());
    // The file was opened only to create it and obtain its name. It is closed so that the report
    // can write to that name, and is removed when bruto goes out of scope.
    bruto.close();
    // Ends with false instead of an exception, before anything is moved to the target path.
    if (!PagedReport::ExportaPdf(bruto.fileName()))
        return false;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // qpdf reads objects from the file as it needs them, so bruto must outlive the writing
        // below; it is declared outside the try block.
        pdf.processFile(QFile::encodeName(bruto.fileName()).constData());
        // 210.1 × 137.6 mm, to a tenth of a point.
        const auto caixa = QPDFObjectHandle::newArray(
            std::vector<QPDFObjectHandle>{QPDFObjectHandle::newInteger(0), QPDFObjectHandle::newInteger(0),
                                          QPDFObjectHandle::newReal(595.6, 1), QPDFObjectHandle::newReal(390.0, 1)});
        for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(pdf).getAllPages()) {
            pagina.getObjectHandle().replaceKey("/MediaBox", caixa);
            // Viewers show the crop box when a page has one; without it they fall back to the
            // media box just set.
            pagina.getObjectHandle().removeKey("/CropBox");
        }
        // The writer belongs to the try block, so it is destroyed, and its file closed, before
        // MoveIntoPlace runs.
        QPDFWriter escritor(pdf, QFile::encodeName(arquivo.AsidePath()).constData());
        escritor.write();
    } catch (const std::exception& e) {
        throw falha(QString::fromLocal8Bit(e.what()));
    }
    arquivo.MoveIntoPlace();
    return true;
}

void MostraNota(const NotaPromissoria& nota) {
    TF_Preview preview;
    preview.Execute(nota);
}

} // namespace praxo::liquidacao
