// "cheques": the customer cheque screen without a window. It chooses the bank, agency and
// account as a user types them, loads the print list and prints the cheques in the number
// range, numbering them; the questions after printing are answered by the options (backs,
// copies from a first copy number, issued-cheque listing) and, with --recibos, the printed
// cheques are taken back into the list and their receipts made. The text printer's jobs go
// to one PDF (--pdf) or one text file (--texto); the listing and the receipts are written
// as PDFs beside it.
#include "CommandOptions.h"
#include "Commands.h"

#include "HostConnection.h"

#include "database/NamedLock.h"
#include "database/Session.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/PagedReport.h"
#include "payables/cheques/TF_Impressao_Cheque_Fresquin.h"
#include "payables/cheques/TF_Impressao_Cheque_Fresquin_Numero.h"
#include "payables/cheques/TF_Relatorio_Recibo.h"
#include "platform/AsideFile.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/ScriptedDialogs.h"
#include "platform/TextPrinter.h"
#include "platform/print/PdfTextPrinterTarget.h"

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QScopeGuard>

#include <cstdio>

namespace praxo::host {
namespace {

// Plays the part of a user at the cheque form: the command line becomes one Options value, and a
// dialog backend, a modal runner and a print target take the place of questions, windows and
// printer. These are installed before the form is built and taken out by a scope guard. The form's
// handlers are then called in the order bank, agency, account, number range, load, print. The
// cheque numbers are read back from the database afterwards. The exit code depends on what reached
// the print target and on how many error boxes were raised.
const QString kName = QStringLiteral("cheques");

// Zero or an empty string stands for "not given". An explicit --inicial 0 or --final 0 therefore
// acts like leaving the option out, and the form keeps its own number.
struct Options {
    int banco = 0;
    QString agencia;
    int conta = 0;
    int inicial = 0;
    int final_ = 0;
    bool verso = false;
    int copias = 0;  // first copy number; 0: no copies
    bool relacao = false;
    bool recibos = false;
    bool json = false;
    // After parse succeeds exactly one of the two is filled, and which one it is decides the kind
    // of print target.
    QString pdf, texto;
};

// The screen's questions answered from the options; every box is echoed on stderr.
class ChequeAnswers : public DialogBackend {
public:
    explicit ChequeAnswers(const Options& o) : o_(o) {}
    DialogButton Message(MessageKind kind, const QString& caption, const QString& text, DialogButtons buttons,
                         DialogButton) override {
        // Counted here and in ErrorWindow. The run goes on after an error box, but runCheques ends
        // with a failure code even if a printout was written.
        if (kind == MessageKind::Error)
            ++erros;
        const DialogButton answer = this->answer(text, buttons);
        // The question and the answer given, as every scripted run echoes them.
        std::fprintf(stderr, "%s\n",
                     EchoedDialogLine(caption, text, answer == mbNone ? QString() : ButtonCaption(answer)).toUtf8().constData());
        return answer;
    }
    // Recognises a question by its wording alone. The literals must stay identical to the texts
    // the form shows: a reworded question is no longer matched and gets the default answer.
    DialogButton answer(const QString& text, DialogButtons buttons) const {
        // A box without a Yes button is a notice, so it is acknowledged with OK. One with neither
        // button yields mbNone, which Message echoes without a button caption.
        if (!(buttons & mbYes))
            return (buttons & mbOK) ? mbOK : mbNone;
        // These two questions are accepted whatever the options say, since printing is the purpose
        // of the command. The three comparisons below then set the answer from --verso, --copias
        // and --relacao.
        bool sim = text.startsWith(QLatin1String("Imprimir \"")) ||
                   text == QStringLiteral("Deseja imprimir o(s) cheque(s) ?");
        if (text == QStringLiteral("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"))
            sim = o_.verso;
        else if (text == QStringLiteral("Deseja imprimir a(s) cópia(s) de cheque(s) ?"))
            sim = o_.copias > 0;
        else if (text == QStringLiteral("Deseja imprimir a relação de cheques emitidos ?"))
            sim = o_.relacao;
        // A question that matched nothing above is answered No, so an unforeseen one never starts
        // extra work.
        return sim ? mbYes : mbNo;
    }
    // No option supplies a typed value or a file chosen in a dialog, so this and ChooseFile return
    // no value at all.
    std::optional<QString> Input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> ChooseFile(const QString&, const QString&, const QString&, bool) override {
        return std::nullopt;
    }
    void ErrorWindow(const QString& message, const QString&) override {
        std::fprintf(stderr, "erro: %s\n", message.toUtf8().constData());
        ++erros;
    }
    bool Interactive() const override { return false; }
    // Public because runCheques reads it for the exit code once the form's work is done.
    int erros = 0;

private:
    // A reference, not a copy: the Options must outlive this backend. In runCheques the options
    // are declared first and the scope guard removes the backend before they go away.
    const Options& o_;
};

// The printout's file: a name ending in .pdf is a PDF, any other a text file.
bool saida(Options& o, const QString& v, QString&) {
    (v.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? o.pdf : o.texto) = v;
    // Every name is accepted, and the extension is compared without regard to case, so
    // "CHEQUES.PDF" goes to pdf. If both fields end up filled, parse refuses the command line.
    return true;
}

// Serves both for parsing and for the help text. It has to stand above the registration object,
// which calls Help() during static initialisation: objects of one source file are initialised in
// the order they are defined.
const OptionTable<Options> kOptions{
    {
        Number(QStringLiteral("--banco"), QStringLiteral("B"), &Options::banco, QStringLiteral("código do banco da conta dos cheques"), 0),
        Text(QStringLiteral("--agencia"), QStringLiteral("A"), &Options::agencia, QStringLiteral("código da agência, como na tela")),
        Number(QStringLiteral("--conta"), QStringLiteral("N"), &Options::conta, QStringLiteral("número da conta corrente"), 0),
        Number(QStringLiteral("--inicial"), QStringLiteral("I"), &Options::inicial,
               QStringLiteral("primeiro número (padrão: o próximo número da conta)"), 0),
        Number(QStringLiteral("--final"), QStringLiteral("F"), &Options::final_, QStringLiteral("último número da faixa (padrão: 999999)"), 0),
        Flag(QStringLiteral("--verso"), &Options::verso, QStringLiteral("imprime também o verso dos cheques")),
        Number(QStringLiteral("--copias"), QStringLiteral("C"), &Options::copias,
               QStringLiteral("imprime as cópias (Cheque.txt) a partir da cópia C"), 1),
        Flag(QStringLiteral("--relacao"), &Options::relacao, QStringLiteral("grava a relação de cheques emitidos em ARQUIVO-relacao.pdf")),
        Flag(QStringLiteral("--recibos"), &Options::recibos, QStringLiteral("grava os recibos dos cheques impressos em ARQUIVO-recibos.pdf")),
        Value<Options>(QStringLiteral("--saida"), QStringLiteral("ARQUIVO"),
                       QStringLiteral("a impressão matricial num PDF (nome terminado em .pdf) ou num arquivo texto Windows-1252 "
                                      "(outro nome); --pdf ARQUIVO e --texto ARQUIVO escolhem o formato"),
                       saida)
            .Alias(QStringLiteral("--pdf"), Store(&Options::pdf))
            .Alias(QStringLiteral("--texto"), Store(&Options::texto)),
        Flag(QStringLiteral("--json"), &Options::json, QStringLiteral("a conta, os cheques numerados e os arquivos em JSON")),
    },
    OptionTexts().NotNumber(QStringLiteral("%1 deve ser um número: %2"))};

// The table judges each option by itself; the checks after it judge the combination. The caller
// passes an empty problem and reads the reason from it when the result is false.
bool parse(const QStringList& args, Options& o, QString& problem) {
    if (!kOptions.Parse(args, o, problem))
        return false;
    // The defaults of 0 and empty text make an omitted option fail here like an invalid one. The
    // second test is true when both output fields are empty and also when both are filled, so one
    // message serves for none and for two.
    if (o.banco <= 0 || o.conta <= 0 || o.agencia.trimmed().isEmpty())
        problem = QStringLiteral("informe --banco, --agencia e --conta");
    else if (o.pdf.isEmpty() == o.texto.isEmpty())
        problem = QStringLiteral("informe um só arquivo de saída (--saida ARQUIVO)");
    // The result is read off problem itself, so it must still be empty when the table's parse has
    // succeeded.
    return problem.isEmpty();
}

// Aside files a stopped run left beside the path: nothing else would ever show them. The
// database tells whether their cheques were numbered: a printout is recorded in the
// transaction that numbers its cheques.
void reportAsideFiles(Session& session, const QString& saida) {
    // The caller must hold the lock on the output path, because files found here may be deleted
    // below.
    for (const QString& left : AsideFilesLeftIn(QFileInfo(saida).path(), QFileInfo(saida).fileName())) {
        // The lookup is by absolute path, so it finds a row only if the printout was recorded
        // under that same spelling.
        const QVariant numerados = session.SelectValue(
            QStringLiteral("SELECT to_char(data_impressao, 'DD/MM/YYYY HH24:MI:SS') FROM praxo_fin.impressao_cheque_arquivo"
                           " WHERE arquivo_provisorio = :provisorio"),
            {{QStringLiteral("provisorio"), QFileInfo(left).absoluteFilePath()}});
        // A value means the cheques already carry their numbers. The file may be their only
        // printout, so it is kept and the user is told which name to give it.
        if (!numerados.isNull()) {
            PrintMessage(kName, QStringLiteral("o arquivo provisório %1 ficou de uma execução interrompida: ele tem a "
                                               "impressão completa de cheques numerados em %2; renomeie-o para %3 para tê-la.")
                                    .arg(left, numerados.toString(), saida));
            continue;
        }
        const QString why = QStringLiteral("ficou de uma execução interrompida antes de numerar os cheques: eles não "
                                           "foram numerados e saem na próxima impressão");
        // The deletion happens inside the condition, so the message tells what really took place.
        // A file that can't be removed doesn't stop the run.
        PrintMessage(kName, QFile::remove(left) ? QStringLiteral("o arquivo provisório %1 %2; ele foi apagado.").arg(left, why)
                                                : QStringLiteral("o arquivo provisório %1 %2; ele pode ser apagado.").arg(left, why));
    }
}

// Only the last extension is dropped: "lote.01.pdf" with "-relacao.pdf" gives
// "lote.01-relacao.pdf" in the same directory.
QString beside(const QString& path, const QString& suffix) {
    const QFileInfo info(path);
    return info.absoluteDir().filePath(info.completeBaseName() + suffix);
}

int runCheques(const CommandContext& context) {
    Options o;
    QString problem;
    if (!parse(context.arguments, o, problem))
        return UsageError(kName, problem);

    // Opened only after the command line has been accepted, so a usage error needs no database.
    // The connection is declared before the session that adopts its handle, and is therefore
    // destroyed after it.
    HostConnection connection(HostSettings::Load());
    Session session(QStringLiteral("Data_Base"));
    session.Adopt(connection.Handle());

    // The absolute form is used for the lock name, the search for aside files, the print target
    // and the names of the reports. Runs started from different directories thus agree on the lock
    // for the same file.
    const QString saida = QFileInfo(o.pdf.isEmpty() ? o.texto : o.pdf).absoluteFilePath();
    // The path is this run's until its printout is in place: the aside files beside it are
    // no live run's.
    const NamedLock outputLock(session, LockKind::OutputFile, LockNameOfPath(saida),
                               QStringLiteral("Outra impressão está gravando o arquivo %1; tente de novo quando ela terminar")
                                   .arg(saida));
    // Done before the print target below exists, so nothing this run writes can be among the files
    // found.
    reportAsideFiles(session, saida);
    // What reached the target tells a printout from a run with nothing to print.
    const auto impressos = std::make_shared<CountingTextPrinterTarget>(
        o.pdf.isEmpty() ? std::shared_ptr<TextPrinterTarget>(std::make_shared<TextFileTextPrinterTarget>(saida))
                        : std::make_shared<PdfTextPrinterTarget>(saida));
    SetTextPrinterTarget(impressos);
    // Kept in a local pointer as well as handed to the dialog layer, because the error count is
    // read at the end.
    auto answers = std::make_shared<ChequeAnswers>(o);
    const auto previousDialogs = CurrentDialogBackend();
    SetDialogBackend(answers);
    // No window is shown. The copy number form gets the value a user would type and is accepted at
    // once; the field must be set before returning.
    const ModalRunner previousRunner = SetModalRunner([&](QDialog& d) {
        if (auto* numero = qobject_cast<TF_Impressao_Cheque_Fresquin_Numero*>(&d)) {
            numero->Edit_Copia->setValue(o.copias);
            return int(QDialog::Accepted);
        }
        // Any other dialog is turned down, so an unexpected window can't leave the run waiting for
        // someone.
        return int(QDialog::Rejected);
    });
    // Runs on every return and exception from here on. It is declared before the form, so the form
    // is destroyed while the scripted answers are still installed.
    const auto restore = qScopeGuard([&] {
        SetModalRunner(previousRunner);
        SetDialogBackend(previousDialogs);
        SetTextPrinterTarget(nullptr);
    });

    TF_Impressao_Cheque_Fresquin tela(session);
    QStringList relatorios;
    QJsonObject resumo;
    QJsonArray cheques;
    auto exporta = [&](const QString& sufixo) {
        // The suffix is captured by value because the returned handler outlives the call to
        // exporta that received it. The rest refers to locals of runCheques, which outlive the
        // form.
        return [&, sufixo](const PagedReport& r) {
            const QString arquivo = beside(saida, sufixo);
            if (!r.ExportaPdf(arquivo))
                throw Error(QStringLiteral("Não foi possível gravar %1.").arg(arquivo));
            // Reached only after a successful export, so the summary lists no report that failed
            // to be written.
            relatorios << arquivo;
        };
    };
    // Both outlets are replaced before any button handler runs. With cheques.pdf as output, the
    // listing becomes cheques-relacao.pdf and the receipts cheques-recibos.pdf.
    tela.MostraRelatorio = exporta(QStringLiteral("-relacao.pdf"));
    tela.ImprimeRelatorio = exporta(QStringLiteral("-recibos.pdf"));

    // Setting a value doesn't by itself leave the field, so each exit handler is called by hand,
    // as if the user had tabbed on. A false result means the form refused the value, and the run
    // stops there.
    tela.LumbraSpinEdit1->setValue(o.banco);
    if (!tela.LumbraSpinEdit1Exit())
        return ExitFailed;
    tela.Edit1->setText(o.agencia);
    if (!tela.Edit1Exit())
        return ExitFailed;
    tela.LumbraSpinEdit2->setValue(o.conta);
    if (!tela.LumbraSpinEdit2Exit())
        return ExitFailed;
    // Applied after the account's exit handler, so a number given in the options has the last word
    // over what the form filled in.
    if (o.inicial)
        tela.LumbraSpinEdit3->setValue(o.inicial);
    if (o.final_)
        tela.LumbraSpinEdit4->setValue(o.final_);
    try {
        tela.b_executaClick();
        // Taken before printing, because printed cheques leave the list. The receipts and the
        // final summary both work from this copy.
        const std::vector<cheque::ChequeRow> faixa = tela.LinhasDaFaixa();
        // The user knows the account by its number, never by its internal key.
        resumo = QJsonObject{{QStringLiteral("banco"), o.banco},
                             {QStringLiteral("agencia"), o.agencia},
                             {QStringLiteral("conta"), o.conta},
                             {QStringLiteral("naLista"), int(tela.Lista().Lista(tela.seq_conta).size())},
                             {QStringLiteral("numeroInicial"), tela.LumbraSpinEdit3->value()},
                             {QStringLiteral("numeroFinal"), tela.LumbraSpinEdit4->value()}};
        // With --json, stdout is left to the single document written at the end, so progress lines
        // like this one are held back.
        if (!o.json)
            std::printf("conta %d (banco %d, agência %s): %d cheque(s) na lista, números %d a %d\n", o.conta, o.banco,
                        o.agencia.toUtf8().constData(), int(tela.Lista().Lista(tela.seq_conta).size()),
                        tela.LumbraSpinEdit3->value(), tela.LumbraSpinEdit4->value());
        // The questions raised in here come to ChequeAnswers, and the copy number form to the
        // modal runner above.
        tela.B_PrintClick();
        // The printed rows go back into the list one by one, then the list is loaded again and
        // selected, because the receipt form works on what the cheque form has selected.
        if (o.recibos && !faixa.empty()) {
            for (const cheque::ChequeRow& r : faixa)
                tela.Lista().Adiciona(r.movimento);
            tela.b_executaClick();
            tela.B_selecionarClick();
            // "Imprime" of the receipt form: the print dialog twice, then the report.
            TF_Relatorio_Recibo recibos(tela);
            recibos.B_ImprimeClick(true);
        }
        for (const cheque::ChequeRow& r : faixa) {
            // The rows in faixa were read before the cheques were numbered, so the number has to
            // come from the database now.
            const QVariant documento = session.SelectValue(
                QStringLiteral("SELECT documento FROM praxo_fin.movimento_bancario"
                               " WHERE sequencial_movimento_bancario = :m"),
                {{QStringLiteral("m"), r.movimento}});
            // The amount is written as text with two decimals, so 1234.5 appears as "1234.50".
            cheques.append(QJsonObject{{QStringLiteral("movimento"), r.movimento},
                                       {QStringLiteral("cheque"), documento.toString()},
                                       {QStringLiteral("nominal"), r.nominal},
                                       {QStringLiteral("valor"), QString::number(r.valor, 'f', 2)}});
            if (!o.json)
                std::printf("movimento %lld  cheque %s  %s  %s\n", r.movimento, documento.toString().toUtf8().constData(),
                            r.nominal.toUtf8().constData(), AmountForPeople(r.valor).toUtf8().constData());
        }
    } catch (const Abort&) {
        // Ends with a failure code and no closing summary; with --json nothing has been written to
        // stdout by then.
        return ExitFailed;
    }
    const bool impresso = impressos->Entregues() > 0;
    if (o.json) {
        resumo[QStringLiteral("cheques")] = cheques;
        // The file's path appears only if something was delivered to the target; otherwise the key
        // is present with a null value.
        resumo[QStringLiteral("arquivo")] = impresso ? QJsonValue(saida) : QJsonValue();
        resumo[QStringLiteral("relatorios")] = QJsonArray::fromStringList(relatorios);
        std::fputs(QJsonDocument(resumo).toJson(QJsonDocument::Indented).constData(), stdout);
    } else {
        if (impresso)
            std::printf("%s gravado em %s\n", o.pdf.isEmpty() ? "texto" : "pdf", saida.toUtf8().constData());
        for (const QString& r : relatorios)
            std::printf("pdf gravado em %s\n", r.toUtf8().constData());
    }
    // A run that printed nothing counts as a failure, even though the summary above has been
    // written.
    if (!impresso) {
        PrintMessage(kName, QStringLiteral("Nada foi impresso."));
        return ExitFailed;
    }
    return answers->erros ? ExitFailed : ExitOk;
}

// Building this static object registers the command, before any command line is looked at. It uses
// kName and kOptions, so it must stay below them.
const RegisterCommand registration(
    kName, QStringLiteral("imprime os cheques de uma conta, numerando-os (tela de cheques sem janela)"), runCheques,
    CommandHelp{
        QStringLiteral("--banco B --agencia A --conta N [--inicial I] [--final F] [--verso] [--copias C] [--relacao] "
                       "[--recibos] [--json] --saida ARQUIVO"),
        kOptions.Help(),
        QStringLiteral("praxo-host cheques --banco 237 --agencia 01234 --conta 12345 --verso --copias 1 --relacao "
                       "--recibos --saida cheques.pdf"),
        QStringLiteral("Os cheques impressos recebem o número no movimento bancário; uma falha não numera nenhum.")});

} // namespace
} // namespace praxo::host
