/*
 * Lists the settlements of a period in one grid and the titles of the selected settlement in a
 * second one, and offers to cancel, change or print from there. Executa fills Q_Baixa and selects
 * its first row; Seleciona moves that query's cursor and reopens Q_Detalhe for the row. The
 * actions take their target from those two cursors through BaixaAtual, so the cursor has to be in
 * place before anything reads it. The database writes go through LiquidadosDados, and the lists
 * are read again afterwards because the open queries still hold the old rows.
 */
#include "TF_Recebimento_Titulo_Liquidados.h"

#include "ControlesDialogo.h"
#include "LiquidacaoDados.h"
#include "NotaPromissoria.h"
#include "TF_Recebimento_Titulo.h"
#include "TF_Recebimento_Titulo_Banco_Detalhe.h"

#include "database/Session.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QToolButton>

namespace praxo::liquidacao {

namespace {

// Goes through the text of the field, so a value that does not parse as a number comes back as 0.
// BaixaAtual relies on that: 0 means that the row has no such key.
qint64 Inteiro(const Query& q, const char* campo) {
    return q.FieldByName(QString::fromLatin1(campo)).AsString().toLongLong();
}

} // namespace

TF_Recebimento_Titulo_Liquidados::TF_Recebimento_Titulo_Liquidados(TF_Recebimento_Titulo& tela, Session& session)
    : Q_Baixa(session, QStringLiteral("Q_Baixa")), Q_Detalhe(session, QStringLiteral("Q_Detalhe")), tela_(tela),
      session_(session) {
    setObjectName(QStringLiteral("TabSheet2"));
    auto* g = new QGridLayout(this);
    DateEdit_Inicial = new QDateEdit(this);
    DateEdit_Inicial->setObjectName(QStringLiteral("DateEdit_Inicial2"));
    DateEdit_Final = new QDateEdit(this);
    DateEdit_Final->setObjectName(QStringLiteral("DateEdit_Final2"));
    for (QDateEdit* d : {DateEdit_Inicial, DateEdit_Final}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    ComboBox_TipoBaixa = new QComboBox(this);
    ComboBox_TipoBaixa->setObjectName(QStringLiteral("ComboBox_TipoBaixa"));
    b_executa = Botao(this, "b_executa2", "Executa Consulta");
    DBGrid_Movimento = new TDBGrid(Q_Baixa, this);
    DBGrid_Movimento->setObjectName(QStringLiteral("DBGrid_Movimento"));
    DBGrid_Movimento->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid_Movimento->setSelectionMode(QAbstractItemView::SingleSelection);
    L_ValorTotal = new QLabel(this);
    L_ValorTotal->setObjectName(QStringLiteral("L_ValorTotal"));
    L_Quantidade = new QLabel(this);
    L_Quantidade->setObjectName(QStringLiteral("L_Quantidade"));
    b_cancelar = Botao(this, "b_cancelar", "C&ancelar Baixa");
    b_cancelar->setToolTip(QStringLiteral("Desfaz a baixa inteira do movimento selecionado: todos os seus títulos voltam a "
                                          "ficar em aberto"));
    b_imprime = Botao(this, "b_imprime", "Im&prime");
    DBGrid_Detalhe = new TDBGrid(Q_Detalhe, this);
    DBGrid_Detalhe->setObjectName(QStringLiteral("DBGrid_Detalhe"));
    DBGrid_Detalhe->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid_Detalhe->setSelectionMode(QAbstractItemView::SingleSelection);
    SpeedButton2 = Botao(this, "SpeedButton2", "Ca&ncelar Título");
    SpeedButton2->setToolTip(QStringLiteral("Retira da baixa só o título selecionado nos detalhes, que volta a ficar em "
                                            "aberto"));
    b_modifica = Botao(this, "b_modifica", "&Modifica");
    g->addWidget(new QLabel(QStringLiteral("Período"), this), 0, 0);
    g->addWidget(DateEdit_Inicial, 0, 1), g->addWidget(DateEdit_Final, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Tipo Baixa"), this), 0, 3), g->addWidget(ComboBox_TipoBaixa, 0, 4);
    g->addWidget(b_executa, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Movimento"), this), 1, 0);
    g->addWidget(DBGrid_Movimento, 2, 0, 1, 6);
    g->addWidget(new QLabel(QStringLiteral("Valor Total"), this), 3, 0), g->addWidget(L_ValorTotal, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Quantidade"), this), 3, 2), g->addWidget(L_Quantidade, 3, 3);
    g->addWidget(b_cancelar, 3, 4), g->addWidget(b_imprime, 3, 5);
    g->addWidget(new QLabel(QStringLiteral("Detalhes do Movimento"), this), 4, 0);
    g->addWidget(DBGrid_Detalhe, 5, 0, 1, 6);
    g->addWidget(SpeedButton2, 6, 4), g->addWidget(b_modifica, 6, 5);
    // These three wait for a selected row: Executa and Seleciona enable them according to the rows
    // found, the kind of settlement and the user's permission.
    b_cancelar->setEnabled(false), SpeedButton2->setEnabled(false), b_modifica->setEnabled(false);

    connect(b_executa, &QToolButton::clicked, this, [this] { RunGuarded([this] { Executa(); }); });
    connect(DBGrid_Movimento, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { RunGuarded([this, i] { Seleciona(i.row()); }); });
    connect(b_cancelar, &QToolButton::clicked, this, [this] { RunGuarded([this] { b_cancelarClick(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { RunGuarded([this] { SpeedButton2Click(); }); });
    connect(b_modifica, &QToolButton::clicked, this, [this] { RunGuarded([this] { b_modificaClick(); }); });
    connect(b_imprime, &QToolButton::clicked, this, [this] { RunGuarded([this] { b_imprimeClick(); }); });
}

// The queries are members and are destroyed before the QWidget base deletes its children. Left to
// the parent, the grids would outlive the queries they refer to.
TF_Recebimento_Titulo_Liquidados::~TF_Recebimento_Titulo_Liquidados() {
    // The grids watch the queries: they go first.
    delete DBGrid_Movimento;
    delete DBGrid_Detalhe;
}

// Prepares the tab each time it is shown. The search runs by itself only while Q_Baixa is not
// open, so coming back to the tab keeps the list already loaded; after that b_executa or a
// cancellation reads it again.
void TF_Recebimento_Titulo_Liquidados::Mostra() {
    tela_.b_detalhes->setEnabled(false);
    if (ComboBox_TipoBaixa->count() == 0) {
        Query q(session_);
        q.SQL = QStringLiteral("SELECT codigo_tipo_baixa, descricao FROM praxo_fin.tipo_baixa "
                               "WHERE tipo IN ('C', 'B', 'N', 'D', 'F', 'V') AND receber = 1 "
                               "AND pkg_tipo_baixa.permissao_usuario(codigo_tipo_baixa) = 1 ORDER BY codigo_tipo_baixa");
        q.Open();
        ComboBox_TipoBaixa->addItem(QStringLiteral("<Todos> - 0"), 0);
        for (q.First(); !q.Eof(); q.Next())
            ComboBox_TipoBaixa->addItem(QStringLiteral("%1 - %2")
                                            .arg(q.FieldByName(QStringLiteral("descricao")).AsString())
                                            .arg(q.FieldByName(QStringLiteral("codigo_tipo_baixa")).AsInteger()),
                                        q.FieldByName(QStringLiteral("codigo_tipo_baixa")).AsInteger());
        ComboBox_TipoBaixa->setCurrentIndex(0);
    }
    // In Periodo mode the screen's dates overwrite the tab's on every visit. In the other modes
    // both ends start at DataBase, and only before the first search, so dates typed here are kept.
    if (tela_.ComboBox1->currentIndex() == TF_Recebimento_Titulo::Periodo) {
        DateEdit_Inicial->setDate(tela_.DateEdit_Inicial->date());
        DateEdit_Final->setDate(tela_.DateEdit_Final->date());
    } else if (!Q_Baixa.Active()) {
        DateEdit_Inicial->setDate(tela_.DataBase->date());
        DateEdit_Final->setDate(tela_.DataBase->date());
    }
    if (!Q_Baixa.Active())
        Executa();
}

// Both queries are closed first: with an empty result Seleciona is not called, and the details of
// the previous list would otherwise stay on show.
void TF_Recebimento_Titulo_Liquidados::Executa() {
    Q_Baixa.Close();
    Q_Detalhe.Close();
    Q_Baixa.SQL = SqlBaixas();
    Q_Baixa.ParamByName(QStringLiteral("data_inicial"), DateEdit_Inicial->date())
        .ParamByName(QStringLiteral("data_final"), DateEdit_Final->date())
        .ParamByName(QStringLiteral("empresa"), tela_.EmpresaSelecionada())
        .ParamByName(QStringLiteral("local"), tela_.EmpresaLocal())
        .ParamByName(QStringLiteral("tipo_baixa"), ComboBox_TipoBaixa->currentData().toInt());
    Q_Baixa.Open();
    // Columns are hidden by position, counted from 0, so a change in the column order of SqlBaixas
    // has to be repeated here.
    for (int c : {6, 7, 8, 9, 10, 11})
        DBGrid_Movimento->setColumnHidden(c, true);
    // The totals are read from the first record, where they come as columns of the list itself. An
    // empty result has no record to read, hence the fixed zeros.
    const bool linhas = !Q_Baixa.IsEmpty();
    L_ValorTotal->setText(linhas ? FormataValor(CentavosDeTexto(Q_Baixa.FieldByName(QStringLiteral("valor_total")).AsString()))
                                 : FormataValor(0));
    L_Quantidade->setText(linhas ? Q_Baixa.FieldByName(QStringLiteral("quantidade_total")).AsString() : QStringLiteral("0"));
    b_cancelar->setEnabled(linhas && tela_.permite_cancelar == 1);
    // Provisional: Seleciona(0) below decides again by the kind of the first row.
    b_modifica->setEnabled(linhas);
    SpeedButton2->setEnabled(false);
    if (linhas)
        Seleciona(0);
}

// Tells the kind of the current row by which of its keys are filled, and the order of the tests
// matters. With fatura 15 and titulo 8 it is Fatura 15. With fatura 15 and the other three 0 it is
// Conversao 15, because both kinds keep their key in the same column and only titulo separates
// them. A row with movimento 42 and no titulo is Movimento 42, whatever its fatura. Conversao is
// what remains when no other test matches.
std::optional<Baixa> TF_Recebimento_Titulo_Liquidados::BaixaAtual() const {
    if (!Q_Baixa.Active() || Q_Baixa.IsEmpty())
        return std::nullopt;
    const qint64 fatura = Inteiro(Q_Baixa, "sequencial_recebimento_fatura");
    const qint64 titulo = Inteiro(Q_Baixa, "titulo");
    const qint64 movimento = Inteiro(Q_Baixa, "movimento_bancario");
    const qint64 cheque = Inteiro(Q_Baixa, "cheque_pre");
    if (fatura != 0 && titulo != 0)
        return Baixa{TipoMovimento::Fatura, fatura};
    if (movimento != 0)
        return Baixa{TipoMovimento::Movimento, movimento};
    if (cheque != 0)
        return Baixa{TipoMovimento::Cheque, cheque};
    return Baixa{TipoMovimento::Conversao, fatura};
}

// The row counts from 0, while the query's record number counts from 1. A row out of range is
// ignored, which lets callers pass -1 for an empty list.
void TF_Recebimento_Titulo_Liquidados::Seleciona(int linha) {
    if (!Q_Baixa.Active() || linha < 0 || linha >= Q_Baixa.RecordCount())
        return;
    // Has to come before BaixaAtual, which reads the record the cursor stands on.
    Q_Baixa.SetRecNo(linha + 1);
    DBGrid_Movimento->selectRow(linha);
    // The range check has already ruled out an empty list, so there is a value to dereference.
    const auto baixa = BaixaAtual();
    Q_Detalhe.Close();
    Q_Detalhe.SQL = SqlDetalhes(baixa->tipo);
    Q_Detalhe.ParamByName(QStringLiteral("chave"), QVariant::fromValue<qlonglong>(baixa->chave));
    Q_Detalhe.Open();
    // The SQL differs by kind of settlement but the hidden position does not, so each variant has
    // to keep the same column there.
    DBGrid_Detalhe->setColumnHidden(9, true);
    const bool conversao = baixa->tipo == TipoMovimento::Conversao;
    // A conversion has no accounts to change here, only a bank movement can give up a single
    // title, and only a conversion has notes to print.
    b_modifica->setEnabled(!conversao);
    SpeedButton2->setEnabled(baixa->tipo == TipoMovimento::Movimento && tela_.permite_cancelar == 1);
    b_imprime->setVisible(conversao);
}

// Checks the permission again instead of relying on the button's state. Executa afterwards
// rebuilds the list and leaves its first row selected.
void TF_Recebimento_Titulo_Liquidados::b_cancelarClick() {
    const auto baixa = BaixaAtual();
    if (!baixa || tela_.permite_cancelar != 1)
        return;
    if (!Confirm(QStringLiteral("Deseja Realmente Cancelar a Baixa ?")))
        return;
    LiquidadosDados(session_).Cancela(*baixa, tela_.devolucao);
    tela_.Reativa_Sql();
    Executa();
}

// Takes the selected detail title out of a bank movement; for the other kinds it does nothing. The
// key comes from the current record of Q_Detalhe.
void TF_Recebimento_Titulo_Liquidados::SpeedButton2Click() {
    const auto baixa = BaixaAtual();
    if (!baixa || baixa->tipo != TipoMovimento::Movimento || tela_.permite_cancelar != 1 || !Q_Detalhe.Active() ||
        Q_Detalhe.IsEmpty())
        return;
    // Remembered now because Executa goes back to the first row.
    const int linha = Q_Baixa.RecNo() - 1;
    LiquidadosDados(session_).RetiraTitulo(baixa->chave, Inteiro(Q_Detalhe, "Chave"), tela_.devolucao);
    tela_.Reativa_Sql();
    Executa();
    // The movement may have left the list. With five rows and the last one selected, linha is 4;
    // if four remain, qMin(4, 3) selects the new last row. With none left it gives -1, which
    // Seleciona ignores.
    Seleciona(qMin(linha, Q_Baixa.RecordCount() - 1));
}

// Opens the line editor limited to the accounts for the selected title of an invoice, movement or
// cheque settlement.
void TF_Recebimento_Titulo_Liquidados::b_modificaClick() {
    const auto baixa = BaixaAtual();
    if (!baixa || baixa->tipo == TipoMovimento::Conversao || !Q_Detalhe.Active() || Q_Detalhe.IsEmpty())
        return;
    const qint64 titulo = Inteiro(Q_Detalhe, "Chave");
    LiquidadosDados dados(session_);
    LinhaLiquidacao linha = dados.Linha(*baixa, titulo);
    ContextoLiquidacao& contexto = tela_.Contexto();
    // The context belongs to the screen and is shared, so the company is set before the editor
    // receives it.
    contexto.empresaLocal = tela_.EmpresaLocal();
    TF_Recebimento_Titulo_Banco_Detalhe editor(contexto, this);
    editor.SomenteContas(true);
    // Saving is routed to AlteraContas for this settled line. The lambda holds references to
    // locals of this method, so the editor must not outlive the call.
    editor.OnGrava = [&](const LinhaLiquidacao& l) { dados.AlteraContas(*baixa, titulo, l, contexto.empresaLocal); };
    editor.AlteraRegistro(linha);
    // Selecting the same row again reopens Q_Detalhe, so that the grid shows the accounts as
    // stored.
    Seleciona(Q_Baixa.RecNo() - 1);
}

// The type check is needed because the button is neither hidden nor disabled until Seleciona first
// runs. The notes are loaded from the conversion's destination titles, not from the ones it
// replaced.
void TF_Recebimento_Titulo_Liquidados::b_imprimeClick() {
    const auto baixa = BaixaAtual();
    if (!baixa || baixa->tipo != TipoMovimento::Conversao)
        return;
    const NotaPromissoria nota(CarregaNotas(session_, LiquidadosDados(session_).Destinos(baixa->chave)));
    MostraNota(nota);
}

} // namespace praxo::liquidacao
