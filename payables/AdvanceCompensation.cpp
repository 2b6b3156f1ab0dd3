// The entry-invoice tab of the title editor: the titles of the current invoice, and how a
// supplier advance was compensated: the advance's value, what invoices, an occurrence or
// settled titles compensated, what refund titles reimbursed, and the balance; and the
// titles the advance paid.
#include "TF_Titulo_Pagar_Detalhe.h"

#include "RowQuery.h"
#include "TF_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include "database/Query.h"
#include "database/Session.h"
#include "forms/base/DataControls.h"
#include "forms/base/ModalPresenter.h"
#include "platform/NumberFormat.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace praxo {
namespace {

// One row for an advance (origin A, not rejected, with a cost line on a known budget item):
// refunds are the refund titles' settled part; compensation comes from due-date payments,
// from the advance occurrence of its company (what the due dates left), from its one
// invoice when it has no due dates, and from the titles it paid (these count for any title).
const char* const kSqlTotal = R"SQL(SELECT t.valor AS valor_adiantamento, x.t_compensado, x.t_resarcido,
       t.valor - (x.t_compensado + x.t_resarcido) AS saldo
  FROM praxo_fin.titulo_pagar t
 CROSS JOIN LATERAL (SELECT
       CASE WHEN a.adiantamento THEN
         coalesce((SELECT sum(v.valor_pago) FROM praxo_mat.vencimentos_nota v WHERE v.sequencial_titulo_pagar = t.sequencial_titulo_pagar), 0)
       + CASE WHEN EXISTS (SELECT 1 FROM praxo_fin.historico_ocorrencia h
                             JOIN praxo_fin.parametros pa ON pa.codigo_empresa = t.codigo_empresa
                            WHERE h.sequencial_titulo_pagar = t.sequencial_titulo_pagar
                              AND h.id_ocorrencia_pagar = pa.ocorrencia_adiantamento)
              THEN t.valor - coalesce((SELECT sum(v.valor_pago) FROM praxo_mat.vencimentos_nota v
                                        WHERE v.sequencial_titulo_pagar = t.sequencial_titulo_pagar), 0) ELSE 0 END
       + CASE WHEN t.sequencial_nota_entrada IS NOT NULL AND NOT EXISTS (SELECT 1 FROM praxo_mat.vencimentos_nota v
                                                                         WHERE v.sequencial_titulo_pagar = t.sequencial_titulo_pagar)
              THEN least(coalesce((SELECT n.valor_total FROM praxo_mat.nota_entrada n
                                    WHERE n.sequencial_nota_entrada = t.sequencial_nota_entrada), 0), t.valor) ELSE 0 END
       ELSE 0 END
       + coalesce((SELECT sum(p.valor_pago) FROM praxo_fin.pagamento_tit_com_adiantamento p
                    WHERE p.sequencial_titulo_adiantamento = t.sequencial_titulo_pagar), 0) AS t_compensado,
       CASE WHEN a.adiantamento THEN
         coalesce((SELECT sum(r.valor - pkg_titulo_receber.valor_aberto(r.sequencial_titulo_receber))
                     FROM praxo_fin.adiantamento_fornecedor af
                     JOIN praxo_fin.adiantamento_resarcimento ar ON ar.id_adiantamento_fornecedor = af.id_adiantamento_fornecedor
                     JOIN praxo_fin.titulo_receber r ON r.sequencial_titulo_receber = ar.sequencial_titulo_receber
                    WHERE af.sequencial_titulo_pagar = t.sequencial_titulo_pagar), 0)
       ELSE 0 END AS t_resarcido
  FROM (SELECT t.origem = 'A' AND coalesce(t.situacao_aprovacao, 'N') <> 'R'
               AND EXISTS (SELECT 1 FROM praxo_fin.custo_titulo_pagar c JOIN praxo_ger.empenho e ON e.codigo_empenho = c.codigo_empenho
                            WHERE c.sequencial_titulo_pagar = t.sequencial_titulo_pagar) AS adiantamento) a) x
 WHERE t.sequencial_titulo_pagar = :CHAVE)SQL";

// One row for each payment an advance made on another title. The LEFT JOIN keeps payments whose
// title has no matching supplier, and the id settles the order of payments made on the same date.
const char* const kSqlTipoBaixa = R"SQL(SELECT p.sequencial_titulo_pagar AS chave, t.numero_titulo AS numero, f.razao_social AS fornecedor,
       p.data_baixa, p.valor_pago
  FROM praxo_fin.pagamento_tit_com_adiantamento p
  JOIN praxo_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar
  LEFT JOIN praxo_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
 WHERE p.sequencial_titulo_adiantamento = :CHAVE
 ORDER BY p.data_baixa, p.id_pagamento_tit_com_adiantamento)SQL";

} // namespace

// Builds the totals panel and the grid of titles paid by the advance on TabSheet6, and does
// nothing when that tab is absent. It has to run before abreCompensacao, which uses the query and
// finds the controls created here by name.
void TF_Titulo_Pagar_Detalhe::criaCompensacao() {
    QWidget* tab = Controle(QStringLiteral("TabSheet6"));
    if (!tab)
        return;
    auto* total = new QGroupBox(tab);
    total->setObjectName(QStringLiteral("p_Total"));
    controles_[QStringLiteral("p_Total")] = total;
    auto* g = new QGridLayout(total);
    // The order follows the columns of kSqlTotal and the name list in abreCompensacao, which fills
    // the boxes by position. The object names must match that list too.
    const std::pair<const char*, const char*> campos[] = {
        {"Valor Título", "edtValorAdiantamento"}, {"Compensado", "edtCompensado"}, {"Ressarcido", "edtRessarcido"}, {"Saldo", "edtSaldo"}};
    int c = 0;
    for (const auto& [rotulo, nome] : campos) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), total), 0, c);
        auto* v = new QLineEdit(total);
        v->setObjectName(QLatin1String(nome));
        v->setReadOnly(true);
        v->setFocusPolicy(Qt::NoFocus);
        controles_[QLatin1String(nome)] = v;
        // The column advances only here, after the label has used it, so each label sits directly
        // above its box.
        g->addWidget(v, 1, c++);
    }
    // queries_ owns the query and Q_TipoBaixa is only a plain pointer to it, valid as long as the
    // entry stays in queries_.
    queries_.push_back(std::make_unique<Query>(session_, QStringLiteral("Q_TipoBaixa")));
    Q_TipoBaixa = queries_.back().get();
    Q_TipoBaixa->SQL = QString::fromUtf8(kSqlTipoBaixa);
    auto* tipoBaixa = new QGroupBox(QStringLiteral("Tipo Baixa"), tab);
    tipoBaixa->setObjectName(QStringLiteral("gbTipoBaixa"));
    controles_[QStringLiteral("gbTipoBaixa")] = tipoBaixa;
    auto* l = new QVBoxLayout(tipoBaixa);
    auto* grid = new TDBGrid(*Q_TipoBaixa, tipoBaixa);
    grid->setObjectName(QStringLiteral("DBGridTipoBaixa"));
    grid->SetReadOnly(true);
    l->addWidget(grid);
    tab->layout()->addWidget(total);
    tab->layout()->addWidget(tipoBaixa);
}

// Loads the compensation of the current title. Only a title of origin A shows the two panels, but
// both queries run for any origin, so Compensacao is refreshed even while the panels are hidden.
void TF_Titulo_Pagar_Detalhe::abreCompensacao() {
    const QVariant chave = value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
    const bool adiantamento = value(QStringLiteral("ORIGEM")).toString() == QLatin1String("A");
    for (const char* painel : {"p_Total", "gbTipoBaixa"})
        if (QWidget* w = Controle(QLatin1String(painel)))
            w->setVisible(adiantamento);
    // The query may still be open on the previous title, so it is closed before the new key is
    // bound.
    Q_TipoBaixa->Close();
    Q_TipoBaixa->ParamByName(QStringLiteral("CHAVE"), chave);
    Q_TipoBaixa->Open();
    // The four values come back by position. For an advance of 1000 with 300 paid on due dates,
    // 200 used on other titles, 100 refunded and no advance occurrence, they are 1000, 500, 100
    // and 400. With the occurrence, the due-date part grows from 300 to the full 1000, because the
    // occurrence adds what the due dates left.
    const QVariantList t = LinhaUnica(session_, QString::fromUtf8(kSqlTotal), {{QStringLiteral("CHAVE"), chave}});
    const QString mascara = QStringLiteral("##,###,##0.00");
    const char* nomes[] = {"edtValorAdiantamento", "edtCompensado", "edtRessarcido", "edtSaldo"};
    // When no row came back, value(i) yields an empty variant and the stored figure becomes 0, so
    // nothing of the previous title remains. The boxes are then left blank rather than showing a
    // zero.
    for (int i = 0; i < 4; ++i) {
        Compensacao[i] = t.value(i).toDouble();
        // The figure is stored above even when its box does not exist, because the cast then
        // simply gives null.
        if (auto* e = qobject_cast<QLineEdit*>(Controle(QLatin1String(nomes[i]))))
            e->setText(t.isEmpty() ? QString() : FormatFloat(mascara, Compensacao[i]));
    }
}

// Opens the due dates of the invoice the tab stands on; without a current invoice the click does
// nothing.
void TF_Titulo_Pagar_Detalhe::SpeedButton6Click() {
    if (!Q_NotaEntrada->Active() || Q_NotaEntrada->IsEmpty())
        return;
    // The key is read as text and converted to a whole number. Empty or non-numeric text converts
    // to 0, which the test below turns away together with negative keys.
    const qint64 nota = Q_NotaEntrada->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).AsString().toLongLong();
    if (nota < 1)
        return;
    TF_Titulo_Pagar_Vencimentos_Notas_Entrada vencimentos(session_, this);
    // The screen learns its invoice only through this member, so it must be set before RunModal.
    vencimentos.pb_Sequencial_Nota_Entrada = nota;
    RunModal(vencimentos);
}

} // namespace praxo
