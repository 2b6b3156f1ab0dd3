/*
 * Runs the PlugBoleto side of the return-file form: it shows the lines of one return, fetches them
 * again from the web service, and lets the user mark and delete some. The form's header supplies
 * the return key, account and token, and is read anew whenever they are needed. The line dataset
 * is the shared state: the button rules, the log's record count and the deletion all depend on
 * what it currently holds, so it is reopened after the database rows change and before those
 * values are taken from it. Button and label states are kept in plain members that the methods
 * set.
 */
#include "PainelRetornoPlugBoleto.h"

#include "collection/plugboleto/RetornoPlugBoleto.h"
#include "collection/returns/InsercaoLinhaServico.h"
#include "collection/returns/TF_ArquivoRetornoDetalhe.h"
#include "database/ClausulaIn.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "platform/Dialogs.h"

#include <QThread>

namespace praxo {

// The form and its session are held by reference, so both must outlive the panel, and
// DataSession() must already return a session when the panel is built.
PainelRetornoPlugBoleto::PainelRetornoPlugBoleto(TF_ArquivoRetornoDetalhe& form)
    : CDS_RetornoPlugBoleto(*form.DataSession(), QStringLiteral("CDS_RetornoPlugBoleto")),
      qryInserirConciliado(*form.DataSession(), QStringLiteral("qryInserirConciliado")),
      qryInserirNaoConciliado(*form.DataSession(), QStringLiteral("qryInserirNaoConciliado")),
      form_(form),
      session_(*form.DataSession()) {
    // The left joins keep lines that match no account, title or client. seleciona_exclui starts as
    // a constant 0 on each row, so reopening the query clears the user's marks.
    CDS_RetornoPlugBoleto.SQL = QStringLiteral(
        "SELECT r.*, c.nome, c.layout_remessa, c.layout_retorno,"
        "       CASE r.situacao WHEN 'O' THEN 'OK' WHEN 'R' THEN 'REJEITADO' ELSE '' END AS desc_situacao,"
        "       CASE r.conciliado WHEN 'S' THEN 'Sim' WHEN 'N' THEN 'Não' END AS desc_conciliado,"
        "       t.codigo_cliente, cl.razao_social, 0 AS seleciona_exclui"
        "  FROM praxo_fin.arquivo_retorno r"
        "  LEFT JOIN praxo_fin.conta_corrente c ON c.sequencial_conta_corrente = r.sequencial_conta_corrente"
        "  LEFT JOIN praxo_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber"
        "  LEFT JOIN praxo_fin.cliente cl ON cl.codigo_cliente = t.codigo_cliente"
        " WHERE r.sequencial_retorno = :SEQUENCIAL_RETORNO"
        " ORDER BY r.id_arquivo_retorno");
    // Setting the parameter at each open, rather than once here, makes the query follow the return
    // the header currently shows.
    CDS_RetornoPlugBoleto.BeforeOpen = [this](Dataset&) {
        CDS_RetornoPlugBoleto.ParamByName(QStringLiteral("SEQUENCIAL_RETORNO"), retorno());
    };
    // These two queries are only given their SQL here; they are handed to
    // consultaRetornoPlugBoleto, which receives them as arguments.
    qryInserirConciliado.SQL = SqlInsereLinhaConciliada();
    qryInserirNaoConciliado.SQL = SqlInsereLinhaNaoConciliada();
}

PainelRetornoPlugBoleto::~PainelRetornoPlugBoleto() = default;

// A header value that is missing or not numeric converts to 0.
qlonglong PainelRetornoPlugBoleto::retorno() const {
    return form_.ValorCabecalho(QStringLiteral("SEQUENCIAL_RETORNO")).toLongLong();
}

// Closing first forces the query to run again, so rows changed directly through SQL show up and
// the return key is taken afresh.
void PainelRetornoPlugBoleto::AbreLinhas() {
    CDS_RetornoPlugBoleto.Close();
    CDS_RetornoPlugBoleto.Open();
}

// Uses the header's account key when there is one and otherwise looks the account up by its
// number. An empty result means that no account was found or that it has no remittance type.
QString PainelRetornoPlugBoleto::BuscaTipoRemessaConta() {
    qlonglong conta = form_.ValorCabecalho(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).toLongLong();
    if (conta <= 0) {
        // Company and bank narrow the search only when filled in: a null or 0 bank, for example,
        // matches accounts of any bank. If several accounts fit, the lowest key wins.
        const QVariant v = session_.SelectValue(
            QStringLiteral("SELECT c.sequencial_conta_corrente FROM praxo_fin.conta_corrente c"
                           "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"
                           " WHERE c.numero_conta = CAST(:numero AS bigint)"
                           "   AND (coalesce(CAST(:empresa AS integer), 0) = 0 OR c.codigo_empresa = CAST(:empresa AS integer))"
                           "   AND (coalesce(CAST(:banco AS integer), 0) = 0 OR a.codigo_banco = CAST(:banco AS integer))"
                           " ORDER BY c.sequencial_conta_corrente LIMIT 1"),
            {{QStringLiteral("numero"), form_.ValorCabecalho(QStringLiteral("NUMERO_CONTA"))},
             {QStringLiteral("empresa"), form_.ValorCabecalho(QStringLiteral("CODIGO_EMPRESA"))},
             {QStringLiteral("banco"), form_.ValorCabecalho(QStringLiteral("CODIGO_BANCO"))}});
        conta = v.isNull() ? 0 : v.toLongLong();
    }
    const QVariant tipo = session_.SelectValue(
        QStringLiteral("SELECT tipo_remessa FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = :conta"),
        {{QStringLiteral("conta"), conta}});
    return tipo.isNull() ? QString() : tipo.toString();
}

// Hands the account's remittance type back through `tipo` and picks the panel to match. An unknown
// account gives an empty type, which counts as not PlugBoleto.
void PainelRetornoPlugBoleto::AlternaPainelTipoRemessa(double conta, QString& tipo) {
    const QVariant v = session_.SelectValue(
        QStringLiteral("SELECT tipo_remessa FROM praxo_fin.conta_corrente WHERE sequencial_conta_corrente = :conta"),
        {{QStringLiteral("conta"), qlonglong(conta)}});
    tipo = v.isNull() ? QString() : v.toString();
    PainelPlugBoletoNaFrente = tipo == QLatin1String("PM") || tipo == QLatin1String("PA");
    ExibeBotoesSelecao(!PainelPlugBoletoNaFrente);
}

// Applies its rules in order, later ones overriding earlier ones. It works on the open dataset and
// the header, so both should be up to date before the call.
void PainelRetornoPlugBoleto::AtualizaBotoesPlugBoleto(bool consulta) {
    if (form_.ValorCabecalho(QStringLiteral("SITUACAO_PLUGBOLETO")).toString() == QLatin1String("Processado")) {
        // A processed return is closed to further work: the import button is locked too, and none
        // of the later rules run.
        for (EstadoControle* b : {&B_ProcessarRetorno, &B_ImportarArquivo, &B_ConsultaRetornoPlugBoleto, &B_ExcluiTituloPlugBoleto})
            b->Enabled = false;
        return;
    }
    // This step can only switch buttons off; having lines does not by itself switch any on.
    if (!CDS_RetornoPlugBoleto.Active() || CDS_RetornoPlugBoleto.IsEmpty())
        for (EstadoControle* b : {&B_ExcluiTituloPlugBoleto, &B_ProcessarRetorno, &B_ConsultaRetornoPlugBoleto})
            b->Enabled = false;
    // Comes after the empty check and can undo it: a return without lines whose header token
    // matches the stored one gets its three buttons back. Without a match, the consult button goes
    // off and the other two stay as they were.
    if (consulta) {
        const QVariant achado = session_.SelectValue(
            QStringLiteral("SELECT 1 FROM praxo_fin.retorno WHERE sequencial_retorno = :retorno"
                           "   AND token_retorno_plugboleto = CAST(:token AS text)"),
            {{QStringLiteral("retorno"), retorno()},
             {QStringLiteral("token"), form_.ValorCabecalho(QStringLiteral("TOKEN_RETORNO_PLUGBOLETO")).toString()}});
        const bool found = !achado.isNull();
        B_ConsultaRetornoPlugBoleto.Enabled = found;
        if (found)
            B_ProcessarRetorno.Enabled = B_ExcluiTituloPlugBoleto.Enabled = true;
    }
}

// Keeps a single log row in use per return: a repeated consult rewrites the oldest one and leaves
// its date as it was.
void PainelRetornoPlugBoleto::GravaLogConsultaPlugBoleto() {
    const qlonglong r = retorno();
    const QVariant existente = session_.SelectValue(
        QStringLiteral("SELECT id_log_retorno FROM praxo_fin.log_retorno WHERE sequencial_retorno = :retorno"
                       " ORDER BY id_log_retorno LIMIT 1"),
        {{QStringLiteral("retorno"), r}});
    // Counts the lines loaded in the dataset, not those in the table, so AbreLinhas has to run
    // first. A closed dataset counts as 0.
    const int registros = CDS_RetornoPlugBoleto.Active() ? CDS_RetornoPlugBoleto.RecordCount() : 0;
    if (!existente.isNull()) {
        session_.Execute(QStringLiteral("UPDATE praxo_fin.log_retorno SET arquivo = :arquivo, estrutura = 'OK',"
                                        " registros = :registros, importados = 0, rejeitados = 0 WHERE id_log_retorno = :id"),
                         {{QStringLiteral("arquivo"), form_.ArquivoImportado},
                          {QStringLiteral("registros"), registros},
                          {QStringLiteral("id"), existente.toLongLong()}});
        return;
    }
    session_.Execute(QStringLiteral("INSERT INTO praxo_fin.log_retorno (id_log_retorno, sequencial_retorno, data, arquivo,"
                                    " estrutura, registros, importados, rejeitados, processado, excluido)"
                                    " VALUES (nextval('praxo_fin.sq_log_retorno'), :retorno, LOCALTIMESTAMP(0), :arquivo,"
                                    " 'OK', :registros, 0, 0, 0, 0)"),
                     {{QStringLiteral("retorno"), r},
                      {QStringLiteral("arquivo"), form_.ArquivoImportado},
                      {QStringLiteral("registros"), registros}});
}

// Writes the status that AtualizaBotoesPlugBoleto looks for, but only to the table; the buttons
// react once the form's header carries the new value.
void PainelRetornoPlugBoleto::MarcaRetornoProcessadoPlugBoleto(qlonglong retornoProcessado) {
    session_.Execute(QStringLiteral("UPDATE praxo_fin.retorno SET situacao_plugboleto = 'Processado'"
                                    " WHERE sequencial_retorno = :retorno"),
                     {{QStringLiteral("retorno"), retornoProcessado}});
}

// Deletes whatever lines are listed under key 22 of clausula_in, so the caller must clear and fill
// that list first. An empty list deletes nothing.
void PainelRetornoPlugBoleto::ExcluiLinhasPlugBoleto() {
    session_.Execute(QStringLiteral("DELETE FROM praxo_fin.arquivo_retorno WHERE id_arquivo_retorno IN"
                                    " (SELECT CAST(numero AS bigint) FROM praxo.clausula_in WHERE chave = 22)"));
}

void PainelRetornoPlugBoleto::B_ConsultaRetornoPlugBoletoClick() {
    // The question is asked only when there are lines to lose; any answer other than 6 leaves
    // everything untouched.
    if (CDS_RetornoPlugBoleto.Active() && !CDS_RetornoPlugBoleto.IsEmpty()) {
        if (form_.ExibeMensagem(QStringLiteral("Deseja realmente sobrepor os registros já carregados?\r\rOBS: TODOS OS "
                                               "REGISTROS DESSE RETORNO SERÃO APAGADOS!"),
                                TtipoMensagem::confirmacao) != 6)
            return;
    }
    // Without a token there is nothing to ask the service for, so this stops before the label or
    // buttons change.
    if (form_.ValorCabecalho(QStringLiteral("TOKEN_RETORNO_PLUGBOLETO")).toString().isEmpty()) {
        ShowWarning(QStringLiteral("Arquivo de Retorno não foi Importado, Verifique!"));
        return;
    }
    LBL_SituacaoProcessamento.Visible = true;
    LBL_SituacaoProcessamento.Caption = QStringLiteral("Processo de Consulta de Títulos Iniciado... Aguarde!!");
    B_ConsultaRetornoPlugBoleto.Enabled = false;
    // The client replaces the return's lines in one transaction: a failed consult leaves
    // the lines that were there.
    consultaRetornoPlugBoleto(ConexoesPlugBoleto{session_, &session_}, form_.Cabecalho(), qryInserirConciliado,
                              qryInserirNaoConciliado);
    // The order matters: the lines are reloaded first so that the log records the new count and
    // the button rules see the new rows.
    AbreLinhas();
    GravaLogConsultaPlugBoleto();
    LBL_SituacaoProcessamento.Caption = QStringLiteral("Processo de Consulta de Títulos Concluido!");
    // The sleep blocks the calling thread for that many milliseconds; zero or less skips it.
    if (EsperaConsultaMs > 0)
        QThread::msleep(ulong(EsperaConsultaMs));
    LBL_SituacaoProcessamento.Visible = false;
    ShowInformation(QStringLiteral("Processo de Consulta de títulos no Plug Boleto concluído!"));
    // Passing true brings back the consult button switched off above, provided the token is stored
    // with the return.
    AtualizaBotoesPlugBoleto(true);
    B_ProcessarRetorno.Enabled = true;
}

// Edits only rows whose mark equals `substituir`, sparing the rest an edit and post, and leaves
// the cursor on the first row.
void PainelRetornoPlugBoleto::marcaSelecao(int novo, int substituir) {
    Dataset& d = CDS_RetornoPlugBoleto;
    d.DisableControls();
    for (d.First(); !d.Eof(); d.Next()) {
        Field& f = d.FieldByName(QStringLiteral("SELECIONA_EXCLUI"));
        if (f.AsInteger() == substituir) {
            d.Edit();
            f.SetAsInteger(novo);
            d.Post();
        }
    }
    d.First();
    d.EnableControls();
}

// With marks 0, 1, 0, marking all posts the first and third rows only; clearing them afterwards
// posts all three.
void PainelRetornoPlugBoleto::B_MarcarTodosPlugBoletoClick() { marcaSelecao(1, 0); }
void PainelRetornoPlugBoleto::B_DesmarcarTodosPlugBoletoClick() { marcaSelecao(0, 1); }

// Unlike marcaSelecao, this changes each row and then returns the cursor to where the user was, if
// that bookmark still holds.
void PainelRetornoPlugBoleto::B_InverterSelecaoPlugBoletoClick() {
    Dataset& d = CDS_RetornoPlugBoleto;
    const Dataset::Bookmark atual = d.GetBookmark();
    d.DisableControls();
    for (d.First(); !d.Eof(); d.Next()) {
        Field& f = d.FieldByName(QStringLiteral("SELECIONA_EXCLUI"));
        d.Edit();
        // Any nonzero mark counts as selected and becomes 0.
        f.SetAsInteger(f.AsInteger() != 0 ? 0 : 1);
        d.Post();
    }
    if (d.BookmarkValid(atual))
        d.GotoBookmark(atual);
    d.EnableControls();
}

void PainelRetornoPlugBoleto::B_ExcluiTituloPlugBoletoClick() {
    if (!Confirm(QStringLiteral("Deseja remover o(s) registro(s) selecionado(s) ?")))
        return;
    Dataset& d = CDS_RetornoPlugBoleto;
    d.DisableControls();
    // Ids left from an earlier deletion would otherwise be deleted along with the new selection.
    LimpaClausulaIn(session_, 22);
    for (d.First(); !d.Eof(); d.Next())
        if (d.FieldByName(QStringLiteral("SELECIONA_EXCLUI")).AsInteger() == 1)
            InsereClausulaIn(session_, 22, d.FieldByName(QStringLiteral("ID_ARQUIVO_RETORNO")).AsFloat());
    ExcluiLinhasPlugBoleto();
    d.EnableControls();
    // Reloading removes the deleted lines from view and resets the remaining marks to 0.
    AbreLinhas();
}

} // namespace praxo
