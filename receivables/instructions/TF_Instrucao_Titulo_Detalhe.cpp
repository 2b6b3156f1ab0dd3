/*
 * Collects date, complement and observation for one pending instruction and refuses to close while
 * the complement does not fit the instruction's kind. Showing the dialog refreshes the date;
 * confirming asks the owning screen for the kind and accepts only after the check. The row is not
 * touched by confirming: the values reach it through a separate call that reads the same controls.
 */
#include "TF_Instrucao_Titulo_Detalhe.h"

#include "InstrucaoDevolucao.h"
#include "TF_Instrucao_Titulo.h"

#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "forms/base/FormErrors.h"
#include "platform/Dataset.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/Field.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QKeyEvent>
#include <QToolButton>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace praxo {

TF_Instrucao_Titulo_Detalhe::TF_Instrucao_Titulo_Detalhe(Session& session, TF_Instrucao_Titulo& tela)
    : TFilter(&tela), session_(session), tela_(tela) {
    setObjectName(QStringLiteral("F_Instrucao_Titulo_Detalhe"));
    setWindowTitle(QStringLiteral("Detalhes Instrução"));
    auto* form = new QFormLayout(Body);
    DBDateEdit1 = new QDateEdit(Body);
    DBDateEdit1->setObjectName(QStringLiteral("DBDateEdit1"));
    DBDateEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    form->addRow(QStringLiteral("Data"), DBDateEdit1);
    DBEdit1 = new QLineEdit(Body);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMaxLength(30);
    form->addRow(QStringLiteral("Complemento"), DBEdit1);
    DBMemo1 = new QPlainTextEdit(Body);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    // The replacement text fires this signal again; that nested call finds exactly 1024 characters
    // and stops, so the recursion ends after one step.
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, [this] {
        // The observation column holds 1024 characters.
        const QString texto = DBMemo1->toPlainText();
        if (texto.size() > 1024)
            DBMemo1->setPlainText(texto.left(1024));
    });
    form->addRow(QStringLiteral("Observação"), DBMemo1);
    resize(460, 240);
}

// Runs at each show, so a dialog kept and reopened takes the server's day anew instead of keeping
// the one from its first use.
void TF_Instrucao_Titulo_Detalhe::showEvent(QShowEvent* event) {
    TFilter::showEvent(event);
    RunGuarded([this] { FormShow(); });
}

void TF_Instrucao_Titulo_Detalhe::keyPressEvent(QKeyEvent* event) {
    // Insert confirms the dialog, as OK does.
    if (event->key() == Qt::Key_Insert) {
        if (B_OK->isEnabled())
            B_OK->click();
        // Insert is consumed even while OK is disabled, so the base class never handles it.
        return;
    }
    TFilter::keyPressEvent(event);
}

void TF_Instrucao_Titulo_Detalhe::FormShow() {
    DBEdit1->setFocus();
    // An instruction's date is always the server's day.
    DBDateEdit1->setDate(DataHoraServidor(session_).date());
    DBDateEdit1->setEnabled(false);
}

void TF_Instrucao_Titulo_Detalhe::B_OKClick() {
    // The kind is read at confirmation, so the check follows the instruction then set on the
    // screen. Kinds other than "N" and "D" are accepted without a check.
    const QString tipo = tela_.TipoComplemento();
    const QString texto = DBEdit1->text().trimmed();
    if (tipo == QLatin1String("N")) {
        const std::optional<double> numero = ValorBrasileiro(texto);
        if (!numero) {
            ShowError(QStringLiteral("\"%1\" não é um valor numérico válido.").arg(texto));
            DBEdit1->setFocus();
            return;
        }
        // Zero passes; only values below it are refused.
        if (*numero < 0) {
            ShowError(QStringLiteral("Não são permitidos valores negativos!"));
            DBEdit1->setFocus();
            return;
        }
    } else if (tipo == QLatin1String("D")) {
        if (!ParseDate(texto).isValid()) {
            ShowError(QStringLiteral("Data inválida. Por favor, verifique!"));
            DBEdit1->setFocus();
            return;
        }
    }
    done(Accepted);
}

// Expects the dataset to be already positioned on, and editing, the row that receives the values.
void TF_Instrucao_Titulo_Detalhe::GravaLinha(Dataset& linha) {
    linha.FieldByName(QStringLiteral("DATA")).SetAsDate(DBDateEdit1->date());
    linha.FieldByName(QStringLiteral("COMPLEMENTO")).SetAsString(DBEdit1->text());
    linha.FieldByName(QStringLiteral("OBSERVACAO")).SetAsString(DBMemo1->toPlainText());
}

} // namespace praxo
