/*
 * Lays out a search panel from a setup and turns its state into a search value and an edited SQL
 * text. A list fills the companies, waits for the Pesquisar signal, asks TemCriterio whether there
 * is something to search, then has AplicaCriterio switch on the field's block and PalavraPesquisa
 * give the value to compare. Both read the same operator box, so they should be called without a
 * change of choice between them.
 */
#include "ListSearchPanel.h"

#include "database/Query.h"
#include "database/SqlText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>

namespace praxo {
namespace {

template <typename Control>
Control* named(const NamedControl& n, QWidget* parent) {
    auto* control = new Control(n.caption, parent);
    control->setObjectName(n.name);
    return control;
}

} // namespace

ListSearchPanel::ListSearchPanel(const ListSearchSetup& setup, QWidget* parent)
    : QGroupBox(parent), operators_(setup.operadoresDoCampo) {
    setObjectName(QStringLiteral("GroupBox_Pesquisa"));
    Empresa = new QComboBox(this);
    Empresa->setObjectName(setup.empresa);
    Campo = new QComboBox(this);
    Campo->setObjectName(QStringLiteral("ComboBox1"));
    Campo->addItems(setup.fields);
    Operador = new QComboBox(this);
    Operador->setObjectName(QStringLiteral("ComboBox2"));
    Operador->addItems(setup.operadores);
    Word_Search = new QLineEdit(this);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Maiusculas = named<QRadioButton>(setup.maiusculas, this);
    // The three radio buttons share this parent, so Qt keeps them mutually exclusive and checking
    // one is enough.
    Maiusculas->setChecked(true);
    Minusculas = named<QRadioButton>(setup.minusculas, this);
    Identico = named<QRadioButton>(setup.identico, this);
    for (const NamedControl& n : setup.situacoes)
        Situacoes << named<QCheckBox>(n, this);
    if (!Situacoes.isEmpty())
        Situacoes.first()->setChecked(true);
    B_Pesquisa = new QToolButton(this);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("Pesquisa"));

    auto* grid = new QGridLayout(this);
    // value() gives an empty string past the end, so a setup with fewer than four labels leaves
    // blank captions instead of failing.
    grid->addWidget(new QLabel(setup.labels.value(0), this), 0, 0);
    grid->addWidget(Empresa, 0, 1, 1, 3);
    grid->addWidget(new QLabel(setup.labels.value(1), this), 1, 0);
    grid->addWidget(Campo, 1, 1);
    grid->addWidget(new QLabel(setup.labels.value(2), this), 1, 2);
    grid->addWidget(Operador, 1, 3);
    grid->addWidget(new QLabel(setup.labels.value(3), this), 2, 0);
    grid->addWidget(Word_Search, 2, 1, 1, 3);
    grid->addWidget(Maiusculas, 3, 0);
    grid->addWidget(Minusculas, 3, 1);
    grid->addWidget(Identico, 3, 2);
    int column = 0;
    for (QCheckBox* box : Situacoes)
        grid->addWidget(box, 4, column++);
    grid->addWidget(B_Pesquisa, 4, column);

    // Filling Campo above chose its first item before this connection existed, so the first load
    // is made by hand. When the function is given, its operators replace those of
    // setup.operadores.
    if (operators_) {
        loadOperators();
        connect(Campo, &QComboBox::currentIndexChanged, this, [this] { loadOperators(); });
    }
    connect(B_Pesquisa, &QToolButton::clicked, this, &ListSearchPanel::Pesquisar);
    if (setup.pesquisaRapida) {
        // A window shortcut: it works wherever the focus is in the list's window.
        auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
        // click() does nothing on a disabled button, so disabling B_Pesquisa stops F9 too.
        connect(f9, &QShortcut::activated, B_Pesquisa, &QToolButton::click);
        // activated comes only from the user's choice, so CarregaEmpresas and SetEmpresa do not
        // start a search.
        connect(Empresa, &QComboBox::activated, this, &ListSearchPanel::Pesquisar);
    }
    // At least two boxes are needed, since the slot may have to check the second one.
    if (setup.umaSituacao && Situacoes.size() > 1)
        for (QCheckBox* box : Situacoes)
            connect(box, &QCheckBox::clicked, this, [this, box] {
                // clicked arrives after the box has changed, so finding none checked means this
                // click cleared the last one. With three boxes, clearing the third checks the
                // first, and clearing the first checks the second. setChecked does not emit
                // clicked, so the slot is not entered again.
                for (QCheckBox* other : Situacoes)
                    if (other->isChecked())
                        return;
                (box == Situacoes[0] ? Situacoes[1] : Situacoes[0])->setChecked(true);
            });
}

void ListSearchPanel::loadOperators() {
    Operador->clear();
    Operador->addItems(operators_(Campo->currentIndex()));
    Operador->setCurrentIndex(0);
}

// The code goes in as each item's data, which SetEmpresa searches and CodigoEmpresa reads back.
void ListSearchPanel::CarregaEmpresas(Query& empresas) {
    Empresa->clear();
    for (empresas.First(); !empresas.Eof(); empresas.Next())
        Empresa->addItem(empresas.FieldByName(QStringLiteral("nome")).AsString(),
                         empresas.FieldByName(QStringLiteral("codigo_empresa")).AsInteger());
}

// An unknown code makes findData return -1, which leaves no company chosen; CodigoEmpresa then
// answers 0.
void ListSearchPanel::SetEmpresa(int codigo) { Empresa->setCurrentIndex(Empresa->findData(codigo)); }

int ListSearchPanel::CodigoEmpresa() const { return Empresa->currentIndex() < 0 ? 0 : Empresa->currentData().toInt(); }

QString ListSearchPanel::Situacao(int index) const {
    return Situacoes.at(index)->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
}

bool ListSearchPanel::TemCriterio() const { return !Word_Search->text().isEmpty() && Campo->currentIndex() >= 0; }

// The caller's pointers are only aliases: the controls remain children of the panel and are
// destroyed with it.
void ListSearchPanel::ControlesEm(QComboBox*& empresa, QComboBox*& campo, QComboBox*& operador, QLineEdit*& palavra,
                                  QRadioButton*& maiusculas, QRadioButton*& minusculas, QRadioButton*& identico,
                                  QToolButton*& pesquisa) const {
    empresa = Empresa;
    campo = Campo;
    operador = Operador;
    palavra = Word_Search;
    maiusculas = Maiusculas;
    minusculas = Minusculas;
    identico = Identico;
    pesquisa = B_Pesquisa;
}

QString ListSearchPanel::PalavraPesquisa() const {
    return ValorPesquisa(Word_Search->text(), CaixaEscolhida(*Maiusculas, *Minusculas), Operador->currentText());
}

void ListSearchPanel::AplicaCriterio(QString& sql) const {
    // The field's position picks the block: the fourth item, index 3, gives "CRITERIO-03". The
    // order of setup.fields must therefore match the statement's block numbers, counted from 00,
    // and a field must be chosen.
    const QString bloco = QStringLiteral("CRITERIO-%1").arg(Campo->currentIndex(), 2, 10, QLatin1Char('0'));
    sql = AlternaBlocosSQL(sql, {bloco}, true);
    const QString op = Operador->currentText();
    // The block is found by its markers, so they must still be in the text AlternaBlocosSQL
    // returned.
    TrocaOperadorBloco(sql, bloco, OperadorLike(op) ? QStringLiteral("LIKE") : op);
}

CaixaPesquisa CaixaEscolhida(const QRadioButton& maiusculas, const QRadioButton& minusculas) {
    if (maiusculas.isChecked())
        return CaixaPesquisa::Maiusculas;
    return minusculas.isChecked() ? CaixaPesquisa::Minusculas : CaixaPesquisa::Identico;
}

QString ValorPesquisa(const QString& palavra, CaixaPesquisa caixa, const QString& operador) {
    // toUpper and toLower also convert accented letters: "São" becomes "SÃO".
    const QString cased = caixa == CaixaPesquisa::Maiusculas   ? palavra.toUpper()
                          : caixa == CaixaPesquisa::Minusculas ? palavra.toLower()
                                                               : palavra;
    return ValorComOperador(operador, cased);
}

void TrocaOperadorBloco(QString& sql, const QString& bloco, const QString& operador) {
    const QString start = QStringLiteral("/*") + bloco + QStringLiteral("(I)*/");
    const QString end = QStringLiteral("/*") + bloco + QStringLiteral("(F)*/");
    const qsizetype from = sql.indexOf(start);
    // The end marker is sought after the start marker; if either is absent the statement stays as
    // it was.
    const qsizetype to = from < 0 ? -1 : sql.indexOf(end, from);
    if (to < 0)
        return;
    // In a block holding "nome == :p", LIKE gives "nome LIKE :p". A "==" found past the end marker
    // belongs to later text and is left alone.
    const qsizetype op = sql.indexOf(QStringLiteral("=="), from);
    if (op >= 0 && op < to)
        sql.replace(op, 2, operador);
}

} // namespace praxo
