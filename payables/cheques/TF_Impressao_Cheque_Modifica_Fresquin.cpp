/*
 * Edits the payee of one cheque through a private one-record dataset, so the caller's own data
 * stays as it is until it takes the returned text. The constructor defines the columns and binds
 * three edits to them. Modifica then refills the dataset, reloads the edits, runs the base class's
 * dialog and reads NOMINAL back.
 */
#include "TF_Impressao_Cheque_Modifica_Fresquin.h"

#include "forms/base/DataControls.h"
#include "platform/Dataset.h"
#include "platform/Field.h"

#include <QFormLayout>

namespace praxo {

TF_Impressao_Cheque_Modifica_Fresquin::TF_Impressao_Cheque_Modifica_Fresquin(QWidget* parent)
    : TF_Detail_Grid(parent), cheque_(std::make_unique<Dataset>()) {
    setObjectName(QStringLiteral("F_Impressao_Cheque_Modifica_Fresquin"));
    setWindowTitle(QStringLiteral("Modificar Cheque"));
    cheque_->AddField(QStringLiteral("DOCUMENTO"), FieldType::String, 10);
    cheque_->AddField(QStringLiteral("NOMINAL"), FieldType::String, 40);
    cheque_->AddField(QStringLiteral("VALOR"), FieldType::Float, 0);
    cheque_->CreateDataSet();
    auto* form = new QFormLayout(Body);
    DBEdit1 = new TDBEdit(*cheque_, QStringLiteral("DOCUMENTO"), Body);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setEnabled(false);
    DBEdit2 = new TDBEdit(*cheque_, QStringLiteral("NOMINAL"), Body);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    // Matches the 40 characters of the NOMINAL column.
    DBEdit2->setMaxLength(40);
    DBEdit3 = new TDBEdit(*cheque_, QStringLiteral("VALOR"), Body);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit3->setEnabled(false);
    form->addRow(QStringLiteral("Nº"), DBEdit1);
    form->addRow(QStringLiteral("Nominal"), DBEdit2);
    form->addRow(QStringLiteral("Valor"), DBEdit3);
    FirstTabField = DBEdit2;
}

// As children of Body the edits would otherwise live until the base class destructor, when cheque_
// is already destroyed. Deleting a child also takes it off its parent, so it is not deleted twice.
TF_Impressao_Cheque_Modifica_Fresquin::~TF_Impressao_Cheque_Modifica_Fresquin() {
    // The edits read the row's dataset, which goes first.
    delete DBEdit1;
    delete DBEdit2;
    delete DBEdit3;
}

QString TF_Impressao_Cheque_Modifica_Fresquin::Modifica(const QString& documento, const QString& nominal,
                                                        double valor) {
    cheque_->Close();
    cheque_->CreateDataSet();
    cheque_->AppendRecord({documento, nominal, valor});
    cheque_->First();
    for (TDBEdit* e : {DBEdit1, DBEdit2, DBEdit3})
        e->Reload();
    AlteraRegistro(cheque_.get());
    if (result() != Accepted)
        return {};
    const QString novo = cheque_->FieldByName(QStringLiteral("NOMINAL")).AsString();
    // A null text means cancelled, so a payee confirmed as blank is turned into an empty but
    // non-null text. Callers must test isNull(), not isEmpty().
    return novo.isNull() ? QStringLiteral("") : novo;
}

} // namespace praxo
