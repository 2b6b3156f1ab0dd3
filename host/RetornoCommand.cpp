// "retorno": imports a collection return file the way the return screen does. Finds the
// company's account by its number, creates the return (PRAXO_FIN.RETORNO) for it, builds
// the return form on the host's own session, calls the reader export of libTolvane_2.so
// that the account (or its bank) names with the address of the form variable, writes the
// import log, and prints the lines read with what was found and what was rejected.
//
// The whole import is one transaction: a refused file name, a missing reader or any error
// leaves nothing behind; --simular reads and prints but keeps nothing.
#include "CommandOptions.h"
#include "Commands.h"
#include "HostRuntime.h"
#include "ProgressLine.h"
#include "ProcessamentoOutput.h"
#include "RetornoOutput.h"
#include "UserErrorText.h"

#include "collection/readers/ReturnLayoutCheck.h"
#include "collection/returns/ArquivoProcessado.h"
#include "collection/returns/LinhasSimuladas.h"
#include "collection/returns/ProcessamentoRetorno.h"
#include "collection/returns/RegistroImportacao.h"
#include "collection/returns/TF_ArquivoRetornoDetalhe.h"
#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/Transaction.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace praxo::host {
namespace {

using ReaderExportFn = int (*)(TF_ArquivoRetornoDetalhe**);

struct Options {
    qlonglong conta = 0;
    int banco = 0;
    int layout = -1;   // -1: the account's
    QString arquivo;
    bool json = false;
    bool simular = false;
    bool processar = false;
};

const QString kName = QStringLiteral("retorno");

const OptionTable<Options> kOptions = OptionTable<Options>{{
    Number(QStringLiteral("--conta"), QStringLiteral("NUMERO"), &Options::conta,
           QStringLiteral("número de uma conta ativa da empresa (PRAXO_COMPANY)")),
    Text(QStringLiteral("--arquivo"), QStringLiteral("ARQUIVO"), &Options::arquivo, QStringLiteral("o arquivo de retorno do banco")),
    Number(QStringLiteral("--banco"), QStringLiteral("CODIGO"), &Options::banco,
           QStringLiteral("banco da conta, quando mais de um banco tem esse número")),
    Number(QStringLiteral("--leiaute"), QStringLiteral("0-3"), &Options::layout,
           QStringLiteral("item de \"Layout do Arquivo\" em vez do da conta (1 = CNAB 400)"))
        .Renamed(QStringLiteral("--layout")),
    Flag(QStringLiteral("--json"), &Options::json, QStringLiteral("as linhas e as contagens em JSON")),
    Flag(QStringLiteral("--simular"), &Options::simular, QStringLiteral("lê e mostra, sem gravar nada no banco de dados")),
    Flag(QStringLiteral("--processar"), &Options::processar,
         QStringLiteral("depois de importar, processa o retorno: baixa os títulos e renomeia o arquivo para .BAK; se o "
                        "processamento não terminar, nem a importação fica gravada")),
}}.Exclusive(QStringLiteral("--processar"), QStringLiteral("--simular"),
             QStringLiteral("--processar grava as baixas e não combina com --simular"));

bool parse(const QStringList& args, Options& o, QString& problem) {
    if (!kOptions.Parse(args, o, problem))
        return false;
    if (o.conta <= 0)
        problem = QStringLiteral("informe --conta");
    else if (o.arquivo.isEmpty())
        problem = QStringLiteral("informe --arquivo");
    else if (o.layout < -1 || o.layout > 3)
        problem = QStringLiteral("a opção --leiaute vai de 0 a 3");
    else if (o.banco < 0)
        problem = QStringLiteral("a opção --banco deve ser um código de banco");
    return problem.isEmpty();
}

struct Conta {
    qlonglong sequencial = 0;
    int banco = 0;
    QString nomeBanco;
    int layout = 1;
    QString tipoRemessa;
    bool cobrebemx = false;
};

Conta findAccount(Session& session, const Options& o, int empresa) {
    Query q(session);
    q.SQL = QStringLiteral(
        "SELECT c.sequencial_conta_corrente, a.codigo_banco, b.nome AS nome_banco,"
        "       coalesce(c.layout_retorno, 1) AS layout_retorno, trim(coalesce(c.tipo_remessa, '')) AS tipo_remessa,"
        "       coalesce(c.utiliza_cobrebemx, 0) AS utiliza_cobrebemx"
        "  FROM praxo_fin.conta_corrente c"
        "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"
        "  JOIN praxo_fin.banco b ON b.codigo_banco = a.codigo_banco"
        " WHERE c.numero_conta = :numero AND c.ativa = 'S' AND c.codigo_empresa = :empresa"
        "   AND (CAST(:banco AS integer) = 0 OR a.codigo_banco = CAST(:banco AS integer))"
        " ORDER BY c.sequencial_conta_corrente");
    q.ParamByName(QStringLiteral("numero"), o.conta);
    q.ParamByName(QStringLiteral("empresa"), empresa);
    q.ParamByName(QStringLiteral("banco"), o.banco);
    q.Open();
    if (q.IsEmpty())
        throw Error(QStringLiteral("Conta corrente %1 não encontrada entre as contas ativas da empresa %2.")
                        .arg(o.conta)
                        .arg(empresa));
    if (q.RecordCount() > 1) {
        QStringList bancos;
        for (q.First(); !q.Eof(); q.Next())
            bancos << QStringLiteral("%1 (%2)").arg(q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger())
                          .arg(q.FieldByName(QStringLiteral("NOME_BANCO")).AsString());
        throw Error(QStringLiteral("Existe mais de uma conta com o número %1 na empresa %2; informe o banco com --banco: %3.")
                        .arg(o.conta)
                        .arg(empresa)
                        .arg(bancos.join(QStringLiteral(", "))));
    }
    Conta c;
    c.sequencial = q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).AsLargeInt();
    c.banco = q.FieldByName(QStringLiteral("CODIGO_BANCO")).AsInteger();
    c.nomeBanco = q.FieldByName(QStringLiteral("NOME_BANCO")).AsString();
    c.layout = q.FieldByName(QStringLiteral("LAYOUT_RETORNO")).AsInteger();
    c.tipoRemessa = q.FieldByName(QStringLiteral("TIPO_REMESSA")).AsString();
    c.cobrebemx = q.FieldByName(QStringLiteral("UTILIZA_COBREBEMX")).AsInteger() == 1;
    return c;
}

QFileInfo arquivoDeRetorno(const Options& o) {
    const QFileInfo file(o.arquivo);
    if (!file.exists())
        throw Error(QStringLiteral("Arquivo de retorno \"%1\" não encontrado.").arg(o.arquivo));
    if (!file.isFile())
        throw Error(QStringLiteral("Arquivo de retorno \"%1\" não é um arquivo comum.").arg(o.arquivo));
    return file;
}

// The account's road, as on the return screen: the boleto web service's accounts send the
// file to the service; the outside boleto component is not on this system.
void recusaOutrosCaminhos(const Conta& conta, const Options& o) {
    if (conta.tipoRemessa == QLatin1String("PM") || conta.tipoRemessa == QLatin1String("PA"))
        throw Error(QStringLiteral("A conta %1 recebe seus retornos pelo serviço de boletos (tipo de remessa %2): "
                                   "envie o arquivo com praxo-host plugboleto retorno --conta %1 --arquivo ARQUIVO.")
                        .arg(o.conta)
                        .arg(conta.tipoRemessa));
    if (conta.cobrebemx)
        throw Error(QStringLiteral("A conta %1 lê seus retornos pelo componente de boletos CobreBemX, que não está "
                                   "disponível neste sistema.")
                        .arg(o.conta));
}

// The return's row for the account, inside the import's transaction; its key.
qlonglong criaRetorno(Session& session, const Conta& conta, int empresa, const QFileInfo& file) {
    const qlonglong sequencial = qlonglong(ProximoSequencial(session, QStringLiteral("PRAXO_FIN.SQ_RETORNO")));
    session.Execute(QStringLiteral("INSERT INTO praxo_fin.retorno (sequencial_retorno, codigo_banco,"
                                   " codigo_empresa, data, nome_arquivo, sequencial_conta_corrente, excluido)"
                                   " VALUES (:retorno, :banco, :empresa, LOCALTIMESTAMP(0), :nome, :conta, 0)"),
                    {{QStringLiteral("retorno"), sequencial},
                     {QStringLiteral("banco"), conta.banco},
                     {QStringLiteral("empresa"), empresa},
                     {QStringLiteral("nome"), file.fileName()},
                     {QStringLiteral("conta"), conta.sequencial}});
    return sequencial;
}

// The form's header as the return screen fills it for the account and the file.
void preparaFormulario(TF_ArquivoRetornoDetalhe& form, qlonglong sequencial, const Conta& conta, int empresa,
                       const Options& o, const QFileInfo& file) {
    Dataset& header = form.Cabecalho();
    header.Append();
    header.FieldByName(QStringLiteral("SEQUENCIAL_RETORNO")).SetAsLargeInt(sequencial);
    header.FieldByName(QStringLiteral("CODIGO_BANCO")).SetAsInteger(conta.banco);
    header.FieldByName(QStringLiteral("NOME_BANCO")).SetAsString(conta.nomeBanco);
    header.FieldByName(QStringLiteral("CODIGO_EMPRESA")).SetAsInteger(empresa);
    header.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).SetAsLargeInt(conta.sequencial);
    header.FieldByName(QStringLiteral("NUMERO_CONTA")).SetAsLargeInt(o.conta);
    header.FieldByName(QStringLiteral("NOME_ARQUIVO")).SetAsString(file.fileName());
    header.Post();
    form.LeCabecalho();
    form.rgLayout.ItemIndex = o.layout >= 0 ? o.layout : conta.layout;
    form.ArquivoImportado = file.absoluteFilePath();
}

// What the import prints: the table or the JSON, written as the lines are taken, and the
// lines go. The JSON of a processing run shows its settlements only: the lines read just go.
// It outlives the form, which may still hand it lines.
struct SaidaImportacao {
    std::optional<TabelaRetorno> tabela;
    std::optional<JsonRetorno> json;

    void Liga(TF_ArquivoRetornoDetalhe& form, const Options& o) {
        if (!o.json) {
            tabela.emplace(form.cdsRetorno);
            form.AoLiberarLinha = [this](Dataset&) { tabela->Linha(); };
        } else if (!o.processar) {
            json.emplace(form.cdsRetorno);
            form.AoLiberarLinha = [this](Dataset&) { json->Linha(); };
        } else {
            form.AoLiberarLinha = [](Dataset&) {};
        }
    }
    void Escreve(TF_ArquivoRetornoDetalhe& form, const ResumoRetorno& resumo) {
        if (json)
            json->Escreve(stdout, form, resumo);
        else if (tabela)
            tabela->Escreve(stdout, form, resumo);
    }
};

// Calls the reader the account names on the file. False, with the reason printed, when there
// is no such reader, it refused the file or did not read it in the layout.
bool leArquivo(HostRuntime& runtime, TF_ArquivoRetornoDetalhe& form, const Conta& conta, const Options& o,
               const QFileInfo& file, const QString& leitor) {
    // Only a reader registered in the library is called, never any other symbol.
    void* symbol = runtime.ReaderExport(leitor);
    if (!symbol) {
        ShowError(QStringLiteral("Não foi possível Importar os títulos do arquivo retorno!"));
        PrintMessage(kName, QStringLiteral("o leitor \"%1\" da conta %2 não existe em %3.")
                                .arg(leitor)
                                .arg(o.conta)
                                .arg(runtime.Tolvane2().Name()));
        return false;
    }
    // A file that is not a return of the reader's layout is refused before anything is read.
    form.Verificado = {form.ArquivoImportado, readers::VerificaLayoutRetorno(leitor, form.rgLayout.ItemIndex,
                                                                             conta.banco, form.ArquivoImportado)};
    ProgressLine progress(QStringLiteral("Retorno %1").arg(file.fileName()), QStringLiteral("linhas"));
    form.ProgressaoImportacao.OnChange = [&progress](int position, int max) { progress.Update(position, max); };
    TF_ArquivoRetornoDetalhe* variable = &form;
    const int rc = reinterpret_cast<ReaderExportFn>(symbol)(&variable);
    form.ProgressaoImportacao.OnChange = nullptr;
    progress.Finish();
    if (rc != 0) {
        // The library has shown why; the transaction rolls back and nothing is kept.
        // A connection lost on the way is no refusal of the reader: the run ends as every
        // lost connection does.
        if (ConnectionLost(runtime.Connection().Handle()))
            return false;
        PrintMessage(kName, QStringLiteral("o leitor %1 recusou o arquivo %2 (resultado %3); nada foi gravado.")
                                .arg(leitor, file.fileName())
                                .arg(rc));
        return false;
    }
    // A reader that refuses the layout shows why and returns without reading a line: the
    // bar it sets up for the file never moves.
    if (form.ProgressaoImportacao.Max() > 0 && form.ProgressaoImportacao.Position() == 0) {
        PrintMessage(kName, QStringLiteral("o leitor %1 não leu o arquivo %2 no layout %3; nada foi gravado.")
                                .arg(leitor, file.fileName())
                                .arg(form.rgLayout.ItemIndex));
        return false;
    }
    return true;
}

// The processing run over what was just imported, inside the import's transaction: a run
// that does not commit (declined, refused, a rejected line, an error) keeps nothing of the
// import either; the file is renamed once the whole is committed.
ResultadoProcessamento processa(Session& session, Transaction& transaction, qlonglong sequencial, const QFileInfo& file) {
    ProcessamentoRetorno run(session, sequencial);
    run.ArquivoImportado = file.absoluteFilePath();
    run.PerguntaProcessar = false;   // --processar is the user's answer
    run.RenomeiaArquivo = false;
    ProgressLine progresso(QStringLiteral("Processamento %1").arg(file.fileName()), QStringLiteral("linhas"));
    run.Progresso = [&progresso](int position, int max) { progresso.Update(position, max); };
    ResultadoProcessamento feito = run.Executa();
    progresso.Finish();
    if (feito.Fim == FimProcessamento::Processado) {
        transaction.Commit();
        if (feito.ArquivoGuardado)
            feito.ArquivoRenomeado = RenomeiaArquivoBak(run.ArquivoImportado);
    } else {
        transaction.Rollback();
        feito.Mensagem += QStringLiteral("\rA importação do arquivo foi desfeita: nada foi gravado.");
    }
    return feito;
}

int runRetorno(const CommandContext& context) {
    Options o;
    QString problem;
    if (!parse(context.arguments, o, problem))
        return UsageError(kName, problem);
    const QFileInfo file = arquivoDeRetorno(o);

    HostRuntime runtime(HostSettings::Load());
    Session session(QStringLiteral("Data_Base"));
    session.Adopt(runtime.Connection().Handle());
    const int empresa = runtime.Settings().company;
    const Conta conta = findAccount(session, o, empresa);
    recusaOutrosCaminhos(conta, o);

    Transaction transaction(session);
    const qlonglong sequencial = criaRetorno(session, conta, empresa, file);
    SaidaImportacao saida;
    TF_ArquivoRetornoDetalhe form(&session, nullptr);
    // A simulation keeps nothing: its lines go to a table of its own, gone with the rollback.
    if (o.simular)
        form.TabelaLinhas = CriaLinhasSimuladas(session);
    preparaFormulario(form, sequencial, conta, empresa, o, file);
    const QString leitor = form.NomeLeitorRetorno();
    saida.Liga(form, o);
    if (!leArquivo(runtime, form, conta, o, file, leitor))
        return ExitFailed;

    GravaLogImportacao(form);
    // The import's table or JSON says whether the return is kept: with --processar only once
    // the processing has committed too.
    const auto resumo = [&](bool gravado) { return ResumoRetorno{sequencial, leitor, form.ArquivoImportado, gravado, o.simular}; };
    // A file whose every line was refused leaves no return behind.
    if (const std::optional<QString> nenhuma = NenhumaLinhaImportada(form)) {
        transaction.Rollback();
        saida.Escreve(form, resumo(false));
        PrintMessage(kName, *nenhuma);
        return ExitFailed;
    }
    if (!o.processar) {
        if (!o.simular)
            transaction.Commit();
        saida.Escreve(form, resumo(!o.simular));
        return ExitOk;
    }

    const ResultadoProcessamento feito = processa(session, transaction, sequencial, file);
    saida.Escreve(form, resumo(feito.Fim == FimProcessamento::Processado));
    if (o.json)
        EscreveProcessamentoJson(stdout, sequencial, feito);
    else
        EscreveProcessamentoTabela(stdout, sequencial, feito);
    return feito.Fim == FimProcessamento::Processado ? ExitOk : ExitFailed;
}

const RegisterCommand registration(
    kName, QStringLiteral("importa um arquivo de retorno de cobrança com o leitor da conta; com --processar, baixa os títulos"),
    runRetorno,
    CommandHelp{
        QStringLiteral("--conta NUMERO --arquivo ARQUIVO [--banco CODIGO] [--leiaute 0-3] [--json] [--simular | --processar]"),
        kOptions.Help(),
        QStringLiteral("praxo-host retorno --conta 12345 --banco 237 --arquivo tests/data/returns/bradesco-400-two-titles.ret"),
        QStringLiteral("Sem --simular o retorno é importado: fica gravado em PRAXO_FIN.RETORNO com suas linhas, pronto para\n"
                       "ser processado na tela de retorno ou com --processar."),
        kOptions.Renamed()});

} // namespace
} // namespace praxo::host
