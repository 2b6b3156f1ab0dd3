/*
 * Settles the session's title lines with one bank movement through a modal dialog. Executa loads
 * lines and defaults, applies what the settlement type permits, then blocks in RunModal until
 * B_OKClick or B_CancelaClick closes the dialog. linhas_ is a snapshot whose order matches the
 * rows of DBGrid1, so carregaLinhas rebuilds both together after a change or removal. Field checks
 * refuse by showing a message and throwing Abort, which stops the handler before it writes.
 * gravado_ carries the result of GravaMovimento back to the caller of Executa.
 */
#include "TF_Recebimento_Titulo_Banco.h"

#include "ControlesDialogo.h"
#include "PainelConta.h"
#include "PesquisasLiquidacao.h"
#include "TF_Recebimento_Titulo_Banco_Detalhe.h"

#include "database/Session.h"
#include "forms/base/ExitRule.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ModalPresenter.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace praxo::liquidacao {

TF_Recebimento_Titulo_Banco::TF_Recebimento_Titulo_Banco(ContextoLiquidacao& contexto, QWidget* parent)
    : TFilter(parent), contexto_(contexto), dados_(contexto.session),
      detalhe_(new TF_Recebimento_Titulo_Banco_Detalhe(contexto, this)) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Banco"));
    setWindowTitle(QStringLiteral("Recebimento Título"));
    auto* grade = new QGridLayout(Body);
    conta_ = new PainelConta(contexto, dados_, false, Body, this);
    // These members point at the panel's own widgets, so a change made through Edit3 here is what
    // conta_ reads when it checks the account.
    Edit3 = conta_->Edit3, SB_Conta = conta_->SB_Conta;
    L_Conta = conta_->L_Conta, L_Banco = conta_->L_Banco, L_Agencia = conta_->L_Agencia;
    Edit5 = Campo(Body, "Edit5");
    Edit6 = Campo(Body, "Edit6");
    Edit7 = Campo(Body, "Edit7");
    L_Historico = Rotulo(Body, "L_Historico");
    L_Total = Rotulo(Body, "L_Total");
    L_Indice = Rotulo(Body, "L_Indice");
    DateEdit1 = new QDateEdit(Body);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DateEdit1->setCalendarPopup(true);
    SB_Historico = BotaoPesquisa(Edit5, QStringLiteral("SB_Historico"));
    SB_Especie = BotaoPesquisa(Edit6, QStringLiteral("SB_Especie"));
    auto comBotao = [&](QLineEdit* campo, QToolButton* botao) {
        auto* caixa = new QHBoxLayout;
        caixa->setContentsMargins(0, 0, 0, 0);
        caixa->addWidget(campo), caixa->addWidget(botao);
        return caixa;
    };
    // l is the running grid row: the account panel is placed at row 0, history at 1, species and
    // document at 2, date and total at 3, and the title group at 4.
    int l = 0;
    conta_->Coloca(*grade, l++);
    grade->addWidget(new QLabel(QStringLiteral("Histórico"), Body), l, 0), grade->addLayout(comBotao(Edit5, SB_Historico), l, 1);
    grade->addWidget(L_Historico, l, 2, 1, 3), ++l;
    grade->addWidget(new QLabel(QStringLiteral("Espécie"), Body), l, 0), grade->addLayout(comBotao(Edit6, SB_Especie), l, 1);
    grade->addWidget(new QLabel(QStringLiteral("Documento"), Body), l, 2), grade->addWidget(Edit7, l, 3), ++l;
    grade->addWidget(new QLabel(QStringLiteral("Data"), Body), l, 0), grade->addWidget(DateEdit1, l, 1);
    grade->addWidget(new QLabel(QStringLiteral("Total"), Body), l, 2), grade->addWidget(L_Total, l, 3);
    grade->addWidget(L_Indice, l, 4), ++l;

    auto* grupo = new QGroupBox(QStringLiteral("Títulos Selecionados"), Body);
    auto* caixa = new QVBoxLayout(grupo);
    // The six columns follow the order of the cells built in carregaLinhas; change both together.
    DBGrid1 = new QTableWidget(0, 6, grupo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Espécie"), QStringLiteral("Título"), QStringLiteral("Bruto"),
                                        QStringLiteral("Acréscimos"), QStringLiteral("Descontos"), QStringLiteral("Líquido")});
    // With editing off, a double click is free to open the line editor connected below.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    caixa->addWidget(DBGrid1);
    auto* botoes = new QHBoxLayout;
    B_Modifica = new QToolButton(grupo);
    B_Modifica->setObjectName(QStringLiteral("B_Modifica"));
    B_Modifica->setText(QStringLiteral("Modifica"));
    B_Exclui = new QToolButton(grupo);
    B_Exclui->setObjectName(QStringLiteral("B_Exclui"));
    B_Exclui->setText(QStringLiteral("Exclui"));
    botoes->addWidget(B_Modifica), botoes->addWidget(B_Exclui), botoes->addStretch();
    caixa->addLayout(botoes);
    grade->addWidget(grupo, l, 0, 1, 5);

    LigaSaida(Edit5, [this] { Edit5Exit(true); });
    LigaSaida(Edit7, [this] { Edit7Exit(); });
    // Click handlers refuse by throwing, and Qt does not support exceptions leaving a slot, so
    // each one runs inside RunGuarded.
    connect(B_Modifica, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_ModificaClick(); }); });
    connect(DBGrid1, &QTableWidget::doubleClicked, this, [this] { RunGuarded([this] { B_ModificaClick(); }); });
    connect(B_Exclui, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_ExcluiClick(); }); });
    connect(SB_Historico, &QToolButton::clicked, this, [this] { RunGuarded([this] { SB_HistoricoClick(); }); });
    connect(SB_Especie, &QToolButton::clicked, this, [this] { RunGuarded([this] { SB_EspecieClick(); }); });
}

// The order matters: the company's default history comes first, the settlement type may then
// replace it, and the account is looked up last, once Edit3 has its final text.
qint64 TF_Recebimento_Titulo_Banco::Executa() {
    Session& s = contexto_.session;
    DateEdit1->setDate(contexto_.dataBase);
    carregaLinhas();
    // One line shows its own title number, several show "DIVERSOS". With sequential numbering on,
    // this text is replaced below.
    Edit7->setText(linhas_.size() == 1 ? dados_.Titulo(linhas_.front().titulo)->numeroTitulo : QStringLiteral("DIVERSOS"));
    const QVariant historico = s.SelectValue(
        QStringLiteral("SELECT codigo_historico_recebimento FROM praxo_fis.empresa WHERE codigo_empresa = :e"),
        {{QStringLiteral("e"), contexto_.empresaLocal}});
    Edit5->setText(historico.isValid() ? historico.toString() : QString());
    Edit5Exit(false);
    const QVariant indice = s.SelectValue(
        QStringLiteral("SELECT i.descricao FROM praxo_fis.empresa e JOIN praxo_fin.indice i ON i.codigo_indice = e.codigo_indice "
                       "WHERE e.codigo_empresa = :e"),
        {{QStringLiteral("e"), contexto_.empresaLocal}});
    L_Indice->setText(indice.toString());

    // Showing: the movement key reserved as the document when documents are numbered.
    numeracao_ = dados_.Configuracao("gera_doc_sequencial_bancario");
    if (numeracao_) {
        // The key shown as the document is also handed to GravaMovimento as the movement's
        // sequencial, so the two start out equal.
        seqMovimento_ = dados_.ProximaChave("praxo_fin.sq_movimento_bancario");
        Edit7->setText(QString::number(seqMovimento_));
    }
    // With an operation other than "N" the account, species, date and removal are locked, while
    // the settlement type still decides on the history.
    const bool novo = operacao == QLatin1String("N");
    Edit3->setEnabled(novo), Edit6->setEnabled(novo), DateEdit1->setEnabled(novo), B_Exclui->setEnabled(novo);
    // The account search stays off unless a settlement type is found, the operation is "N" and
    // that type lets the account change.
    SB_Conta->setEnabled(false);
    if (const auto tipo = dados_.Tipo(contexto_.tipoBaixa)) {
        Edit3->setText(tipo->numeroConta);
        Editavel(Edit3, tipo->permiteAlterarConta);
        SB_Conta->setEnabled(novo && tipo->permiteAlterarConta);
        // Zero means the type sets no history of its own, so the company's default put in Edit5
        // above remains.
        if (tipo->codigoHistorico != 0)
            Edit5->setText(QString::number(tipo->codigoHistorico));
        // Run again because Edit5 may hold another code now, and the description and species shown
        // must belong to it.
        Edit5Exit(false);
        Editavel(Edit5, tipo->permiteAlterarHistorico);
        SB_Historico->setEnabled(tipo->permiteAlterarHistorico);
    }
    // Decided after the last Edit5Exit, since that call settles whether Edit6 may be edited.
    SB_Especie->setEnabled(novo && !Edit6->isReadOnly());
    if (!Edit3->text().trimmed().isEmpty())
        conta_->Edit3Exit(false);
    // Cleared before showing, so a dialog closed without a successful OK answers 0.
    gravado_ = 0;
    RunModal(*this);
    return gravado_;
}

// Replaces linhas_, so references and indexes taken from it before the call must not be used
// afterwards as if they still named the same line.
void TF_Recebimento_Titulo_Banco::carregaLinhas() {
    linhas_ = dados_.Linhas();
    DBGrid1->setRowCount(int(linhas_.size()));
    for (int i = 0; i < int(linhas_.size()); ++i) {
        const LinhaLiquidacao& l = linhas_[size_t(i)];
        // A title that is not found leaves its species and number cells blank, but the line's
        // amounts are still shown.
        const auto t = dados_.Titulo(l.titulo);
        const QStringList celulas{t ? t->codigoEspecie : QString(), t ? t->numeroTitulo : QString(), FormataValor(l.bruto),
                                  FormataValor(l.Acrescimos()), FormataValor(l.Descontos()), FormataValor(l.liquido)};
        Preenche(DBGrid1, i, celulas, 2);
    }
    if (!linhas_.empty())
        DBGrid1->selectRow(int(linhas_.size()) - 1);
    L_Total->setText(FormataValor(dados_.TotalLiquido()));
}

// usuario tells a user leaving the field from a call made while opening: an empty code is refused
// only in the first case.
void TF_Recebimento_Titulo_Banco::Edit5Exit(bool usuario) {
    const QString codigo = Edit5->text().trimmed();
    if (codigo.isEmpty()) {
        L_Historico->setText(QStringLiteral("-"));
        // Left empty by the clerk: refused, the focus stays; on opening the field is where
        // the clerk starts.
        if (usuario) {
            ShowError(QStringLiteral("Histórico Inexistente !"));
            throw Abort();
        }
        Edit5->setFocus();
        return;
    }
    bool ok = false;
    const int numero = codigo.toInt(&ok);
    // Text that is not an integer takes the same path as a code that is not found: description and
    // species are cleared and the species cannot be edited.
    const auto h = ok ? dados_.HistoricoBancario(numero) : std::nullopt;
    L_Historico->setText(h ? h->descricao : QString());
    // The history dictates the species, so whatever Edit6 held is overwritten each time this check
    // gets past the empty case.
    Edit6->setText(h ? h->especie : QString());
    Editavel(Edit6, h && h->permiteAlterarEspecie);
    SB_Especie->setEnabled(Edit6->isEnabled() && h && h->permiteAlterarEspecie);
}

void TF_Recebimento_Titulo_Banco::SB_HistoricoClick() {
    Edit5->setFocus();
    const QVariant codigo = AbrePesquisa(contexto_.session, this, PesquisaHistoricoBancario());
    if (codigo.isNull())
        return;
    Edit5->setText(codigo.toString());
    // Edit5Exit answers nothing and refuses by throwing, so the lambda itself has to report
    // success.
    RunFieldCheck(Edit5, [this] {
        Edit5Exit(true);
        return true;
    });
}

void TF_Recebimento_Titulo_Banco::SB_EspecieClick() {
    Edit6->setFocus();
    const QVariant especie = AbrePesquisa(contexto_.session, this, PesquisaEspecieMovimento());
    if (!especie.isNull())
        Edit6->setText(especie.toString());
}

// Answers true or throws Abort, never false. Duplicates are looked up only with sequential
// numbering on and an account already found, so B_OKClick checks the account first.
bool TF_Recebimento_Titulo_Banco::Edit7Exit() {
    if (numeracao_ && conta_->Sequencial() != 0 && dados_.DocumentoExiste(conta_->Sequencial(), Edit7->text(), Edit6->text())) {
        ShowError(QStringLiteral("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !"));
        throw Abort();
    }
    return true;
}

void TF_Recebimento_Titulo_Banco::B_ModificaClick() {
    const int linha = LinhaEscolhida(DBGrid1, linhas_.size());
    if (linha < 0)
        return;
    // The editor writes confirmed edits through a reference to this element, so linhas_ must not
    // be reloaded until it returns.
    detalhe_->AlteraRegistro(linhas_[size_t(linha)]);
    carregaLinhas();
    // carregaLinhas selects the last row. After editing row 0 of three, the selection would jump
    // to row 2 without this line.
    DBGrid1->selectRow(linha);
}

void TF_Recebimento_Titulo_Banco::B_ExcluiClick() {
    const int linha = LinhaAExcluir(DBGrid1, linhas_.size());
    if (linha < 0)
        return;
    // The row number serves as an index into linhas_ because carregaLinhas fills the two in the
    // same order.
    dados_.ExcluiLinha(linhas_[size_t(linha)].titulo);
    carregaLinhas();
}

void TF_Recebimento_Titulo_Banco::B_OKClick() {
    RunGuarded([this] {
        // Comes before any field is read, so that the checks below see the value of the field
        // still being edited.
        CommitFocusedEditor(*this);
        // An empty account skips the panel's check and is reported below together with the other
        // missing data.
        const bool temConta = !Edit3->text().trimmed().isEmpty();
        if (temConta && !conta_->Confere())
            throw Abort();
        if (!RunFieldCheck(Edit7, [this] { return Edit7Exit(); }))
            throw Abort();
        if (!temConta || Edit6->text().trimmed().isEmpty() || !DateEdit1->date().isValid()
            || Edit5->text().trimmed().isEmpty()) {
            ShowError(QStringLiteral("Falta Dados !"));
            throw Abort();
        }
        // toInt also fails on overflow, so both "12a" and a number too large for an int are
        // refused here instead of being stored as 0.
        bool ok = false;
        const int historico = Edit5->text().trimmed().toInt(&ok);
        if (!ok)
            throw Error(QStringLiteral("Histórico inválido: \"%1\" não é um número inteiro.").arg(Edit5->text().trimmed()));
        // Reached when B_ExcluiClick has removed every line while the dialog was open.
        if (linhas_.empty())
            throw Error(QStringLiteral("Nenhum título selecionado para a baixa !"));
        Movimento m;
        m.sequencial = seqMovimento_;
        m.contaCorrente = conta_->Sequencial();
        m.data = DateEdit1->date();
        m.codigoHistorico = historico;
        m.especie = Edit6->text();
        m.documento = Edit7->text();
        // If the write throws, the steps after it are skipped: gravado_ stays 0, the query is not
        // reactivated and the dialog is not closed.
        gravado_ = dados_.GravaMovimento(m, numeracao_);
        contexto_.reativaSql();
        done(Accepted);
    });
}

void TF_Recebimento_Titulo_Banco::B_CancelaClick() {
    gravado_ = 0;
    done(Rejected);
}

} // namespace praxo::liquidacao
