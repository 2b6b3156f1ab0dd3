/*
 * Reads one title, with the names behind its codes, and paints it as a single page of captions and
 * values. LeDados turns the row into a map keyed by lower-case column name, the form in which
 * Dados holds it, and PintaPagina looks its values up by those names. The aliases in the statement
 * and the names used in painting must therefore stay equal. The logo and the user line are public
 * fields as well, to be filled before painting.
 */
#include "TitleManualReport.h"

#include "database/Session.h"
#include "platform/Dataset.h"
#include "platform/DateFormat.h"
#include "platform/NumberFormat.h"

#include <QDateTime>
#include <QPainter>

namespace praxo {

namespace {

// One row: the title and its registers as the report prints them. A foreign-currency
// title is updated by its open value at the day's rate; a national one by the package.
const char* const kSql = R"SQL(
SELECT t.sequencial_titulo_receber AS chave, t.numero_titulo,
       '(' || to_char(t.codigo_empresa_local, 'FM00') || ') ' || el.razao_social AS empresa_local,
       '(' || to_char(t.codigo_empresa, 'FM00') || ') ' || e.razao_social AS empresa,
       et.codigo_especie || ' - ' || et.descricao AS especie,
       t.codigo_cliente || ' - ' || c.razao_social AS cliente,
       t.codigo_cliente_emitente || ' - ' || em.razao_social AS emitente,
       t.codigo_representante || ' - ' || r.razao_social AS agente,
       t.codigo_empenho || ' - ' || emp.descricao AS empenho,
       t.codigo_banco || ' - ' || b.nome AS banco,
       cc.numero_conta || ' - ' || cc.nome AS conta_corrente,
       t.data_emissao, t.data_vencimento_original, t.data_vencimento,
       i.descricao AS moeda, t.valor, t.multa, t.mora_diaria, t.desconto, t.data_desconto, t.abatimento,
       (SELECT n.cifra FROM praxo_fin.indice n
         WHERE n.codigo_indice = (SELECT moeda_nacional FROM praxo.config_praxo WHERE id = 1)) AS cifra_nacional,
       CASE WHEN t.codigo_indice IS NOT NULL
                 AND t.codigo_indice <> (SELECT moeda_nacional FROM praxo.config_praxo WHERE id = 1)
            THEN round((t.valor - round(pkg_titulo_receber.valor_liquidado(t.sequencial_titulo_receber, :hoje, t.codigo_indice), 2))
                       * praxo_fin.valor_indice(t.codigo_indice, :hoje), 2)
            ELSE pkg_titulo_receber.valor_atualizado(t.sequencial_titulo_receber)
       END AS valor_atualizado,
       trim(coalesce(t.usuario_criacao, '') || ' ' || coalesce(to_char(t.data_criacao, 'DD/MM/YYYY HH24:MI:SS'), '')) AS criacao,
       t.observacao,
       'TR' || t.sequencial_titulo_receber || '_' || to_char(LOCALTIMESTAMP, 'DDMMYYYY_HH24MISS') AS arquivo
  FROM praxo_fin.titulo_receber t
  JOIN praxo_fis.empresa e ON e.codigo_empresa = t.codigo_empresa
  LEFT JOIN praxo_fis.empresa el ON el.codigo_empresa = t.codigo_empresa_local
  LEFT JOIN praxo_fin.especie_titulo et ON et.sequencial_especie_titulo = t.sequencial_especie_titulo
  LEFT JOIN praxo_fin.cliente c ON c.codigo_cliente = t.codigo_cliente
  LEFT JOIN praxo_fin.cliente em ON em.codigo_cliente = t.codigo_cliente_emitente
  LEFT JOIN praxo_fin.representante r ON r.codigo_representante = t.codigo_representante
  LEFT JOIN praxo_ger.empenho emp ON emp.codigo_empenho = t.codigo_empenho
  LEFT JOIN praxo_fin.banco b ON b.codigo_banco = t.codigo_banco
  LEFT JOIN praxo_fin.conta_corrente cc ON cc.sequencial_conta_corrente = t.sequencial_conta_corrente
  LEFT JOIN praxo_fin.indice i ON i.codigo_indice = t.codigo_indice
 WHERE t.sequencial_titulo_receber = :chave
   AND praxo.permissao_empresa(t.codigo_empresa) = 1
)SQL";

// Null becomes empty text, so a register the title does not point at prints as a blank value. In
// the statement, code || ' - ' || name is null as soon as either part is, which avoids a lone
// dash.
QString texto(const QVariant& v) {
    if (v.isNull())
        return {};
    // Dates take the application's own format; toString on the variant would give the ISO form.
    if (v.metaType().id() == QMetaType::QDate)
        return FormatDate(v.toDate());
    return v.toString();
}

// A null amount stays blank while a zero goes through the mask, so the page tells a missing value
// from a zero one.
QString valor(const QVariant& v, const char* mascara = "##,##0.00") {
    return v.isNull() ? QString() : FormatFloat(QString::fromLatin1(mascara), v.toDouble());
}

} // namespace

// A company the user may not see is filtered out in the statement, so that case and an unknown key
// both give nullopt. For a foreign title of 1000 with 400 settled and a rate of 5 on the day,
// valor_atualizado is (1000 - 400) * 5 = 3000.00. The map also carries arquivo, a name made from
// the key and the local time, which the page does not print.
std::optional<QVariantMap> TitleManualReport::LeDados(Session& session, double chave, const QDate& hoje) {
    Dataset row;
    session.Select(row, QString::fromUtf8(kSql), {{QStringLiteral("chave"), chave}, {QStringLiteral("hoje"), hoje}});
    if (row.RecordCount() == 0)
        return std::nullopt;
    QVariantMap dados;
    // Lower-casing the names here is what lets the painting code look them up in one fixed
    // spelling.
    for (int c = 0; c < row.FieldCount(); ++c)
        dados.insert(row.Fields(c).FieldName().toLower(), row.ValueAt(0, c));
    return dados;
}

// The page number is ignored because Paginas never gives more than one.
void TitleManualReport::PintaPagina(QPainter& p, int) const {
    const QSize page = TamanhoPagina();
    // Drawing starts at 0 and the width has both margins taken off, so the layout counts on the
    // painter's origin lying inside the margins.
    const int width = page.width() - 2 * Margem();
    const int height = page.height() - 2 * Margem();
    QFont font(QStringLiteral("Sans Serif"));
    // Sizes are in pixels because the rows and boxes below have fixed heights; a point size would
    // change with the resolution of the device.
    font.setPixelSize(12);
    QFont bold = font;
    bold.setBold(true);
    QFont title = bold;
    title.setPixelSize(18);

    // The image is scaled to fill the 150 by 48 box whatever its proportions.
    if (!Logotipo.isNull())
        p.drawImage(QRect(0, 0, 150, 48), Logotipo);
    p.setFont(title);
    p.drawText(QRect(0, 8, width, 30), Qt::AlignRight | Qt::AlignVCenter, Titulo());
    p.drawLine(0, 60, width, 60);

    // A name missing from Dados gives an invalid variant, which prints as blank and raises no
    // error, so a misspelt column shows up only on the page.
    auto d = [this](const char* campo) { return Dados.value(QLatin1String(campo)); };
    // The national sign goes with the updated value alone; valor is in the title's own currency,
    // named in the Moeda row.
    const QString simbolo = texto(d("cifra_nacional"));
    QString desconto = valor(d("desconto"), "##0.00") + QStringLiteral(" %        Até ") + texto(d("data_desconto"));
    const QList<QPair<QString, QString>> linhas = {
        {QStringLiteral("Local"), texto(d("empresa_local"))},
        {QStringLiteral("Chave"), texto(d("chave"))},
        {QStringLiteral("Número"), texto(d("numero_titulo"))},
        {QStringLiteral("Empresa"), texto(d("empresa"))},
        {QStringLiteral("Espécie"), texto(d("especie"))},
        {QStringLiteral("Cliente"), texto(d("cliente"))},
        {QStringLiteral("Emitente"), texto(d("emitente"))},
        {QStringLiteral("Agente"), texto(d("agente"))},
        {QStringLiteral("Conta Contábil"), texto(d("empenho"))},
        {QStringLiteral("Banco"), texto(d("banco"))},
        {QStringLiteral("Conta Corrente"), texto(d("conta_corrente"))},
        {QStringLiteral("Movimento"), texto(d("data_emissao"))},
        {QStringLiteral("Vencimento Original"), texto(d("data_vencimento_original"))},
        {QStringLiteral("Vencimento"), texto(d("data_vencimento"))},
        {QStringLiteral("Moeda"), texto(d("moeda"))},
        {QStringLiteral("Valor"), valor(d("valor"))},
        {QStringLiteral("Multa"), valor(d("multa"), "##0.00") + QStringLiteral(" %")},
        {QStringLiteral("Mora Diária"), valor(d("mora_diaria"), "##,##0.0000")},
        {QStringLiteral("Desconto"), desconto},
        {QStringLiteral("Abatimento"), valor(d("abatimento"))},
        {QStringLiteral("Valor Atualizado"), (simbolo.isEmpty() ? QString() : simbolo + QLatin1Char(' ')) + valor(d("valor_atualizado"))},
        {QStringLiteral("Criação"), texto(d("criacao"))},
    };
    // The 22 rows of 22 pixels starting at 76 end at 560, where the notes begin. A row added to
    // the list pushes the notes down and takes its height from them.
    int y = 76;
    constexpr int kRow = 22;
    for (const auto& [rotulo, conteudo] : linhas) {
        p.setFont(bold);
        p.drawText(QRect(0, y, 170, kRow), Qt::AlignLeft | Qt::AlignVCenter, rotulo + QLatin1Char(':'));
        p.setFont(font);
        p.drawText(QRect(180, y, width - 180, kRow), Qt::AlignLeft | Qt::AlignVCenter, conteudo);
        y += kRow;
    }
    p.setFont(bold);
    p.drawText(QRect(0, y, 170, kRow), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Observação:"));
    p.setFont(font);
    const int footerTop = height - 30;
    // With a usable height of 1000 the footer line is at 970 and the notes get 970 - 560 - 8 = 402
    // pixels, leaving 4 free above and below. Long notes wrap inside that box, with no second page
    // to continue on.
    p.drawText(QRect(180, y + 4, width - 180, footerTop - y - 8), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               texto(d("observacao")));

    p.drawLine(0, footerTop, width, footerTop);
    p.drawText(QRect(0, footerTop + 6, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QUARLEND Software"));
    p.drawText(QRect(200, footerTop + 6, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, Usuario);
    // The time is taken while painting, so painting the same report again prints a later one. This
    // box ends at 620 and the page number starts at width - 90, so the two stay apart from a width
    // of 710 up.
    p.drawText(QRect(400, footerTop + 6, 220, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Emissão: ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    p.drawText(QRect(width - 90, footerTop + 6, 90, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Página: 1"));
}

} // namespace praxo
