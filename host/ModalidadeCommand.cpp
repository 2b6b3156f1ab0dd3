// "modalidade": opens the payment modality form on a payable title's instruction, the host
// acting as the payable-title editor: it owns the title's instruction rows, gives a new row
// its defaults and saves through the form, under the editor's own save checks.
#include "CommandOptions.h"
#include "Commands.h"

#include "HostConnection.h"

#include "database/PgResult.h"
#include "database/Session.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/ModalPresenter.h"
#include "payables/InstructionSave.h"
#include "payables/bank/TF_Banco.h"
#include "payables/modality/TF_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/Dataset.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

namespace praxo::host {
namespace {

const QString kName = QStringLiteral("modalidade");

// Zero and false stand for an option left out: runModalidade tests titulo and id against 0 to tell
// whether they were given.
struct Options {
    qint64 titulo = 0;
    qint64 id = 0;
    bool consulta = false;
};

// Each entry points to the Options member it fills. The same table parses the arguments and yields
// the help text given to the registration below, so an option is described in one place.
const OptionTable<Options> kOptions{
    {
        Number(QStringLiteral("--titulo"), QStringLiteral("N"), &Options::titulo, QStringLiteral("sequencial do título a pagar"), 1),
        Number(QStringLiteral("--id"), QStringLiteral("ID"), &Options::id, QStringLiteral("a instrução a alterar (sem ela, uma nova)"), 1),
        Flag(QStringLiteral("--consulta"), &Options::consulta,
             QStringLiteral("só mostra a instrução, como a de uma nota de entrada fechada")),
    },
    InvalidArgumentTexts().NotNumber(QStringLiteral("%1 \"%2\" não é um número"))};

int runModalidade(const CommandContext& context) {
    Options o;
    QString problem;
    if (!kOptions.Parse(context.arguments, o, problem)) return UsageError(kName, problem);
    const qint64 titulo = o.titulo, id = o.id;
    const bool consulta = o.consulta;
    if (titulo == 0) return UsageError(kName, QStringLiteral("informe o título a pagar (--titulo)"));
    // Without an id the run would go on to NovoRegistro and start a new row, which makes no sense
    // for a display-only form.
    if (consulta && id == 0) return UsageError(kName, QStringLiteral("--consulta abre uma instrução gravada (--id)"));
    // The last of the checks that need no database: a usage mistake is answered before any
    // connection is opened.
    if (!Dialogs().Interactive()) return UsageError(kName, QStringLiteral("a tela precisa de --gui"));

    // Declared before the session, which works on its handle, so that it is destroyed after it.
    HostConnection connection(HostSettings::Load());
    Session session(QStringLiteral("Data_Base"));
    session.Adopt(connection.Handle());
    // The columns are read by position further down, 0 for valor to 6 for data_emissao: a change
    // in their order must be followed there. The inner join also leaves out a title without a
    // supplier row.
    const PgResult found = session.Run(
        QStringLiteral("SELECT t.valor, f.razao_social, f.tipo_pessoa, f.cgc, t.codigo_fornecedor, t.observacao_pagfor, t.data_emissao"
                       "  FROM praxo_fin.titulo_pagar t"
                       " JOIN praxo_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor"
                       " WHERE t.sequencial_titulo_pagar = :titulo"),
        {{QStringLiteral("titulo"), titulo}});
    QVariantList title;
    // With no row found the loop never runs, and the empty list is what marks the title as
    // missing.
    for (int c = 0; found.Rows() > 0 && c < 7; ++c) title << ResultValue(found, 0, c);
    if (title.isEmpty()) {
        PrintMessage(kName, QStringLiteral("o título a pagar %1 não existe").arg(titulo));
        return ExitFailed;
    }

    TCachedQuery rows(session, QStringLiteral("Q_Titulo_Modalidade"));
    rows.SQL = QStringLiteral("SELECT * FROM praxo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = :titulo"
                              " ORDER BY id_titulo_pagar_modalidade");
    rows.ParamByName(QStringLiteral("titulo"), titulo);
    rows.UpdateTable = QStringLiteral("praxo_fin.titulo_pagar_modalidade");
    rows.KeyFields = {QStringLiteral("id_titulo_pagar_modalidade")};
    rows.Open();
    // The search covers only the rows of this title, so the id of another title's instruction is
    // refused.
    if (id && !rows.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), id)) {
        PrintMessage(kName, QStringLiteral("a instrução %1 não é do título %2").arg(id).arg(titulo));
        return ExitFailed;
    }
    // The instruction defaults the title editor gives a new row.
    double lancado = 0;
    // Summed before the form opens, and without a new row in it. The loop leaves the cursor past
    // the last row.
    for (rows.First(); !rows.Eof(); rows.Next()) lancado += rows.FieldByName(QStringLiteral("VALOR")).AsFloat();
    // Back to the requested row: the bank code read below comes from the current one.
    if (id) rows.Locate(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), id);
    rows.AfterInsert = [&](Dataset& d) {
        // The key is drawn from the sequence at insert, so an abandoned row leaves a gap in the
        // numbering.
        d.FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))
            .SetAsLargeInt(session.SelectValue(QStringLiteral("SELECT nextval('praxo_fin.sq_titulo_pagar_modalidade')")).toLongLong());
        d.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetAsLargeInt(titulo);
        d.FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).SetAsString(QStringLiteral("01"));
        d.FieldByName(QStringLiteral("DESCRICAO_MODALIDADE")).SetAsString(QStringLiteral("Crédito Conta Corrente"));
        d.FieldByName(QStringLiteral("VALOR_RECEITA_BRUTA_ACUMULADA")).SetAsFloat(0);
        d.FieldByName(QStringLiteral("PAGAMENTO_FGTS")).SetAsInteger(0);
        d.FieldByName(QStringLiteral("VALOR_OUTRAS_ENTIDADES")).SetAsFloat(0);
        d.FieldByName(QStringLiteral("CODIGO_INDICE")).SetAsInteger(1);
        // What is still to be instructed: a title of 1000.00 with rows of 300.00 and 250.00
        // proposes 450.00, and one without rows proposes its full value.
        d.FieldByName(QStringLiteral("VALOR")).SetAsFloat(title.value(0).toDouble() - lancado);
        d.FieldByName(QStringLiteral("TIPO_CONTA")).SetAsString(QStringLiteral("1"));
    };

    // Built before BeforePost is set, as that handler passes the form's address; the title is read
    // again at every post.
    TF_Titulo_Pagar_Detalhe_Modalidade form(session, rows);
    // The same checks as the title editor's instruction tab, on the title as stored.
    rows.BeforePost = [&](Dataset& d) {
        VerificaInstrucaoAntesDeGravar(session, d, TituloDaInstrucaoGravado(session, titulo), &form);
    };
    form.Contexto.razaoSocialFornecedor = title.value(1).toString();
    form.Contexto.tipoPessoaFornecedor = title.value(2).toString();
    form.Contexto.cgcFornecedor = title.value(3).toString();
    form.Contexto.codigoFornecedor = title.value(4).toLongLong();
    form.Contexto.observacaoPagfor = title.value(5).toString();
    form.Contexto.dataEmissao = title.value(6).toDate();
    // As for a title of a closed incoming invoice: the row is only shown.
    form.NotaEntradaFechada = consulta;
    form.CadastroBancos = [&session](QWidget* parent) {
        TF_Banco banco(session, parent);
        RunModal(banco);
    };
    // Only a stored row has its bank's layout looked up: the defaults above give a new row no
    // bank.
    if (id) {
        form.leiaute_pagfor = session.SelectValue(
            QStringLiteral("SELECT leiaute_pagfor FROM praxo_fin.banco WHERE codigo_banco = :banco"),
            {{QStringLiteral("banco"), rows.FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")).AsInteger()}}).toString();
        form.AlteraRegistro(rows);
    } else {
        form.NovoRegistro(rows);
    }
    // Reached however the form was closed, so it does not tell whether a row was saved.
    return ExitOk;
}

// Built at static initialization; it must stay below kName and kOptions, which it uses and which
// are initialized in order of definition.
const RegisterCommand registration(
    kName, QStringLiteral("abre a modalidade de pagamento de um título a pagar (com --gui)"), runModalidade,
    CommandHelp{QStringLiteral("--titulo N [--id ID [--consulta]]"),
                kOptions.Help(),
                QStringLiteral("praxo-host --gui modalidade --titulo 8041"),
                {}});

} // namespace
} // namespace praxo::host
