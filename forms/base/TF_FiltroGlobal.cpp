/*
 * Lets the user build a selection criterion and an order over the columns of a query, and turns
 * them into a new SQL statement. Filtro() is the entry: it fills the lists from the query, then
 * either shows the dialog or runs hidden, and both paths go through ExecutaOK(). That step reads
 * the text into a condition with bound values, wraps the base statement and tries the result on
 * the database. The caller sets SQL_MAINTABLE, the earlier criterion, the extra condition and the
 * order before calling Filtro(), and takes the bound values from Valores afterwards.
 */
#include "TF_FiltroGlobal.h"

#include "platform/DisplayFormat.h"

#include "CachedQuery.h"
#include "FiltroCriterio.h"
#include "FormErrors.h"
#include "ModalPresenter.h"
#include "SqlMarkers.h"

#include "database/Query.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

namespace praxo {

namespace {
QToolButton* operatorButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setMinimumWidth(90);
    return b;
}

// An ordering entry names its column, then " desc" when it runs downwards; the suffix is
// taken off the entry, and the answer tells whether it was there.
const QLatin1String kDesc(" desc");
// For example, "NOME desc" becomes "NOME" and the answer is true, while "NOME" stays as it is and
// gives false.
bool tiraDesc(QString& entry) {
    if (!entry.endsWith(kDesc))
        return false;
    entry.chop(kDesc.size());
    return true;
}
} // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* parent) : TF_Global_Form5(parent, EnterRule::None) {
    setWindowTitle(QStringLiteral("Filtro"));
    B_OK = AddToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = AddToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    connect(B_OK, &QToolButton::clicked, this, [this] {
        // A refused criterion keeps the dialog open with its text, so the user can correct it.
        if (ExecutaOK())
            done(Accepted);
    });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { done(Rejected); });

    PageControl1 = new QTabWidget(Body);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* layout = new QVBoxLayout(Body);
    layout->addWidget(PageControl1);

    auto* criterio = new QWidget;
    criterio->setObjectName(QStringLiteral("TabSheet1"));
    auto* cl = new QGridLayout(criterio);
    ListFieldWhere = new QListWidget(criterio);
    ListFieldWhere->setObjectName(QStringLiteral("ListFieldWhere"));
    ListFieldWhere->setSortingEnabled(true);
    MemoWhere = new QPlainTextEdit(criterio);
    MemoWhere->setObjectName(QStringLiteral("MemoWhere"));
    cl->addWidget(new QLabel(QStringLiteral("Campos disponíveis")), 0, 0);
    cl->addWidget(new QLabel(QStringLiteral("Critério")), 0, 1);
    cl->addWidget(ListFieldWhere, 1, 0);
    cl->addWidget(MemoWhere, 1, 1);
    auto* operadores = new QGroupBox(QStringLiteral("Operadores"), criterio);
    operadores->setObjectName(QStringLiteral("GroupBox1"));
    auto* ol = new QGridLayout(operadores);
    struct Op { const char* name; const char* caption; const char* hint; std::function<void()> run; };
    // The table order is also the screen order. The buttons for AND, OR and parentheses insert
    // text at the cursor with spaces around it, so it does not run into its neighbours.
    const std::vector<Op> ops = {
        {"SpeedButton3", "=", "Igual", [this] { Expressao(QStringLiteral("Valor igual a"), QStringLiteral("=")); }},
        {"SpeedButton6", "<>", "Diferente", [this] { Expressao(QStringLiteral("Diferente de"), QStringLiteral("<>")); }},
        {"SpeedButton14", "<", "Menor", [this] { Expressao(QStringLiteral("Menor que"), QStringLiteral("<")); }},
        {"SpeedButton16", ">", "Maior", [this] { Expressao(QStringLiteral("Maior que"), QStringLiteral(">")); }},
        {"SpeedButton13", "<=", "Menor ou Igual", [this] { Expressao(QStringLiteral("Menor ou igual a"), QStringLiteral("<=")); }},
        {"SpeedButton15", ">=", "Maior ou Igual", [this] { Expressao(QStringLiteral("Maior ou igual a"), QStringLiteral(">=")); }},
        {"SpeedButton7", "Iniciado por", "", [this] { ExpressaoLike(1); }},
        {"SpeedButton11", "Contendo", "", [this] { ExpressaoLike(2); }},
        {"SpeedButton10", "Finalizado por", "", [this] { ExpressaoLike(3); }},
        {"SpeedButton12", "Período", "", [this] { Periodo(); }},
        {"SpeedButton9", "E", "", [this] { MemoWhere->insertPlainText(QStringLiteral(" E ")); }},
        {"SpeedButton8", "OU", "", [this] { MemoWhere->insertPlainText(QStringLiteral(" OU ")); }},
        {"SpeedButton4", "(", "Abre Parênteses", [this] { MemoWhere->insertPlainText(QStringLiteral(" ( ")); }},
        {"SpeedButton5", ")", "Fecha Parênteses", [this] { MemoWhere->insertPlainText(QStringLiteral(" ) ")); }},
        {"SpeedButton1", "&Limpar", "", [this] { SpeedButton1Click(); }},
        {"SpeedButton2", "&Restaurar", "", [this] { MemoWhere->setPlainText(StrWhere); }},
    };
    int i = 0;
    for (const Op& op : ops) {
        auto* b = operatorButton(operadores, QString::fromLatin1(op.name), QString::fromUtf8(op.caption),
                                 QString::fromUtf8(op.hint));
        // The action is copied into the handler because the table is local and gone once the
        // constructor ends. RunGuarded wraps it since shownValue() can leave an action by throwing
        // Abort.
        connect(b, &QToolButton::clicked, this, [run = op.run] { RunGuarded(run); });
        // Four buttons to a row: the one at index 9 lands in row 2, column 1, counting from zero.
        ol->addWidget(b, i / 4, i % 4);
        ++i;
    }
    cl->addWidget(operadores, 2, 0, 1, 2);
    PageControl1->addTab(criterio, QStringLiteral("Critério de Seleção"));

    auto* ordem = new QWidget;
    ordem->setObjectName(QStringLiteral("TabSheet2"));
    auto* ord = new QGridLayout(ordem);
    ListFieldOrder = new QListWidget(ordem);
    ListFieldOrder->setObjectName(QStringLiteral("ListFieldOrder"));
    ListFieldOrder->setSortingEnabled(true);
    ListFieldOrderSelect = new QListWidget(ordem);
    ListFieldOrderSelect->setObjectName(QStringLiteral("ListFieldOrderSelect"));
    auto* adiciona = operatorButton(ordem, QStringLiteral("B_adiciona"), QStringLiteral("&Adiciona >>"), {});
    auto* remove = operatorButton(ordem, QStringLiteral("B_Remove"), QStringLiteral("<< &Remove"), {});
    ckDesc = new QCheckBox(QStringLiteral("Decrescente"), ordem);
    ckDesc->setObjectName(QStringLiteral("ckDesc"));
    ord->addWidget(new QLabel(QStringLiteral("Campos disponíveis")), 0, 0);
    ord->addWidget(new QLabel(QStringLiteral("Classificar por")), 0, 2);
    ord->addWidget(ListFieldOrder, 1, 0, 3, 1);
    ord->addWidget(adiciona, 1, 1);
    ord->addWidget(remove, 2, 1);
    ord->addWidget(ckDesc, 3, 1);
    ord->addWidget(ListFieldOrderSelect, 1, 2, 3, 1);
    PageControl1->addTab(ordem, QStringLiteral("Classificação"));

    // Moves the current column to the chosen list, with the suffix on both the caption and the
    // stored name. With the box ticked, "Data Vencimento" for DATA_VENCIMENTO becomes "Data
    // Vencimento desc" for "DATA_VENCIMENTO desc".
    auto add = [this] {
        QListWidgetItem* item = ListFieldOrder->currentItem();
        if (!item)
            return;
        const QString desc = ckDesc->isChecked() ? QString(kDesc) : QString();
        ListFieldOrderSelect->addItem(fieldItem(item->text() + desc, fieldOf(item) + desc));
        // takeItem() hands ownership to the caller, so the item must be deleted here; it comes
        // last because the new entry is built from it.
        delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
    };
    auto back = [this] {
        QListWidgetItem* item = ListFieldOrderSelect->currentItem();
        if (!item)
            return;
        QString name = fieldOf(item), caption = item->text();
        // The suffix comes off both texts, so the column returns in its plain form and can be
        // added again in either direction.
        tiraDesc(name);
        tiraDesc(caption);
        ListFieldOrder->addItem(fieldItem(caption, name));
        delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
    };
    connect(adiciona, &QToolButton::clicked, this, add);
    connect(ListFieldOrder, &QListWidget::itemDoubleClicked, this, add);
    connect(remove, &QToolButton::clicked, this, back);
    connect(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this, back);
    resize(640, 420);
}

// The values belong to the text and go with it. Restoring the text needs no counterpart, because
// ExecutaOK() reads the values from the text again.
void TF_FiltroGlobal::SpeedButton1Click() {
    MemoWhere->clear();
    Valores = {};
}

// The caption is what the user sees; the column name travels in the user data, where fieldOf()
// finds it. Code that needs the column must not use the item's text.
QListWidgetItem* TF_FiltroGlobal::fieldItem(const QString& caption, const QString& field) {
    auto* item = new QListWidgetItem(caption);
    item->setData(Qt::UserRole, field);
    return item;
}

QString TF_FiltroGlobal::fieldOf(const QListWidgetItem* item) {
    const QVariant field = item->data(Qt::UserRole);
    return field.isValid() ? field.toString() : item->text();
}

// Tries the label from LookOf() first, then the field's own display label, and last builds one
// from the name. Before MTable is set, just the last way is open.
QString TF_FiltroGlobal::captionOf(const QString& fieldName) const {
    const Field* field = MTable ? MTable->FindField(fieldName) : nullptr;
    if (field && !LookOf(*field).label.isEmpty())
        return LookOf(*field).label;
    if (field && !field->DisplayLabel.isEmpty())
        return field->DisplayLabel;
    // A column the list gives no caption reads as words ("DATA_VENCIMENTO", "Data Vencimento").
    QStringList words = fieldName.toLower().split(QLatin1Char('_'), Qt::SkipEmptyParts);
    // Empty parts were skipped in the split, so a first letter exists; a name such as "A__B" would
    // otherwise yield an empty word.
    for (QString& w : words)
        w[0] = w[0].toUpper();
    return words.join(QLatin1Char(' '));
}

// Entries go in with the raw name as their text, because no query is known yet; Filtro() replaces
// the text with captions. For that reason this must be called before Filtro().
void TF_FiltroGlobal::SetOrdem(const QStringList& order) {
    ListFieldOrderSelect->clear();
    for (const QString& entry : order)
        if (!entry.trimmed().isEmpty())
            ListFieldOrderSelect->addItem(fieldItem(entry.trimmed(), entry.trimmed()));
}

// Gives the raw names in list order, joined by commas, such as "NOME,DATA desc". SetOrdem() takes
// them back after a split at the commas, whereas orderList() makes the form used in SQL.
QString TF_FiltroGlobal::OrdemTexto() const {
    QStringList entries;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        entries << fieldOf(ListFieldOrderSelect->item(i));
    return entries.join(QLatin1Char(','));
}

// A cancelled dialog answers with the query's present statement, so the caller can recognise that
// nothing changed by comparing. MTable is set first because captionOf() and the trial query rely
// on it.
QString TF_FiltroGlobal::Filtro(Query& table, bool oculto) {
    MTable = &table;
    ParametersValues = table.Parameters();
    // The lists show the columns' captions; each item keeps the column it stands for.
    QStringList chosen;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i) {
        QListWidgetItem* item = ListFieldOrderSelect->item(i);
        QString name = fieldOf(item);
        // Kept before the suffix is stripped, so the test further down has to look for both forms:
        // "NOME desc" keeps NOME out of the available columns through its second half.
        chosen << name;
        const bool desc = tiraDesc(name);
        item->setText(captionOf(name) + (desc ? QString(kDesc) : QString()));
    }
    ListFieldWhere->clear();
    ListFieldOrder->clear();
    campos_.clear();
    for (int i = 0; i < table.FieldCount(); ++i) {
        const QString name = table.Fields(i).FieldName();
        // Ties each caption to its column and type. The criterion is written with captions, and
        // LeCriterio() gets this list to read them.
        campos_.push_back({ColumnNameOf(table, name), captionOf(name), name, table.Fields(i).DataType()});
        ListFieldWhere->addItem(fieldItem(captionOf(name), name));
        if (!chosen.contains(name) && !chosen.contains(name + kDesc))
            ListFieldOrder->addItem(fieldItem(captionOf(name), name));
    }
    // The text on entry is what the restore button brings back.
    StrWhere = MemoWhere->toPlainText();
    if (oculto) {
        // With no window to correct the criterion in, a failure becomes an Abort; the message has
        // already been shown by then.
        if (!ExecutaOK())
            throw Abort();
        return ResultCommand;
    }
    if (RunModal(*this) == Accepted)
        return ResultCommand;
    return table.SQL;
}

QString TF_FiltroGlobal::selectedColumn() const {
    const QListWidgetItem* item = ListFieldWhere->currentItem();
    return item ? fieldOf(item) : QString();
}

// The pointer leads into campos_ and is valid until Filtro() rebuilds that list. The answer is
// null when nothing is selected.
const CampoFiltro* TF_FiltroGlobal::selectedField() const {
    const QString column = selectedColumn();
    for (const CampoFiltro& c : campos_)
        if (c.nome == column)
            return &c;
    return nullptr;
}

QString TF_FiltroGlobal::shownValue(const QString& value) const {
    const CampoFiltro* field = selectedField();
    const FieldType type = field ? field->tipo : FieldType::String;
    // Date columns accept just a real calendar date in this pattern: 30 February is refused, and
    // so is an empty text. The Abort leaves the calling action before anything is inserted.
    if ((type == FieldType::Date || type == FieldType::DateTime) &&
        !QDate::fromString(value.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid()) {
        ShowError(QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"));
        throw Abort();
    }
    return ValorNoCriterio(value, type);
}

// Callers must first make sure that a column is selected, since the fallback reads the current
// item without a check.
QString TF_FiltroGlobal::selectedCaption() const {
    const CampoFiltro* field = selectedField();
    return field ? field->titulo : ListFieldWhere->currentItem()->text();
}

void TF_FiltroGlobal::Expressao(const QString& titulo, const QString& operador) {
    const std::optional<QString> value = Dialogs().Input(titulo, QString(), QString());
    if (selectedColumn().isEmpty()) {
        ShowError(QStringLiteral("Selecione um campo disponível!"));
        return;
    }
    if (!value || value->isEmpty())
        return;
    // Inserted at the cursor, not at the end, so a comparison can be added in the middle of the
    // text. Column "Valor" with the operator >= gives " Valor >= " and then the value.
    MemoWhere->insertPlainText(QLatin1Char(' ') + selectedCaption() + QLatin1Char(' ') + operador + QLatin1Char(' ') +
                               shownValue(*value));
}

void TF_FiltroGlobal::ExpressaoLike(int opcao) {
    // The dialog's own refusal: said, and nothing appended.
    if (selectedColumn().isEmpty()) {
        ShowError(QStringLiteral("Nenhum campo foi selecionado !"));
        return;
    }
    const QString caption = opcao == 1   ? QStringLiteral("Iniciado por")
                            : opcao == 2 ? QStringLiteral("Contendo")
                                         : QStringLiteral("Finalizado por");
    const std::optional<QString> value = Dialogs().Input(caption, QString(), QString());
    if (!value || value->isEmpty())
        return;
    // The button caption in lower case serves as the operator in the criterion, so "Contendo" is
    // written as "contendo". The value is formatted as text whatever the column's type, so a
    // fragment of a date passes without the date check.
    MemoWhere->insertPlainText(QLatin1Char(' ') + selectedCaption() + QLatin1Char(' ') + caption.toLower() + QLatin1Char(' ') +
                               ValorNoCriterio(value->trimmed(), FieldType::String));
}

void TF_FiltroGlobal::Periodo() {
    if (selectedColumn().isEmpty()) {
        ShowError(QStringLiteral("Selecione um campo disponível!"));
        return;
    }
    const std::optional<QString> first = Dialogs().Input(QStringLiteral("Valor Inicial"), QString(), QString());
    const std::optional<QString> last = Dialogs().Input(QStringLiteral("Valor Final"), QString(), QString());
    const QString a = shownValue(first.value_or(QString()));
    const QString b = shownValue(last.value_or(QString()));
    if (a.isEmpty() || b.isEmpty())
        return;  // a range without both ends is none
    // Writes the range as caption, "entre", first value, "e", last value, for example " Valor
    // entre 10 e 20" when the two values are written as plain numbers.
    MemoWhere->insertPlainText(QLatin1Char(' ') + selectedCaption() + QStringLiteral(" entre ") + a + QStringLiteral(" e ") + b);
}

// The parentheses keep the two parts whole. With "A or B" as criterion and C as extra, the result
// is (A or B) AND (C); without them, AND would bind first and rows matching A alone would escape
// the extra condition. Two empty parts give an empty text, and then no where clause is written.
QString TF_FiltroGlobal::condition(const QString& criterio) const {
    const QString extra = CONDICAO_EXTRA.trimmed();
    if (!criterio.isEmpty() && !extra.isEmpty())
        return QStringLiteral("(") + criterio + QStringLiteral(") AND (") + extra + QStringLiteral(")");
    if (!criterio.isEmpty())
        return QStringLiteral("(") + criterio + QStringLiteral(")");
    if (!extra.isEmpty())
        return QStringLiteral("(") + extra + QStringLiteral(")");
    return {};
}

QString TF_FiltroGlobal::orderList() const {
    // Columns come from the dialog's own list; each is quoted, " desc" stays outside.
    QStringList entries;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i) {
        QString name = fieldOf(ListFieldOrderSelect->item(i)).trimmed();
        const bool desc = tiraDesc(name);
        entries << ColumnName(name) + (desc ? QString(kDesc) : QString());
    }
    return entries.join(QStringLiteral(", "));
}

bool TF_FiltroGlobal::ExecutaOK() {
    // The criterion as the clerk wrote it, read into the condition over the list's columns.
    const CondicaoFiltro lido = LeCriterio(MemoWhere->toPlainText(), campos_);
    // A criterion that cannot be read stops here, before Valores and ResultCommand are changed.
    if (!lido.erro.isEmpty()) {
        ShowError(QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r") + lido.erro);
        return false;
    }
    Valores = lido.valores;
    const QString cond = condition(lido.condicao.trimmed());
    const QString order = orderList();
    // As a subquery named X, the base statement can have its own where or order; the new condition
    // and order apply to its result columns.
    const QString head = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X");
    const QString tail = order.isEmpty() ? QString() : MarcadorOrderBy + QStringLiteral(" order by ") + order;
    ResultCommand = head + (cond.isEmpty() ? QString() : QStringLiteral(" where ") + cond) + tail;
    // The trial adds a condition that is never true, so the database checks the statement without
    // returning rows. It relies on the parentheses from condition(): in "A or B and 1 = 0" the
    // last part would bind to B alone.
    const QString test =
        head + (cond.isEmpty() ? QStringLiteral(" where 1 = 0") : QStringLiteral(" where ") + cond + QStringLiteral(" and 1 = 0")) + tail;
    // Without a query there is no session to try the statement on, so it is accepted untested.
    if (!MTable)
        return true;
    try {
        Query probe(MTable->DataSession(), QStringLiteral("Query1"));
        probe.SQL = test;
        // The base statement sits inside the trial, so its own parameters are bound as well as
        // those of the criterion. The criterion's come second and would win if a name occurred in
        // both.
        for (const auto& [name, value] : ParametersValues.Items())
            probe.ParamByName(name, value);
        for (const auto& [name, value] : Valores.Items())
            probe.ParamByName(name, value);
        probe.Open();
        probe.Close();
    } catch (const std::exception& e) {
        // The database's own message is shown after the general one. The false answer keeps the
        // open dialog on screen, or makes a hidden run end in Abort.
        ShowError(QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r") +
                  QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

} // namespace praxo
