/*
 * Shows a search dialog over a statement whose quoted captions become column labels, and works in
 * two ways picked by packet_. At -1 the rows are narrowed in memory by filtra as the word is
 * typed; with another value the search and the sort rewrite the SQL at its markers and run it
 * again. Captions, real column names and result fields are tied together by position, so an index
 * has to mean the same column in all three.
 */
#include "TF_PesquisaGlobal_kv.h"

#include "DataControls.h"
#include "FormErrors.h"
#include "ResultColumns.h"
#include "SearchOperators.h"
#include "SqlMarkers.h"

#include "database/Query.h"
#include "platform/Errors.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace praxo {

namespace {

bool numeric(FieldType type) {
    return type == FieldType::Integer || type == FieldType::LargeInt || type == FieldType::Float ||
           type == FieldType::Currency;
}

// SQL LIKE over a text, "%" for any run of characters, case as given.
bool like(const QString& text, const QString& pattern) {
    // The pieces between the percent signs must occur in order. For "%ana%" on "Mariana" they are
    // "", "ana" and "": the first leaves at on 0, the second is found at 4 and moves at to 7, the
    // last fits the empty rest. An underscore is an ordinary character here.
    const QStringList parts = pattern.split(QLatin1Char('%'));
    if (parts.size() == 1)
        return text == pattern;
    qsizetype at = 0;
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (i == 0) {
            if (!text.startsWith(part))
                return false;
            at = part.size();
        } else if (i == parts.size() - 1) {
            // The length test stops the last piece from reusing characters already matched:
            // "ab%ba" on "aba" has one character left for two and fails.
            return text.size() - at >= part.size() && text.endsWith(part);
        } else {
            const qsizetype found = text.indexOf(part, at);
            if (found < 0)
                return false;
            at = found + part.size();
        }
    }
    return true;
}

// -1, 0 or 1 comparing the cell with the typed value in the field's own kind.
int compare(const Field& field, const QString& value) {
    if (numeric(field.DataType())) {
        bool ok = false;
        // Takes a decimal comma, so "12,5" is read as 12.5, but "1.234,5" becomes "1.234.5" and
        // raises the error below.
        const double typed = QString(value).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            throw Error(QStringLiteral("Valor inválido para o campo %1: \"%2\"").arg(field.FieldName(), value));
        const double cell = field.AsFloat();
        return cell < typed ? -1 : cell > typed ? 1 : 0;
    }
    if (field.DataType() == FieldType::Date || field.DataType() == FieldType::DateTime) {
        const QDate typed = QDate::fromString(value, QStringLiteral("dd/MM/yyyy"));
        if (!typed.isValid())
            throw Error(QStringLiteral("Data inválida para o campo %1: \"%2\"").arg(field.FieldName(), value));
        // The time of day is dropped, so a DateTime cell of 14:30 equals the typed day.
        const QDate cell = field.AsDate();
        return cell < typed ? -1 : cell > typed ? 1 : 0;
    }
    const int c = field.AsString().compare(value);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool matches(const Field& field, const QString& operador, const QString& value) {
    // As in SQL, a Null cell meets no operator, "<>" included.
    if (field.IsNull())
        return false;
    const bool pattern = OperadorLike(operador);
    // A number searched by a pattern is searched for equality.
    if (pattern && numeric(field.DataType()))
        return compare(field, value) == 0;
    if (pattern)
        return like(field.AsString(), TF_PesquisaGlobal2::ValorPredicado(operador, value));
    const int c = compare(field, value.trimmed());
    if (operador == QLatin1String("="))
        return c == 0;
    if (operador == QLatin1String("<"))
        return c < 0;
    if (operador == QLatin1String("<="))
        return c <= 0;
    if (operador == QLatin1String(">"))
        return c > 0;
    if (operador == QLatin1String(">="))
        return c >= 0;
    return c != 0;  // "<>"
}

} // namespace

TF_PesquisaGlobal_kv::TF_PesquisaGlobal_kv(Session& session, QWidget* parent) : TF_PesquisaGlobal7(session, parent) {
    // The word may change while the query is closed, so the filter waits for open rows.
    connect(Word_Search, &QLineEdit::textChanged, this, [this] {
        if (packet_ == -1 && DialogQuery().Active())
            RunGuarded([this] { filtra(); });
    });
}

QStringList TF_PesquisaGlobal_kv::Captions(const QString& sql, QString& select) {
    QStringList captions;
    select = sql;
    // The scan reads sql while the captions are cut from select, so the positions stay right; the
    // two must be different strings. ID "Código", NOME "Nome" gives the captions Código and Nome
    // and leaves ID , NOME in select. A quote without its partner ends the scan.
    qsizetype at = 0;
    while (true) {
        const qsizetype open = sql.indexOf(QLatin1Char('"'), at);
        if (open < 0)
            break;
        const qsizetype close = sql.indexOf(QLatin1Char('"'), open + 1);
        if (close < 0)
            break;
        const QString caption = sql.mid(open + 1, close - open - 1);
        at = close + 1;
        // A caption that is part of one already taken is skipped (its column then shows
        // the caption of the column to its right).
        if (caption.isEmpty() || captions.join(QLatin1Char('\n')).contains(caption))
            continue;
        captions << caption;
        select.remove(QLatin1Char('"') + caption + QLatin1Char('"'));
    }
    return captions;
}

QVariant TF_PesquisaGlobal_kv::Open(const QString& sql, int resultField, int defaultField, int defaultOperator,
                                    pgStyle style, int packetRecord, const QString& orderField) {
    setProperty("praxoStatement", sql);  // the caller's statement, as the screen sweep checks it
    packet_ = packetRecord;
    sortedColumns_.clear();
    Campos = Captions(sql, Select);
    Query& q = DialogQuery();
    q.Close();
    // A filter left from an earlier run holds that run's column and word, so it goes before the
    // new statement is opened.
    q.SetFilter({});
    q.SetFiltered(false);
    const QString order = orderField.trimmed();
    const QString statement = packet_ == -1 ? Select : sql;
    QStringList lines = {QStringLiteral("SELECT * FROM ("), statement, QStringLiteral(") X")};
    if (packet_ != -1)
        lines << MarcadorWhere << MarcadorOrderBy;
    // Asked of the same text that is wrapped above, so that entry i names field i of the result.
    realNames_ = ResultColumnNames(q.DataSession(), statement, Parametros);
    // The caller's order is matched without regard to case and replaced by the real name, quoted;
    // an unknown name raises before the query is opened.
    if (!order.isEmpty()) {
        QString column;
        for (const QString& name : realNames_)
            if (column.isEmpty() && name.compare(order, Qt::CaseInsensitive) == 0)
                column = name;
        if (column.isEmpty())
            throw Error(QStringLiteral("Coluna de ordenação inexistente na pesquisa: %1").arg(order));
        lines << QStringLiteral("ORDER BY ") + QuotedColumn(column);
    }
    q.SQL = lines.join(QLatin1Char('\n'));
    for (const auto& [name, value] : Parametros.Items())
        q.ParamByName(name, value);
    q.Open();
    afterOpen();
    return showAndTake(resultField, defaultField, defaultOperator, style);
}

// An index out of range, such as -1 for no choice, gives an empty name, which the callers treat as
// no column.
QString TF_PesquisaGlobal_kv::realName(int column) const {
    return column >= 0 && column < realNames_.size() ? realNames_[column] : QString();
}

void TF_PesquisaGlobal_kv::afterOpen() {
    TF_PesquisaGlobal7::afterOpen();
    Query& q = DialogQuery();
    // Set again after OrdenaColunas reopens the query. Fields beyond the last caption get an empty
    // label.
    for (int i = 0; i < q.FieldCount(); ++i)
        q.Fields(i).DisplayLabel = i < Campos.size() ? Campos[i] : QString();
}

void TF_PesquisaGlobal_kv::fillFieldList() {
    if (Campos.isEmpty()) {
        TF_PesquisaGlobal7::fillFieldList();
        return;
    }
    ComboBox1->addItems(Campos);
}

QString TF_PesquisaGlobal_kv::searchColumn() {
    const QString entry = ComboBox1->currentText();
    // The entry may be a field name, when the statement has no captions, or a caption; a caption
    // that is no real name is resolved by its place in the list.
    if (realNames_.contains(entry))
        return QuotedColumn(entry);
    const QString name = realName(ComboBox1->currentIndex());
    return name.isEmpty() ? QString() : QuotedColumn(name);
}

QVariant TF_PesquisaGlobal_kv::takeResult(bool confirmed, int resultField) {
    Query& q = DialogQuery();
    if (!confirmed)
        return {};  // the rows stay for the caller to read
    QVariant result;
    if (q.Active() && !q.IsEmpty() && resultField >= 1 && resultField <= q.FieldCount()) {
        // The value is taken first, so AoConfirmar can read or move the still open query without
        // changing the answer. Dropping the filter earlier could move it off the chosen row.
        result = q.Fields(resultField - 1).Value();
        if (AoConfirmar)
            AoConfirmar(q);
    }
    q.SetFiltered(false);
    q.Close();
    return result;
}

void TF_PesquisaGlobal_kv::B_PesquisaClick() {
    if (packet_ == -1)
        filtra();
    else
        TF_PesquisaGlobal2::B_PesquisaClick();  // no confirmation of a single row here
}

void TF_PesquisaGlobal_kv::filtra() {
    WaitCursor wait;
    Query& q = DialogQuery();
    QString value = Word_Search->text();
    // The case choice changes the typed word and not the cells, and text is compared case for
    // case: "ana" in upper case finds "ANA" but not "Ana".
    if (RadioMaiuscula->isChecked())
        value = value.toUpper();
    else if (RadioMinuscula->isChecked())
        value = value.toLower();
    // Comes before the empty test, so clearing the word brings back all the rows.
    q.SetFiltered(false);
    if (value.isEmpty())
        return;
    const int column = ComboBox1->currentIndex();
    if (column < 0 || column >= q.FieldCount())
        return;
    const QString operador = ComboBox2->currentText();
    // A bad value (letters for a number) raises once, before the filter is switched on.
    if (!q.IsEmpty())
        matches(q.Fields(column), operador, value);
    // The captures are copies, because the filter goes on being called after this method has
    // returned. A comparison that fails on a row leaves that row out instead of raising in the
    // middle of filtering.
    q.SetFilter([column, operador, value](const Dataset& d) {
        try {
            return matches(d.Fields(column), operador, value);
        } catch (const std::exception&) {
            return false;
        }
    });
    q.SetFiltered(true);
}

void TF_PesquisaGlobal_kv::DBGrid1TitleClick(const QString& fieldName) {
    if (packet_ == -1)
        return;  // the fetched rows are ordered by the grid itself
    OrdenaColunas({fieldName});
}

void TF_PesquisaGlobal_kv::OrdenaColunas(const QStringList& fieldNames) {
    if (packet_ == -1)
        return;
    WaitCursor wait;
    Query& q = DialogQuery();
    QStringList order;
    // The names are resolved before anything is changed, so an unknown one raises with the SQL and
    // sortedColumns_ as they were.
    for (const QString& field : fieldNames) {
        const int index = q.FieldIndex(field);
        const QString name = realName(index);
        if (name.isEmpty())
            throw Error(QStringLiteral("Coluna de ordenação inexistente na pesquisa: %1").arg(field));
        order << QuotedColumn(name) + QStringLiteral(" ASC");
    }
    sortedColumns_ = fieldNames;
    QStringList lines = q.SQL.split(QLatin1Char('\n'));
    // Cuts from the order marker to the end and writes both lines anew, so orders do not pile up.
    // The WHERE block stands above the marker and is kept.
    const int o = UltimaLinhaCom(lines, MarcadorOrderBy);
    if (o >= 0)
        lines = lines.mid(0, o);
    lines << MarcadorOrderBy << QStringLiteral("ORDER BY ") + order.join(QStringLiteral(", "));
    q.SQL = lines.join(QLatin1Char('\n'));
    q.Open();
    afterOpen();
}

} // namespace praxo
