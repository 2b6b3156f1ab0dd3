/*
 * Runs a modal search over the statement in parametrosPesquisa and hands back texts from the
 * chosen row or from the ticked rows. Open wraps the statement, opens it once to learn its
 * columns, sets up panels and lists, then shows the dialog. Showing it queues B_PesquisaClick,
 * which rebuilds the statement with the word and the active filter and opens it again, so the rows
 * taken at the end are those of the last search. The parameters must be filled before Open is
 * called.
 */
#include "TF_PesquisaGlobal5Report.h"

#include "CachedQuery.h"
#include "DataControls.h"
#include "FormErrors.h"
#include "ModalPresenter.h"
#include "SqlMarkers.h"

#include "database/Query.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {

namespace {
const QString kSel = QStringLiteral("SEL");

QToolButton* selectionButton(QWidget* panel, const char* name, const QString& hint) {
    auto* button = new QToolButton(panel);
    button->setObjectName(QLatin1String(name));
    button->setText(hint);
    button->setToolTip(hint);
    panel->layout()->addWidget(button);
    return button;
}
} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(Session& session, QWidget* parent)
    : TF_PesquisaGlobal5(session, parent) {
    DBGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // The cast is unchecked, so the base constructor has to leave Body with a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(Body->layout());
    pnlAtivo = new QWidget(Body);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto* ativo = new QHBoxLayout(pnlAtivo);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    ativo->addWidget(chkAtivos);
    ativo->addWidget(chkInativos);
    ativo->addStretch();
    layout->insertWidget(1, pnlAtivo);

    pnlMultiplasSelecao = new QWidget(Body);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto* multi = new QHBoxLayout(pnlMultiplasSelecao);
    b_SelecionarTodos = selectionButton(pnlMultiplasSelecao, "b_SelecionarTodos", QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = selectionButton(pnlMultiplasSelecao, "b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = selectionButton(pnlMultiplasSelecao, "b_InverterSelecao", QStringLiteral("Inverter Seleção"));
    multi->addStretch();
    layout->addWidget(pnlMultiplasSelecao);

    // Ticks live in the cache only: nothing is ever applied to the database.
    Query_->SetCachedUpdates(true);
    connect(b_SelecionarTodos, &QToolButton::clicked, this, [this] { RunGuarded([this] { MarcaLinhas(Marca::Todos); }); });
    connect(b_DesmarcarTodos, &QToolButton::clicked, this, [this] { RunGuarded([this] { MarcaLinhas(Marca::Nenhum); }); });
    connect(b_InverterSelecao, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { MarcaLinhas(Marca::Inverte); }); });
    // Bound to clicked and not to toggled, so that the setChecked calls in showEvent do not start
    // searches of their own.
    for (QCheckBox* box : {chkAtivos, chkInativos})
        connect(box, &QCheckBox::clicked, this, [this] { RunGuarded([this] { B_PesquisaClick(); }); });
    // A click on the check column ticks or unticks that row.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (parametrosPesquisa.utilizaMultiplasSelecao && index.column() == selColumn())
            RunGuarded([&] { setSel(index.row(), Query_->ValueAt(index.row(), index.column()).toString() == "1" ? 0 : 1); });
    });
    // In tick mode the row is set to 1, not flipped, so it is in the answer whatever the single
    // click before did to its check cell. RecNo counts from 1 and setSel from 0, hence the minus
    // one.
    DBGrid1->OnDblClick = [this] {
        if (Query_->IsEmpty())
            return;
        if (parametrosPesquisa.utilizaMultiplasSelecao)
            setSel(Query_->RecNo() - 1, 1);
        B_OK->click();
    };
}

// Gives -1 while ticking is off, even if the statement returns a SEL column; setSel and
// MarcaLinhas do nothing for a negative column.
int TF_PesquisaGlobal5Report::selColumn() const {
    return parametrosPesquisa.utilizaMultiplasSelecao ? Query_->FieldIndex(kSel) : -1;
}

void TF_PesquisaGlobal5Report::setSel(int row, int value) {
    const int column = selColumn();
    if (column >= 0 && row >= 0 && row < Query_->RecordCount())
        Query_->SetValueAt(row, column, value);
}

void TF_PesquisaGlobal5Report::MarcaLinhas(Marca marca) {
    Query& q = *Query_;
    const int column = selColumn();
    if (!q.Active() || q.IsEmpty() || column < 0)
        return;
    const int current = q.RecNo();
    for (int row = 0; row < q.RecordCount(); ++row) {
        const bool ticked = q.ValueAt(row, column).toString() == QLatin1String("1");
        // Inverte turns 1 into 0 and whatever else into 1: rows holding 1, 0, 1 end as 0, 1, 0.
        setSel(row, marca == Marca::Todos ? 1 : marca == Marca::Nenhum ? 0 : ticked ? 0 : 1);
    }
    q.SetRecNo(current);
}

// The markers stand on lines of their own because the search splits the text at line breaks to
// find them. The closing bracket on its own line also survives a statement that ends in a --
// comment.
QString TF_PesquisaGlobal5Report::baseStatement() const {
    return QStringList{QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "),
                       MarcadorWhere, MarcadorOrderBy}
        .join(QLatin1Char('\n'));
}

// Runs again after B_PesquisaClick reopens the query. The flag column is hidden, not removed,
// because the filter still names it.
void TF_PesquisaGlobal5Report::afterOpen() {
    TF_PesquisaGlobal5::afterOpen();
    Query& q = *Query_;
    for (int i = 0; i < q.FieldCount(); ++i) {
        const QString name = q.Fields(i).FieldName();
        if ((!activeColumn_.isEmpty() && name == activeColumn_) ||
            (name.toUpper() == kSel && !parametrosPesquisa.utilizaMultiplasSelecao))
            DBGrid1->setColumnHidden(i, true);
    }
}

// Cancelling answers no value, while OK with nothing chosen answers an empty list, so a caller can
// tell the two apart.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    std::optional<QStringList> result;
    Query& q = *Query_;
    TParametrosPesquisa& p = parametrosPesquisa;
    try {
        const bool multi = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multi);
        // A guess from the text alone: INATIVO would also match. The loop over the real fields
        // below decides whether the filter is offered.
        if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        q.Close();
        q.SQL = baseStatement();
        activeColumn_.clear();
        q.Open();
        // The active flag only as a column the statement really returns.
        for (int i = 0; i < q.FieldCount(); ++i)
            if (!p.nomeCampoAtivo.isEmpty() && q.Fields(i).FieldName().toUpper() == p.nomeCampoAtivo.toUpper())
                activeColumn_ = q.Fields(i).FieldName();
        pnlAtivo->setVisible(!activeColumn_.isEmpty());
        afterOpen();
        Panel1->setVisible(true);
        B_Localiza->setVisible(true);
        findChild<QAction*>(QStringLiteral("Pesquisar1"))->setEnabled(true);
        ComboBox1->clear();
        // The list leaves out the flag, SEL and ROWID, so its positions can differ from the field
        // positions: for SEL, ID, NOME the entry ID stands at 0 while its field is 1.
        for (int i = 0; i < q.FieldCount(); ++i) {
            const QString name = q.Fields(i).FieldName();
            if (name != activeColumn_ && name.toUpper() != kSel && name.toUpper() != QLatin1String("ROWID"))
                ComboBox1->addItem(name);
        }
        if (ComboBox1->count() > 3) {
            DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
            DBGrid1->resizeColumnsToContents();
        } else {
            DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        }
        // DefaultField is a place in this list, counted from 1: 2 gives index 1, and 9 with four
        // names is held to 3.
        ComboBox1->setCurrentIndex(qBound(0, p.DefaultField.toInt() - 1, ComboBox1->count() - 1));
        ComboBox2->setCurrentIndex(qBound(0, p.DefaultOperator.toInt() - 1, ComboBox2->count() - 1));
        setProperty("Tag", 1);

        if (RunModal(*this) == Accepted && q.Active()) {
            result = QStringList();
            const int resultField = p.ResultField.toInt();
            if (!multi) {
                if (!q.IsEmpty() && resultField >= 1 && resultField <= q.FieldCount())
                    result->append(q.Fields(resultField - 1).AsString());
            } else {
                // SEL comes first: the data column counts after it.
                q.First();
                const int sel = selColumn();
                // For SEL, ID, NOME a ResultField of 1 reads column 1, ID, and 2 is the highest
                // allowed, hence the strict upper limit. A lone row is taken without a tick.
                if (resultField >= 1 && resultField < q.FieldCount())
                    for (int row = 0; row < q.RecordCount(); ++row)
                        if (q.RecordCount() == 1 || q.ValueAt(row, sel).toString() == QLatin1String("1"))
                            result->append(q.ValueAt(row, resultField).toString());
            }
            ResetParametros();
        }
        q.Close();
    } catch (...) {
        ResetParametros();
        q.Close();
    }
    return result;
}

void TF_PesquisaGlobal5Report::B_PesquisaClick() {
    // isHidden tells whether Open hid the panel itself, even while the dialog is not on screen.
    const bool activeFilter = !pnlAtivo->isHidden() && !activeColumn_.isEmpty();
    if (activeFilter && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ShowInformation(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return;
    }
    WaitCursor wait;
    // Starting from the bare statement keeps earlier conditions from piling up. If the column or
    // operator is refused, the rows already shown stay.
    QStringList lines = baseStatement().split(QLatin1Char('\n'));
    if (!insertWhereLine(lines))
        return;
    // Beside the WHERE line, so that a title click's reordering keeps the filter.
    if (activeFilter && chkAtivos->isChecked() != chkInativos->isChecked())
        lines.insert(UltimaLinhaCom(lines, MarcadorWhere) + 2, QStringLiteral(" AND ") + ColumnName(activeColumn_) +
                                                                   (chkAtivos->isChecked() ? QStringLiteral(" = 1 ")
                                                                                           : QStringLiteral(" = 0 ")));
    Query& q = *Query_;
    q.Close();
    q.SQL = lines.join(QLatin1Char('\n'));
    q.Open();
    afterOpen();
    takeSingleRow();
}

void TF_PesquisaGlobal5Report::showEvent(QShowEvent* event) {
    TF_PesquisaGlobal5::showEvent(event);
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    // After the dialog is up, so that a single matching row can close it at once.
    QTimer::singleShot(0, this, [this] {
        // The dialog may have closed before the event loop gets here, and a search then would
        // reopen the query Open has closed.
        if (isVisible())
            RunGuarded([this] { B_PesquisaClick(); });
    });
}

// An accepted run keeps the parameters, because Open still reads ResultField and the tick mode
// after the dialog has closed.
void TF_PesquisaGlobal5Report::done(int result) {
    if (result != Accepted)
        ResetParametros();
    TF_PesquisaGlobal5::done(result);
}

} // namespace praxo
