/*
 * Lets the user search, sort and pick a row from an arbitrary SELECT and returns one column of it.
 * openWith wraps the statement as a derived table followed by two marker lines, and searches and
 * title clicks then rewrite only the lines at those markers before reopening the query.
 * showAndTake sets up the search line, runs the dialog and hands over to takeResult, which reads
 * the value and closes the query. A derived dialog changes the operators, the search button and,
 * through afterOpen, what is shown after each opening.
 */
#include "TF_PesquisaGlobal2.h"

#include "CachedQuery.h"
#include "DataControls.h"
#include "FormErrors.h"
#include "ModalPresenter.h"
#include "SearchOperators.h"
#include "SqlMarkers.h"
#include "WindowPolish.h"

#include "database/Query.h"
#include "platform/DisplayFormat.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace praxo {

namespace {
// The order matters to callers, whose default operator is a position counted from 1: 3 selects
// "Contendo". An entry that OperadorLike does not recognise goes into the SQL as it stands, so it
// has to be a valid comparison operator.
const QStringList kOperators5 = {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                                 QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                                 QStringLiteral(">="), QStringLiteral("<>")};

} // namespace


namespace {
// Only a to z change case on the typed side, as the stored texts were compared.
QString asciiCase(const QString& text, bool upper) {
    // The two cases lie 32 code units apart in ASCII. Accented letters are left alone, so "ação"
    // in upper case becomes "AçãO".
    QString out = text;
    for (QChar& c : out) {
        if (upper && c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
        else if (!upper && c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return out;
}
} // namespace

// Uses the shared operator list; the other constructor lets a derived dialog bring its own.
TF_PesquisaGlobal2::TF_PesquisaGlobal2(Session& session, QWidget* parent)
    : TF_PesquisaGlobal2(session, parent, OperadoresPesquisa()) {}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(Session& session, QWidget* parent, const QStringList& operators)
    : TF_Global_Form5(parent, EnterRule::None), Query_(std::make_unique<Query>(session, QStringLiteral("Query"))) {
    setWindowTitle(QStringLiteral("Pesquisa "));
    B_OK = AddToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = AddToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    connect(B_OK, &QToolButton::clicked, this, [this] { done(Accepted); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { done(Rejected); });
    // A tax number column reads as a CNPJ or a CPF; the value chosen stays as stored.
    Query_->AfterOpen = [](Dataset& d) {
        // Set as an open hook, so it is applied again after a search or sort reopens the query.
        // The field name is compared in upper case, whatever case the statement used.
        for (int i = 0; i < d.FieldCount(); ++i) {
            const QString nome = d.Fields(i).FieldName().toUpper();
            if (nome == QLatin1String("CGC") || nome == QLatin1String("CNPJ") || nome == QLatin1String("CPF") ||
                nome == QLatin1String("CPF/CNPJ") || nome == QLatin1String("CNPJ/CPF") || nome == QLatin1String("CNPJ_CPF"))
                SuggestColumnFormat(d, d.Fields(i).FieldName(), QString::fromLatin1(DocumentoMask));
        }
    };

    auto* layout = new QVBoxLayout(Body);
    Panel1 = new QWidget(Body);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QHBoxLayout(Panel1);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(operators);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    B_Pesquisa = new QToolButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("&Pesquisar"));
    // The column and operator lists as wide as their longest caption; the typed text takes the rest.
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBox2->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Only Word_Search gets a stretch factor, so extra width goes to the typed text.
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, Word_Search, RadioMaiuscula, RadioMinuscula,
                                                      RadioIdentico, B_Pesquisa})
        panel->addWidget(w, w == Word_Search ? 1 : 0);
    layout->addWidget(Panel1);
    DBGrid1 = new TDBGrid(*Query_, Body);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(DBGrid1, 1);
    // F3 clicks whatever searchButton_ points to, which lets a derived dialog redirect the
    // shortcut to its own button.
    searchButton_ = B_Pesquisa;

    connect(B_Pesquisa, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_PesquisaClick(); }); });
    DBGrid1->OnDblClick = [this] { B_OK->click(); };
    DBGrid1->OnTitleClick = [this](const QString& f) { RunGuarded([&] { DBGrid1TitleClick(f); }); };
    DBGrid1->installEventFilter(this);
    Word_Search->installEventFilter(this);
    auto* f3 = AddMenuItem(QStringLiteral("Pesquisar1"), QStringLiteral("&Pesquisar"), QKeySequence(Qt::Key_F3));
    connect(f3, &QAction::triggered, this, [this] { searchButton_->click(); });
    resize(620, 420);
}

// The grid must go before Query_, which is destroyed with the members, ahead of the child widgets
// that Qt deletes later.
TF_PesquisaGlobal2::~TF_PesquisaGlobal2() { delete DBGrid1; }  // the grid reads the query

// Enter in the word field searches, and Enter in the grid accepts the current row. Both return
// true so the key is not handled a second time further on.
bool TF_PesquisaGlobal2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == Word_Search) {
                // The Enter shortcut runs the search even while its button is disabled.
                RunGuarded([this] { B_PesquisaClick(); });
                // A search can close the dialog, as TF_PesquisaGlobal5 does when one row is found,
                // so the focus moves to the grid only if the window is still open.
                if (isVisible())
                    DBGrid1->setFocus();
                return true;
            }
            if (watched == DBGrid1) {
                B_OK->click();
                return true;
            }
        }
    }
    return TF_Global_Form5::eventFilter(watched, event);
}

// Only the operator reaches the SQL text: ">=" gives ">= :pesquisa". The typed word is bound as a
// parameter, in the form ValorPredicado gives it.
QString TF_PesquisaGlobal2::Predicado(const QString& operador) {
    if (OperadorLike(operador))
        return QStringLiteral("LIKE :pesquisa");
    return operador + QStringLiteral(" :pesquisa");
}

QString TF_PesquisaGlobal2::ValorPredicado(const QString& operador, const QString& valor) {
    return ValorComOperador(operador, valor);
}

QVariant TF_PesquisaGlobal2::Open(const QString& sql, int resultField, int defaultField, int defaultOperator,
                                  pgStyle style) {
    return openWith(sql, resultField, defaultField, defaultOperator, style, {});
}

// Wrapping the statement as X lets the filter and the sort name its result columns, aliases and
// computed ones included, without parsing the caller's SQL. The markers need lines of their own
// because they are later searched for line by line. The query is opened before the dialog is
// shown, so an SQL error goes to the caller.
QVariant TF_PesquisaGlobal2::openWith(const QString& sql, int resultField, int defaultField, int defaultOperator,
                                      pgStyle style, const QString& orderField) {
    Query& q = *Query_;
    q.Close();
    setProperty("praxoStatement", sql);  // the caller's statement, as the screen sweep checks it
    QStringList lines = {QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") X"), MarcadorWhere, MarcadorOrderBy};
    if (!orderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + ColumnName(orderField.trimmed());
    q.SQL = lines.join(QLatin1Char('\n'));
    q.Open();
    afterOpen();
    return showAndTake(resultField, defaultField, defaultOperator, style);
}

void TF_PesquisaGlobal2::fillFieldList() {
    Query& q = *Query_;
    for (int i = 0; i < q.FieldCount(); ++i)
        ComboBox1->addItem(q.Fields(i).FieldName());
}

// Requires an open query, since the column list comes from its fields. The default positions count
// from 1 and are clamped: with four columns, 0 selects the first and 9 the last.
QVariant TF_PesquisaGlobal2::showAndTake(int resultField, int defaultField, int defaultOperator, pgStyle style) {
    const bool word = style == pgWordSearch;
    Panel1->setVisible(word);
    B_Pesquisa->setVisible(word);
    ComboBox1->clear();
    if (word) {
        fillFieldList();
        ComboBox1->setCurrentIndex(qBound(0, defaultField - 1, ComboBox1->count() - 1));
        ComboBox2->setCurrentIndex(qBound(0, defaultOperator - 1, ComboBox2->count() - 1));
        afterOpen();  // entries hidden from the grid leave the list after the default is chosen
    }
    // TF_PesquisaGlobal5 reads this property in showEvent to choose the focus, so it is set before
    // the dialog runs.
    setProperty("Tag", word ? 1 : 0);
    // Wide enough for the search line with its lists at their captions' width.
    if (word)
        resize(std::max(width(), std::min(sizeHint().width(), MaxWindowSize.width())), height());
    return takeResult(RunModal(*this) == Accepted, resultField);
}

// The value is taken before Close, while the current row still exists. Null can mean a cancel, an
// empty result, a position out of range or a null in the chosen cell.
QVariant TF_PesquisaGlobal2::takeResult(bool confirmed, int resultField) {
    Query& q = *Query_;
    QVariant result;
    if (confirmed && q.Active() && !q.IsEmpty() && resultField >= 1 && resultField <= q.FieldCount())
        result = q.Fields(resultField - 1).Value();
    q.Close();
    return result;
}

// Returns an empty name when the listed text is not a field of the current result, which makes
// insertWhereLine refuse the search.
QString TF_PesquisaGlobal2::searchColumn() {
    const QString column = ComboBox1->currentText();
    return Query_->FieldIndex(column) < 0 ? QString() : ColumnNameOf(*Query_, column);
}

void TF_PesquisaGlobal2::B_PesquisaClick() {
    WaitCursor wait;
    Query& q = *Query_;
    QStringList lines = q.SQL.split(QLatin1Char('\n'));
    // The lines are a local copy, so a refused search leaves the statement and the rows on screen
    // as they were.
    if (!insertWhereLine(lines))
        return;
    q.SQL = lines.join(QLatin1Char('\n'));
    q.Open();
    afterOpen();
}

bool TF_PesquisaGlobal2::insertWhereLine(QStringList& lines) {
    Query& q = *Query_;
    // The last occurrence is the dialog's own, as its markers come after the caller's statement.
    int w = UltimaLinhaCom(lines, MarcadorWhere);
    const int o = UltimaLinhaCom(lines, MarcadorOrderBy);
    if (o > w && w >= 0)
        lines.erase(lines.begin() + w, lines.begin() + o);
    else if (w < 0)
        w = o;
    const QString column = searchColumn();
    const QString operador = ComboBox2->currentText();
    // Column and operator only from the result and the dialog's own list.
    if (column.isEmpty() || ComboBox2->findText(operador) < 0)
        return false;
    // Case functions and patterns compare the column as text.
    const bool pattern = Predicado(operador).startsWith(QLatin1String("LIKE"));
    // The column keeps its own type only with RadioIdentico ticked and an operator that is not
    // LIKE; the other cases compare text.
    const QString asText = QStringLiteral("CAST(") + column + QStringLiteral(" AS text)");
    QString expression = pattern ? asText : column;
    QString word = Word_Search->text();
    if (RadioMaiuscula->isChecked()) {
        expression = QStringLiteral("UPPER(") + asText + QLatin1Char(')');
        word = asciiCase(word, true);
    } else if (RadioMinuscula->isChecked()) {
        expression = QStringLiteral("LOWER(") + asText + QLatin1Char(')');
        word = asciiCase(word, false);
    }
    lines.insert(w, MarcadorWhere);
    lines.insert(w + 1, QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + Predicado(operador));
    // The name is fixed, so a caller's statement should not use :pesquisa for a parameter of its
    // own.
    q.ParamByName(QStringLiteral("pesquisa"), ValorPredicado(operador, word));
    return true;
}

// Cuts everything from the order marker down and writes a new sort, so one column sorts at a time
// and an initial order from openWith is replaced too. The filter stands above the marker and
// survives.
void TF_PesquisaGlobal2::DBGrid1TitleClick(const QString& fieldName) {
    Query& q = *Query_;
    QStringList lines = q.SQL.split(QLatin1Char('\n'));
    const int o = UltimaLinhaCom(lines, MarcadorOrderBy);
    if (o >= 0)
        lines = lines.mid(0, o);
    lines << MarcadorOrderBy << QStringLiteral("ORDER BY ") + ColumnNameOf(q, fieldName);
    q.SQL = lines.join(QLatin1Char('\n'));
    q.Open();
    afterOpen();
}

// The base's search button is hidden and F3 is pointed at B_Localiza, which is enabled only while
// text is typed. A click on a disabled button does nothing, so F3 has no effect on an empty word,
// whereas Enter calls the search directly.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(Session& session, QWidget* parent)
    : TF_PesquisaGlobal2(session, parent, kOperators5) {
    B_Localiza = AddToolButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                               QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    B_Pesquisa->hide();
    searchButton_ = B_Localiza;
    connect(B_Localiza, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_PesquisaClick(); }); });
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& text) { B_Localiza->setEnabled(!text.isEmpty()); });
}

QVariant TF_PesquisaGlobal5::Open(const QString& sql, int resultField, int defaultField, int defaultOperator,
                                  pgStyle style, const QString& orderField) {
    return openWith(sql, resultField, defaultField, defaultOperator, style, orderField);
}

// Keeps ROWID out of sight while its value can still be returned as the result field. It runs
// after each opening and again once the column list is filled. The default column is chosen before
// the entry is removed, so a caller counts ROWID when giving that position.
void TF_PesquisaGlobal5::afterOpen() {
    Query& q = *Query_;
    for (int i = 0; i < q.FieldCount(); ++i)
        DBGrid1->setColumnHidden(i, q.Fields(i).FieldName().toUpper() == QLatin1String("ROWID"));
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (ComboBox1->itemText(i).toUpper() == QLatin1String("ROWID")) {
            ComboBox1->removeItem(i);
            break;
        }
}

void TF_PesquisaGlobal5::B_PesquisaClick() {
    TF_PesquisaGlobal2::B_PesquisaClick();
    takeSingleRow();
}

// A single hit is accepted at once and closes the dialog. With several the first becomes current,
// and with none the dialog stays open for another word.
void TF_PesquisaGlobal5::takeSingleRow() {
    Query& q = *Query_;
    if (q.RecordCount() == 1)
        B_OK->click();
    else if (q.RecordCount() > 1)
        q.First();
}

void TF_PesquisaGlobal5::showEvent(QShowEvent* event) {
    TF_PesquisaGlobal2::showEvent(event);
    // With the search line shown, the old word is selected so that typing replaces it; otherwise
    // the keys go straight to the grid.
    if (property("Tag").toInt() == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

} // namespace praxo
