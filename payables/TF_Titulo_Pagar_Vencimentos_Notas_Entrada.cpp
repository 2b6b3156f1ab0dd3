/*
 * Lists the payable titles tied to one entry invoice in a read-only grid. The constructor prepares
 * the query, the column captions and the grid, but opens nothing. showEvent then binds
 * pb_Sequencial_Nota_Entrada and runs the query, so the caller has to set that number before
 * showing the dialog. Each show reads the database again.
 */
#include "TF_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include "database/Query.h"
#include "forms/base/DataControls.h"
#include "platform/DisplayFormat.h"

#include <QVBoxLayout>

namespace praxo {

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(Session& session, QWidget* parent)
    : TF_Single_Form5(parent), Q_VencimentosNotaEntrada(std::make_unique<Query>(session, QStringLiteral("Q_VencimentosNotaEntrada"))) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Vencimentos_Notas_Entrada"));
    setWindowTitle(QStringLiteral("Vencimentos da Nota de Entrada"));
    // A title belongs to the invoice either by its own column or through a due-date row. The IN
    // test, unlike a join, lists a title once even if both hold or several rows name it. Open and
    // settled amounts are computed as of the current date, and an origin code outside the CASE
    // list gives null.
    Q_VencimentosNotaEntrada->SQL = QStringLiteral(
        "/* PRG #7927 */ SELECT CASE t.origem WHEN 'M' THEN 'Notas de Entradas' WHEN 'T' THEN 'Contatos'\n"
        "         WHEN 'A' THEN 'Adiantamentos' WHEN 'D' THEN 'Outras Despesas' WHEN 'P' THEN 'Previsões'\n"
        "         WHEN 'C' THEN 'Acadêmico' WHEN 'O' THEN 'Conversão' WHEN 'L' THEN 'Folha de Pagamento' END AS origem,\n"
        "       t.sequencial_titulo_pagar AS chave, et.codigo_especie AS especie, t.numero_titulo, t.data_emissao,\n"
        "       t.data_vencimento, t.valor, v.valor_aberto AS aberto, v.valor_liquidado AS liquidado\n"
        "  FROM praxo_fin.titulo_pagar t\n"
        "  LEFT JOIN praxo_fin.especie_titulo et ON et.sequencial_especie_titulo = t.sequencial_especie_titulo\n"
        " CROSS JOIN LATERAL pkg_titulo_pagar.valores_titulo(t.sequencial_titulo_pagar, current_date) v\n"
        " WHERE t.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
        "    OR t.sequencial_titulo_pagar IN (SELECT n.sequencial_titulo_pagar FROM praxo_mat.vencimentos_nota n\n"
        "                                      WHERE n.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA)\n"
        " ORDER BY t.data_emissao, t.data_vencimento, t.sequencial_titulo_pagar");
    const struct {
        const char* coluna;
        const char* titulo;
        const char* formato;
    } colunas[] = {{"ORIGEM", "Origem", ""},           {"CHAVE", "Chave", ""},
                   {"ESPECIE", "Espécie", ""},         {"NUMERO_TITULO", "Número Título", ""},
                   {"DATA_EMISSAO", "Emissão", ""},    {"DATA_VENCIMENTO", "Vencimento", ""},
                   {"VALOR", "Valor", AmountMask},     {"ABERTO", "Aberto", AmountMask},
                   {"LIQUIDADO", "Liquidado", AmountMask}};
    // Captions contain accents and are decoded as UTF-8; only the three amount columns carry a
    // format.
    for (const auto& c : colunas)
        SetColumnLook(*Q_VencimentosNotaEntrada, QLatin1String(c.coluna),
                      {QString::fromUtf8(c.titulo), QLatin1String(c.formato), {}});
    auto* layout = new QVBoxLayout(Body);
    DBGrid1 = new TDBGrid(*Q_VencimentosNotaEntrada, Body);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    layout->addWidget(DBGrid1);
    resize(820, 360);
}

// The grid refers to the query, and the query member is destroyed before the base class deletes
// its child widgets. Deleting the grid here makes it go first.
TF_Titulo_Pagar_Vencimentos_Notas_Entrada::~TF_Titulo_Pagar_Vencimentos_Notas_Entrada() { delete DBGrid1; }

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::showEvent(QShowEvent* event) {
    TF_Single_Form5::showEvent(event);
    // Closing first makes Open run the query again with the number set for this show, instead of
    // keeping the rows of the previous one.
    Q_VencimentosNotaEntrada->Close();
    Q_VencimentosNotaEntrada->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), pb_Sequencial_Nota_Entrada);
    Q_VencimentosNotaEntrada->Open();
}

} // namespace praxo
