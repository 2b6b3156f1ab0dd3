// "retorno-pagamento": reads a supplier payment-return file the way the ERP's return screen
// does: fills the host's return form with the file, looks up the processor the bank names
// (or the one given) among the processors registered in libTolvane.so and calls it with the
// address of the form variable. It prints the rows with their codes and the codes' meaning,
// the return kind, the status label, the process button and the counts; each row is set
// aside as it is made and the report printed once the whole file was read, so that memory
// stays flat in the file's length. It writes nothing: the processors only read, and settling
// the titles is the host's own work.
#include "CommandOptions.h"
#include "Commands.h"
#include "HostRuntime.h"
#include "LinhasAparte.h"

#include "database/Query.h"
#include "database/Session.h"
#include "payments/returns/TF_Processar_Retorno.h"
#include "platform/Errors.h"
#include "platform/Field.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <map>

namespace praxo::host {
namespace {

using pagamento::TF_Processar_Retorno;
using ReturnExportFn = int (*)(TF_Processar_Retorno**);
using IsProcessorFn = int (*)(const char*);

const QString kName = QStringLiteral("retorno-pagamento");

struct Options {
    int banco = -1;
    QString arquivo;
    QString processador;
    bool json = false;
};

const OptionTable<Options> kOptions{{
    Number(QStringLiteral("--banco"), QStringLiteral("CODIGO"), &Options::banco,
           QStringLiteral("banco do retorno: dá o processador e a descrição dos códigos")),
    Text(QStringLiteral("--arquivo"), QStringLiteral("ARQUIVO"), &Options::arquivo, QStringLiteral("o arquivo de retorno do banco")),
    Text(QStringLiteral("--processador"), QStringLiteral("EXPORTACAO"), &Options::processador,
         QStringLiteral("o processador a usar em vez do gravado no banco (ex_processar_retorno_...)")),
    Flag(QStringLiteral("--json"), &Options::json, QStringLiteral("as linhas, os códigos e as contagens em JSON")),
}};

bool parse(const QStringList& args, Options& o, QString& problem) {
    if (!kOptions.Parse(args, o, problem))
        return false;
    if (o.banco < 0)
        problem = QStringLiteral("informe --banco");
    else if (o.arquivo.isEmpty())
        problem = QStringLiteral("informe --arquivo");
    return problem.isEmpty();
}

QString storedProcessor(Session& session, int banco) {
    Query q(session);
    q.SQL = QStringLiteral("SELECT retorno_pagamento_eletronico FROM praxo_fin.banco WHERE codigo_banco = :banco");
    q.ParamByName(QStringLiteral("banco"), banco);
    q.Open();
    if (q.IsEmpty())
        throw Error(QStringLiteral("O banco %1 não existe.").arg(banco));
    const QString name = q.FieldByName(QStringLiteral("RETORNO_PAGAMENTO_ELETRONICO")).AsString().trimmed();
    if (name.isEmpty())
        throw Error(QStringLiteral("O banco %1 não tem processador de retorno de pagamento.").arg(banco));
    return name;
}

// The meaning of each occurrence code of a bank.
std::map<QString, QString> descriptions(Session& session, int banco) {
    Query q(session);
    q.SQL = QStringLiteral("SELECT digito_bancario, descricao FROM praxo_fin.ocorrencia_retorno WHERE codigo_banco = :banco");
    q.ParamByName(QStringLiteral("banco"), banco);
    q.Open();
    std::map<QString, QString> out;
    for (q.First(); !q.Eof(); q.Next())
        out[q.FieldByName(QStringLiteral("DIGITO_BANCARIO")).AsString().trimmed()] =
            q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    return out;
}

ReturnExportFn processorExport(HostRuntime& runtime, const QString& name) {
    const auto isProcessor =
        reinterpret_cast<IsProcessorFn>(runtime.Tolvane().FindOwn(QStringLiteral("PraxoIsPaymentReturnProcessor")));
    if (!isProcessor || name.isEmpty() || isProcessor(name.toLatin1().constData()) != 1)
        return nullptr;
    return reinterpret_cast<ReturnExportFn>(runtime.Tolvane().FindOwn(name));
}

QString text(const Dataset& d, const char* column) {
    return const_cast<Dataset&>(d).FieldByName(QString::fromLatin1(column)).AsString();
}

// The payee's account as the row gives it, or "—" where the payment has none (a boleto, a
// bill, a tax): its summary then holds the bank and a name, or zeros, not an account.
QString conta(Dataset& q) {
    Field& numero = q.FieldByName(QStringLiteral("CONTA_CORRENTE"));
    if (numero.IsNull() || numero.AsLargeInt() == 0)
        return QStringLiteral("—");
    return text(q, "CAMPO_TOTAL");
}

// The return kind as the processors set it: 1 is a scheduling confirmation (PAGFOR, Itaú,
// Santander) or HSBC's file-consistency return; every other kind confirms payments (PAGFOR
// and HSBC take it from their header, where 2 is a payment confirmation too).
const char* tipoRetorno(const QString& processador, int tipo) {
    if (tipo != 1)
        return "confirmação de pagamento";
    return processador == QLatin1String("ex_processar_retorno_hsbc") ? "consistência de arquivo"
                                                                      : "confirmação de agendamento";
}

void linhaTexto(QByteArray& out, Dataset& q, const std::map<QString, QString>& meaning) {
    AcrescentaFormatado(out,
            "%s  %-9s %s  item %s  título %s  modalidade %s  %s  %s  documento %s  pago %s  vencimento %s  "
            "pagamento %s  forma %s\n",
            text(q, "ID").toUtf8().constData(), text(q, "SITUACAO").toUtf8().constData(),
            text(q, "TIPO").toUtf8().constData(), text(q, "NUMERO_PAGAMENTO").toUtf8().constData(),
            text(q, "NUMERO_TITULO").toUtf8().constData(), text(q, "ID_TITULO_PAGAR_MODALIDADE").toUtf8().constData(),
            conta(q).toUtf8().constData(), text(q, "FORNECEDOR").toUtf8().constData(),
            AmountForPeople(q.FieldByName(QStringLiteral("VALOR_DOCUMENTO")).AsFloat()).toUtf8().constData(),
            AmountForPeople(q.FieldByName(QStringLiteral("VALOR_PAGAMENTO")).AsFloat()).toUtf8().constData(),
            text(q, "DATA_VENCIMENTO").toUtf8().constData(), text(q, "DATA_PAGAMENTO").toUtf8().constData(),
            text(q, "FORMA_PAGAMENTO").toUtf8().constData());
    for (const char* c : {"IR1", "IR2", "IR3", "IR4", "IR5"}) {
        const QString code = text(q, c).trimmed();
        if (code.isEmpty())
            continue;
        const auto it = meaning.find(code);
        AcrescentaFormatado(out, "    ocorrência %s  %s\n", code.toUtf8().constData(),
                it == meaning.end() ? "(código sem descrição)" : it->second.toUtf8().constData());
    }
}

QJsonObject linhaJson(Dataset& q, const std::map<QString, QString>& meaning) {
    QJsonObject row;
    for (int i = 0; i < q.FieldCount(); ++i) {
        Field& f = q.Fields(i);
        const QString key = JsonKey(f.FieldName());
        if (f.IsNull())
            row[key] = QJsonValue::Null;
        else if (f.DataType() == FieldType::Float)
            row[key] = f.AsFloat();
        else if (f.DataType() == FieldType::LargeInt)
            row[key] = double(f.AsLargeInt());
        else if (f.DataType() == FieldType::Date)
            row[key] = JsonDate(f.AsDate());
        else
            row[key] = f.AsString();
    }
    // The bank's occurrence codes of the line, each with what it means (null: unknown).
    QJsonArray codes;
    for (const char* c : {"IR1", "IR2", "IR3", "IR4", "IR5"}) {
        const QString code = text(q, c).trimmed();
        const auto it = meaning.find(code);
        if (!code.isEmpty())
            codes.append(QJsonObject{{QStringLiteral("codigo"), code},
                                     {QStringLiteral("descricao"),
                                      it == meaning.end() ? QJsonValue(QJsonValue::Null) : QJsonValue(it->second)}});
    }
    row[QStringLiteral("descricoes")] = codes;
    return row;
}

// The command's return form: each row, once posted, is written into the report's bytes set
// aside (a scratch file past a block) and leaves Q_Retorno with the rows handed on before
// it, a few hundred at a time, so that a return of any length holds a batch of rows. The
// report goes out only once the whole file was read: a file refused at its last line prints
// nothing.
class FormularioDoRelatorio : public TF_Processar_Retorno {
public:
    FormularioDoRelatorio(bool json, const std::map<QString, QString>& meaning)
        : json_(json), meaning_(meaning), linhas_(QStringLiteral("do retorno de pagamento")) {}

    bool RowPosted() override {
        QByteArray& bytes = linhas_.Bytes();
        if (json_) {
            if (quantas_ > 0)
                bytes += ",\n";
            AppendJsonElement(bytes, linhaJson(Q_Retorno, meaning_));
        } else {
            linhaTexto(bytes, Q_Retorno, meaning_);
        }
        ++quantas_;
        linhas_.Guarda();
        return false;
    }

    int Quantas() const { return quantas_; }
    LinhasAparte& Linhas() { return linhas_; }

private:
    bool json_;
    const std::map<QString, QString>& meaning_;
    LinhasAparte linhas_;
    int quantas_ = 0;  // rows written
};

void printText(FormularioDoRelatorio& form, const QString& processador) {
    form.Linhas().Despeja(stdout);
    const pagamento::ResumoRetorno& r = form.Resumo;
    std::printf("tipo de retorno: %s  (%s)  processamento: %s\n",
                tipoRetorno(processador, form.TipoRetorno),
                form.Label8.Caption.toUtf8().constData(),
                form.b_processa.Enabled ? "liberado" : "bloqueado (veja as mensagens acima)");
    std::printf("linhas %d  registros tratados %d  linhas no resultado %d  sem item %d  ignoradas %d\n", r.linhas,
                r.tratados, form.Quantas(), int(r.semLinha.size()), r.ignorados);
    for (const auto& s : r.semLinha)
        std::printf("    linha %d  chave \"%s\"  %s\n", s.linha, s.chave.toUtf8().constData(), s.motivo.toUtf8().constData());
}

// The document with its lines, already written aside, in their place.
void printJson(FormularioDoRelatorio& form) {
    QJsonArray semItem;
    for (const auto& s : form.Resumo.semLinha)
        semItem.append(QJsonObject{{QStringLiteral("linha"), s.linha},
                                   {QStringLiteral("chave"), s.chave},
                                   {QStringLiteral("motivo"), s.motivo}});
    const QJsonObject out{
        {QStringLiteral("linhas"), QJsonArray()},
        {QStringLiteral("tipoRetorno"), form.TipoRetorno},
        {QStringLiteral("descricaoRetorno"), form.Label8.Caption},
        {QStringLiteral("processamentoLiberado"), form.b_processa.Enabled},
        {QStringLiteral("linhasArquivo"), form.Resumo.linhas},
        {QStringLiteral("registrosTratados"), form.Resumo.tratados},
        {QStringLiteral("ignoradas"), form.Resumo.ignorados},
        {QStringLiteral("semItem"), semItem},
        {QStringLiteral("avisos"), QJsonArray::fromStringList(form.Resumo.avisos)},
    };
    const QByteArray documento = QJsonDocument(out).toJson(QJsonDocument::Indented);
    const qsizetype depois = OndeVaoAsLinhas(documento, QStringLiteral("do retorno de pagamento"));
    EscreveBytes(stdout, QByteArrayView(documento).first(depois));
    if (form.Quantas() > 0)
        form.Linhas().Bytes() += '\n';
    form.Linhas().Despeja(stdout);
    EscreveBytes(stdout, QByteArrayView(documento).sliced(depois));
}

int runRetornoPagamento(const CommandContext& context) {
    Options o;
    QString problem;
    if (!parse(context.arguments, o, problem))
        return UsageError(kName, problem);

    HostRuntime runtime(HostSettings::Load());
    Session session(QStringLiteral("Data_Base"));
    session.Adopt(runtime.Connection().Handle());
    const QString name = o.processador.isEmpty() ? storedProcessor(session, o.banco) : o.processador;
    const ReturnExportFn processor = processorExport(runtime, name);
    if (!processor)
        throw Error(QStringLiteral("O processador de retorno \"%1\" não existe em %2.").arg(name, runtime.Tolvane().Name()));

    const auto meaning = descriptions(session, o.banco);
    FormularioDoRelatorio form(o.json, meaning);
    form.Edit2.Text = QFileInfo(o.arquivo).absoluteFilePath();
    TF_Processar_Retorno* variavel = &form;
    const int result = processor(&variavel);
    if (result != 0) {
        PrintMessage(kName, QStringLiteral("%1 não leu o arquivo %2 (resultado %3).").arg(name, o.arquivo).arg(result));
        return ExitFailed;
    }
    if (o.json)
        printJson(form);
    else
        printText(form, name);
    return ExitOk;
}

const RegisterCommand registration(
    kName, QStringLiteral("lê um retorno de pagamento eletrônico de fornecedores com o processador do banco"),
    runRetornoPagamento,
    CommandHelp{
        QStringLiteral("--banco CODIGO --arquivo ARQUIVO [--processador EXPORTACAO] [--json]"),
        kOptions.Help(),
        QStringLiteral("praxo-host retorno-pagamento --banco 237 --arquivo tests/data/payments/returns/bradesco-pagfor.ret"),
        QStringLiteral("Nada é gravado: os processadores só leem; a baixa dos títulos é do programa hospedeiro.")});

} // namespace
} // namespace praxo::host
