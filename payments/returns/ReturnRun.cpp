#include "ReturnRun.h"

#include "ReturnFields.h"

#include "platform/BankFile.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Field.h"

#include <QFileInfo>

namespace praxo::pagamento {

ReturnRun::ReturnRun(TF_Processar_Retorno& form, ReturnLookups& lookups) : Form(form), Lookups(lookups) {}

void ReturnRun::Start() {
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
    lines_ = ReadBankFile(path);
    if (lines_.isEmpty())
        throw Error(QStringLiteral("O arquivo de retorno %1 está vazio.").arg(path));
    Form.Resumo.linhas = int(lines_.size());
    Form.Refresh();
}

void ReturnRun::RefuseRemittance() {
    ShowWarning(kArquivoRemessa);
    throw Abort();
}

void ReturnRun::NoRow(int line, const QString& key, const QString& reason) {
    Form.Resumo.semLinha.push_back({line, key, reason});
}

void ReturnRun::NewRow() {
    Form.Q_Retorno.Append();
}

void ReturnRun::Text(const char* column, const QString& value) {
    Field& f = Form.Q_Retorno.FieldByName(QString::fromLatin1(column));
    f.SetAsString(f.Size() > 0 && value.size() > f.Size() ? value.left(f.Size()) : value);
}

void ReturnRun::Integer(const char* column, qint64 value) {
    Form.Q_Retorno.FieldByName(QString::fromLatin1(column)).SetAsLargeInt(value);
}

void ReturnRun::NumberText(const char* column, const QString& value, const ReturnFields& from, const char* field) {
    if (value.isEmpty()) {
        Clear(column);
        return;
    }
    Integer(column, from.Number(field));
}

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

void ReturnRun::Post() {
    Form.Q_Retorno.Post();
}

void ReturnRun::Finish() {
    Form.Q_Retorno.First();
}

void ReturnRun::Fail() {
    if (Form.Q_Retorno.State() == DatasetState::Insert || Form.Q_Retorno.State() == DatasetState::Edit)
        Form.Q_Retorno.Cancel();
    Form.b_processa.Enabled = false;
}

} // namespace praxo::pagamento
