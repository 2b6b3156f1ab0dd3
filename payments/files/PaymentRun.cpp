#include "PaymentRun.h"

#include "FileCheck.h"
#include "LogReport.h"
#include "PayeeCheck.h"
#include "TaxNumbers.h"

#include "platform/BankFile.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Field.h"
#include "platform/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace praxo::pagamento {
namespace {

const QString kModalidadeInvalida = QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");

class BankFileSink : public LineSink {
public:
    explicit BankFileSink(const QString& path) : file_(path) {}
    void WriteLine(const QString& line) override { file_.WriteLine(line); }
    void WriteBytes(QByteArrayView line) override { file_.WriteBytes(line); }
    void Finish() override { file_.Commit(); }

private:
    BankFileWriter file_;
};

QString text(const Dataset& q, const char* column) {
    const Field* f = q.FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

double number(const Dataset& q, const char* column) {
    const Field* f = q.FindField(QLatin1String(column));
    return f ? f->AsFloat() : 0.0;
}

// Folder and name joined with one separator; only the name is upper-cased.
QString joinPath(const QString& folder, const QString& fileName) {
    return QDir::cleanPath(QDir(folder.trimmed()).filePath(fileName.toUpper()));
}

} // namespace

void LineSink::WriteBytes(QByteArrayView line) { WriteLine(fromWindows1252(line.toByteArray())); }

// The frame's steps, in order, on one run.
struct RunSteps {
    PaymentRun& run;

    void requirePayment() {
        Dataset& p = run.Form().Q_Pagamento;
        if (!p.Active() || p.IsEmpty() || p.Eof())
            throw Error(QStringLiteral("Nenhum pagamento selecionado para envio."));
        const PaymentStore::Situation s = run.Store().PaymentSituation(run.Pagamento());
        if (s.situacao.trimmed() == QLatin1String("E"))
            throw Error(QStringLiteral("O pagamento %1 já foi enviado ao banco (arquivo %2).")
                            .arg(run.Pagamento())
                            .arg(s.nomeArquivo));
    }

    void resetCounters() {
        TF_Enviar_Pagamento_Banco_Senha& d = run.Dialog();
        const Dataset& items = run.Form().Q_Arquivo;
        d.ValorTotalArquivo = 0;
        d.ValorTotalPagamento = items.IsEmpty() ? 0.0 : number(items, "VALOR_TOTAL");
        d.QuantidadeTitulos = 0;
        d.QuantidadeGerada = 0;
        run.QuantidadeDetalhes = 0;
        run.ErroArquivo = false;
    }

    void validate() {
        const GeneratorDescription& g = run.Generator();
        const bool taxNumbers = g.checkTaxNumbers && run.Store().ValidarCnpjCpf() == 1;
        const int banco = int(number(run.Form().Q_Pagamento, "CODIGO_BANCO"));
        Dataset& items = run.Form().Q_Arquivo;
        for (items.First(); !items.Eof(); items.Next()) {
            run.itemLogs_ = 0;
            const records::Row& item = run.Item();
            const bool titulo = item.Text(QStringLiteral("TIPO")).trimmed() == QLatin1String("D");
            if (titulo) {
                const double chave = item.Number(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"));
                if (const auto settled = run.Store().FindSettledTitle(chave))
                    run.Store().WriteLog(run.logRun_, run.Pagamento(), QStringLiteral("Título já está liquidado!"),
                                         settled->sequencialTituloPagar, settled->codigoFornecedor);
                if (taxNumbers)
                    checkTaxNumber(item);
            }
            if (g.ownChecksFirst && g.checkItem)
                g.checkItem(run);
            if (g.frameModalityCheck && (titulo || !g.modalityCheckTitlesOnly) &&
                item.Text(QStringLiteral("MODALIDADE_PAGAMENTO")).trimmed().isEmpty())
                run.Log(kModalidadeInvalida);
            if (!g.ownChecksFirst && g.checkItem)
                g.checkItem(run);
            if (run.itemLogs_ == 0)
                for (const QString& problem : ProblemasFavorecido(item, banco, g.payee))
                    run.Log(problem);
        }
    }

    void checkTaxNumber(const records::Row& item) {
        const QString numero = item.Text(QStringLiteral("CGC_FORNECEDOR"));
        const QString kind = run.Store().SupplierKind(item.Number(QStringLiteral("CODIGO_FORNECEDOR")));
        if (kind.trimmed() == QLatin1String("F")) {
            if (!CpfValido(numero))
                run.Log(QStringLiteral("CPF %1 está inválido!").arg(numero));
        } else if (!CnpjValido(numero)) {
            run.Log(QStringLiteral("CNPJ %1 está inválido!").arg(numero));
        }
    }

    // Any row logged by this run refuses the file after the report.
    void logCheck() {
        const std::vector<LogRow> rows = run.Store().ReadLog(run.logRun_);
        if (rows.empty())
            return;
        run.ErroArquivo = true;
        const Dataset& p = run.Form().Q_Pagamento;
        LogReportHeader header;
        header.empresa = text(p, "RAZAO_SOCIAL_EMPRESA");
        header.dataPagamento = run.DataPagamento().toString(QStringLiteral("dd/MM/yyyy"));
        header.numeroPagamento = QString::number(run.Pagamento());
        header.emissao = run.Agora().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        const QString report = TF_Relatorio_Log_Remessa_Pagfor(header, rows);
        PaymentServices& services = *run.services_;
        try {
            if (services.previewReport)
                services.previewReport(header, rows);
            else if (services.showReport)
                services.showReport(report);
            else
                std::fputs(report.toUtf8().constData(), stdout);
        } catch (const std::exception&) {
            // The refusal below stands whether or not the report could be shown.
        }
        ShowInformation(QStringLiteral("Envio do arquivo cancelado !"));
        throw Abort();
    }

    QString folder() {
        const Dataset& q = run.Form().Q_Parametro;
        const QString value = q.Active() && !q.IsEmpty() ? text(q, "DIRETORIO_ARQUIVO_REMESSA").trimmed() : QString();
        if (value.isEmpty()) {
            ShowError(QStringLiteral("É necessário parametrizar o diretório do arquivo de remessa!"));
            throw Abort();
        }
        return value;
    }

    QString fileName() {
        pagamento::PaymentQuery& q = run.Form().Q_Remessa;
        q.Close();
        q.ParamByName(QStringLiteral("data"), run.DataPagamento());
        q.Open();
        const qint64 numero = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("REMESSA")).AsLargeInt();
        return QStringLiteral("PG") + run.Agora().toString(QStringLiteral("ddMM")) +
               run.Dialog().CompletaZerosEsquerda(QString::number(numero), 2);
    }

    // Asks for another name while a file is at the path; closing the dialog cancels.
    void freePath(const QString& folder, QString& path, QString& name) {
        while (QFileInfo::exists(path)) {
            ShowWarning(QStringLiteral("O arquivo %1 já existe no diretório! Por favor, digite outro nome!").arg(path));
            const std::optional<QString> chosen =
                Dialogs().ChooseFile(QStringLiteral("Arquivo de pagamento"), path,
                                     QStringLiteral("*") + run.Generator().extension, true);
            if (!chosen || chosen->trimmed().isEmpty())
                throw Abort();
            // A name is only a name: the file always lands in the payment folder.
            QString file = QFileInfo(chosen->trimmed()).fileName();
            if (file.isEmpty() || file.startsWith(u'.'))
                throw Error(QStringLiteral("O nome de arquivo \"%1\" não serve: informe só o nome, sem pasta, "
                                           "que não comece por ponto.")
                                .arg(chosen->trimmed()));
            if (QFileInfo(file).suffix().isEmpty())
                file += run.Generator().extension;
            name = QFileInfo(file).completeBaseName();
            path = joinPath(folder, file);
        }
    }
};

PaymentRun::PaymentRun(const GeneratorDescription& generator, TF_Enviar_Pagamento_Banco& form,
                       TF_Enviar_Pagamento_Banco_Senha& dialog, PaymentServices& services)
    : generator_(&generator), form_(&form), dialog_(&dialog), services_(&services), now_(LocalNow()) {}

PaymentRun::~PaymentRun() = default;

qint64 PaymentRun::Pagamento() const {
    return form_->Q_Pagamento.FieldByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).AsLargeInt();
}

QDate PaymentRun::DataPagamento() const {
    return form_->Q_Pagamento.FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsDate();
}

void PaymentRun::OpenItems(const QString& condition, const Params& extra) {
    PaymentQuery& q = form_->Q_Arquivo;
    q.Close();
    q.SQL = form_->SQLArquivo + condition;
    q.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO"), Pagamento());
    q.ParamByName(QStringLiteral("DATA_PAGAMENTO"), DataPagamento());
    for (const auto& [key, value] : extra.Items())
        q.ParamByName(key, value);
    q.Open();
    // The query may have redefined its columns: look them up again.
    formatter_.reset();
    row_ = std::make_unique<records::Row>(q, q.Name());
    formatter_ = std::make_unique<records::RecordFormatter>(*row_);
}

void PaymentRun::Log(const QString& message) {
    ++itemLogs_;
    services_->store->WriteLog(logRun_, Pagamento(), message, row_->Number(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")),
                               row_->Number(QStringLiteral("CODIGO_FORNECEDOR")));
}

void PaymentRun::Write(const records::RecordLayout& layout) {
    if (!sink_)
        throw Error(QStringLiteral("O arquivo de pagamento não está aberto."));
    sink_->WriteBytes(formatter_->FormatBytes(layout, Values, QString()));
    ++lines_;
}

PaymentResult RunGenerator(const GeneratorDescription& generator, TF_Enviar_Pagamento_Banco& form,
                           TF_Enviar_Pagamento_Banco_Senha& dialog, PaymentServices& services) {
    if (!services.store)
        throw Error(QStringLiteral("Gerador %1 sem acesso ao banco de dados.").arg(generator.exportName));
    form.ArquivoGerado.clear();
    form.ProblemasArquivo.clear();
    PaymentRun run(generator, form, dialog, services);
    RunSteps steps{run};

    steps.requirePayment();
    run.OpenItems();
    steps.resetCounters();
    run.logRun_ = services.store->NewRun();
    steps.validate();
    steps.logCheck();
    if (generator.endWhenNoItems && form.Q_Arquivo.IsEmpty())
        return {};

    const QString folder = steps.folder();
    // From the name to the move, the folder is this run's: another run sending into it waits,
    // then numbers after this one and finds this file in place.
    const std::unique_ptr<PaymentStore::FolderLock> folderLock = services.store->LockFolder(folder);
    QString name = steps.fileName();
    QString path = joinPath(folder, name + generator.extension);
    steps.freePath(folder, path, name);
    if (generator.endAfterNamingWhenNoItems && form.Q_Arquivo.IsEmpty())
        return {};

    // Written into a file of this run's own beside the path; a failure anywhere before the
    // file is in place leaves nothing behind.
    AsideFile staged(path);
    const QString& aside = staged.AsidePath();
    run.sink_ = services.openFile ? services.openFile(aside) : std::make_unique<BankFileSink>(aside);
    run.Values.clear();
    generator.write(run);
    run.sink_->Finish();
    run.sink_.reset();

    FileCheckInput check;
    check.file = ReadBankFileLines(aside);
    check.banco = int(number(form.Q_Pagamento, "CODIGO_BANCO"));
    check.leiaute = text(form.Q_Pagamento, "LEIAUTE_PAGFOR");
    check.valorTotalArquivo = dialog.ValorTotalArquivo;
    check.valorTotalPagamento = dialog.ValorTotalPagamento;
    check.quantidadeTitulos = dialog.QuantidadeTitulos;
    check.quantidadeGerada = dialog.QuantidadeGerada;
    check.quantidadeDetalhes = run.QuantidadeDetalhes;
    const QStringList problems = ValidaArquivoPagamento(check);
    for (const QString& problem : problems)
        ShowInformation(problem);
    if (!problems.isEmpty()) {
        run.ErroArquivo = true;
        form.ProblemasArquivo = problems;
        return {};
    }

    // Marked sent (and committed, with a copy of the file) before the move: a run stopped
    // between the two leaves the payment sent and no file, never a complete file of a payment
    // shown unsent; the next run finds the file missing and writes it again from the copy.
    // The move claims the name, never replacing a file that came there meanwhile.
    const QString taken = QStringLiteral("Não foi possível gravar o arquivo %1: ele já existe.").arg(path);
    if (QFileInfo::exists(path))
        throw Error(taken);
    const qint64 conta = qint64(number(form.Q_Pagamento, "SEQUENCIAL_CONTA_CORRENTE"));
    const PaymentStore::Situation before = services.store->PaymentSituation(run.Pagamento());
    services.store->MarkSent(run.Pagamento(), conta, name, aside, path);
    try {
        if (!staged.MoveIntoFreePlace())
            throw Error(taken);
    } catch (const Error& e) {
        services.store->UndoSent(run.Pagamento(), conta, before);
        throw Error(e.message() + QStringLiteral("\nO pagamento %1 continua não enviado.").arg(run.Pagamento()));
    }
    form.ArquivoGerado = path;
    // The file is in place: the mark that says so tells a later run that a file missing from
    // the folder was taken from it (a re-send may pay twice), not lost on the way.
    try {
        services.store->MarkPlaced(run.Pagamento());
    } catch (const std::exception&) {
        // The file is in place and the payment sent; without this mark a later run only asks
        // before writing it again, as for any file that may have reached the bank.
    }
    ShowInformation(generator.sentMessage.arg(path));
    return {true, path, name, run.LinesWritten()};
}

const std::vector<const GeneratorDescription*>& Generators() {
    static const std::vector<const GeneratorDescription*> all{
        &PagforGenerator(), &BrasilGenerator(), &Cnab240Generator(),  &ItauGenerator(),
        &HsbcGenerator(),   &SafraGenerator(),  &CitibankGenerator(), &BradescoCnab240Generator(),
        &RealGenerator(), &SantanderGenerator(), &UnibancoGenerator()};
    return all;
}

const GeneratorDescription* FindGenerator(const QString& exportName) {
    for (const GeneratorDescription* g : Generators())
        if (g->exportName == exportName)
            return g;
    return nullptr;
}

QStringList CheckGenerator(const GeneratorDescription& generator) {
    QStringList problems;
    for (const records::RecordLayout* layout : generator.records)
        for (const QString& p : records::CheckLayout(*layout))
            problems << generator.exportName + QStringLiteral(": ") + p;
    return problems;
}

} // namespace praxo::pagamento
