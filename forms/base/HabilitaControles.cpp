#include "HabilitaControles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <cstring>

namespace praxo {

namespace {

// A control of the class table: treated as one, never walked into.
bool controleDaTabela(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

bool memo(const QWidget* w) { return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w); }

// The controls laid on the container; windows it owns (its dialogs) are not on it.
QList<QWidget*> filhos(QWidget& container) {
    QList<QWidget*> lista;
    for (QWidget* w : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow())
            lista << w;
    return lista;
}

// The editors HabilitaEditor acts on, by their exact class.
bool editorDaTabela(const QWidget& w) {
    static const char* const classes[] = {"QLineEdit",      "praxo::TDBEdit", "QPlainTextEdit",    "QTextEdit",
                                          "praxo::TDBMemo", "QDateEdit",      "QDateTimeEdit",     "QComboBox",
                                          "praxo::TDBComboBox"};
    const char* nome = w.metaObject()->className();
    for (const char* c : classes)
        if (std::strcmp(nome, c) == 0)
            return true;
    return false;
}

void somenteLeitura(QWidget& w, bool sim) {
    if (auto* e = qobject_cast<QLineEdit*>(&w))
        e->setReadOnly(sim);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(&w))
        p->setReadOnly(sim);
    else if (auto* t = qobject_cast<QTextEdit*>(&w))
        t->setReadOnly(sim);
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(&w))
        s->setReadOnly(sim);
    else if (qobject_cast<QComboBox*>(&w))
        w.setEnabled(!sim);  // a combo box has no read-only state: a locked one takes no choice
}

// A locked edit looks locked whatever colour its screen gave it; the look it had comes back
// as soon as it is writable again, by whichever road unlocks it.
class AparenciaTravada : public QObject {
public:
    AparenciaTravada(QLineEdit& edit, QString antes) : QObject(&edit), antes_(std::move(antes)) {
        setObjectName(QStringLiteral("praxoAparenciaTravada"));
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::ReadOnlyChange && edit && !edit->isReadOnly()) {
            edit->removeEventFilter(this);
            edit->setStyleSheet(antes_);
            deleteLater();
        }
        return false;
    }

private:
    QString antes_;
};

void travaComAparencia(QLineEdit& edit) {
    edit.setReadOnly(true);
    if (edit.findChild<AparenciaTravada*>(QStringLiteral("praxoAparenciaTravada"), Qt::FindDirectChildrenOnly))
        return;
    edit.installEventFilter(new AparenciaTravada(edit, edit.styleSheet()));
    edit.setStyleSheet(QStringLiteral("background-color: #f0f0f0;"));
}

} // namespace

void HabilitaControles(QWidget& container, bool habilitar) {
    for (QWidget* w : filhos(container)) {
        if (!controleDaTabela(w)) {
            HabilitaControles(*w, habilitar);
            continue;
        }
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (habilitar)
                e->setReadOnly(false);
            else
                travaComAparencia(*e);
        } else {
            w->setEnabled(habilitar);
        }
    }
}

void HabilitaEdicao(QWidget& container, bool habilitar) {
    for (QWidget* w : filhos(container)) {
        if (!controleDaTabela(w) && filhos(*w).size() >= 2) {
            HabilitaEdicao(*w, habilitar);
            continue;
        }
        if (qobject_cast<QAbstractButton*>(w))
            w->setEnabled(habilitar);
        else if (qobject_cast<QLineEdit*>(w) || memo(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w))
            HabilitaEditor(*w, habilitar);
    }
}

void HabilitaEditor(QWidget& controle, bool habilitar) {
    if (!editorDaTabela(controle))
        return;
    if (habilitar)
        controle.setEnabled(true);
    somenteLeitura(controle, !habilitar);
    // Out of the tab order a control still takes a click; memos stay in it to be scrolled.
    controle.setFocusPolicy(habilitar || memo(&controle) ? Qt::StrongFocus : Qt::ClickFocus);
    controle.setStyleSheet(habilitar ? QStringLiteral("background-color: white;") : QStringLiteral("background-color: #f0f0f0;"));
}

void HabilitaEditorBooleano(QWidget& controle, bool habilitar) { HabilitaEditor(controle, habilitar); }

void MostraComRotulo(QWidget& campo, bool mostra) {
    campo.setVisible(mostra);
    if (QWidget* pai = campo.parentWidget())
        for (QFormLayout* form : pai->findChildren<QFormLayout*>())
            if (QWidget* rotulo = form->labelForField(&campo))
                rotulo->setVisible(mostra);
}

} // namespace praxo
