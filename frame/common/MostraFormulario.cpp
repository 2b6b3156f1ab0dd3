#include "MostraFormulario.h"

#include "database/SessionRoutines.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <QDialog>
#include <QEventLoop>
#include <QWidget>

namespace praxo {
namespace {
constexpr qint64 kThreeHoursMs = 3LL * 60 * 60 * 1000;  // 0.125 day
} // namespace

bool ServerClockAgrees(const QDateTime& server, const QDateTime& local) {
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
    const QDateTime server = DataHoraServidor(session);
    const QDateTime local = LocalNow();
    if (!modal) {
        CurrentFormPresenter().ShowModeless(*form);
        return;
    }
    if (ServerClockAgrees(server, local))
        CurrentFormPresenter().ShowModal(*form);
    else
        ShowWarning(QString::fromUtf8(ClockMismatchMessage));
    delete form;
}

} // namespace praxo
