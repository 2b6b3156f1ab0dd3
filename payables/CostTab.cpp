// The tab "Distribuição Financeira" beyond its lines: the totals panel (the title's value,
// what the lines distribute and what is left), the apportionment-table panel of the unified
// chart, and the grid's budget-item column named as the chart names it.
#include "TF_Titulo_Pagar_Detalhe.h"

#include "PayableQuery.h"
#include "TF_Titulo_Pagar.h"
#include "TF_Titulo_Pagar_Detalhe_Custo.h"

#include "database/LookupRoutines.h"
#include "database/Session.h"
#include "database/Transaction.h"
#include "forms/base/BotaoPesquisa.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/ExitRule.h"
#include "forms/base/FormErrors.h"
#include "forms/base/TF_PesquisaGlobal2.h"
#include "platform/Dialogs.h"
#include "platform/DisplayFormat.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

namespace praxo {

// Builds both panels by code and enters their controls in controles_ under fixed names. The other
// methods of this tab fetch them by those names, so this has to run before them, and renaming a
// control means changing both places.
void TF_Titulo_Pagar_Detalhe::criaPaineisCusto() {
    QWidget* tab = Controle(QStringLiteral("TabSheet2"));
    // The tab must already have a box layout, because both panels are appended to it, the totals
    // above the apportionment table.
    auto* layout = qobject_cast<QBoxLayout*>(tab->layout());
    auto* totais = new QWidget(tab);
    totais->setObjectName(QStringLiteral("PanelTotaisCusto"));
    auto* t = new QHBoxLayout(totais);
    // Each pair holds the name of a value label and its caption. The value labels start empty and
    // are filled by mostraTotaisCusto, while the captions need no name.
    for (const auto& [nome, rotulo] : {std::pair{"lbValorTitulo", "Valor Título"}, {"lbDistribuido", "Distribuído"},
                                        {"lbADistribuir", "A Distribuir"}}) {
        t->addWidget(new QLabel(QString::fromUtf8(rotulo), totais));
        auto* valor = new QLabel(totais);
        valor->setObjectName(QLatin1String(nome));
        controles_[QLatin1String(nome)] = valor;
        t->addWidget(valor);
    }
    t->addStretch();
    layout->addWidget(totais);

    auto* panel = new QWidget(tab);
    panel->setObjectName(QStringLiteral("Panel12"));
    // Registered as a whole, so mostraPlanoContas can show or hide the field, its buttons and the
    // description in one step.
    controles_[QStringLiteral("Panel12")] = panel;
    auto* p = new QHBoxLayout(panel);
    auto* tabela = new QLineEdit(panel);
    tabela->setObjectName(QStringLiteral("Edit2"));
    controles_[QStringLiteral("Edit2")] = tabela;
    QToolButton* pesquisa = BotaoPesquisa(tabela, QStringLiteral("SpeedButton4"));
    controles_[QStringLiteral("SpeedButton4")] = pesquisa;
    auto* descricao = new QLabel(panel);
    descricao->setObjectName(QStringLiteral("Label44"));
    controles_[QStringLiteral("Label44")] = descricao;
    auto* incluir = addButton(panel, QStringLiteral("SpeedButton5"), QStringLiteral("Incluir"));
    p->addWidget(new QLabel(QStringLiteral("Tabela de Rateio"), panel));
    p->addWidget(tabela);
    p->addWidget(pesquisa);
    p->addWidget(descricao, 1);
    p->addWidget(incluir);
    layout->addWidget(panel);
    // Both button handlers run through RunGuarded. Leaving the field runs Edit2Exit, which keeps
    // the description in step with the typed number before the include button uses it.
    connect(pesquisa, &QToolButton::clicked, this, [this] { RunGuarded([this] { SpeedButton4Click(); }); });
    LigaSaida(tabela, [this] { Edit2Exit(); });
    connect(incluir, &QToolButton::clicked, this, [this] { RunGuarded([this] { SpeedButton5Click(); }); });
}

// The totals of the lines as stored; without lines the whole value is still to distribute.
void TF_Titulo_Pagar_Detalhe::mostraTotaisCusto() {
    // The value comes from the form and may not be saved yet, while the distributed sum is read
    // from the stored lines. With 1000 on the title and lines of 600 and 150, the panel shows 750
    // distributed and 250 left; lines above the value give a negative remainder.
    const double valor = value(QStringLiteral("VALOR")).toDouble();
    const double distribuido =
        session_
            .SelectValue(QStringLiteral("SELECT coalesce(sum(valor), 0) FROM praxo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = :t"),
                         {{QStringLiteral("t"), value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))}})
            .toDouble();
    // The format is fixed to Brazilian Portuguese whatever the machine's locale is: 1234.5 appears
    // as 1.234,50.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    auto mostra = [&](const char* nome, double v) {
        if (auto* l = qobject_cast<QLabel*>(Controle(QLatin1String(nome))))
            l->setText(br.toString(v, 'f', 2));
    };
    mostra("lbValorTitulo", valor);
    mostra("lbDistribuido", distribuido);
    mostra("lbADistribuir", valor - distribuido);
}

// The unified chart calls a budget item an account and offers the apportionment tables.
void TF_Titulo_Pagar_Detalhe::mostraPlanoContas() {
    const bool unificado = plano_contas_unificado == 1;
    Controle(QStringLiteral("Panel12"))->setVisible(unificado);
    // Starts from the column's present look so that only the caption changes; a fresh ColumnLook
    // would replace its other display settings with defaults.
    ColumnLook look;
    if (const Field* f = Q_Custo_Titulo_Pagar->FindField(QStringLiteral("DESCRICAO_EMPENHO")))
        look = LookOf(*f);
    look.label = unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho");
    SetColumnLook(*Q_Custo_Titulo_Pagar, QStringLiteral("DESCRICAO_EMPENHO"), look);
    // The view is told that its headers changed, since otherwise it could go on painting the old
    // caption. The signal covers all columns, from 0 to the last.
    if (TDBGrid* grade = DBGrid2)
        grade->model()->headerDataChanged(Qt::Horizontal, 0, grade->model()->columnCount() - 1);
}

// Lets the user pick an apportionment table and puts its number in the field, as if it had been
// typed.
void TF_Titulo_Pagar_Detalhe::SpeedButton4Click() {
    auto* tabela = qobject_cast<QLineEdit*>(Controle(QStringLiteral("Edit2")));
    tabela->setFocus();
    TF_PesquisaGlobal5 dialogo(session_, this);
    const QVariant escolhido = dialogo.Open(QStringLiteral("SELECT t.id_tabela_rateio AS \"Tabela\", t.descricao AS \"Descrição\"\n"
                                                           "  FROM praxo_ger.tabela_rateio t\n"
                                                           "/* Clausula WHERE */\n"
                                                           "/* Clausula ORDER BY */"),
                                            1, 2, 1, pgWordSearch);
    // A null choice leaves the field and its description as they were.
    if (escolhido.isNull())
        return;
    // Setting the text by code does not count as leaving the field, so the exit handler is called
    // directly to refresh the description.
    tabela->setText(escolhido.toString());
    Edit2Exit();
}

// Only a whole number is looked up: "12" is searched as 12, while an empty text or "12a" runs no
// query and blanks the description. No message appears, so the user may leave the field with an
// unusable text.
void TF_Titulo_Pagar_Detalhe::Edit2Exit() {
    const QString id = qobject_cast<QLineEdit*>(Controle(QStringLiteral("Edit2")))->text().trimmed();
    bool numero = false;
    const qlonglong tabela = id.toLongLong(&numero);
    const QVariant descricao =
        numero ? session_.SelectValue(QStringLiteral("SELECT descricao FROM praxo_ger.tabela_rateio WHERE id_tabela_rateio = :t"),
                                      {{QStringLiteral("t"), tabela}})
               : QVariant();
    qobject_cast<QLabel*>(Controle(QStringLiteral("Label44")))->setText(descricao.toString());
}

// Saves the title if needed, then has the database create the lines from the chosen table and
// reloads the grid. The saving comes before the table number is examined, so it happens even when
// the field is empty or the question is answered with No.
void TF_Titulo_Pagar_Detalhe::SpeedButton5Click() {
    PayableQuery& q = *lista_.Q_TituloPagar;
    // Compares the form's value with the stored one, to find out whether the lines would be worked
    // out from an outdated amount.
    const bool mudouValor = value(QStringLiteral("VALOR")) != session_.SelectValue(
        QStringLiteral("SELECT valor FROM praxo_fin.titulo_pagar WHERE sequencial_titulo_pagar = :t"),
        {{QStringLiteral("t"), value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))}});
    // The lines refer to the title as stored: a new or changed title is saved first.
    if (q.State() == DatasetState::Insert) {
        SalvaAntesDoFilho();
    } else if (emEdicao() && (mudouValor || value(QStringLiteral("DATA_BAIXA")).isNull())) {
        // A title being edited is saved if it is not settled or if its value changed; a settled
        // title with the same value is left unsaved. If saving ends the editing state, Edit
        // restores it so the user can go on.
        Grava();
        if (q.State() == DatasetState::Browse)
            q.Edit();
    }
    const QString id = qobject_cast<QLineEdit*>(Controle(QStringLiteral("Edit2")))->text().trimmed();
    if (id.isEmpty())
        return;
    bool numero = false;
    const qlonglong tabela = id.toLongLong(&numero);
    // Text that is not a whole number ends the action silently, since no table can have it as its
    // number.
    if (!numero)
        return;
    const QString nome = qobject_cast<QLabel*>(Controle(QStringLiteral("Label44")))->text();
    // The question shows the description from Label44, not the number, and any answer but Yes
    // stops here with no lines created.
    if (Dialogs().Message(MessageKind::Confirmation, CaptionFor(MessageKind::Confirmation),
                          QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela %1?").arg(nome),
                          mbYes | mbNo, mbNo) != mbYes)
        return;
    // Commit is reached only if the procedure call did not throw, so a failed call never gets as
    // far as the reload below.
    Transaction transaction(session_);
    session_.Execute(QStringLiteral("CALL pkg_tabela_rateio_item.incluir_custo_titulo_pagar(CAST(:tabela AS bigint), "
                                    "CAST(:titulo AS bigint))"),
                     {{QStringLiteral("tabela"), tabela}, {QStringLiteral("titulo"), value(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))}});
    transaction.Commit();
    // The procedure works in the database behind the open query, so closing and reopening it after
    // the commit is what brings the result into the grid.
    Q_Custo_Titulo_Pagar->Close();
    Q_Custo_Titulo_Pagar->Open();
}

// Takes the values from the form rather than from the database, so unsaved changes to the dates
// already count in the checks. A title is settled when DATA_BAIXA is filled. A null date becomes
// an invalid QDate, which VerificaPrazoMinimoLinha treats as a term of 0 days.
CostTitle TF_Titulo_Pagar_Detalhe::TituloDoCusto() const {
    CostTitle t;
    t.empresaLocal = value(QStringLiteral("CODIGO_EMPRESA_LOCAL"));
    t.fornecedor = value(QStringLiteral("CODIGO_FORNECEDOR"));
    t.numero = value(QStringLiteral("NUMERO_TITULO")).toString();
    t.emissao = value(QStringLiteral("DATA_EMISSAO")).toDate();
    t.vencimento = value(QStringLiteral("DATA_VENCIMENTO")).toDate();
    t.liquidado = !value(QStringLiteral("DATA_BAIXA")).isNull();
    t.notaEntrada = value(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    t.origem = value(QStringLiteral("ORIGEM")).toString();
    return t;
}

// Runs before a line is stored: the permission checks, the minimum term, the unified chart's
// account, the invoice rule, and last the derived fields. No check returns after a refusal, so the
// order relies on refuse to leave the method.
void TF_Titulo_Pagar_Detalhe::LinhaCustoAntesDeGravar(Dataset& d) {
    Field& empenho = d.FieldByName(QStringLiteral("CODIGO_EMPENHO"));
    Field& objeto = d.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    // Codes are trimmed once here, so a cost object of blanks counts as empty in all checks.
    const CostLine linha{empenho.AsString().trimmed(), objeto.AsString().trimmed(), value(QStringLiteral("CODIGO_EMPRESA"))};
    auto recusa = [this](const CostRefusal& r) {
        // The error flag takes precedence over information, and with neither set the message is a
        // warning.
        refuse(r.error ? MessageKind::Error : r.information ? MessageKind::Information : MessageKind::Warning, r.message);
    };
    if (const std::optional<CostRefusal> r = VerificaLinhaCusto(session_, linha))
        recusa(*r);
    const CostTitle titulo = TituloDoCusto();
    if (const std::optional<CostRefusal> r = VerificaPrazoMinimoLinha(session_, linha, titulo))
        recusa(*r);
    TF_Titulo_Pagar_Detalhe_Custo& dialogo = *F_Titulo_Pagar_Detalhe_Custo;
    if (dialogo.plano_contas_unificado == 1) {
        // Has to come first, because Q_ContaContabil is read right after it and must describe this
        // line's budget item.
        dialogo.verifica_conta_contabil(linha.empenho);
        if (const std::optional<CostRefusal> r = VerificaContaUnificada(session_, linha, dialogo.Q_ContaContabil))
            recusa(*r);
        // An account whose cost centre flag is 0 stores no cost object. The field is cleared only
        // after VerificaContaUnificada has judged the typed code, which linha still holds.
        if (dialogo.Q_ContaContabil.possuiCentroCusto == 0)
            objeto.Clear();
    }
    // The invoice's own apportionment: amounts and texts may change, nothing else.
    const bool mudaDestino = d.State() == DatasetState::Insert || empenho.OldValue().toString().trimmed() != linha.empenho ||
                             objeto.OldValue().toString().trimmed() != objeto.AsString().trimmed();
    if (mudaDestino && DistribuicaoDaNota(session_, titulo))
        refuse(MessageKind::Error, MensagemDistribuicaoDaNota());
    // The typed history code is translated into its id at each save, so the two cannot drift
    // apart; an empty code also empties the id.
    const QString historico = d.FieldByName(QStringLiteral("CODIGO_HISTORICO")).AsString().trimmed();
    d.FieldByName(QStringLiteral("ID_HISTORICO"))
        .SetValue(historico.isEmpty() ? QVariant()
                                      : BuscaValor(session_, QStringLiteral("praxo_fis.historico"), QStringLiteral("id_historico"),
                                                   QStringLiteral("codigo_historico"), {}, historico.toInt()));
    // An amount left empty is stored as 0 instead of null.
    if (d.FieldByName(QStringLiteral("VALOR")).IsNull())
        d.FieldByName(QStringLiteral("VALOR")).SetAsFloat(0);
}

} // namespace praxo
