/*
 * Edits filter criteria in an in-memory table and splices them into a list query's SQL as a WHERE
 * block. Filtro collects the query's columns and parameters, runs the dialog and, when it is
 * accepted, calls Aplica. Aplica cuts the previous block and the ordering out of the statement,
 * lets build turn the rows into lines and bound values, tries the result on a separate query and
 * then changes the list's own. The controls, the "+" and "-" buttons and build share criterio_, so
 * a row still being typed must be posted before the rows are read.
 */
#include "TF_FiltroGlobal2.h"

#include "CachedQuery.h"
#include "DataControls.h"
#include "FormErrors.h"
#include "ModalPresenter.h"
#include "SqlMarkers.h"

#include "database/Query.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "platform/DisplayFormat.h"
#include "platform/Errors.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace praxo {

const QStringList TF_FiltroGlobal2::Conectores = {QStringLiteral("E"), QStringLiteral("OU")};
// Each entry needs a key in sqlOperator, or its condition would be written without an operator.
// The names must also fit the 15 characters of the OPERADOR field; the longest, MAIOR IGUAL and
// MENOR IGUAL, take 11.
const QStringList TF_FiltroGlobal2::Operadores = {
    QStringLiteral("CONTENDO"), QStringLiteral("DENTRO"),     QStringLiteral("DIFERENTE"), QStringLiteral("ENTRE"),
    QStringLiteral("FINALIZADO"), QStringLiteral("IGUAL"),    QStringLiteral("INICIADO"),  QStringLiteral("MAIOR"),
    QStringLiteral("MAIOR IGUAL"), QStringLiteral("MENOR"),   QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")};

namespace {
const QString kConector = QStringLiteral("CONECTOR");
const QString kCampo = QStringLiteral("CAMPO");
const QString kOperador = QStringLiteral("OPERADOR");
const QString kValor1 = QStringLiteral("VALOR1");
const QString kValor2 = QStringLiteral("VALOR2");

// Gives an empty string for an unknown name; build has already checked the operator against
// Operadores by the time it asks.
QString sqlOperator(const QString& operador) {
    static const QMap<QString, QString> map = {
        {QStringLiteral("ENTRE"), QStringLiteral("BETWEEN")}, {QStringLiteral("INICIADO"), QStringLiteral("LIKE")},
        {QStringLiteral("FINALIZADO"), QStringLiteral("LIKE")}, {QStringLiteral("CONTENDO"), QStringLiteral("LIKE")},
        {QStringLiteral("IGUAL"), QStringLiteral("=")},        {QStringLiteral("MAIOR"), QStringLiteral(">")},
        {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=")}, {QStringLiteral("MENOR"), QStringLiteral("<")},
        {QStringLiteral("MENOR IGUAL"), QStringLiteral("<=")}, {QStringLiteral("DIFERENTE"), QStringLiteral("<>")},
        {QStringLiteral("NULO"), QStringLiteral("IS NULL")},   {QStringLiteral("DENTRO"), QStringLiteral("IN")}};
    return map.value(operador);
}

// With the value ab, INICIADO gives ab%, FINALIZADO %ab and CONTENDO %ab%; other operators keep
// the value as typed. The added percent sign means these three work on text columns alone: on a
// number column 12% does not read as a number, and on a date column it fails the date check.
QString pattern(const QString& operador, const QString& value) {
    if (operador == QLatin1String("INICIADO"))
        return value + QLatin1Char('%');
    if (operador == QLatin1String("FINALIZADO"))
        return QLatin1Char('%') + value;
    if (operador == QLatin1String("CONTENDO"))
        return QLatin1Char('%') + value + QLatin1Char('%');
    return value;
}

// A number as typed: a decimal point or, without one, a decimal comma.
std::optional<double> readNumber(const QString& text) {
    bool ok = false;
    double value = text.toDouble(&ok);
    // The comma is tried only when there is no point, so 12,5 reads as 12.5 while 1.234,50 is
    // refused instead of being guessed at. Empty text is refused too.
    if (!ok && !text.contains(QLatin1Char('.')))
        value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The statement's lines, joined back the way the list keeps them.
QString joined(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }
} // namespace

// The field order is part of the contract: build reads the rows by position, 0 for the connector
// through 4 for the second value, and CopiaCriterios copies by position.
void CriaTabelaCriterio(Dataset& criterio) {
    criterio.AddField(kConector, FieldType::String, 2);
    criterio.AddField(kCampo, FieldType::String, 30);
    criterio.AddField(kOperador, FieldType::String, 15);
    criterio.AddField(kValor1, FieldType::String, 40);
    criterio.AddField(kValor2, FieldType::String, 40);
    criterio.CreateDataSet();
}

// The two datasets must be different ones, since target is emptied before source is read. Pending
// edits on both sides are settled first, so a row being typed in source is not missed. When the
// field counts differ, the fields beyond the shorter one are left out.
void CopiaCriterios(Dataset& source, Dataset& target) {
    source.CheckBrowseMode();
    target.CheckBrowseMode();
    target.EmptyDataSet();
    for (int row = 0; row < source.RecordCount(); ++row) {
        QVariantList values;
        for (int f = 0; f < source.FieldCount() && f < target.FieldCount(); ++f)
            values << source.ValueAt(row, f);
        target.AppendRecord(values);
    }
    target.First();
}

// Aplica compares the length of lines with what it passed in to tell whether any criterion was
// added.
struct TF_FiltroGlobal2::Built {
    QStringList lines;  // statement without the tail, where block included
    Params valores;     // the criteria's bound values
};

// The criteria table must exist before the controls, because each data control is bound to it on
// construction.
TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* parent)
    : TF_Global_Form5(parent, EnterRule::None), criterio_(std::make_unique<Dataset>(QStringLiteral("Q_Criterio"))) {
    setWindowTitle(QStringLiteral("Filtro"));
    CriaTabelaCriterio(*criterio_);
    B_OK = AddToolButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = AddToolButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    // NULO is exempt because it needs no value. An ENTRE row with just its second value filled
    // counts as empty and is dropped. This concerns a row still being inserted; a posted row whose
    // value was erased stays and goes to build.
    connect(B_OK, &QToolButton::clicked, this, [this] {
        // A row "+" made for a next criterion and left without a value is no criterion.
        if (criterio_->State() == DatasetState::Insert && criterio_->FieldByName(kValor1).AsString().isEmpty() &&
            criterio_->FieldByName(kOperador).AsString() != QLatin1String("NULO"))
            criterio_->Cancel();
        // Settles the row still being edited before the dialog closes, so that the last criterion
        // typed takes part in the filter.
        criterio_->CheckBrowseMode();
        done(Accepted);
    });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { done(Rejected); });

    auto* layout = new QVBoxLayout(Body);
    auto* panel2 = new QWidget(Body);
    panel2->setObjectName(QStringLiteral("Panel2"));
    auto* heading = new QGridLayout(panel2);
    heading->addWidget(new QLabel(QStringLiteral("Critério de Seleção")), 0, 0);
    DBNavigator1 = new QWidget(panel2);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto* nav = new QHBoxLayout(DBNavigator1);
    nav->setContentsMargins(0, 0, 0, 0);
    nbInsert = new QToolButton(DBNavigator1);
    nbInsert->setObjectName(QStringLiteral("nbInsert"));
    nbInsert->setText(QStringLiteral("+"));
    nbInsert->setToolTip(QStringLiteral("Inserir registro"));
    nbDelete = new QToolButton(DBNavigator1);
    nbDelete->setObjectName(QStringLiteral("nbDelete"));
    nbDelete->setText(QStringLiteral("-"));
    nbDelete->setToolTip(QStringLiteral("Excluir registro"));
    nav->addWidget(nbInsert);
    nav->addWidget(nbDelete);
    heading->addWidget(DBNavigator1, 0, 1, Qt::AlignRight);
    layout->addWidget(panel2);

    DBCtrlGrid1 = new QWidget(Body);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    auto* ctrl = new QGridLayout(DBCtrlGrid1);
    DBComboBox3 = new TDBComboBox(*criterio_, kConector, DBCtrlGrid1);
    DBComboBox3->setObjectName(QStringLiteral("DBComboBox3"));
    DBComboBox3->SetItems(Conectores);
    DBComboBox1 = new TDBComboBox(*criterio_, kCampo, DBCtrlGrid1);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox2 = new TDBComboBox(*criterio_, kOperador, DBCtrlGrid1);
    DBComboBox2->setObjectName(QStringLiteral("DBComboBox2"));
    DBComboBox2->SetItems(Operadores);
    DBEdit1 = new TDBEdit(*criterio_, kValor1, DBCtrlGrid1);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    // The limit equals the width of the VALOR1 field. A DENTRO list shares these 40 characters
    // among all its items and commas.
    DBEdit1->setMaxLength(40);
    DBEdit2 = new TDBEdit(*criterio_, kValor2, DBCtrlGrid1);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setMaxLength(40);
    const std::pair<const char*, QWidget*> columns[] = {
        {"", DBComboBox3}, {"Campo", DBComboBox1}, {"Operador", DBComboBox2}, {"Valor", DBEdit1}, {"", DBEdit2}};
    // Counts the control columns; after the loop it is 5, which the grid below uses as its column
    // span.
    int c = 0;
    for (const auto& [caption, control] : columns) {
        ctrl->addWidget(new QLabel(QString::fromUtf8(caption)), 0, c);
        ctrl->addWidget(control, 1, c++);
    }
    GridCriterios = new TDBGrid(*criterio_, DBCtrlGrid1);
    GridCriterios->setObjectName(QStringLiteral("GridCriterios"));
    GridCriterios->horizontalHeader()->setStretchLastSection(true);
    GridCriterios->setMinimumHeight(8 * 20 + 24);  // eight criteria rows in view
    ctrl->addWidget(GridCriterios, 2, 0, 1, c);
    layout->addWidget(DBCtrlGrid1, 1);

    // Every inserted row gets its defaults here, whether it comes from "+" or from typing into an
    // empty table.
    criterio_->AfterInsert = [this](Dataset&) { Q_CriterioAfterInsert(); };
    connect(nbInsert, &QToolButton::clicked, this, [this] {
        RunGuarded([this] {
            // The criterion being typed is added and shown at once, and a new row waits for
            // the next one (dropped at OK when left without a value).
            criterio_->CheckBrowseMode();
            // Chosen in the lists with no row yet and nothing typed: "+" adds that choice.
            if (criterio_->IsEmpty() && !escolhasSemLinha_.isEmpty()) {
                // This first Append takes the remembered choices through AfterInsert, which also
                // clears them. The Append after it therefore starts a fresh row: with MAIOR chosen
                // beforehand, the table ends with a posted MAIOR row and a new row set to IGUAL.
                criterio_->Append();
                criterio_->Post();
            }
            criterio_->Append();
            DBComboBox1->setFocus();
        });
    });
    connect(nbDelete, &QToolButton::clicked, this, [this] {
        RunGuarded([this] {
            // A row not yet posted is not in the table, so it is cancelled; deleting would be for
            // a stored one.
            if (criterio_->State() == DatasetState::Insert)
                criterio_->Cancel();
            else if (!criterio_->IsEmpty())
                criterio_->Delete();
        });
    });
    for (TDBComboBox* lista : {DBComboBox3, DBComboBox1, DBComboBox2})
        connect(lista, &QComboBox::textActivated, this, [this, lista](const QString& texto) {
            // Without a row there is nowhere to store the choice, so it is kept by field name.
            // Choosing again in the same list replaces the earlier choice.
            if (criterio_->State() == DatasetState::Browse && criterio_->IsEmpty())
                escolhasSemLinha_.insert(lista == DBComboBox3 ? kConector : lista == DBComboBox1 ? kCampo : kOperador, texto);
        });
    connect(DBComboBox2, &QComboBox::textActivated, this, [this] { DBComboBox2Change(); });
    DBEdit1->installEventFilter(this);
    DBEdit2->installEventFilter(this);
    resize(640, 380);
}

// The members are destroyed before the base class deletes child widgets, so criterio_ would be
// gone while the controls still pointed to it. Deleting the controls here, in the body, puts them
// first.
TF_FiltroGlobal2::~TF_FiltroGlobal2() {
    delete GridCriterios;  // the controls read the criteria table
    delete DBCtrlGrid1;
}

// Focus is watched as well as the mouse so that entering a value box with Tab applies the same
// rule. The event is then passed on, since the box must still react to it.
bool TF_FiltroGlobal2::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::FocusIn) {
        if (watched == DBEdit1)
            DBEdit1Click();
        else if (watched == DBEdit2)
            DBEdit2Click();
    }
    return TF_Global_Form5::eventFilter(watched, event);
}

// The order matters: defaults are written first and the remembered choices over them, so a chosen
// MAIOR replaces IGUAL while the connector stays E. The choices are then cleared, or the next row
// would inherit them.
void TF_FiltroGlobal2::Q_CriterioAfterInsert() {
    criterio_->FieldByName(kConector).SetAsString(QStringLiteral("E"));
    criterio_->FieldByName(kOperador).SetAsString(QStringLiteral("IGUAL"));
    if (DBComboBox1->currentIndex() < 0)
        criterio_->FieldByName(kCampo).SetAsString(CampoDefault);
    for (auto it = escolhasSemLinha_.cbegin(); it != escolhasSemLinha_.cend(); ++it)
        criterio_->FieldByName(it.key()).SetAsString(it.value());
    escolhasSemLinha_.clear();
}

namespace {
// The state is tested as well because a first row being inserted is not yet counted among the
// stored ones. Without a row the result is empty, which leaves the first value open and the second
// locked.
QString currentOperator(Dataset& criterio) {
    const bool hasRow = criterio.Active() && (!criterio.IsEmpty() || criterio.State() == DatasetState::Insert);
    return hasRow ? criterio.FieldByName(kOperador).AsString() : QString();
}

// The box is made read-only, not disabled, so it can still take focus and have the rule checked
// again after the operator changes.
void allowTyping(QLineEdit* edit, bool allowed) {
    edit->setReadOnly(!allowed);
    edit->setCursor(allowed ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}
} // namespace

void TF_FiltroGlobal2::DBEdit1Click() { allowTyping(DBEdit1, currentOperator(*criterio_) != QLatin1String("NULO")); }

void TF_FiltroGlobal2::DBEdit2Click() { allowTyping(DBEdit2, currentOperator(*criterio_) == QLatin1String("ENTRE")); }

// Removes values the new operator has no use for, so the grid does not show a bound that plays no
// part. NULO meets both tests and clears both values, ENTRE keeps both, and the others lose the
// second. The boxes are then locked or opened to match.
void TF_FiltroGlobal2::DBComboBox2Change() {
    const QString operador = currentOperator(*criterio_);
    auto empty = [this](const QString& field) {
        // No row yet: the controls hold the criterion being chosen, "+" adds it.
        if (criterio_->State() == DatasetState::Browse && criterio_->IsEmpty())
            return;
        // A stored row must be put in edit state before a field is changed; a row being inserted
        // or edited already is.
        if (criterio_->State() == DatasetState::Browse)
            criterio_->Edit();
        criterio_->FieldByName(field).Clear();
    };
    if (operador == QLatin1String("NULO"))
        empty(kValor1);
    if (operador != QLatin1String("ENTRE"))
        empty(kValor2);
    DBEdit1Click();
    DBEdit2Click();
}

// Has three outcomes: the built statement, null when a row cannot be used (Aplica then shows the
// general error), or Abort when a date was invalid and its own message was already shown. The
// conditions carry no parentheses, so SQL precedence applies: A, OU B, E C reads as A OR (B AND
// C).
std::unique_ptr<TF_FiltroGlobal2::Built> TF_FiltroGlobal2::build(const Query& table, const QStringList& lines) const {
    auto built = std::make_unique<Built>();
    built->lines = lines;
    Dataset& rows = *criterio_;
    // Runs across all rows so that parameter names do not collide: an ENTRE in the first row uses
    // criterio_1 and criterio_2, and the next row starts at criterio_3.
    int n = 0;
    // A value as a literal of the column's kind, bound; nullopt when it does not read.
    auto bind = [&](const Field& column, const QString& value) -> std::optional<QString> {
        QVariant bound;
        switch (column.DataType()) {
        case FieldType::String:
        case FieldType::Memo:
            bound = value;
            break;
        case FieldType::Date:
        case FieldType::DateTime: {
            const QDate date = QDate::fromString(value, QStringLiteral("dd/MM/yyyy"));
            // An empty value on a date column ends here too, as does an impossible day such as
            // 31/02/2024.
            if (!date.isValid()) {
                ShowError(QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"));
                throw Abort();
            }
            bound = date;
            break;
        }
        default: {
            const std::optional<double> number = readNumber(value);
            if (!number)
                return std::nullopt;
            bound = *number;
        }
        }
        const QString name = QStringLiteral("criterio_%1").arg(++n);
        built->valores.Set(name, bound);
        return QLatin1Char(':') + name;
    };
    for (int row = 0; row < rows.RecordCount(); ++row) {
        const QString campo = Field::TextOf(rows.ValueAt(row, 1)).trimmed();
        const QString operador = Field::TextOf(rows.ValueAt(row, 2)).trimmed();
        const QString conector = Field::TextOf(rows.ValueAt(row, 0)).trimmed();
        // A list without captions leaves Captions empty, so the text falls back to itself and is
        // looked up as a field name.
        const Field* column = table.FindField(Captions.value(campo, campo));
        // Columns, operators and connectors only from the dialog's own lists.
        if (!column || !Operadores.contains(operador) || (row > 0 && !Conectores.contains(conector)))
            return nullptr;
        const QString valor1 = Field::TextOf(rows.ValueAt(row, 3)).trimmed();
        QString value;
        if (operador == QLatin1String("DENTRO")) {
            QStringList items;
            // For 10, 20 the result is (:criterio_1, :criterio_2). The comma separates items here,
            // so 1,5 on a number column means 1 and 5, and a decimal needs a point. An empty item
            // is bound as empty text on a text column and refused on a number column.
            for (const QString& item : valor1.split(QLatin1Char(','))) {
                const std::optional<QString> p = bind(*column, item.trimmed());
                if (!p)
                    return nullptr;
                items << *p;
            }
            value = QLatin1Char('(') + items.join(QStringLiteral(", ")) + QLatin1Char(')');
        } else if (operador != QLatin1String("NULO")) {
            const std::optional<QString> p = bind(*column, pattern(operador, valor1));
            if (!p)
                return nullptr;
            value = *p;
            if (operador == QLatin1String("ENTRE")) {
                // The second bound is taken as typed and in the order given; the two are not
                // swapped when the first is larger.
                const std::optional<QString> p2 = bind(*column, Field::TextOf(rows.ValueAt(row, 4)).trimmed());
                if (!p2)
                    return nullptr;
                value += QStringLiteral(" AND ") + *p2;
            }
        }
        // The marker goes back in ahead of the block so that the next Aplica finds where to cut
        // and replaces these criteria instead of adding to them.
        if (row == 0)
            built->lines << MarcadorWhere << QStringLiteral("WHERE ");
        // The first row follows WHERE directly, so its stored connector is ignored.
        const QString connector = row == 0 ? QString() : conector == QLatin1String("OU") ? QStringLiteral("OR")
                                                                                           : QStringLiteral("AND");
        QString line = connector + QStringLiteral("  ") + ColumnName(column->FieldName()) + QLatin1Char(' ') +
                       sqlOperator(operador);
        // For NULO value stays empty and the line ends at IS NULL.
        if (!value.isEmpty())
            line += QLatin1Char(' ') + value;
        built->lines << line;
    }
    return built;
}

void TF_FiltroGlobal2::Filtro(Query& MTable) {
    // A list whose columns have captions offers those columns by caption; one without
    // captions offers every column by name.
    QStringList columns;
    // The dialog can serve another query later, so the captions of the previous one must go.
    Captions.clear();
    for (int i = 0; i < MTable.FieldCount(); ++i) {
        const Field& f = MTable.Fields(i);
        const QString caption = !LookOf(f).label.isEmpty() ? LookOf(f).label : f.DisplayLabel;
        // When two columns share a caption the first one keeps it and the second is not offered,
        // since the caption is the key back to the field.
        if (caption.trimmed().isEmpty() || caption == f.FieldName() || Captions.contains(caption))
            continue;
        Captions.insert(caption, f.FieldName());
        columns << caption;
    }
    if (columns.isEmpty())
        for (int i = 0; i < MTable.FieldCount(); ++i)
            columns << MTable.Fields(i).FieldName();
    DBComboBox1->SetItems(columns);
    CampoDefault = columns.value(0);
    ParametersValues = MTable.Parameters();
    criterio_->First();
    // Reset before the dialog runs, so cancelling or a failed test leaves it false. The criteria
    // rows are kept from the last use.
    OK = false;
    escolhasSemLinha_.clear();
    if (RunModal(*this) == Accepted)
        Aplica(MTable);
    ParametersValues = {};
}

bool TF_FiltroGlobal2::Aplica(Query& MTable) {
    criterio_->CheckBrowseMode();
    QStringList lines = MTable.SQL.split(QLatin1Char('\n'));
    // A marker on the first line counts as none.
    const int b = UltimaLinhaCom(lines, MarcadorWhere);
    const int n = UltimaLinhaCom(lines, MarcadorOrderBy);
    QStringList tail;
    if (n > 0) {
        tail = lines.mid(n);
        lines = lines.mid(0, n);
    }
    // The upper limit ignores a where marker that stood after the ordering, since that part now
    // belongs to the tail.
    if (b > 0 && b < lines.size())
        lines = lines.mid(0, b);

    std::unique_ptr<Built> built;
    try {
        built = build(MTable, lines);
    } catch (const Abort&) {
        return false;  // the date message was shown; nothing changes
    }
    bool passed = false;
    if (built) {
        // With no criteria build adds nothing, and the statement goes back to the list without a
        // WHERE block.
        const bool noRows = built->lines.size() == lines.size();
        try {
            // A separate query on the same session takes the trial, so the list keeps its
            // statement and rows when it fails.
            Query QryTeste(MTable.DataSession(), QStringLiteral("QryTeste"));
            // The added line must open a WHERE when build made none and continue it otherwise. The
            // tail is left out, so the ordering is not part of the trial.
            QryTeste.SQL = joined(built->lines) + (noRows ? QStringLiteral("\nWHERE 1 = 0") : QStringLiteral("\nAND 1 = 0"));
            // The base statement may still use the list's own parameters, so they are set along
            // with the criteria's.
            for (const auto& [name, value] : ParametersValues.Items())
                QryTeste.ParamByName(name, value);
            for (const auto& [name, value] : built->valores.Items())
                QryTeste.ParamByName(name, value);
            QryTeste.Open();
            QryTeste.Close();
            passed = true;
        } catch (const std::exception&) {
            passed = false;
        }
    }
    if (!passed) {
        ShowError(QStringLiteral("Erro no Critério de Seleção!"));
        return false;
    }
    // The statement is replaced before the values are set because the :criterio_n names exist only
    // in the new text. OK turns true after the reopening, so an exception from Open leaves it
    // false.
    MTable.SQL = joined(built->lines + tail);
    for (const auto& [name, value] : built->valores.Items())
        MTable.ParamByName(name, value);
    MTable.Open();
    OK = true;
    return true;
}

} // namespace praxo
