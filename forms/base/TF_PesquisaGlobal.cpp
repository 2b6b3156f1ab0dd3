/*
 * Runs a search over a statement that the caller has already put into the dialog's query. Open
 * shows the dialog, and showEvent, not Open, runs the query, either through the word search or
 * directly, depending on WordSearch. The typed word becomes a LIKE pattern bound to :WordSearch,
 * and the chosen row is copied into Results before the query closes. The base class supplies the
 * window, grid and key handling, which reach this class through its overrides.
 */
#include "TF_PesquisaGlobal.h"

#include "DataControls.h"
#include "FormErrors.h"
#include "ModalPresenter.h"
#include "SqlMarkers.h"

#include "database/Query.h"
#include "platform/Errors.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace praxo {

namespace {
// The panel must already have a layout; the base constructor gives Panel1 one.
QRadioButton* modeButton(QWidget* panel, const char* name, const QString& caption, const QString& hint) {
    auto* radio = new QRadioButton(caption, panel);
    radio->setObjectName(QLatin1String(name));
    radio->setToolTip(hint);
    panel->layout()->addWidget(radio);
    return radio;
}
} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(Session& session, QWidget* parent) : TF_PesquisaGlobal2(session, parent) {
    // This generation searches through the caller's own parameter, not a chosen column.
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, RadioMinuscula, RadioMaiuscula, RadioIdentico})
        w->hide();
    Word_Search->setText(QStringLiteral("%"));
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Panel1->layout()->addWidget(Label1);
    RadioButton1 = modeButton(Panel1, "RadioButton1", QStringLiteral("Conteúdo"),
                              QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    // Radio buttons with the same parent exclude each other, so this also unticks the hidden case
    // button that the base had checked. WordSearchValue does its own upper-casing and does not
    // need it.
    RadioButton1->setChecked(true);
    RadioButton2 = modeButton(Panel1, "RadioButton2", QStringLiteral("Iniciado por"),
                              QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = modeButton(Panel1, "RadioButton3", QStringLiteral("Finalizado por"),
                              QStringLiteral("Considera o final do campo para executar a pesquisa"));
}

// Typing " silva " gives %SILVA% by default, SILVA% for the second button and %SILVA for the
// third. The word is upper-cased here, so the caller's statement has to compare an upper-cased
// column. An empty word leaves only wildcards.
QString TF_PesquisaGlobal::WordSearchValue() const {
    const QString word = Word_Search->text().toUpper().trimmed();
    if (RadioButton2->isChecked())
        return word + QLatin1Char('%');
    if (RadioButton3->isChecked())
        return QLatin1Char('%') + word;
    return QLatin1Char('%') + word + QLatin1Char('%');
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    WaitCursor wait;
    Query& q = *Query_;
    // Checked before binding, so a caller who turned WordSearch on without the parameter gets a
    // clear message.
    if (!q.SQL.contains(QLatin1String(":WordSearch"), Qt::CaseInsensitive))
        throw Error(QStringLiteral("Query: Parameter 'WordSearch' not found"));
    q.ParamByName(QStringLiteral("WordSearch"), WordSearchValue());
    q.Close();
    q.Open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(const QString& fieldName) {
    Query& q = *Query_;
    q.SQL = OrdenaColunaSql(q.SQL, fieldName);
    q.Open();
}

void TF_PesquisaGlobal::showEvent(QShowEvent* event) {
    TF_PesquisaGlobal2::showEvent(event);
    findChild<QAction*>(QStringLiteral("Pesquisar1"))->setEnabled(WordSearch);
    // The word is emptied before the first search below, which therefore runs with %% and lists
    // the rows unfiltered.
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    B_Pesquisa->setVisible(WordSearch);
    Query& q = *Query_;
    RunGuarded([&] {
        if (WordSearch) {
            Word_Search->setFocus();
            B_PesquisaClick();
        } else {
            q.Close();
            q.Open();
        }
    });
}

// ResultField counts from 1, so 2 returns Fields(1). Values are read before the query closes. A
// cancel, an empty result or a position out of range returns null and leaves Results from the
// earlier call unchanged.
QVariant TF_PesquisaGlobal::Open() {
    Query& q = *Query_;
    setProperty("praxoStatement", q.SQL);  // the caller's statement, as the screen sweep checks it
    QVariant result;
    if (RunModal(*this) == Accepted && q.Active() && !q.IsEmpty() && ResultField >= 1 &&
        ResultField <= q.FieldCount()) {
        result = q.Fields(ResultField - 1).Value();
        Results.clear();
        for (int i = 0; i < q.FieldCount(); ++i)
            Results << q.Fields(i).Value();
    }
    q.Close();
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const {
    return index >= 1 && index <= Results.size() ? Results.at(index - 1) : QVariant();
}

} // namespace praxo
