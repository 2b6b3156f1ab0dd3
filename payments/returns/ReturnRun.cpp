/*
 * Carries one reading from the form's file name to the rows in Q_Retorno. Start must come first:
 * it resets the form and counts the lines, which the layout and trailer checks then rely on. A
 * processor fills each row between NewRow and Post, while refusals raise and lesser doubts gather
 * in the form's summary. Finish confirms the file and shows the warnings; Fail is the way out
 * after an exception. Rows the form does not keep are cleared in batches, so a long file does not
 * pile up in the dataset.
 */
#include "ReturnRun.h"

#include "ReturnFields.h"

#include "platform/BankFile.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/EscapedText.h"
#include "platform/Field.h"

#include <QFileInfo>

namespace praxo::pagamento {

// Form and look-ups are held by reference and must outlive the run.
ReturnRun::ReturnRun(TF_Processar_Retorno& form, ReturnLookups& lookups, qsizetype blockBytes)
    : Form(form), Lookups(lookups), blockBytes_(blockBytes) {}

void ReturnRun::Start(LineWatch* watch) {
    // Disabled before anything below can raise, so a failed start cannot leave the button enabled
    // from an earlier file.
    Form.b_processa.Enabled = false;
    Form.Resumo = {};
    Form.Q_Retorno.CreateDataSet();
    const QString path = Form.Edit2.Text;
    if (path.isEmpty())
        throw Error(QStringLiteral("Informe o arquivo de retorno."));
    const QFileInfo info(path);
    if (!info.exists())
        throw Error(QStringLiteral("O arquivo de retorno %1 não existe.").arg(path));
    if (!info.isFile())
        throw Error(QStringLiteral("%1 não é um arquivo.").arg(path));
    lines_.Open(path, blockBytes_, watch);
    if (lines_.isEmpty())
        throw Error(QStringLiteral("O arquivo de retorno %1 está vazio.").arg(path));
    Form.Resumo.linhas = int(lines_.size());
    Form.Refresh();
}

void ReturnRun::RefuseLayout(const QString& layout, int line, const QString& why) const {
    throw Error(QStringLiteral("O arquivo %1 não é um retorno de pagamento no leiaute %2: %3 (linha %4). "
                               "Nada foi importado.")
                    .arg(Form.Edit2.Text, layout, why)
                    .arg(line));
}

// Needs Start to have run, since it judges by what the first reading saw. The first fault found
// raises, in the order width or control character, then header type, then collection header.
void ReturnRun::RequireLayout(const QString& layout, int width, int typeColumn) {
    const auto refuse = [&](int line, const QString& why) { RefuseLayout(layout, line, why); };
    // Every line as wide as the layout's and free of control characters, the first line that
    // is not named; the first reading saw them all.
    const ReturnLines::Seen& seen = lines_.Looked();
    qsizetype wrongWidth = -1;
    qsizetype wrongWidthOf = 0;
    if (width > 0 && lines_.front().size() != width) {
        wrongWidth = 0;
        wrongWidthOf = lines_.front().size();
    } else if (width > 0 && seen.otherWidth >= 0) {
        wrongWidth = seen.otherWidth;
        wrongWidthOf = seen.otherWidthOf;
    }
    if (wrongWidth >= 0 && (seen.control < 0 || wrongWidth <= seen.control))
        refuse(int(wrongWidth + 1), QStringLiteral("a linha tem %1 posições, e não %2").arg(wrongWidthOf).arg(width));
    if (seen.control >= 0)
        refuse(int(seen.control + 1),
               QStringLiteral("há um caractere de controle (%1)")
                   .arg(EscapedText(fromWindows1252(QByteArray(1, seen.controlByte)))));
    const QString header = lines_.front();
    // The size test guards the index, as with a width of 0 the first line may be shorter than the
    // column.
    if (typeColumn > 0 && (header.size() < typeColumn || header[typeColumn - 1] != u'0'))
        refuse(1, QStringLiteral("a primeira linha não é um header (registro \"0\" na posição %1)").arg(typeColumn));
    // Positions 12 to 19 of the header, looked at whatever width and type column were asked for; a
    // shorter line gives a shorter text and does not match.
    if (header.mid(11, 8) == QLatin1String("COBRANCA"))
        refuse(1, QStringLiteral("o header é de um retorno de cobrança, não de pagamentos"));
}

void ReturnRun::RefuseRemittance() {
    ShowWarning(kArquivoRemessa);
    throw Abort();
}

void ReturnRun::NoRow(int line, const QString& key, const QString& reason) {
    Form.Resumo.semLinha.push_back({line, key, reason});
}

void ReturnRun::Warn(const QString& text) {
    Form.Resumo.avisos << text;
}

void ReturnRun::CompareCount(int line, int from, int held, const QString& trailer) {
    // The line must be an end line or one not yet passed by the second reading, or the access
    // raises.
    const QString text = lines_[line - 1].mid(from - 1, 6);
    bool ok = false;
    const int count = text.toInt(&ok);
    // The size test turns away a count cut off by the end of the line: "0012" would otherwise
    // match 12.
    if (ok && text.size() == 6 && count == held)
        return;
    Warn(QStringLiteral("Linha %1: o %2 diz \"%3\" (posições %4 a %5) e o arquivo tem %6; os pagamentos presentes "
                        "foram lidos.")
             .arg(line)
             .arg(trailer, text)
             .arg(from)
             .arg(from + 5)
             .arg(held));
}

bool ReturnRun::IsRecord(int index, int column, QChar kind) const {
    // The record kinds are ASCII, one byte each in Windows-1252: no need to decode the line.
    const QByteArrayView line = lines_.Line(index);
    // Columns are 1-based; a line that ends before the column is not a record of that kind.
    return line.size() >= column && QChar::fromLatin1(line[column - 1]) == kind;
}

bool ReturnRun::CheckFileTrailer(int kindColumn, QChar kind, int countFrom) {
    const int last = int(lines_.size()) - 1;
    // A single line cannot be both header and trailer, so a file of one line counts as having no
    // trailer. The last line is served from its copy, so this check can come before or after the
    // walk through the file.
    if (last < 1 || !IsRecord(last, kindColumn, kind)) {
        Warn(QStringLiteral("O arquivo não termina no trailer de arquivo (registro \"%1\" na posição %2): pode ter "
                            "chegado incompleto; todos os pagamentos presentes foram lidos.")
                 .arg(kind)
                 .arg(kindColumn));
        return false;
    }
    // The count is held against all the lines of the file, header and trailer included.
    CompareCount(last + 1, countFrom, int(lines_.size()), QStringLiteral("trailer de arquivo"));
    return true;
}

void ReturnRun::NewRow() {
    Form.Q_Retorno.Append();
}

void ReturnRun::Text(const char* column, const QString& value) {
    Field& f = Form.Q_Retorno.FieldByName(QString::fromLatin1(column));
    // A column whose size is 0 has no width to cut to and takes the whole text.
    f.SetAsString(f.Size() > 0 && value.size() > f.Size() ? value.left(f.Size()) : value);
}

void ReturnRun::Integer(const char* column, qint64 value) {
    Form.Q_Retorno.FieldByName(QString::fromLatin1(column)).SetAsLargeInt(value);
}

// value only decides between clearing and writing; the number itself is read again from the field,
// so that an error can name its place in the file.
void ReturnRun::NumberText(const char* column, const QString& value, const ReturnFields& from, const char* field) {
    if (value.isEmpty()) {
        Clear(column);
        return;
    }
    Integer(column, from.Number(field));
}

// 12345 cents are written as 123.45.
void ReturnRun::Amount(const char* column, qint64 cents) {
    // Whole cents divided once: no text and no locale on the way.
    Form.Q_Retorno.FieldByName(QString::fromLatin1(column)).SetAsFloat(double(cents) / 100.0);
}

void ReturnRun::Date(const char* column, const QDate& value) {
    Field& f = Form.Q_Retorno.FieldByName(QString::fromLatin1(column));
    if (value.isValid())
        f.SetAsDate(value);
    else
        f.Clear();
}

void ReturnRun::Clear(const char* column) {
    Form.Q_Retorno.FieldByName(QString::fromLatin1(column)).Clear();
}

QString ReturnRun::Read(const char* column) const {
    return Form.Q_Retorno.FieldByName(QString::fromLatin1(column)).AsString();
}

qint64 ReturnRun::ReadInteger(const char* column) const {
    return Form.Q_Retorno.FieldByName(QString::fromLatin1(column)).AsLargeInt();
}

// The row is posted before the form sees it, and it is counted only when RowPosted returns false.
// The form's answer has to be the same throughout a reading, because emptying the dataset takes
// out kept rows too.
void ReturnRun::Post() {
    Form.Q_Retorno.Post();
    // Emptying the table costs about as much as a row: the rows handed on leave it together.
    if (!Form.RowPosted() && ++handedOn_ >= kHandedOnRows)
        dropHandedOn();
}

// With nothing counted the dataset is left alone: Finish and Fail call this in every case, and
// without the test they would empty the rows a form has kept.
void ReturnRun::dropHandedOn() {
    if (handedOn_ == 0)
        return;
    Form.Q_Retorno.EmptyDataSet();
    handedOn_ = 0;
}

// The order matters: the file is checked before the warnings are shown, so a file that changed
// ends in its error alone. That error reaches Fail, which disables b_processa even if the
// processor had already enabled it.
void ReturnRun::Finish() {
    dropHandedOn();
    lines_.CheckUnchanged();
    Form.Q_Retorno.First();
    // One box the clerk can read: the first warnings, and how many more the summary holds.
    constexpr qsizetype kMostrados = 20;
    const QStringList& avisos = Form.Resumo.avisos;
    if (avisos.isEmpty())
        return;
    // With 25 warnings the box shows the first 20 and then a line saying 5 more.
    QStringList texto = avisos.mid(0, kMostrados);
    if (avisos.size() > kMostrados)
        texto << QStringLiteral("... e mais %1 aviso(s).").arg(avisos.size() - kMostrados);
    ShowWarning(texto.join(u'\n'));
}

void ReturnRun::Fail() {
    // The error may come before a row is begun or between two rows, when there is nothing to
    // cancel. An open row is cancelled first, so that the dataset is not in the middle of an
    // insert when it is emptied.
    if (Form.Q_Retorno.State() == DatasetState::Insert || Form.Q_Retorno.State() == DatasetState::Edit)
        Form.Q_Retorno.Cancel();
    dropHandedOn();
    Form.b_processa.Enabled = false;
}

} // namespace praxo::pagamento
