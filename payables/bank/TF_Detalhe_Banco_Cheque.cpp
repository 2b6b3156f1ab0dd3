/*
 * Builds the small dialogs that edit where a part of the cheque is printed. The base class makes
 * the line and column edits over the field names it is given, and most of the dialogs only supply
 * names and a title. The year and due date dialogs add one row to the form layout that the base
 * constructor has already put on Body. The dataset is shared with the caller and no dialog posts
 * it, so the changes stay pending in the bank row.
 */
#include "TF_Detalhe_Banco_Cheque.h"

#include "forms/base/DataControls.h"
#include "platform/Dataset.h"
#include "platform/Field.h"

#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QToolButton>

namespace praxo {

TF_Detalhe_Banco_Cheque::TF_Detalhe_Banco_Cheque(Dataset& banco, const QString& nome, const QString& titulo,
                                                 const QString& linha, const QString& coluna, bool focaLinha,
                                                 QWidget* parent)
    : TF_Single_Form(parent), banco_(banco), focaLinha_(focaLinha) {
    setObjectName(nome);
    setWindowTitle(titulo);
    auto* form = new QFormLayout(Body);
    DBEdit_Linha = new TDBEdit(banco, linha, Body);
    DBEdit_Linha->setObjectName(QStringLiteral("DBEdit_Linha"));
    DBEdit_Coluna = new TDBEdit(banco, coluna, Body);
    DBEdit_Coluna->setObjectName(QStringLiteral("DBEdit_Coluna"));
    // Line and column take whole numbers from 0 to 999. Each validator has its edit as parent and
    // is destroyed with it.
    for (TDBEdit* e : {DBEdit_Linha, DBEdit_Coluna})
        e->setValidator(new QIntValidator(0, 999, e));
    form->addRow(QStringLiteral("Linha"), DBEdit_Linha);
    form->addRow(QStringLiteral("Coluna"), DBEdit_Coluna);
}

// The focus is set after the base class has handled the event, so that this choice comes last.
void TF_Detalhe_Banco_Cheque::showEvent(QShowEvent* event) {
    TF_Single_Form::showEvent(event);
    if (focaLinha_)
        DBEdit_Linha->setFocus();
}

// The object name is the class name without its first letter: TF_Detalhe_Banco_Cheque_Data becomes
// F_Detalhe_Banco_Cheque_Data. Renaming a class therefore renames its object too.
#define PRAXO_CHEQUE_DIALOG_IMPL(Nome, Titulo, Linha, Coluna)                                                    \
    Nome::Nome(Dataset& banco, QWidget* parent)                                                                  \
        : TF_Detalhe_Banco_Cheque(banco, QStringLiteral(#Nome).mid(1), QStringLiteral(Titulo), QStringLiteral(Linha), \
                                  QStringLiteral(Coluna), true, parent) {}

PRAXO_CHEQUE_DIALOG_IMPL(TF_Detalhe_Banco_Cheque_Valores, "Detalhes do Valor...", "LINHA_VALOR", "COLUNA_VALOR")
PRAXO_CHEQUE_DIALOG_IMPL(TF_Detalhe_Banco_Cheque_Extenso, "Detalhes do Extenso 1...", "LINHA_EXTENSO1", "COLUNA_EXTENSO1")
PRAXO_CHEQUE_DIALOG_IMPL(TF_Detalhe_Banco_Cheque_Extenso2, "Detalhes do Extenso 2...", "LINHA_EXTENSO2", "COLUNA_EXTENSO2")
PRAXO_CHEQUE_DIALOG_IMPL(TF_Detalhe_Banco_Cheque_Nominal, "Detalhes do Nominal...", "LINHA_NOMINAL", "COLUNA_NOMINAL")
PRAXO_CHEQUE_DIALOG_IMPL(TF_Detalhe_Banco_Cheque_Data, "Detalhes da Cidade e Data...", "LINHA_DATA", "COLUNA_DATA")
#undef PRAXO_CHEQUE_DIALOG_IMPL

TF_Detalhe_Banco_Cheque_Ano::TF_Detalhe_Banco_Cheque_Ano(Dataset& banco, QWidget* parent)
    : TF_Detalhe_Banco_Cheque(banco, QStringLiteral("F_Detalhe_Banco_Cheque_Ano"), QStringLiteral("Detalhes do Ano..."),
                              QStringLiteral("LINHA_ANO"), QStringLiteral("COLUNA_ANO"), true, parent) {
    DBLookupComboBox1 = new QComboBox(Body);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // The cast holds only while the base constructor gives Body a QFormLayout.
    static_cast<QFormLayout*>(Body->layout())->addRow(QStringLiteral("Qtd. Caracteres"), DBLookupComboBox1);
    // The combo isn't bound to the dataset, so the choice is written here. Only a row in browse
    // needs Edit(); one already in edit or insert is written directly.
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this](int i) {
        if (banco_.State() == DatasetState::Browse)
            banco_.Edit();
        banco_.FieldByName(QStringLiteral("ANO_QUANTIDADE_CASAS")).SetAsInteger(DBLookupComboBox1->itemData(i).toInt());
    });
}

void TF_Detalhe_Banco_Cheque_Ano::showEvent(QShowEvent* event) {
    // The two-row list is reopened on every show.
    DBLookupComboBox1->clear();
    DBLookupComboBox1->addItem(QStringLiteral("4 - AAAA"), 4);
    DBLookupComboBox1->addItem(QStringLiteral("2 - AA"), 2);
    // The stored number is turned into a list position: 4 gives 0, 2 gives 1, and another value
    // gives -1, which leaves the combo blank. Refilling doesn't emit activated, so showing the
    // dialog changes nothing in the row.
    const int casas = banco_.FieldByName(QStringLiteral("ANO_QUANTIDADE_CASAS")).AsInteger();
    DBLookupComboBox1->setCurrentIndex(casas == 2 ? 1 : casas == 4 ? 0 : -1);
    TF_Detalhe_Banco_Cheque::showEvent(event);
}

// Passes false for focaLinha, so unlike the other dialogs this one doesn't move the focus to the
// line when shown.
TF_Detalhe_Banco_Cheque_Vencimento::TF_Detalhe_Banco_Cheque_Vencimento(Dataset& banco, QWidget* parent)
    : TF_Detalhe_Banco_Cheque(banco, QStringLiteral("F_Detalhe_Banco_Cheque_Vencimento"),
                              QStringLiteral("Detalhes Vencimento"), QStringLiteral("LINHA_VENCIMENTO"),
                              QStringLiteral("COLUNA_VENCIMENTO"), false, parent) {
    DBEdit_Descricao = new TDBEdit(banco, QStringLiteral("DESCRICAO_VENCIMENTO"), Body);
    DBEdit_Descricao->setObjectName(QStringLiteral("DBEdit_Descricao"));
    static_cast<QFormLayout*>(Body->layout())->addRow(QStringLiteral("Descrição"), DBEdit_Descricao);
}

} // namespace praxo
