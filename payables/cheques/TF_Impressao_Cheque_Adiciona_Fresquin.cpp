/*
 * Searches the account's cheque movements and puts the chosen one into the print list of the
 * cheque screen that opened the dialog. b_executaClick builds the query from the radio buttons and
 * the period and fills the grid; B_SairClick hands the current row to the screen's work list and
 * searches again. The account and the list number are read from that screen at each search. Rows
 * are written as they are chosen, so closing the dialog has nothing left to save.
 */
#include "TF_Impressao_Cheque_Adiciona_Fresquin.h"

#include "TF_Impressao_Cheque_Fresquin.h"

#include "database/Query.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Field.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace praxo {

namespace {

// Empty text, or just the two slashes of an unfilled date, gives a null date, and text that does
// not fit dd/MM/yyyy gives an invalid one. The caller can therefore test all these cases with
// isValid alone.
QDate dataDe(const QLineEdit* e) {
    const QString t = e->text().trimmed();
    return t.isEmpty() || t == QLatin1String("//") ? QDate() : QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TF_Impressao_Cheque_Adiciona_Fresquin::TF_Impressao_Cheque_Adiciona_Fresquin(TF_Impressao_Cheque_Fresquin& tela,
                                                                             QWidget* parent)
    : TF_Single_Form(parent), tela_(tela), Q_Cheques(std::make_unique<Query>(tela.DataSession(), QStringLiteral("Q_Cheques"))) {
    setObjectName(QStringLiteral("F_Impressao_Cheque_Adiciona_Fresquin"));
    setWindowTitle(QStringLiteral("Adicionar Cheques"));
    B_Sair->setText(QStringLiteral("&OK"));
    b_cancela = AddToolButton(QStringLiteral("b_cancela"), QStringLiteral("&Cancela"));
    auto* grade = new QGridLayout(Body);
    NaoImpressos = new QRadioButton(QStringLiteral("Não Impressos"), Body);
    NaoImpressos->setObjectName(QStringLiteral("NaoImpressos"));
    Impressos = new QRadioButton(QStringLiteral("Impressos"), Body);
    Impressos->setObjectName(QStringLiteral("Impressos"));
    // Checked before the signal is connected, so LumbraRadioGroup1Click does not run during
    // construction; the date fields are disabled by hand below to match this starting choice.
    NaoImpressos->setChecked(true);
    DateEdit1 = new QLineEdit(Body);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2 = new QLineEdit(Body);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    for (QLineEdit* e : {DateEdit1, DateEdit2}) {
        e->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
        e->setEnabled(false);
    }
    b_executa = new QToolButton(Body);
    b_executa->setObjectName(QStringLiteral("b_executa"));
    b_executa->setText(QStringLiteral("Executa"));
    DBGrid1 = new TDBGrid(*Q_Cheques, Body);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->addWidget(NaoImpressos, 0, 0), grade->addWidget(Impressos, 0, 1);
    grade->addWidget(DateEdit1, 0, 2), grade->addWidget(DateEdit2, 0, 3), grade->addWidget(b_executa, 0, 4);
    grade->addWidget(DBGrid1, 1, 0, 1, 5);

    // The two radio buttons share a parent and exclude each other, so either choice toggles
    // NaoImpressos and one connection covers both.
    connect(NaoImpressos, &QRadioButton::toggled, this, [this] { LumbraRadioGroup1Click(); });
    connect(b_executa, &QToolButton::clicked, this, [this] { RunGuarded([this] { b_executaClick(); }); });
    // Drops the connections the button already had, so that OK runs B_SairClick alone and the
    // dialog stays open for the next cheque. Closing is left to b_cancela.
    disconnect(B_Sair, nullptr, nullptr, nullptr);
    connect(B_Sair, &QToolButton::clicked, this, [this] { RunGuarded([this] { B_SairClick(); }); });
    connect(b_cancela, &QToolButton::clicked, this, [this] { b_cancelaClick(); });
    DBGrid1->OnDblClick = [this] { RunGuarded([this] { DBGrid1DblClick(); }); };
}

TF_Impressao_Cheque_Adiciona_Fresquin::~TF_Impressao_Cheque_Adiciona_Fresquin() {
    // As a child of Body the grid would otherwise outlive the Q_Cheques member, which is destroyed
    // before the base class takes its widgets down.
    delete DBGrid1;  // the grid reads the query, which goes first
}

// Going back to the unnumbered cheques also empties the period, so old dates do not reappear when
// the numbered ones are chosen again.
void TF_Impressao_Cheque_Adiciona_Fresquin::LumbraRadioGroup1Click() {
    const bool impressos = Impressos->isChecked();
    for (QLineEdit* e : {DateEdit1, DateEdit2}) {
        if (!impressos)
            e->clear();
        e->setEnabled(impressos);
    }
}

// The subquery leaves out only rows with imprime 1. A cheque already printed from this list has
// imprime 0, so it can be found again here and switched back on by Adiciona.
void TF_Impressao_Cheque_Adiciona_Fresquin::b_executaClick() {
    QString sql = QStringLiteral(
        "SELECT m.documento, m.nominal, m.valor, m.sequencial_movimento_bancario"
        "  FROM praxo_fin.movimento_bancario m"
        " WHERE m.sequencial_conta_corrente = :conta AND m.codigo_especie_movimento = 'CHE'"
        "   AND NOT EXISTS (SELECT 1 FROM praxo_fin.work_cheque w"
        "                    WHERE w.id_lista = :lista AND w.imprime = 1"
        "                      AND w.sequencial_movimento_bancario = m.sequencial_movimento_bancario)");
    // Clears the values of the previous search first: :de and :ate exist only in the statement for
    // numbered cheques and must not linger when the other one runs.
    Q_Cheques->Parameters() = Params{};
    if (Impressos->isChecked()) {
        const QDate de = dataDe(DateEdit1), ate = dataDe(DateEdit2);
        if (!de.isValid() || !ate.isValid()) {
            ShowError(QStringLiteral("Período inicial e/ou final não pode ficar em branco !"));
            DateEdit1->setFocus();
            throw Abort();
        }
        if (de > ate) {
            ShowError(QStringLiteral("Período inicial não pode ser maior que o final !"));
            DateEdit1->setFocus();
            throw Abort();
        }
        // BETWEEN includes both ends, so equal dates search a single day; the check above refuses
        // only a start later than the end.
        sql += QStringLiteral(" AND m.documento <> '-' AND m.data BETWEEN :de AND :ate");
        Q_Cheques->ParamByName(QStringLiteral("de"), de);
        Q_Cheques->ParamByName(QStringLiteral("ate"), ate);
    } else {
        sql += QStringLiteral(" AND m.documento = '-'");
    }
    Q_Cheques->SQL = sql + QStringLiteral(" ORDER BY m.documento, m.sequencial_movimento_bancario");
    Q_Cheques->ParamByName(QStringLiteral("conta"), tela_.seq_conta);
    Q_Cheques->ParamByName(QStringLiteral("lista"), tela_.Lista().Id());
    Q_Cheques->Open();
    Q_Cheques->FieldByName(QStringLiteral("documento")).DisplayLabel = QStringLiteral("Nº");
    Q_Cheques->FieldByName(QStringLiteral("nominal")).DisplayLabel = QStringLiteral("Nominal");
    Q_Cheques->FieldByName(QStringLiteral("valor")).DisplayLabel = QStringLiteral("Valor");
    // The movement key is the fourth column of the SELECT, hence index 3. It is hidden but must
    // stay in the query, because B_SairClick reads it.
    DBGrid1->setColumnHidden(3, true);
}

// Does nothing before the first search or when the search found no rows, since there is no current
// row to add then.
void TF_Impressao_Cheque_Adiciona_Fresquin::B_SairClick() {
    if (!Q_Cheques->Active() || Q_Cheques->RecordCount() == 0)
        return;
    const qint64 movimento = qint64(Q_Cheques->FieldByName(QStringLiteral("sequencial_movimento_bancario")).AsFloat());
    if (tela_.Lista().Adiciona(movimento) == cheque::Adicao::JaExiste) {
        ShowError(QStringLiteral("Este registro já existe !"));
        return;
    }
    // Searching again drops the row just added from the grid, because it is now in the list with
    // imprime 1.
    b_executaClick();
}

// Cheques added earlier with OK stay in the list.
void TF_Impressao_Cheque_Adiciona_Fresquin::b_cancelaClick() { done(Rejected); }

} // namespace praxo
