/*
 * Lays out one entry control per field of a dataset row and shows them only while that dataset is
 * inserting. A dataset listener drives visibility and reloads the controls at each state change. A
 * value typed or picked in a search goes through the field's exit rule, after which all controls
 * are reloaded, so columns written by the rule appear too.
 */
#include "LinhaNovaGrade.h"

#include "forms/base/DataControls.h"
#include "forms/base/ExitRule.h"
#include "forms/base/FormErrors.h"
#include "platform/Dataset.h"
#include "platform/Field.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace praxo {

LinhaNovaGrade::LinhaNovaGrade(Session& session, Dataset& linhas, const QString& nome, std::vector<Campo> campos, QWidget* parent)
    : QWidget(parent), session_(session), linhas_(linhas), campos_(std::move(campos)) {
    setObjectName(nome);
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);
    int coluna = 0;
    // Labels sit in row 0 and controls in row 1, where coluna advances once per widget: a first
    // field with a search and a description takes columns 0, 1 and 2, and the next label starts at
    // 3. The lambdas keep references to elements of campos_, so the vector must not be resized or
    // reassigned afterwards.
    for (const Campo& c : campos_) {
        grade->addWidget(new QLabel(c.rotulo, this), 0, coluna);
        QWidget* controle = nullptr;
        if (!c.escolhas.empty()) {
            auto* escolha = new TDBChoice(linhas_, c.coluna, c.escolhas, this);
            escolha->setObjectName(QStringLiteral("DBChoice_") + c.coluna);
            controle = escolha;
        } else {
            auto* edit = new TDBEdit(linhas_, c.coluna, this);
            controle = edit;
            if (c.saida)
                LigaSaida(edit, [this, &c] { sai(c); });
        }
        grade->addWidget(controle, 1, coluna++);
        if (c.pesquisa) {
            // The cast is valid only for a typed field, so a field with a search must leave
            // escolhas empty.
            auto* edit = static_cast<QLineEdit*>(controle);
            QToolButton* botao = BotaoPesquisa(edit, QStringLiteral("B_Pesquisa_") + c.coluna);
            grade->addWidget(botao, 1, coluna++);
            connect(botao, &QToolButton::clicked, this, [this, edit, &c] { RunGuarded([&] { pesquisa(c, edit); }); });
        }
        if (!c.descricao.isEmpty()) {
            auto* descricao = new TDBEdit(linhas_, c.descricao, this);
            // Read-only and without focus, so tabbing passes over the looked-up text.
            descricao->setReadOnly(true);
            descricao->setFocusPolicy(Qt::NoFocus);
            grade->addWidget(descricao, 1, coluna++);
        }
    }
    setVisible(false);
    listener_ = linhas_.AddListener([this](DatasetEvent e, int) {
        if (e != DatasetEvent::StateChanged)
            return;
        setVisible(linhas_.State() == DatasetState::Insert);
        Recarrega();
    });
}

// The listener captures this, so it must go before the widget does; linhas_ therefore has to
// outlive the widget.
LinhaNovaGrade::~LinhaNovaGrade() { linhas_.RemoveListener(listener_); }

void LinhaNovaGrade::Recarrega() {
    for (TDBEdit* e : findChildren<TDBEdit*>())
        e->Reload();
    for (TDBChoice* c : findChildren<TDBChoice*>())
        c->Reload();
}

void LinhaNovaGrade::Foca() {
    if (QWidget* w = campos_.empty() ? nullptr : Controle(campos_.front().coluna))
        w->setFocus();
}

// Matches either kind of control by its object name prefix; returns null when the column has none.
QWidget* LinhaNovaGrade::Controle(const QString& coluna) const {
    for (QWidget* w : findChildren<QWidget*>())
        if (w->objectName() == QStringLiteral("DBEdit_") + coluna || w->objectName() == QStringLiteral("DBChoice_") + coluna)
            return w;
    return nullptr;
}

QToolButton* LinhaNovaGrade::Botao(const QString& coluna) const {
    return findChild<QToolButton*>(QStringLiteral("B_Pesquisa_") + coluna);
}

void LinhaNovaGrade::pesquisa(const Campo& campo, QLineEdit* edit) {
    // Only the row being added takes a searched value.
    if (linhas_.State() != DatasetState::Insert)
        return;
    edit->setFocus();
    const QVariant escolhido = AbrePesquisa(session_, window(), *campo.pesquisa);
    // The state is tested again because the row may have left insert while the search was open; a
    // null result leaves the row as it was.
    if (escolhido.isNull() || linhas_.State() != DatasetState::Insert)
        return;
    linhas_.FieldByName(campo.coluna).SetValue(escolhido);
    Recarrega();
    edit->setFocus();
    // SetValue bypasses typing, so the exit rule is run here to look up the picked code as it
    // would a typed one.
    if (campo.saida)
        RunExitRule(edit, [this, &campo] { sai(campo); });
}

void LinhaNovaGrade::sai(const Campo& campo) {
    // The destructor does the reload, so it happens even when saida throws to refuse the value.
    struct Mostra {
        LinhaNovaGrade* linha;
        ~Mostra() { linha->Recarrega(); }
    } mostra{this};
    campo.saida();
}

} // namespace praxo
