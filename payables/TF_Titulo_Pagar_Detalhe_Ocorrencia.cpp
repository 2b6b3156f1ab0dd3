/*
 * Lets the user fill in one row of the occurrence dataset handed over by the title editor. Leaving
 * the kind field, or picking a kind in the search, runs DBEdit1Exit, which looks the kind up and
 * decides the mask, the prefilled text and whether the complement can be typed. The complement box
 * is not bound, so its change handler copies the text into COMPLEMENTO, using the TipoComplemento
 * that the lookup left behind. loading_ is raised while code resets the box, so that such a reset
 * does not reach the row. Saving takes one of two paths, depending on the editor's refund mode.
 */
#include "TF_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "OccurrenceRules.h"
#include "RowQuery.h"
#include "TF_Titulo_Pagar_Detalhe.h"

#include "database/Session.h"
#include "database/SessionRoutines.h"
#include "forms/base/ExitRule.h"
#include "forms/base/BotaoPesquisa.h"
#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/FormErrors.h"
#include "forms/base/ModalPresenter.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace praxo {

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(TF_Titulo_Pagar_Detalhe& editor, TCachedQuery& ocorrencias)
    : TF_DetailGrid2(&editor), editor_(editor), table_(ocorrencias) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    setWindowTitle(QStringLiteral("Detalhes Ocorrências"));
    MainTable = &ocorrencias;
    auto* form = new QFormLayout(Body);
    auto edit = [&](const char* name, const char* field) {
        auto* e = new TDBEdit(ocorrencias, QLatin1String(field), Body);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    VeveveDBDateTimeEdit1 = edit("VeveveDBDateTimeEdit1", "DATA");
    form->addRow(QStringLiteral("Data"), VeveveDBDateTimeEdit1);
    auto* kind = new QHBoxLayout;
    DBEdit1 = edit("DBEdit1", "ID_OCORRENCIA_PAGAR");
    b_ocorrencia = new QToolButton(Body);
    b_ocorrencia->setObjectName(QStringLiteral("b_ocorrencia"));
    b_ocorrencia->setText(QStringLiteral("..."));
    DBText3 = new QLabel(Body);
    DBText3->setObjectName(QStringLiteral("DBText3"));
    kind->addWidget(DBEdit1);
    kind->addWidget(b_ocorrencia);
    kind->addWidget(DBText3, 1);
    form->addRow(QStringLiteral("Ocorrência"), kind);
    VeveveMaskEdit1 = new QLineEdit(Body);
    VeveveMaskEdit1->setObjectName(QStringLiteral("VeveveMaskEdit1"));
    form->addRow(QStringLiteral("Complemento"), VeveveMaskEdit1);
    DBMemo1 = edit("DBMemo1", "OBSERVACAO");
    DBMemo1->setMaxLength(1024);
    form->addRow(QStringLiteral("Observação"), DBMemo1);
    FirstTabField = VeveveDBDateTimeEdit1;
    LigaSaida(DBEdit1, [this] { DBEdit1Exit(); });
    connect(b_ocorrencia, &QToolButton::clicked, this, [this] { RunGuarded([this] { b_ocorrenciaClick(); }); });
    // textChanged also fires when code changes the text, not only on typing. Prefilled values
    // reach COMPLEMENTO that way, and resets need loading_ to stay out of it.
    connect(VeveveMaskEdit1, &QLineEdit::textChanged, this, [this] { RunGuarded([this] { VeveveMaskEdit1Change(); }); });
    OnShow = [this] { FormShowOcorrencia(); };
}

// Brings the controls in line with the current row each time the dialog is shown.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShowOcorrencia() {
    for (TDBEdit* e : {VeveveDBDateTimeEdit1, DBEdit1, DBMemo1})
        e->Reload();
    // The date is the server's, never typed.
    VeveveDBDateTimeEdit1->setEnabled(false);
    // Emptying the box must not overwrite the row's COMPLEMENTO or put the row into edit. The mask
    // goes first, because a masked line edit still returns its separators when it is empty.
    const bool was = loading_;
    loading_ = true;
    VeveveMaskEdit1->setInputMask(QString());
    VeveveMaskEdit1->clear();
    loading_ = was;
    // Stays empty until DBEdit1Exit runs, so the type of an earlier row does not shape what is
    // stored for this one.
    TipoComplemento.clear();
    DBText3->setText(table_.FieldByName(QStringLiteral("DESCRICAO_OCORRENCIA")).AsString());
}

// The search offers only kinds the user has permission for; DBEdit1Exit checks again, since a code
// can also be typed by hand.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick() {
    DBEdit1->setFocus();
    const QVariant escolhido = AbrePesquisa(table_.DataSession(), this, {QStringLiteral(
        "SELECT descricao AS \"Descrição\", id_ocorrencia_pagar AS \"Código\" FROM praxo_fin.ocorrencia_pagar\n"
        " WHERE descricao ILIKE :WordSearch AND pkg_ocorrencia_pagar.permissao_usuario(id_ocorrencia_pagar) = 1\n"
        " ORDER BY descricao"), 2});
    // Without a choice the row is left as it was and is not put into edit.
    if (escolhido.isNull())
        return;
    if (table_.State() == DatasetState::Browse)
        table_.Edit();
    table_.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).SetValue(escolhido);
    DBEdit1->Reload();
    // Setting the value in code does not replace the exit rule, so it is run here and a picked
    // code gets the same lookup as a typed one.
    DBEdit1Exit();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit() {
    Session& session = table_.DataSession();
    const QVariant codigo = table_.FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).Value();
    // k holds, in this order: type, description, source field, complement flag and permission. It
    // is empty for a null or blank code, which skips the query; text that is not a number converts
    // to 0 and is looked up as such.
    const QVariantList k = codigo.isNull() || codigo.toString().trimmed().isEmpty()
                               ? QVariantList{}
                               : LinhaUnica(session,
                                            QStringLiteral("SELECT tipo_complemento, descricao, campo_modificacao, complemento,\n"
                                                           "       pkg_ocorrencia_pagar.permissao_usuario(id_ocorrencia_pagar)\n"
                                                           "  FROM praxo_fin.ocorrencia_pagar WHERE id_ocorrencia_pagar = :k"),
                                            {{QStringLiteral("k"), codigo.toString().trimmed().toLongLong()}});
    if (table_.State() == DatasetState::Browse)
        table_.Edit();
    Field& complemento = table_.FieldByName(QStringLiteral("COMPLEMENTO"));
    if (!k.isEmpty()) {
        // Dropping the previous kind's mask can alter the text, and that must not be copied into
        // COMPLEMENTO.
        const bool was = loading_;
        loading_ = true;
        VeveveMaskEdit1->setInputMask(QString());
        loading_ = was;
        // A null permission also converts to 0 and is refused. Abort leaves the method before the
        // type, the complement and the description take on the refused kind.
        if (k[4].toInt() == 0) {
            Dialogs().Message(MessageKind::Error, CaptionFor(MessageKind::Error),
                              QStringLiteral("Operação não permitida! Usuário: \"") + UsuarioBanco(session).trimmed() +
                                  QStringLiteral("\", não tem permissão na oocorrencia a pagar: \"") + k[1].toString() +
                                  QStringLiteral("\".  Por favor, verifique!"),
                              mbOK, mbOK);
            DBEdit1->setFocus();
            throw Abort();
        }
        // Set before the mask and the text change below, because the change handler reads it to
        // choose how the text is stored.
        TipoComplemento = k[0].toString().trimmed();
        // A flag of 1 lets the type decide about the complement; with any other value the column
        // gets "." and the box is disabled.
        if (k[3].toInt() == 1) {
            VeveveMaskEdit1->setEnabled(true);
            if (TipoComplemento == QLatin1String("D")) {
                VeveveMaskEdit1->setInputMask(QStringLiteral("99/99/9999;_"));
            } else if (TipoComplemento == QLatin1String("C")) {
                const QString campo = k[2].toString().trimmed();
                // "U" offers the text of the editor's DBEdit1 and "R" that of its DBEdit11; the
                // user can still change it. If the source is empty, the complement stays as it is.
                const QString titulo = campo == QLatin1String("U")   ? editor_.Edit(QStringLiteral("DBEdit1"))->text()
                                       : campo == QLatin1String("R") ? editor_.Edit(QStringLiteral("DBEdit11"))->text()
                                                                     : QString();
                // Here "." goes through the box, so the change handler stores it; the "V" branch
                // writes the column directly and leaves the box's text alone.
                if (campo == QLatin1String("G")) {
                    VeveveMaskEdit1->setText(QStringLiteral("."));
                    VeveveMaskEdit1->setEnabled(false);
                } else if (!titulo.isEmpty()) {
                    VeveveMaskEdit1->setText(titulo);
                }
            } else if (TipoComplemento == QLatin1String("V")) {
                complemento.SetValue(QStringLiteral("."));
                VeveveMaskEdit1->setEnabled(false);
            }
        } else {
            complemento.SetValue(QStringLiteral("."));
            VeveveMaskEdit1->setEnabled(false);
        }
    }
    // With no kind found the description becomes null. FormShowOcorrencia reads this column back
    // when the row is shown again.
    table_.FieldByName(QStringLiteral("DESCRICAO_OCORRENCIA")).SetValue(k.isEmpty() ? QVariant() : k[1]);
    DBText3->setText(k.isEmpty() ? QString() : k[1].toString());
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::VeveveMaskEdit1Change() {
    // Skips resets made under loading_, and changes that arrive while the dataset is closed and
    // has no row to take them.
    if (loading_ || !table_.Active())
        return;
    if (table_.State() == DatasetState::Browse)
        table_.Edit();
    // A date keeps its eight digits; an unfinished mask stores what was typed so far.
    const QString texto = TipoComplemento == QLatin1String("D") ? ComplementoData(VeveveMaskEdit1->text()) : VeveveMaskEdit1->text();
    // For type "D", 25/12/2024 is stored as 25122024; for other types the text goes in as the box
    // holds it.
    table_.FieldByName(QStringLiteral("COMPLEMENTO")).SetValue(texto);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick() {
    // Focus moves first, so any other field is left before the base class handles the new row.
    DBEdit1->setFocus();
    TF_DetailGrid2::B_NovoClick();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_GravaClick() {
    if (!editor_.ModoDevolucao()) {
        TF_DetailGrid2::B_GravaClick();
        return;
    }
    // Exit rules can still write to the row, so they run before Post. The cache is committed only
    // once the database has taken the changes, and an exception in any of these steps leaves the
    // dialog open.
    ExecutaOnExit();
    table_.Post();
    table_.ApplyToDatabase();
    table_.CommitUpdates();
    done(Accepted);
}

} // namespace praxo
