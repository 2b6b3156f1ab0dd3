/*
 * Turns hand-made lines into a bank file in a temporary folder, has ProcessarRetorno read it into
 * the form, and reads the rows back from Q_Retorno as text, numbers or nulls. Building a fixture
 * replaces the dialog backend and the clock for all code that uses them, and destroying it puts
 * the earlier backend back, so two fixtures alive together must end in reverse order. The row
 * getters mean something only after Run or RunFile.
 */
#include "ReturnFixture.h"

#include "payments/returns/ReturnProcessors.h"

#include "platform/BankFile.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Field.h"

#include <QDateTime>
#include <QFile>

namespace praxo::pagamento::test {

QString Linha(int width, const std::vector<std::pair<int, QString>>& campos) {
    QString line(width, QLatin1Char(' '));
    for (const auto& [pos, text] : campos) {
        // The width is a minimum: four characters at position 9 of a 10-wide line need 8 + 4 = 12,
        // so the line grows to 12.
        if (pos - 1 + text.size() > line.size())
            line.resize(pos - 1 + text.size(), QLatin1Char(' '));
        // Fields are written in list order, so a later one overwrites an earlier one at the same
        // position.
        line.replace(pos - 1, text.size(), text);
    }
    return line;
}

QString Linha(int width, Campos campos) {
    return Linha(width, std::vector<std::pair<int, QString>>(campos));
}

QStringList LinhasDosDados(const QString& relativo) {
    QFile file(QStringLiteral(PRAXO_PAYMENTS_DATA "/") + relativo);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return lines;
}

ReturnFixture::ReturnFixture() {
    // Has to be read before SetDialogBackend below replaces it.
    previous_ = CurrentDialogBackend();
    dialogs = std::make_shared<ScriptedDialogs>();
    SetDialogBackend(dialogs);
    SetLocalClock([] { return QDateTime(QDate(2026, 12, 18), QTime(10, 0)); });
}

ReturnFixture::~ReturnFixture() {
    SetLocalClock({});
    SetDialogBackend(previous_);
}

QString ReturnFixture::Write(const QStringList& lines, const QString& name) {
    const QString path = dir.path() + u'/' + name;
    BankFileWriter w(path);
    for (const QString& l : lines)
        w.WriteLine(l);
    w.Commit();
    return path;
}

void ReturnFixture::Run(const QString& exportName, const QStringList& lines) {
    RunFile(exportName, Write(lines));
}

void ReturnFixture::RunFile(const QString& exportName, const QString& path) {
    form.Edit2.Text = path;
    ProcessarRetorno(exportName, form, lookups);
}

int ReturnFixture::Rows() { return form.Q_Retorno.Active() ? form.Q_Retorno.RecordCount() : 0; }

QString ReturnFixture::At(int row, const char* column) {
    // Moves the dataset's current record: row 0 here is record 1 there.
    form.Q_Retorno.SetRecNo(row + 1);
    return form.Q_Retorno.FieldByName(QString::fromLatin1(column)).AsString();
}

bool ReturnFixture::IsNull(int row, const char* column) {
    form.Q_Retorno.SetRecNo(row + 1);
    return form.Q_Retorno.FieldByName(QString::fromLatin1(column)).IsNull();
}

double ReturnFixture::Number(int row, const char* column) {
    form.Q_Retorno.SetRecNo(row + 1);
    return form.Q_Retorno.FieldByName(QString::fromLatin1(column)).AsFloat();
}

QStringList ReturnFixture::Column(const char* column) {
    QStringList out;
    for (int i = 0; i < Rows(); ++i)
        out << At(i, column);
    return out;
}

QStringList ReturnFixture::Shown() const {
    QStringList out;
    for (const auto& s : dialogs->Shown())
        out << s.text;
    return out;
}

} // namespace praxo::pagamento::test
