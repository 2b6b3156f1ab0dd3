/*
 * The server's clock is read before either mode shows anything. Modal forms are then shown or
 * refused and deleted here, while modeless ones go into a shared list of guarded pointers that
 * empties itself of closed forms and is freed at shutdown.
 */
#include "MostraFormulario.h"

#include "database/SessionRoutines.h"
#include "forms/base/WindowPolish.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace praxo {
namespace {
constexpr qint64 kThreeHoursMs = 3LL * 60 * 60 * 1000;  // 0.125 day

std::vector<QPointer<QWidget>>& openForms() {
    static std::vector<QPointer<QWidget>> forms;
    return forms;
}
} // namespace

bool ServerClockAgrees(const QDateTime& server, const QDateTime& local) {
    // The difference is positive when the server is ahead: local 12:00 against server 15:00 gives
    // 10,800,000 ms and passes, one millisecond more does not.
    const qint64 diff = local.msecsTo(server);
    return diff <= kThreeHoursMs && diff >= -kThreeHoursMs;
}

FormPresenter& CurrentFormPresenter() {
    static FormPresenter presenter{
        [](QWidget& form) {
            if (auto* dialog = qobject_cast<QDialog*>(&form)) {
                dialog->exec();
                return;
            }
            // A plain widget has no exec(), so it is made modal before being shown, and the loop
            // below holds the call until it is hidden.
            form.setAttribute(Qt::WA_ShowModal, true);
            form.show();
            QEventLoop loop;
            QObject::connect(&form, &QWidget::destroyed, &loop, &QEventLoop::quit);
            while (form.isVisible())
                loop.processEvents(QEventLoop::WaitForMoreEvents);
        },
        [](QWidget& form) { form.show(); },
    };
    return presenter;
}

void MostraFormulario(QWidget* form, bool modal, Session& session) {
    EnsureWindowPolish();
    const QDateTime server = DataHoraServidor(session);
    const QDateTime local = LocalNow();
    if (!modal) {
        form->setAttribute(Qt::WA_DeleteOnClose);
        std::erase_if(openForms(), [](const QPointer<QWidget>& kept) { return kept.isNull(); });
        openForms().emplace_back(form);
        CurrentFormPresenter().ShowModeless(*form);
        return;
    }
    if (ServerClockAgrees(server, local))
        CurrentFormPresenter().ShowModal(*form);
    else
        ShowWarning(QString::fromUtf8(ClockMismatchMessage));
    delete form;
}

void FechaFormulariosAbertos() {
    std::vector<QPointer<QWidget>> forms;
    // The list is emptied first, so a form's destructor cannot disturb the loop.
    forms.swap(openForms());
    for (QPointer<QWidget>& form : forms)
        delete form.data();  // null when the user already closed it
}

} // namespace praxo
