/*
 * A search and a description lookup share one statement and its parameters, which OnParam
 * refreshes at the start of both. Click takes the code and the description from the row chosen in
 * the dialog and writes the code in the way the return edit's type needs. Leaving the edit goes
 * the other way: BuscaDescricao wraps the statement in a subquery and filters it by the typed
 * code. The event filter on the return edit starts either path, with errors caught by RunGuarded.
 * Result and ResultDesc count columns from 1, while the query's fields count from 0.
 */
#include "kvPesquisa.h"

#include "DataControls.h"
#include "FormErrors.h"
#include "ResultColumns.h"
#include "TF_PesquisaGlobal_kv.h"
#include "TNumEdit.h"

#include "database/Query.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <memory>

namespace praxo {

namespace {

// The :names of a statement, in order of first appearance: the run after the colon up to a
// line break, blank, ")" or ","; a "::" cast is no name.
QStringList namesOf(const QString& sql) {
    QStringList names;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        if (sql[i] != QLatin1Char(':'))
            continue;
        // Both colons of a cast are passed over, so in "x::date" the second one does not start a
        // parameter called "date".
        if (i + 1 < sql.size() && sql[i + 1] == QLatin1Char(':')) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < sql.size() && !QStringLiteral("\r\n ),;").contains(sql[end]))
            ++end;
        const QString name = sql.mid(i + 1, end - i - 1).trimmed();
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
        // The loop's own increment then lands on the character that ended the name, so a colon
        // further on is still seen.
        i = end - 1;
    }
    return names;
}

bool searchable(FieldType type) {
    return type == FieldType::String || type == FieldType::Memo || type == FieldType::Integer ||
           type == FieldType::LargeInt || type == FieldType::Float;
}

} // namespace

void TkvPesquisa::TQuarlend::SetSQL(const QStringList& lines) {
    sql_ = lines;
    paramNames_ = namesOf(Statement());
    Parametros = {};
}

// Turning it off does nothing, and turning it on leaves no state behind, as Active() stays false.
// The values already in Parametros are used as they are; OnParam is not raised here.
void TkvPesquisa::TQuarlend::SetActive(bool on) {
    if (!on)
        return;
    if (!Connection)
        throw Error(QStringLiteral("A pesquisa não tem conexão."));
    Query test(*Connection, QStringLiteral("qryTeste"));
    test.SQL = Statement();
    for (const auto& [name, value] : Parametros.Items())
        test.ParamByName(name, value);
    test.Open();
    Dialogs().Message(MessageKind::Information, CaptionFor(MessageKind::Information),
                      QStringLiteral("SQL Executado com Sucesso !"), mbOK, mbOK);
}

// The filter is taken off the previous edit first, otherwise that edit would go on triggering
// lookups. Passing null just unhooks.
void TkvPesquisa::TQuarlend::SetReturn(QLineEdit* edit) {
    if (return_)
        return_->removeEventFilter(owner_);
    return_ = edit;
    if (edit)
        edit->installEventFilter(owner_);
}

// Going through SetSQL also clears this button's parameter values. Result, ResultDesc, the return
// edit, MsgNotFound and Width keep their own settings.
void TkvPesquisa::TQuarlend::Assign(const TQuarlend& source) {
    SetSQL(source.sql_);
    Connection = source.Connection;
    Default = source.Default;
    PacketRecords = source.PacketRecords;
    Description = source.Description;
    Operator = source.Operator;
}

TkvPesquisa::TkvPesquisa(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setText(QStringLiteral("..."));
    connect(this, &QToolButton::clicked, this, [this] { RunGuarded([this] { Click(); }); });
}

TkvPesquisa::~TkvPesquisa() {
    if (QLineEdit* edit = QuarlendOptions.Return())
        edit->removeEventFilter(this);
}

void TkvPesquisa::Param() {
    if (OnParam)
        OnParam(*this);
}

void TkvPesquisa::Click() {
    TQuarlend& o = QuarlendOptions;
    Param();
    if (!o.Connection)
        throw Error(QStringLiteral("A pesquisa não tem conexão."));
    // A fresh dialog every time: its field list is made for this search.
    auto dialog = std::make_unique<TF_PesquisaGlobal_kv>(*o.Connection, this);
    dialog->resize(o.Width, dialog->height());
    dialog->Parametros = o.Parametros;
    QString description;
    QVariantList chosen;
    // The row is copied while the dialog's query is at hand. The lambda fills locals by reference,
    // so it must not be called after Click has returned.
    dialog->AoConfirmar = [&](Query& rows) {
        if (o.ResultDesc >= 1 && o.ResultDesc <= rows.FieldCount())
            description = rows.Fields(o.ResultDesc - 1).AsString();
        for (int c = 0; c < rows.FieldCount(); ++c)
            chosen << rows.Fields(c).Value();
    };
    // The dialog's operator numbers start at 1: Contendo is 2 in the enum and is passed as 3.
    const QVariant result = dialog->Open(o.Statement(), o.Result, o.Default, int(o.Operator) + 1, pgWordSearch,
                                         o.PacketRecords);
    // A null result counts as a cancelled search: the row is emptied, but codigo_ and the edit
    // keep their earlier values. OnClick still runs in that case.
    linha_ = result.isNull() ? QVariantList() : chosen;
    if (!result.isNull()) {
        writeCode(result);
        codigo_ = result;
        // The description of the chosen row, without asking the database again.
        if (o.Description)
            o.Description->setText(description);
        if (QLineEdit* edit = o.Return())
            edit->setFocus();
    }
    if (OnClick)
        OnClick();
}

void TkvPesquisa::writeCode(const QVariant& code) {
    QLineEdit* edit = QuarlendOptions.Return();
    if (!edit)
        return;
    // For a data-aware edit the code goes into the dataset's field, not just into the text. A row
    // being browsed is put into edit first; one already being edited or inserted is written as it
    // stands.
    if (auto* dbEdit = qobject_cast<TDBEdit*>(edit)) {
        Dataset& dataset = dbEdit->DataSet();
        if (dataset.State() == DatasetState::Browse)
            dataset.Edit();
        dataset.FieldByName(dbEdit->DataField()).SetValue(code);
        return;
    }
    if (auto* number = qobject_cast<TNumEdit*>(edit)) {
        number->SetValue(code.toDouble());
        return;
    }
    edit->setText(code.toString());
}

void TkvPesquisa::BuscaDescricao() {
    TQuarlend& o = QuarlendOptions;
    QLineEdit* edit = o.Return();
    if (!edit || !o.Connection)
        return;
    Param();
    const QString statement = o.Statement();
    const QStringList names = ResultColumnNames(*o.Connection, statement, o.Parametros);
    if (o.Result < 1 || o.Result > names.size())
        throw Error(QStringLiteral("Coluna do código inexistente na pesquisa: %1").arg(o.Result));
    // This first run returns no rows. It serves to learn the code column's type, so that the typed
    // text can be bound as text or as a number. The line break before the closing parenthesis
    // keeps a "--" comment on the statement's last line from swallowing it.
    Query probe(*o.Connection, QStringLiteral("qryPesquisa"));
    probe.SQL = QStringLiteral("SELECT * FROM (\n") + statement + QStringLiteral("\n) X LIMIT 0");
    for (const auto& [name, value] : o.Parametros.Items())
        probe.ParamByName(name, value);
    probe.Open();
    const FieldType type = probe.Fields(o.Result - 1).DataType();
    QVariant value;
    if (searchable(type)) {
        if (type == FieldType::String || type == FieldType::Memo)
            value = edit->text();
        else if (auto* number = qobject_cast<TNumEdit*>(edit))
            value = number->Value();
        else
            value = TNumEdit::ParseText(edit->text());
    }
    probe.SQL = QStringLiteral("SELECT * FROM (\n") + statement + QStringLiteral("\n) X WHERE ") +
                QuotedColumn(names[o.Result - 1]) + QStringLiteral(" = :campo");
    probe.ParamByName(QStringLiteral("campo"), value);
    probe.Open();
    if (!probe.IsEmpty()) {
        if (o.Description && o.ResultDesc >= 1 && o.ResultDesc <= probe.FieldCount())
            o.Description->setText(probe.Fields(o.ResultDesc - 1).AsString());
        return;
    }
    Dialogs().Message(MessageKind::Error, CaptionFor(MessageKind::Error), o.MsgNotFound, mbOK, mbOK);
    if (o.Description)
        o.Description->setText(o.MsgNotFound);
    edit->setFocus();
}

bool TkvPesquisa::eventFilter(QObject* watched, QEvent* event) {
    QLineEdit* edit = QuarlendOptions.Return();
    if (watched == edit && edit) {
        if (event->type() == QEvent::FocusOut) {
            // Opening a popup menu or switching to another window also takes the focus, but the
            // user has not finished with the edit, so no lookup is made then.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !edit->text().isEmpty())
                RunGuarded([this] { BuscaDescricao(); });
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
            // click() sends F3 down the same guarded path as the mouse. Returning true keeps the
            // key from reaching the edit.
            click();
            return true;
        }
    }
    return QToolButton::eventFilter(watched, event);
}

} // namespace praxo
