/*
 * Runs the cheque printing screen: the user picks bank, branch and account, sees that account's
 * print list and prints cheques, backs, copies, a listing and receipts. The three exit checks
 * resolve the typed codes in that order into seq_agencia and seq_conta, and the queries of the
 * list depend on seq_conta. Changes go to the work list in the database, after which abreLista
 * reads the grid again and refreshes the buttons and the total. B_PrintClick is the full run, and
 * its order matters because the later steps read what the earlier ones stored.
 */
#include "TF_Impressao_Cheque_Fresquin.h"

#include "ChequeBack.h"
#include "ChequeCopies.h"
#include "ChequeListing.h"
#include "ChequePrinting.h"
#include "TF_Impressao_Cheque_Adiciona_Fresquin.h"
#include "TF_Impressao_Cheque_Fresquin_Numero.h"
#include "TF_Impressao_Cheque_Modifica_Fresquin.h"
#include "TF_Relatorio_Recibo.h"

#include "database/Query.h"
#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "forms/base/ExitRule.h"
#include "forms/base/BotaoPesquisa.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ModalPresenter.h"
#include "forms/base/PagedReport.h"
#include "forms/base/TF_Preview.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Field.h"
#include "platform/NumberFormat.h"
#include "platform/TextPrinter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QSpinBox>
#include <QScopeGuard>
#include <QToolButton>

#include <algorithm>

namespace praxo {

namespace {

QToolButton* botao(QWidget* parent, const char* nome, const QString& texto) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(nome));
    b->setText(texto);
    return b;
}

// The range starts at 0, which the checks of this screen treat as a field not filled in.
QSpinBox* numero(QWidget* parent, const char* nome, int maximo) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(nome));
    s->setRange(0, maximo);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return s;
}

// Shows a name found by a lookup. It takes neither typing nor focus, so tabbing goes straight from
// one code field to the next.
QLineEdit* nome(QWidget* parent, const char* objeto) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(objeto));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

TF_Impressao_Cheque_Fresquin::TF_Impressao_Cheque_Fresquin(Session& session, QWidget* parent)
    : TF_Single_Form(parent), session_(session), impressora_(std::make_unique<TextPrinter>()) {
    // The widgets and the query must exist before ajustaBotoes looks at them; it does not touch
    // lista_, which is created only afterwards.
    build();
    ajustaBotoes();
    lista_ = std::make_unique<cheque::ChequeWorkList>(session_);
    modifica_ = new TF_Impressao_Cheque_Modifica_Fresquin(this);
    // The preview is reached through a callable member, so b_relacaoClick does not depend on the
    // window that shows the report.
    MostraRelatorio = [](const PagedReport& r) {
        TF_Preview preview;
        preview.Execute(r);
    };
    ImprimeRelatorio = [](const PagedReport& r) {
        QPrinter printer;
        r.Imprime(printer);
    };
}

TF_Impressao_Cheque_Fresquin::~TF_Impressao_Cheque_Fresquin() {
    delete DBGrid1;  // the grid reads the list's query, which goes first
    // The list's rows go with the screen; a failure reaches the error window.
    if (lista_)
        RunGuarded([this] { lista_->Drop(); });
}

void TF_Impressao_Cheque_Fresquin::build() {
    setObjectName(QStringLiteral("F_Impressao_Cheque_Fresquin"));
    setWindowTitle(QStringLiteral("Impressão dos Cheques"));
    B_Print = AddToolButton(QStringLiteral("B_Print"), QStringLiteral("&Cheque"), {}, B_Sair);
    b_verso = AddToolButton(QStringLiteral("b_verso"), QStringLiteral("&Verso"), {}, B_Sair);
    SpeedButton1 = AddToolButton(QStringLiteral("SpeedButton1"), QStringLiteral("Cóp&ia "), {}, B_Sair);
    b_relacao = AddToolButton(QStringLiteral("b_relacao"), QStringLiteral("&Relação"), {}, B_Sair);
    SpeedButton2 = AddToolButton(QStringLiteral("SpeedButton2"), QStringLiteral("Reci&bo"), {}, B_Sair);
    B_selecionar = AddToolButton(QStringLiteral("B_selecionar"), QStringLiteral("Selecio&nar Todos"), {}, B_Sair);

    auto* grade = new QGridLayout(Body);
    LumbraSpinEdit1 = numero(Body, "LumbraSpinEdit1", 9999);
    b_conta = botao(Body, "b_conta", QStringLiteral("..."));
    Edit2 = nome(Body, "Edit2");
    Edit1 = new QLineEdit(Body);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(10);
    SpeedButton3 = botao(Body, "SpeedButton3", QStringLiteral("..."));
    Edit3 = nome(Body, "Edit3");
    LumbraSpinEdit2 = numero(Body, "LumbraSpinEdit2", 2147483647);
    SpeedButton4 = botao(Body, "SpeedButton4", QStringLiteral("..."));
    Edit4 = nome(Body, "Edit4");
    auto* numeracao = new QGroupBox(QStringLiteral("Numeração de Cheques"), Body);
    numeracao->setObjectName(QStringLiteral("GroupBox1"));
    auto* gn = new QGridLayout(numeracao);
    LumbraSpinEdit3 = numero(numeracao, "LumbraSpinEdit3", 2147483647);
    LumbraSpinEdit4 = numero(numeracao, "LumbraSpinEdit4", 2147483647);
    // Together with an initial number of 0 this is the open range: LinhasDaFaixa then allows
    // 1,000,000 rows. LumbraSpinEdit1Exit restores the same two values.
    LumbraSpinEdit4->setValue(999999);
    gn->addWidget(new QLabel(QStringLiteral("Inicial"), numeracao), 0, 0), gn->addWidget(LumbraSpinEdit3, 0, 1);
    gn->addWidget(new QLabel(QStringLiteral("Final"), numeracao), 0, 2), gn->addWidget(LumbraSpinEdit4, 0, 3);
    b_executa = botao(Body, "b_executa", QStringLiteral("Executa"));
    b_executa->setToolTip(QStringLiteral("Executa a consulta"));
    b_adiciona = botao(Body, "b_adiciona", QStringLiteral("&Adiciona"));
    b_modifica = botao(Body, "b_modifica", QStringLiteral("&Modifica"));
    b_exclui = botao(Body, "b_exclui", QStringLiteral("&Exclui"));
    L_ValorTotal = new QLabel(Body);
    L_ValorTotal->setObjectName(QStringLiteral("L_ValorTotal"));
    // The query is created before the grid, which is bound to it by reference, and has no SQL
    // until abreLista opens it.
    TB_Work_Cheque = std::make_unique<Query>(session_, QStringLiteral("TB_Work_Cheque"));
    DBGrid1 = new TDBGrid(*TB_Work_Cheque, Body);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    // selectedRows reports only rows selected in full, so whole-row selection is what makes
    // SpeedButton2Click and MovimentosSelecionados see the cheques picked. Extended mode allows
    // several at a time.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);

    grade->addWidget(new QLabel(QStringLiteral("Banco"), Body), 0, 0), grade->addWidget(LumbraSpinEdit1, 0, 1);
    grade->addWidget(b_conta, 0, 2), grade->addWidget(Edit2, 0, 3, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Agência"), Body), 1, 0), grade->addWidget(Edit1, 1, 1);
    grade->addWidget(SpeedButton3, 1, 2), grade->addWidget(Edit3, 1, 3, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Conta"), Body), 2, 0), grade->addWidget(LumbraSpinEdit2, 2, 1);
    grade->addWidget(SpeedButton4, 2, 2), grade->addWidget(Edit4, 2, 3, 1, 3);
    grade->addWidget(numeracao, 3, 0, 1, 4), grade->addWidget(b_executa, 3, 4);
    grade->addWidget(DBGrid1, 4, 0, 1, 6);
    grade->addWidget(b_adiciona, 5, 0), grade->addWidget(b_modifica, 5, 1), grade->addWidget(b_exclui, 5, 2);
    grade->addWidget(new QLabel(QStringLiteral("Valor Total"), Body), 5, 3), grade->addWidget(L_ValorTotal, 5, 4);
    // The names of the bank, branch and account take the room; the codes are short.
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 2);

    // Turns a member function into a click handler that runs inside RunGuarded, so an Abort or a
    // database error raised by it does not escape into Qt's event loop. The member pointer is
    // copied into the lambda and outlives this method.
    auto guard = [this](auto handler) { return [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); }; };
    // Tied as exit rules: the field the focus only passes through while a refused one takes
    // it back does not run its own check (and show a second, misleading message).
    LigaSaida(LumbraSpinEdit1, [this] { LumbraSpinEdit1Exit(); });
    LigaSaida(Edit1, [this] { Edit1Exit(); });
    LigaSaida(LumbraSpinEdit2, [this] { LumbraSpinEdit2Exit(); });
    connect(b_conta, &QToolButton::clicked, this, guard(&TF_Impressao_Cheque_Fresquin::b_contaClick));
    connect(SpeedButton3, &QToolButton::clicked, this, guard(&TF_Impressao_Cheque_Fresquin::SpeedButton3Click));
    connect(SpeedButton4, &QToolButton::clicked, this, guard(&TF_Impressao_Cheque_Fresquin::SpeedButton4Click));
    connect(b_executa, &QToolButton::clicked, this, guard(&TF_Impressao_Cheque_Fresquin::b_executaClick));
    connect(b_adiciona, &QToolButton::clicked, this, guard(&TF_Impressao_Cheque_Fresquin::b_adicionaClick));
    connect(b_modifica, &QToolButton::clicked, this, guard(&TF_Impressao_Cheque_Fresquin::b_modificaClick));
    connect(b_exclui, &QToolButton::clicked, this, guard(&TF_Impressao_Cheque_Fresquin::b_excluiClick));
    connect(B_selecionar, &QToolButton::clicked, this, guard(&TF_Impressao_Cheque_Fresquin::B_selecionarClick));
    connect(B_Print, &QToolButton::clicked, this, guard(&TF_Impressao_Cheque_Fresquin::B_PrintClick));
    connect(b_verso, &QToolButton::clicked, this, guard(&TF_Impressao_Cheque_Fresquin::b_versoClick));
    connect(SpeedButton1, &QToolButton::clicked, this, guard(&TF_Impressao_Cheque_Fresquin::SpeedButton1Click));
    connect(b_relacao, &QToolButton::clicked, this, guard(&TF_Impressao_Cheque_Fresquin::b_relacaoClick));
    connect(SpeedButton2, &QToolButton::clicked, this, guard(&TF_Impressao_Cheque_Fresquin::SpeedButton2Click));
    DBGrid1->OnDblClick = [this] { RunGuarded([this] { DBGrid1DblClick(); }); };
}

// The result is always false, so an exit check can show the message, return the focus and report
// the refusal in a single return statement.
bool TF_Impressao_Cheque_Fresquin::recusaCampo(QWidget* campo, const QString& mensagem) {
    ShowError(mensagem);
    campo->setFocus();
    return false;
}

// Checks the bank and then, when it has a default account, fills in branch and account by running
// the other two exit checks. Returns false if any of the three refuses its value.
bool TF_Impressao_Cheque_Fresquin::LumbraSpinEdit1Exit() {
    // The range goes back to its starting values before the account is checked, because
    // LumbraSpinEdit2Exit proposes a number only while the initial one is 0. A number left from
    // the former bank would block the proposal.
    LumbraSpinEdit3->setValue(0);
    LumbraSpinEdit4->setValue(999999);
    const int banco = LumbraSpinEdit1->value();
    if (banco == 0)
        return true;
    Query q(session_);
    q.SQL = QStringLiteral("SELECT nome, seq_conta_corrente_default FROM praxo_fin.banco WHERE codigo_banco = :banco");
    q.ParamByName(QStringLiteral("banco"), banco);
    q.Open();
    if (q.Eof())
        return recusaCampo(LumbraSpinEdit1, QStringLiteral("Banco Inexistente !"));
    Edit2->setText(q.FieldByName(QStringLiteral("nome")).AsString());
    // The branch and account on the screen belonged to the previous bank. Texts and keys are
    // cleared together, so no old key stays behind an empty field.
    Edit1->clear();
    Edit3->clear();
    LumbraSpinEdit2->setValue(0);
    Edit4->clear();
    seq_agencia = 0;
    seq_conta = 0;
    if (q.FieldByName(QStringLiteral("seq_conta_corrente_default")).IsNull())
        return true;
    Query conta(session_);
    conta.SQL = QStringLiteral(
        "SELECT a.codigo_agencia, c.numero_conta FROM praxo_fin.conta_corrente c"
        "  JOIN praxo_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia"
        " WHERE c.sequencial_conta_corrente = :conta");
    conta.ParamByName(QStringLiteral("conta"), q.FieldByName(QStringLiteral("seq_conta_corrente_default")).AsFloat());
    conta.Open();
    if (conta.Eof())
        return true;
    Edit1->setText(conta.FieldByName(QStringLiteral("codigo_agencia")).AsString());
    // Setting the text does not move the focus, so the check is called directly. It must pass
    // before the account is looked up, since it sets the seq_agencia that LumbraSpinEdit2Exit
    // searches by.
    if (!Edit1Exit())
        return false;
    LumbraSpinEdit2->setValue(int(conta.FieldByName(QStringLiteral("numero_conta")).AsFloat()));
    return LumbraSpinEdit2Exit();
}

bool TF_Impressao_Cheque_Fresquin::Edit1Exit() {
    // Cleared before anything else, so an empty or refused code does not leave the key of the
    // earlier branch in force. The same is done with seq_conta in LumbraSpinEdit2Exit.
    seq_agencia = 0;
    const QString agencia = Edit1->text().trimmed();
    if (agencia.isEmpty())
        return true;
    Query q(session_);
    q.SQL = QStringLiteral("SELECT sequencial_agencia, nome FROM praxo_fin.agencia"
                           " WHERE codigo_banco = :banco AND codigo_agencia = :agencia");
    // Branch codes are looked up within the bank on the screen, so the bank has to be filled in
    // first.
    q.ParamByName(QStringLiteral("banco"), LumbraSpinEdit1->value());
    q.ParamByName(QStringLiteral("agencia"), agencia);
    q.Open();
    if (q.Eof())
        return recusaCampo(Edit1, QStringLiteral("Agência Inexistente !"));
    seq_agencia = qint64(q.FieldByName(QStringLiteral("sequencial_agencia")).AsFloat());
    Edit3->setText(q.FieldByName(QStringLiteral("nome")).AsString());
    return true;
}

// Finds the account by its number within seq_agencia, so Edit1Exit must have run for the branch
// shown. Number 0 is accepted and leaves seq_conta at 0, meaning no account.
bool TF_Impressao_Cheque_Fresquin::LumbraSpinEdit2Exit() {
    seq_conta = 0;
    const int numeroConta = LumbraSpinEdit2->value();
    if (numeroConta == 0)
        return true;
    Query q(session_);
    q.SQL = QStringLiteral("SELECT sequencial_conta_corrente, nome FROM praxo_fin.conta_corrente"
                           " WHERE sequencial_agencia = :agencia AND numero_conta = :numero");
    q.ParamByName(QStringLiteral("agencia"), seq_agencia);
    q.ParamByName(QStringLiteral("numero"), numeroConta);
    q.Open();
    if (q.Eof())
        return recusaCampo(LumbraSpinEdit2, QStringLiteral("Conta Inexistente !"));
    Edit4->setText(q.FieldByName(QStringLiteral("nome")).AsString());
    seq_conta = qint64(q.FieldByName(QStringLiteral("sequencial_conta_corrente")).AsFloat());
    // A number the user has already typed is kept; only 0 is replaced. If the highest cheque of
    // the account is 1500, the field gets 1501.
    if (LumbraSpinEdit3->value() == 0) {
        const qint64 proximo = cheque::ProximoNumeroCheque(session_, seq_conta);
        // 0 means the account has no numeric cheque yet, and the field stays at 0 for the user to
        // fill. The number is limited to the field's maximum before the cast, because it may have
        // more digits than an int can hold.
        if (proximo > 0)
            LumbraSpinEdit3->setValue(int(std::min<qint64>(proximo, LumbraSpinEdit3->maximum())));
    }
    return true;
}

void TF_Impressao_Cheque_Fresquin::b_contaClick() {
    LumbraSpinEdit1->setFocus();
    const QVariant escolhido =
        AbrePesquisa(session_, this, {QStringLiteral("SELECT codigo_banco AS \"Código\", nome AS \"Nome do Banco\" FROM praxo_fin.banco"
                                                     " WHERE upper(nome) LIKE :WordSearch ORDER BY nome")});
    if (escolhido.isNull())
        return;
    LumbraSpinEdit1->setValue(escolhido.toInt());
    // The chosen code goes through the same check as a typed one, which also loads the name and
    // the default account. The other two searches end the same way.
    LumbraSpinEdit1Exit();
}

void TF_Impressao_Cheque_Fresquin::SpeedButton3Click() {
    Edit1->setFocus();
    const QVariant escolhido = AbrePesquisa(
        session_, this,
        {QStringLiteral("SELECT codigo_agencia AS \"Código\", nome AS \"Nome\" FROM praxo_fin.agencia"
                        " WHERE codigo_banco = :banco AND upper(coalesce(nome, '')) LIKE :WordSearch"
                        " ORDER BY codigo_agencia"),
         1, true, Params{{QStringLiteral("banco"), LumbraSpinEdit1->value()}}});
    if (escolhido.isNull())
        return;
    Edit1->setText(escolhido.toString());
    Edit1Exit();
}

// The search is narrowed to the current branch and company, while the check that follows goes by
// branch and number alone.
void TF_Impressao_Cheque_Fresquin::SpeedButton4Click() {
    LumbraSpinEdit2->setFocus();
    const QVariant escolhido = AbrePesquisa(
        session_, this,
        {QStringLiteral("SELECT numero_conta AS \"Nro. da Conta\", nome AS \"Nome\" FROM praxo_fin.conta_corrente"
                        " WHERE sequencial_agencia = :agencia AND codigo_empresa = :empresa"
                        "   AND upper(coalesce(nome, '')) LIKE :WordSearch ORDER BY numero_conta"),
         1, true,
         Params{{QStringLiteral("agencia"), seq_agencia}, {QStringLiteral("empresa"), EmpresaAtual(session_)}}});
    if (escolhido.isNull())
        return;
    LumbraSpinEdit2->setValue(escolhido.toInt());
    LumbraSpinEdit2Exit();
}

// Uses the same filter and order as ChequeWorkList::Lista, so the grid shows the rows that the
// backs and copies are made from. Every change to the list must be followed by a call here, as the
// grid does not follow the table by itself.
void TF_Impressao_Cheque_Fresquin::abreLista() {
    TB_Work_Cheque->SQL = QStringLiteral(
        "SELECT documento, nominal, valor, sequencial_movimento_bancario FROM praxo_fin.work_cheque"
        " WHERE id_lista = :lista AND imprime = 1 AND sequencial_conta_corrente = :conta"
        " ORDER BY documento, sequencial_movimento_bancario");
    TB_Work_Cheque->ParamByName(QStringLiteral("lista"), lista_->Id());
    TB_Work_Cheque->ParamByName(QStringLiteral("conta"), seq_conta);
    TB_Work_Cheque->Open();
    TB_Work_Cheque->FieldByName(QStringLiteral("documento")).DisplayLabel = QStringLiteral("Documento");
    TB_Work_Cheque->FieldByName(QStringLiteral("nominal")).DisplayLabel = QStringLiteral("Nominal");
    TB_Work_Cheque->FieldByName(QStringLiteral("valor")).DisplayLabel = QStringLiteral("Valor");
    // The movement key has to stay in the query although it is hidden: changing, deleting and
    // selecting rows all read it.
    DBGrid1->setColumnHidden(3, true);
    ajustaBotoes();
    atualizaTotal();
}

void TF_Impressao_Cheque_Fresquin::ajustaBotoes() {
    // Runs from the constructor too, before the query has been opened, so Active is tested before
    // the records are counted. The buttons for searching and adding are left out, since they must
    // work on an empty list.
    const bool linhas = TB_Work_Cheque && TB_Work_Cheque->Active() && TB_Work_Cheque->RecordCount() > 0;
    for (QWidget* b : std::initializer_list<QWidget*>{B_Print, SpeedButton1, b_modifica, b_exclui, SpeedButton2, b_verso,
                                                      b_relacao, B_selecionar})
        b->setEnabled(linhas);
}

// The sum comes from the work table and covers the account's whole print list, whatever rows are
// selected in the grid.
void TF_Impressao_Cheque_Fresquin::atualizaTotal() {
    L_ValorTotal->setText(FormatFloat(u"###,###,##0.00", lista_->Total(seq_conta)));
}

void TF_Impressao_Cheque_Fresquin::b_executaClick() {
    // The account is checked again so that the list is opened with a seq_conta matching the number
    // now in the field. A refusal leaves the grid as it was.
    if (!LumbraSpinEdit2Exit())
        throw Abort();
    abreLista();
}

void TF_Impressao_Cheque_Fresquin::b_adicionaClick() {
    TF_Impressao_Cheque_Adiciona_Fresquin dialogo(*this, this);
    RunModal(dialogo);
    // Read again whatever way the dialog was closed, because each OK in it has already written a
    // row.
    abreLista();
}

void TF_Impressao_Cheque_Fresquin::b_modificaClick() {
    if (!TB_Work_Cheque->Active() || TB_Work_Cheque->RecordCount() == 0)
        return;
    // The key is taken before the list is reopened, since reopening loses the current row; Locate
    // uses it at the end to return to the same cheque.
    const qint64 movimento = qint64(TB_Work_Cheque->FieldByName(QStringLiteral("sequencial_movimento_bancario")).AsFloat());
    const QString nominal = modifica_->Modifica(TB_Work_Cheque->FieldByName(QStringLiteral("documento")).AsString(),
                                                TB_Work_Cheque->FieldByName(QStringLiteral("nominal")).AsString(),
                                                TB_Work_Cheque->FieldByName(QStringLiteral("valor")).AsFloat());
    // A null text means no change. An empty text that is not null goes on and is stored as the
    // payee.
    if (nominal.isNull())
        return;
    lista_->ModificaNominal(movimento, nominal);
    abreLista();
    TB_Work_Cheque->Locate(QStringLiteral("sequencial_movimento_bancario"), double(movimento));
}

void TF_Impressao_Cheque_Fresquin::DBGrid1DblClick() {
    // A double click on an empty grid must do nothing, and the button's state already tells
    // whether there are rows.
    if (b_modifica->isEnabled())
        b_modificaClick();
}

void TF_Impressao_Cheque_Fresquin::b_excluiClick() {
    if (!TB_Work_Cheque->Active() || TB_Work_Cheque->RecordCount() == 0)
        return;
    if (!Confirm(QStringLiteral("Deseja excluir o registro ?")))
        return;
    // This takes the cheque out of the work list only. The bank movement remains and can be chosen
    // again in the add dialog.
    lista_->Exclui(qint64(TB_Work_Cheque->FieldByName(QStringLiteral("sequencial_movimento_bancario")).AsFloat()));
    abreLista();
}

void TF_Impressao_Cheque_Fresquin::B_selecionarClick() { DBGrid1->selectAll(); }

// The range gives a count of rows, not a filter on their numbers: 1001 to 1010 takes the first 10
// rows of the print list. The sum is done in 64 bits because 0 to 2147483647 would overflow an
// int, and the clamp turns a reversed range into 0 rows.
std::vector<cheque::ChequeRow> TF_Impressao_Cheque_Fresquin::LinhasDaFaixa() const {
    const qint64 quantidade = qint64(LumbraSpinEdit4->value()) - LumbraSpinEdit3->value() + 1;
    return lista_->ParaImprimir(seq_conta, int(std::clamp<qint64>(quantidade, 0, 1000000000)));
}

std::vector<qint64> TF_Impressao_Cheque_Fresquin::MovimentosSelecionados() const {
    std::vector<int> linhas;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        linhas.push_back(i.row());
    // The selection model need not return rows from top to bottom, so they are sorted to give the
    // movements in the order of the grid.
    std::sort(linhas.begin(), linhas.end());
    std::vector<qint64> out;
    const int coluna = TB_Work_Cheque->FieldByName(QStringLiteral("sequencial_movimento_bancario")).Index();
    for (int linha : linhas)
        out.push_back(qint64(DBGrid1->model()->index(linha, coluna).data(Qt::EditRole).toDouble()));
    return out;
}

// Runs the whole job on one set of rows: cheques, numbering, backs, copies, listing, and last the
// removal from the print list. An exception in any step skips the rest, so the rows then stay in
// the print list.
void TF_Impressao_Cheque_Fresquin::B_PrintClick() {
    const int inicial = LumbraSpinEdit3->value(), final_ = LumbraSpinEdit4->value();
    if (inicial == 0 || final_ == 0) {
        recusaCampo(LumbraSpinEdit3, QStringLiteral("Número inicial e/ou final não pode ser ZERO !"));
        throw Abort();
    }
    if (final_ < inicial) {
        recusaCampo(LumbraSpinEdit3, QStringLiteral("Número inicial não pode ser maior que o final !"));
        throw Abort();
    }
    // The rows are taken once: the cheques printed, the rows numbered in the list and the
    // rows taken off it are the same.
    const std::vector<cheque::ChequeRow> rows = LinhasDaFaixa();
    // Lets b_relacaoClick use these rows. Calling LinhasDaFaixa again after the numbering could
    // return others, because the numbers change the order it sorts by. The pointer refers to a
    // local vector, so the guard clears it on every way out, exceptions included.
    faixaEmImpressao_ = &rows;
    const auto limpa = qScopeGuard([this] { faixaEmImpressao_ = nullptr; });
    // Answering no skips only the printing; the rows are still numbered and taken off the list
    // below.
    if (Confirm(QStringLiteral("Deseja imprimir o(s) cheque(s) ?")))
        Imprime_Cheque(rows);
    std::vector<qint64> movimentos;
    QStringList chaves;
    for (const cheque::ChequeRow& r : rows) {
        movimentos.push_back(r.movimento);
        chaves << QString::number(r.movimento);
    }
    // The numbers are stored before the backs and copies, which read the list again from the
    // database and so get the new numbers. With 1001 as the initial number, the third row becomes
    // 1003.
    lista_->Numera(movimentos, inicial);
    clausula_in_movimento = chaves.join(QLatin1Char(','));
    // The question comes first in the condition, so it is asked even when there are no rows; the
    // empty key text then prevents the printing. The copies below work the same way.
    if (Confirm(QStringLiteral("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?")) && !clausula_in_movimento.isEmpty())
        Impressao_Verso();
    if (Confirm(QStringLiteral("Deseja imprimir a(s) cópia(s) de cheque(s) ?")) && !clausula_in_movimento.isEmpty())
        SpeedButton1Click();
    if (Confirm(QStringLiteral("Deseja imprimir a relação de cheques emitidos ?")))
        b_relacaoClick();
    // This has to come last: Impressao_Verso and ImprimeCopias read Lista, which returns only rows
    // still marked for printing.
    lista_->MarcaImpressos(movimentos);
    abreLista();
}

// Returns false without reading the layout when there are no rows. The layout belongs to the bank
// on the screen, and numbering starts at the initial number, the same one B_PrintClick gives to
// Numera.
bool TF_Impressao_Cheque_Fresquin::Imprime_Cheque(const std::vector<cheque::ChequeRow>& rows) {
    if (rows.empty())
        return false;
    const cheque::LayoutCheque layout = cheque::LeLayoutCheque(session_, LumbraSpinEdit1->value());
    return cheque::ImprimeCheques(session_, layout, seq_conta, rows, LumbraSpinEdit3->value(), *impressora_);
}

// Takes the account's whole print list, not the number range or the selected rows, both from the
// button and from within B_PrintClick.
bool TF_Impressao_Cheque_Fresquin::Impressao_Verso() {
    const cheque::LayoutCheque layout = cheque::LeLayoutCheque(session_, LumbraSpinEdit1->value());
    return cheque::ImprimeVersos(session_, layout, lista_->Lista(seq_conta), *impressora_);
}

void TF_Impressao_Cheque_Fresquin::b_versoClick() {
    if (TB_Work_Cheque->Active() && TB_Work_Cheque->RecordCount() > 0)
        Impressao_Verso();
}

// Builds the copies of the whole print list, with the bank's name and the branch code as they
// stand on the screen. An empty file is not sent to the printer, and the result is then false.
bool TF_Impressao_Cheque_Fresquin::ImprimeCopias(int primeiraCopia) {
    const std::vector<cheque::CopiaCheque> copias =
        cheque::LeCopias(session_, lista_->Lista(seq_conta), Edit2->text(), Edit1->text());
    const QByteArray arquivo = cheque::ArquivoCopias(copias, primeiraCopia);
    if (arquivo.isEmpty())
        return false;
    TextPrinterTargetInForce().EntregarBruto(arquivo, QStringLiteral("Cheque.txt"));
    return true;
}

void TF_Impressao_Cheque_Fresquin::SpeedButton1Click() {
    TF_Impressao_Cheque_Fresquin_Numero numero(this);
    // Cancelling the number dialog skips the copies and nothing else; when called from
    // B_PrintClick, the run goes on with the listing.
    if (RunModal(numero) != QDialog::Accepted)
        return;
    ImprimeCopias(numero.Edit_Copia->value());
}

void TF_Impressao_Cheque_Fresquin::b_relacaoClick() {
    // During a print run the listing covers the rows being printed; from its own button it takes
    // the rows the current range would print.
    const std::vector<cheque::ChequeRow> rows = faixaEmImpressao_ ? *faixaEmImpressao_ : LinhasDaFaixa();
    std::vector<qint64> movimentos;
    QStringList chaves;
    for (const cheque::ChequeRow& r : rows) {
        movimentos.push_back(r.movimento);
        chaves << QString::number(r.movimento);
    }
    clausula_in_movimento = chaves.join(QLatin1Char(','));
    cheque::TF_Rel_Cheque_Emitido relatorio(Edit2->text(), cheque::LeRelacao(session_, movimentos));
    // The session must be set before the report is shown, as showing it is what makes it draw its
    // pages.
    relatorio.Sessao = &session_;
    MostraRelatorio(relatorio);
}

void TF_Impressao_Cheque_Fresquin::SpeedButton2Click() {
    // Receipts need selected rows, not just a filled list, so the button being enabled is not
    // enough and the selection is checked here.
    if (DBGrid1->selectionModel()->selectedRows().isEmpty()) {
        ShowInformation(QStringLiteral("ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !"));
        return;
    }
    TF_Relatorio_Recibo recibos(*this, this);
    RunModal(recibos);
}

} // namespace praxo
