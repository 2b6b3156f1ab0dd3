// The approval of manual titles in the title editor (send, take back, remove an approval,
// the status colours and the locked fields) and the read-only receipt history page.
#include "TF_Titulo_Receber_Novo_Detalhe.h"

#include "TF_Titulo_Receber_Novo.h"
#include "TitleQuery.h"

#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"

#include "database/Query.h"
#include "database/RecordChanges.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "database/Transaction.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo {
namespace {

// One approval status: its code in the title row, and the background and text colours as style
// sheet values.
struct Situacao {
    const char* codigo;
    const char* fundo;
    const char* texto;
};
// Blue for one in preparation (and for none), yellow waiting, green approved, red reproved.
const Situacao kSituacoes[] = {
    {"P", "#2B78E4", "white"}, {"N", "yellow", "black"}, {"A", "#009E0F", "white"}, {"R", "red", "white"},
};

// Collects the receipts of one title from three sources. The first part reads direct receipts with
// their bank movement, and the second reads receipts by cheque. The third yields a single line
// from the title itself, when it is settled but has no row in either receipt table. The outer
// joins keep receipts that have no movement or cheque. Column names come from the first part, so
// all three must keep the same order; ORDER BY 1, 7 means date, then bank. Cheque accounts are
// reduced to digits, "12.345-6" becoming 123456, and one with no digits becomes 0.
const char* kSqlBaixa = R"SQL(
SELECT r.data, mb.data AS data_liquidacao, r.codigo_tipo_baixa AS tipo_baixa, CAST(tb.descricao AS varchar(30)) AS descricao_baixa,
       CAST(mb.codigo_especie_movimento AS varchar(3)) AS especie, CAST(coalesce(mb.documento, '0') AS varchar(40)) AS documento,
       coalesce(ag.codigo_banco, 0) AS banco, CAST(ag.codigo_agencia AS varchar(10)) AS agencia, coalesce(cc.numero_conta, 0) AS conta,
       'Aprovação' AS situacao, r.valor_bruto AS valor, coalesce(r.acrescimo1, 0) + coalesce(r.acrescimo2, 0) AS acrescimos,
       coalesce(r.desconto1, 0) + coalesce(r.desconto2, 0) AS descontos, r.valor_liquido, CAST(r.usuario AS varchar(30)) AS usuario
  FROM praxo_fin.recebimento_titulo r
  LEFT JOIN praxo_fin.tipo_baixa tb ON tb.codigo_tipo_baixa = r.codigo_tipo_baixa
  LEFT JOIN praxo_fin.movimento_bancario mb ON mb.sequencial_movimento_bancario = r.sequencial_movimento_bancario
  LEFT JOIN praxo_fin.conta_corrente cc ON cc.sequencial_conta_corrente = mb.sequencial_conta_corrente
  LEFT JOIN praxo_fin.agencia ag ON ag.sequencial_agencia = cc.sequencial_agencia
 WHERE r.sequencial_titulo_receber = :sequencial
UNION ALL
SELECT CAST(rc.data AS date), NULL, rc.codigo_tipo_baixa, CAST(tb.descricao AS varchar(30)), 'PRE',
       CAST(ch.numero_cheque AS varchar(40)), coalesce(ch.codigo_banco, 0), CAST(ch.codigo_agencia AS varchar(10)),
       coalesce(CAST(nullif(regexp_replace(coalesce(ch.numero_conta, ''), '[^0-9]', '', 'g'), '') AS numeric), 0),
       'Aprovação', rc.valor_bruto, coalesce(rc.acrescimo1, 0) + coalesce(rc.acrescimo2, 0),
       coalesce(rc.desconto1, 0) + coalesce(rc.desconto2, 0), rc.valor_liquido, CAST(NULL AS varchar(30))
  FROM praxo_fin.recebimento_titulo_cheque rc
  LEFT JOIN praxo_fin.tipo_baixa tb ON tb.codigo_tipo_baixa = rc.codigo_tipo_baixa
  LEFT JOIN praxo_fin.link_recebimento_cheque l ON l.id_recebimento_titulo_cheque = rc.id_recebimento_titulo_cheque
  LEFT JOIN praxo_fin.cheque_pre ch ON ch.sequencial_cheque_pre = l.sequencial_cheque_pre
 WHERE rc.sequencial_titulo_receber = :sequencial
UNION ALL
SELECT t.data_baixa, NULL, NULL, NULL, 'BAI', CAST(t.numero_titulo AS varchar(40)), 0, NULL, 0, 'Aprovação', t.valor, 0, 0,
       t.valor_recebido, CAST(t.usuario_baixa AS varchar(30))
  FROM praxo_fin.titulo_receber t
 WHERE t.sequencial_titulo_receber = :sequencial AND t.data_baixa IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM praxo_fin.recebimento_titulo r WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber)
   AND NOT EXISTS (SELECT 1 FROM praxo_fin.recebimento_titulo_cheque r WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber)
 ORDER BY 1, 7
)SQL";

} // namespace

// Builds the receipt history page and returns it for the caller to place. It also creates the
// approval label and status panel, which live in the window body and not on the page, so it has to
// run before ConfiguraAprovacao or ColoreSituacaoAprovacao. The query is only prepared here;
// ReabreHistorico opens it.
QWidget* TF_Titulo_Receber_Novo_Detalhe::montaPaginaHistorico() {
    baixas_ = std::make_unique<Query>(session_, QStringLiteral("Q_Baixa"));
    Q_Baixa = baixas_.get();
    Q_Baixa->SQL = QString::fromUtf8(kSqlBaixa);
    // The captions are set after each opening, when the result's fields can be found. A column
    // missing from the result is skipped.
    Q_Baixa->AfterOpen = [](Dataset& d) {
        const struct {
            const char* field;
            const char* caption;
        } colunas[] = {{"DATA", "Recebimento"}, {"DATA_LIQUIDACAO", "Crédito Conta"}, {"TIPO_BAIXA", "Tipo Baixa"},
                       {"DESCRICAO_BAIXA", "Descrição"}, {"ESPECIE", "Espécie"}, {"DOCUMENTO", "Documento"},
                       {"BANCO", "Banco"}, {"AGENCIA", "Agência"}, {"CONTA", "Conta"}, {"SITUACAO", "Situação"},
                       {"VALOR", "Valor"}, {"ACRESCIMOS", "Acréscimos"}, {"DESCONTOS", "Descontos"},
                       {"VALOR_LIQUIDO", "Valor Líquido"}, {"USUARIO", "Usuário"}};
        for (const auto& c : colunas)
            if (Field* f = d.FindField(QLatin1String(c.field)))
                f->DisplayLabel = QString::fromUtf8(c.caption);
    };
    TabSheet_HistoricoRecebimento = new QWidget(PageControl1);
    TabSheet_HistoricoRecebimento->setObjectName(QStringLiteral("TabSheet_HistoricoRecebimento"));
    auto* layout = new QVBoxLayout(TabSheet_HistoricoRecebimento);
    Grid_Baixa = new TDBGrid(*Q_Baixa, TabSheet_HistoricoRecebimento);
    Grid_Baixa->setObjectName(QStringLiteral("Grid_Baixa"));
    Grid_Baixa->SetReadOnly(true);
    layout->addWidget(Grid_Baixa);
    layout->addWidget(montaResumoMoedas(TabSheet_HistoricoRecebimento));

    // The approval status beside the toolbar button.
    Panel_SituacaoAprovacao = new QLabel(Body);
    Panel_SituacaoAprovacao->setObjectName(QStringLiteral("Panel_SituacaoAprovacao"));
    Panel_SituacaoAprovacao->setAlignment(Qt::AlignCenter);
    Label_Usuarios = new QLabel(QStringLiteral("Aprovação"), Body);
    Label_Usuarios->setObjectName(QStringLiteral("Label_Usuarios"));
    // The two labels go to the top of the body, status first. This depends on the body having a
    // vertical layout; with another kind they are not inserted in it.
    if (auto* corpo = qobject_cast<QVBoxLayout*>(Body->layout())) {
        corpo->insertWidget(0, Panel_SituacaoAprovacao);
        corpo->insertWidget(1, Label_Usuarios);
    }
    connect(B_EnviarAprovacao, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_EnviarAprovacaoClick(); }); });
    return TabSheet_HistoricoRecebimento;
}

// Reloads the receipts for the title now in the row. The query is closed first so that it runs
// again with the new key, and the currency summary is refreshed with it.
void TF_Titulo_Receber_Novo_Detalhe::ReabreHistorico() {
    Q_Baixa->Close();
    Q_Baixa->ParamByName(QStringLiteral("sequencial"), value(QStringLiteral("CHAVE")));
    Q_Baixa->Open();
    ReabreResumo();
}

// Approval applies only when the company parameter demands it, the title is manual and its origin
// is "D". If one of the three fails, the button and both labels are hidden and the rest is
// skipped.
void TF_Titulo_Receber_Novo_Detalhe::ConfiguraAprovacao() {
    const bool exige = Q_Parametros.value(QStringLiteral("OBRIG_APROV_RECEBER_MANUAIS")).toInt() == 1 &&
                       value(QStringLiteral("MANUAL")).toInt() == 1 && text(QStringLiteral("ORIGEM")) == QLatin1String("D");
    SetToolButtonVisible(B_EnviarAprovacao, exige);
    Panel_SituacaoAprovacao->setVisible(exige);
    Label_Usuarios->setVisible(exige);
    if (!exige)
        return;
    ColoreSituacaoAprovacao();
    const bool pendente = text(QStringLiteral("SITUACAO_APROVACAO")).trimmed() == QLatin1String("P");
    // The caption is more than text: B_EnviarAprovacaoClick compares it with "Enviar Aprovação" to
    // choose the direction. A changed wording must be changed there as well.
    B_EnviarAprovacao->setText(pendente ? QStringLiteral("Enviar Aprovação") : QStringLiteral("Retornar Edição"));
    B_EnviarAprovacao->setToolTip(pendente ? QStringLiteral("Enviar Título para Aprovação")
                                           : QStringLiteral("Retornar Enviar Título Edição"));
}

// Paints the status panel from the title row. With "N", for example, the table gives a yellow
// background with black text. A code not in the table leaves the previous colours in place.
void TF_Titulo_Receber_Novo_Detalhe::ColoreSituacaoAprovacao() {
    Label_Usuarios->setText(QStringLiteral("Aprovação"));
    QString situacao = text(QStringLiteral("SITUACAO_APROVACAO")).trimmed();
    // A title without a status is painted as one in preparation.
    if (situacao.isEmpty())
        situacao = QStringLiteral("P");
    if (situacao == QLatin1String("R"))
        Label_Usuarios->setText(QStringLiteral("Reprovação"));
    for (const Situacao& s : kSituacoes)
        if (situacao == QLatin1String(s.codigo))
            Panel_SituacaoAprovacao->setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                                                       .arg(QLatin1String(s.fundo), QLatin1String(s.texto)));
    Panel_SituacaoAprovacao->setText(text(QStringLiteral("DESCRICAO_SITUACAO_APROVACAO")));
    // The plain status code is kept as a property, so it can be read without interpreting colours
    // or the description.
    Panel_SituacaoAprovacao->setProperty("situacao", situacao);
}

// Locks or unlocks the title by feeding RegrasControles a made-up situation instead of setting
// controls one by one. True presents the title as being inserted with origin "D"; false presents
// it as not being inserted, with origin "F". The remaining inputs are the real ones, so the other
// rules still count.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaEdicaoTitulo(bool habilita) {
    TitleControlInput in;
    in.inserting = habilita;
    in.origem = habilita ? QStringLiteral("D") : QStringLiteral("F");
    in.adiantamentoFornecedor = lista_.AdiantamentoFornecedorDetalhe;
    in.especieCobrancaParametro = Q_Parametros.value(QStringLiteral("CODIGO_ESPECIE_COBRANCA")).toDouble() != 0;
    aplicaEstados(RegrasControles(in));
}

// Sends the title for approval, or brings it back to preparation. The order matters: pending edits
// are saved, the stored status is checked, the user confirms, the database is updated, and only
// then do the row and the screen follow.
void TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick() {
    TitleQuery& q = *lista_.Q_Titulo_Receber;
    // Unsaved changes are stored first, so that the approval concerns what the user sees. Return
    // titles are not saved here. If saving ended the edit state, it is resumed.
    if (inEdit()) {
        if (!TituloDevolucao() && RegistroAlterado(&q))
            Grava();
        if (!inEdit())
            q.Edit();
    }
    const QVariant chave = value(QStringLiteral("CHAVE"));
    // The status is read from the database because another user may have changed it since the row
    // was loaded. One string carries two answers: the first character tells whether the title is
    // settled and the rest is the status, so "0N" is an open title awaiting approval.
    const auto atual = session_.SelectValue(
        QStringLiteral("SELECT concat(CASE WHEN data_baixa IS NULL THEN '0' ELSE '1' END, coalesce(situacao_aprovacao, ''))"
                       "  FROM praxo_fin.titulo_receber WHERE sequencial_titulo_receber = :t"),
        {{QStringLiteral("t"), chave}}).toString();
    // Either source is enough to refuse: a settlement date in the database or one in the loaded
    // row.
    if (atual.startsWith(QLatin1Char('1')) || !value(QStringLiteral("DATA_BAIXA")).isNull()) {
        ShowError(QStringLiteral("Operação não permitida! O Título já foi baixado."));
        return;
    }
    const QString situacao = atual.mid(1).trimmed();
    // A title awaiting approval is refused in both directions, whatever the button says.
    if (situacao == QLatin1String("N")) {
        ShowError(QStringLiteral("Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo de "
                                 "Aprovação para Reabrir e realizar novas alterações!."));
        return;
    }
    // The direction comes from the button's caption, as set by ConfiguraAprovacao or by the last
    // successful click.
    const bool envia = B_EnviarAprovacao->text() == QStringLiteral("Enviar Aprovação");
    const QString pergunta = situacao == QLatin1String("A")
                                 ? QStringLiteral("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?")
                                 : QStringLiteral("Deseja ") +
                                       (envia ? QStringLiteral("Enviar para Aprovação") : QStringLiteral("Retornar para Edição")) +
                                       QStringLiteral(" o Título à Receber?");
    if (!Confirm(pergunta))
        return;
    // Sending stores "N", waiting; bringing back stores "P", in preparation, which is also how an
    // approval is removed.
    const QString nova = envia ? QStringLiteral("N") : QStringLiteral("P");
    try {
        // The status and the approval report are written together: a failing report
        // leaves the title as it was.
        Transaction transacao(session_);
        // The approval date and user are cleared in both directions, since an earlier approval
        // does not cover the new state.
        session_.Execute(QStringLiteral("UPDATE praxo_fin.titulo_receber SET situacao_aprovacao = :s, data_aprovacao = NULL,"
                                        " usuario_aprovacao = NULL WHERE sequencial_titulo_receber = :t"),
                         {{QStringLiteral("s"), nova}, {QStringLiteral("t"), chave}});
        // Only sending produces the report; going back to preparation changes the status alone.
        if (envia)
            lista_.GeraRelatorio(chave.toDouble(), DataHoraServidor(session_).date(), true);
        transacao.Commit();
    } catch (const Abort&) {
        // An Abort is passed on as it is, so it does not appear as a failed sending.
        throw;
    } catch (const std::exception& e) {
        // Returning here leaves the caption, the row and the locks as they were, in step with the
        // unchanged status.
        ShowError(QStringLiteral("Falha ao enviar o Título à Receber para Aprovação. Erro: ") + QString::fromUtf8(e.what()));
        return;
    }
    // The button now offers the opposite action, so the next click reads the other direction from
    // it.
    B_EnviarAprovacao->setText(envia ? QStringLiteral("Retornar Edição") : QStringLiteral("Enviar Aprovação"));
    B_EnviarAprovacao->setToolTip(envia ? QStringLiteral("Retornar Enviar Título Edição") : QStringLiteral("Enviar Título para Aprovação"));
    // Copies the new status into the loaded row, which the UPDATE did not touch. The edit rules
    // are suspended meanwhile, because these are not changes made by the user.
    lista_.SemRegras([&] {
        if (!inEdit())
            q.Edit();
        q.FieldByName(QStringLiteral("SITUACAO_APROVACAO")).SetValue(nova);
        q.FieldByName(QStringLiteral("DESCRICAO_SITUACAO_APROVACAO"))
            .SetValue(envia ? QStringLiteral("Aguardando Aprovação") : QStringLiteral("Pendente"));
        // These columns are looked up with FindField because the query may not have them; a
        // missing one is skipped.
        for (const char* f : {"USUARIO_APROVA", "DATA_APROVA"})
            if (Field* campo = q.FindField(QLatin1String(f)))
                campo->Clear();
        if (Field* campo = q.FindField(QStringLiteral("SITUACAO_APROVA")))
            campo->SetValue(nova);
        q.Post();
    });
    // The database already holds the new status, so the row's pending changes are marked as
    // applied once it has been posted.
    q.CommitUpdates();
    // The post ended the edit state; the editor returns to it before the colours and locks are
    // refreshed.
    if (!inEdit())
        q.Edit();
    ColoreSituacaoAprovacao();
    // A title sent for approval is locked, and one brought back is opened for changes again.
    HabilitaEdicaoTitulo(!envia);
}

} // namespace praxo
