/*
 * Turns an exception into something the user can read, by one of two roads picked from its raw
 * text. Ordinary errors are worded by a database function and end in the error window or, without
 * a desktop, in a plain dialog. Accounting errors have their inconsistencies recorded, listed and
 * then cleared, in that order.
 */
#include "TF_Erro.h"

#include "TF_ErroWindow.h"
#include "TF_ProcessarContabilizacaoInconsistencia.h"
#include "database/DatabaseError.h"
#include "database/Query.h"
#include "database/Session.h"
#include "platform/Dialogs.h"

namespace praxo {
namespace {

QString rawMessage(const std::exception& e) {
    if (auto* error = dynamic_cast<const Error*>(&e))
        return error->message();
    return QString::fromUtf8(e.what());
}

} // namespace

void TF_Erro::Translate(const std::exception& e) {
    const QString raw = rawMessage(e);
    // The marker counts anywhere in the text, in this exact case, so a prefix or context added
    // around it doesn't matter.
    if (!raw.contains(QLatin1String("CTB_ONLINE"))) {
        auto* dbError = dynamic_cast<const DatabaseError*>(&e);
        technical_ = dbError ? dbError->Technical() : raw;
        showTranslated(raw);
        return;
    }
    showAccountingInconsistencies();
}

void TF_Erro::showTranslated(const QString& raw) {
    // Must be filled before the window is made, because the window's constructor reads and
    // measures it.
    memoText_ = database_
                    .SelectOne(QStringLiteral("select pkg_erro.mensagem_erro(:1) as mensagem"),
                               {{QStringLiteral("1"), raw}})
                    .toString();
    if (Dialogs().Interactive()) {
        TF_ErroWindow window(*this);
        window.exec();
    } else {
        Dialogs().ErrorWindow(memoText_, technical_);
    }
}

void TF_Erro::showAccountingInconsistencies() {
    // A failure while recording leaves before anything is shown, and nothing is cleared.
    database_.Execute(QStringLiteral("CALL pkg_inconsistencia_contabil.grava_inconsistencia()"));
    // Held back so that the two clearing statements run even when showing the list fails; the
    // caller gets it afterwards.
    std::exception_ptr failure;
    try {
        MostraInconsistenciasContabeis(database_);
    } catch (...) {
        failure = std::current_exception();
    }
    database_.Execute(QStringLiteral("CALL pkg_inconsistencia_contabil.zera_inconsistencia()"));
    database_.Execute(QStringLiteral("DELETE FROM praxo_fis.inconsistencia_contabilizacao"));
    if (failure)
        std::rethrow_exception(failure);
}

QString TF_Erro::TechnicalInformation() const {
    return QStringLiteral("****** Mensagem Exibida ******\n") + memoText_ +
           QStringLiteral("\n\n****** Mensagem Técnica ******\n") + technical_;
}

} // namespace praxo
