// The title editor's "Serasa/PEFIN" page: the titles of the PEFIN item this title is in and
// the item's single boleto, viewed once the item's batch is closed.
#include "TF_Titulo_Receber_Novo_Detalhe.h"
#include "TF_Rel_DivergenciaHomologacao.h"

#include "boleto/issuing/form/TF_eDocImpressaoBoleto.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"

#include "database/ClausulaIn.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/DatasetHelpers.h"
#include "platform/NumberFormat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

namespace {

// The titles of the one boleto item whose documents include this title.
const char* kSqlOrigemSerasa = R"SQL(
SELECT t.codigo_empresa AS "Empresa", t.sequencial_titulo_receber AS "Chave", i.descricao AS "Índice",
       e.codigo_especie AS "Espécie", t.numero_titulo AS "Número Título", t.data_vencimento AS "Vencimento",
       t.valor AS "Valor"
  FROM praxo_fin.serasa_pefin_item_documento d
  JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = d.sequencial_titulo_receber
  LEFT JOIN praxo_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo
  LEFT JOIN praxo_fin.indice i ON i.codigo_indice = t.codigo_indice
 WHERE d.id_serasa_pefin_item = (SELECT si.id_serasa_pefin_item
                                   FROM praxo_fin.serasa_pefin_item si
                                   JOIN praxo_fin.serasa_pefin_item_documento sd ON sd.id_serasa_pefin_item = si.id_serasa_pefin_item
                                  WHERE si.indicador_tipo_comunicado = 'B'
                                    AND sd.sequencial_titulo_receber = :SEQUENCIAL_TITULO_RECEBER)
 ORDER BY t.codigo_empresa, t.sequencial_titulo_receber
)SQL";

// The column order is part of the contract: the first six are shown in the grid, while the later
// ones serve the code, such as the closing fields and the item key read when the boleto is viewed.
// A new visible column has to go before id_especie_cobranca, with kColunasVisiveisBoleto raised to
// match.
const char* kSqlBoletoSerasa = R"SQL(
SELECT si.codigo_empresa AS "Empresa", si.numero_titulo AS "Número Título", si.numero_titulo_banco AS "Número Título Banco",
       si.data_emissao AS "Emissão", si.data_vencimento AS "Vencimento", si.valor_boleto AS "Valor",
       si.id_especie_cobranca, si.id_serasa_pefin_item, si.sequencial_titulo_gerado, si.data_base,
       s.data_fechamento, s.usuario_fechamento, s.numero_remessa
  FROM praxo_fin.serasa_pefin_item si
  JOIN praxo_fin.serasa_pefin s ON s.id_serasa_pefin = si.id_serasa_pefin
 WHERE si.indicador_tipo_comunicado = 'B'
   AND si.id_serasa_pefin_item IN (SELECT d.id_serasa_pefin_item FROM praxo_fin.serasa_pefin_item_documento d
                                    WHERE d.sequencial_titulo_receber = :SEQUENCIAL_TITULO_RECEBER)
 ORDER BY si.id_serasa_pefin_item
)SQL";

// Also the index of the first hidden column, counting from zero: 0 to 5 run from "Empresa" to
// "Valor", and 6 is id_especie_cobranca.
constexpr int kColunasVisiveisBoleto = 6;

} // namespace

// Only builds the page: the queries get their SQL here but are opened by ReabreSerasa when the
// user enters the page, so a title whose page is never visited costs no query.
QWidget* TF_Titulo_Receber_Novo_Detalhe::montaPaginaSerasa() {
    origensSerasa_ = std::make_unique<Query>(session_, QStringLiteral("Q_OrigemSerasa"));
    boletosSerasa_ = std::make_unique<Query>(session_, QStringLiteral("Q_BoletoSerasa"));
    // The unique_ptr members own the queries; these raw pointers are only the names the rest of
    // the form uses, and are valid as long as the owners are not reset.
    Q_OrigemSerasa = origensSerasa_.get(), Q_BoletoSerasa = boletosSerasa_.get();
    Q_OrigemSerasa->SQL = QString::fromUtf8(kSqlOrigemSerasa);
    Q_BoletoSerasa->SQL = QString::fromUtf8(kSqlBoletoSerasa);
    TabSheet_Serasa = new QWidget(PageControl1);
    TabSheet_Serasa->setObjectName(QStringLiteral("TabSheet_Serasa"));
    // A layout constructed with a widget installs itself on it and is owned by it, so the pointer
    // need not be kept.
    new QVBoxLayout(TabSheet_Serasa);
    gradeComTotal(TabSheet_Serasa, "Origem", *Q_OrigemSerasa, "Grid_OrigemSerasa", Grid_OrigemSerasa, Label_TotalOrigemSerasa,
                  "Label_TotalOrigemSerasa");
    QVBoxLayout* destino = gradeComTotal(TabSheet_Serasa, "Boleto Destino", *Q_BoletoSerasa, "Grid_BoletoSerasa", Grid_BoletoSerasa,
                                         Label_TotalBoletoSerasa, "Label_TotalBoletoSerasa");
    b_visualiza_serasa = new QToolButton(TabSheet_Serasa);
    b_visualiza_serasa->setObjectName(QStringLiteral("b_visualiza_serasa"));
    b_visualiza_serasa->setText(QStringLiteral("Visualiza"));
    // Stays disabled until ReabreSerasa has found a boleto item.
    b_visualiza_serasa->setEnabled(false);
    auto* barra = new QHBoxLayout;
    barra->addWidget(b_visualiza_serasa), barra->addStretch();
    destino->addLayout(barra);
    // The handler throws Abort when the batch is still open, and an exception must not escape into
    // Qt's event loop, so it runs under the guard.
    connect(b_visualiza_serasa, &QToolButton::clicked, this, [this] { RunGuarded([this] { VisualizaSerasaClick(); }); });
    aoEntrarNaPagina(TabSheet_Serasa, [this] { ReabreSerasa(); });
    return TabSheet_Serasa;
}

// Brings both grids, their totals and the button in line with the current title. It runs on
// entering the page and again after a boleto was viewed.
void TF_Titulo_Receber_Novo_Detalhe::ReabreSerasa() {
    // Each query is closed before the key is bound again, so the reopened rows belong to the title
    // now in CHAVE and not to the one shown before.
    for (Query* q : {Q_OrigemSerasa, Q_BoletoSerasa}) {
        q->Close();
        q->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), value(QStringLiteral("CHAVE")));
        q->Open();
    }
    // Has to follow the opening, since the number of fields comes from the opened query.
    for (int c = kColunasVisiveisBoleto; c < Q_BoletoSerasa->FieldCount(); ++c)
        Grid_BoletoSerasa->setColumnHidden(c, true);
    // "Valor" is the label both SELECTs give their amount, t.valor in one and si.valor_boleto in
    // the other; renaming a label there breaks the total here.
    Label_TotalOrigemSerasa->setText(FormatFloat(u",0.00", SumColumn(*Q_OrigemSerasa, QStringLiteral("Valor"))));
    Label_TotalBoletoSerasa->setText(FormatFloat(u",0.00", SumColumn(*Q_BoletoSerasa, QStringLiteral("Valor"))));
    b_visualiza_serasa->setEnabled(!Q_BoletoSerasa->IsEmpty());
}

// Generates a temporary title for the current item, issues its boleto and removes the title again,
// so viewing leaves no extra receivable behind.
void TF_Titulo_Receber_Novo_Detalhe::VisualizaSerasaClick() {
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (Q_BoletoSerasa->IsEmpty())
        return;
    Query& b = *Q_BoletoSerasa;
    // Refused only when both closing fields are null; a batch with just the date or just the user
    // filled in counts as closed.
    if (b.FieldByName(QStringLiteral("data_fechamento")).IsNull() && b.FieldByName(QStringLiteral("usuario_fechamento")).IsNull()) {
        ShowError(QStringLiteral("Atenção! Não é possivel visualizar o boleto pois a remessa ") +
                  b.FieldByName(QStringLiteral("numero_remessa")).AsString() +
                  QStringLiteral(" ainda não foi fechada. Por favor, verifique!"));
        // The message has already been shown, so this only ends the click, before anything is
        // generated.
        throw Abort();
    }
    // The key and the base date are taken before the work starts: the key is needed again for the
    // issuer and the final update, and does not depend on the query staying on this row.
    const QVariant item = b.FieldByName(QStringLiteral("id_serasa_pefin_item")).Value();
    const QDate dataBase = b.FieldByName(QStringLiteral("data_base")).AsDate();
    {
        // The temporary title, its boleto and its removal are one transaction: a failure
        // leaves neither the title nor a half-kept boleto.
        Transaction tx(session_);
        // The function's result is the key of the title it generates; the same value goes into the
        // key list and later selects the row to delete.
        const QVariant gerado = session_.SelectValue(
            QStringLiteral("SELECT pkg_serasa_pefin_item.gera_boleto_pefin(:item)"), {{QStringLiteral("item"), item}});
        // Cleared first, so that key list 10 holds the generated title alone and no keys left from
        // an earlier use.
        LimpaClausulaIn(session_, 10);
        InsereClausulaIn(session_, 10, gerado.toDouble());
        boleto::TF_eDocImpressaoBoleto emissor(session_);
        emissor.ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
        emissor.ID_SERASA_PEFIN_ITEM = item.toDouble();
        emissor.Imprimir = 0;
        emissor.Empresa = value(QStringLiteral("CODIGO_EMPRESA")).toDouble();
        // Capturing the form is sound because the issuer is a local of this block and is gone
        // before the method returns.
        emissor.ImprimeDivergenciaHomologacao = [this](Session& s) {
            TF_Rel_DivergenciaHomologacao::MostraDivergenciaHomologacao(s, this);
        };
        // An item without a valid base date is issued with today's date.
        emissor.GerarBoleto(QStringLiteral("M"), QStringLiteral("N"), 0, dataBase.isValid() ? dataBase : QDate::currentDate(),
                            QString(), true, true, false);
        // Needed on the normal path too, as the commit would otherwise keep the temporary title.
        // The update that follows clears the item's reference, which would point to a deleted
        // title.
        session_.Execute(QStringLiteral("DELETE FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = :t"),
                         {{QStringLiteral("t"), gerado}});
        session_.Execute(QStringLiteral("UPDATE praxo_fin.serasa_pefin_item SET sequencial_titulo_gerado = NULL"
                                        " WHERE id_serasa_pefin_item = :item"),
                         {{QStringLiteral("item"), item}});
        tx.Commit();
    }
    // Reads the item again after the commit. A failure above leaves by exception and skips this,
    // so the grids then keep their earlier rows.
    ReabreSerasa();
}

} // namespace praxo
