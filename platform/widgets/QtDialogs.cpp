/*
 * Shows the application's dialogs as modal Qt boxes and turns their outcomes into plain values: a
 * DialogButton for messages, a QString or nullopt for input and paths. Message converts its button
 * flags with toQt on the way in and the pressed button with fromQt on the way out. Each box takes
 * the currently active window as parent and blocks the caller until it is closed, so the code
 * after a call can rely on the answer. No state is kept between calls.
 */
#include "QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace praxo {
namespace {

QMessageBox::StandardButtons toQt(DialogButtons buttons) {
    QMessageBox::StandardButtons out;
    if (buttons & mbOK) out |= QMessageBox::Ok;
    if (buttons & mbCancel) out |= QMessageBox::Cancel;
    if (buttons & mbYes) out |= QMessageBox::Yes;
    if (buttons & mbNo) out |= QMessageBox::No;
    if (buttons & mbAbort) out |= QMessageBox::Abort;
    if (buttons & mbRetry) out |= QMessageBox::Retry;
    if (buttons & mbIgnore) out |= QMessageBox::Ignore;
    // A mask with none of the flags above still gets an OK button, so the box has something to
    // answer with.
    return out ? out : QMessageBox::Ok;
}

DialogButton fromQt(int pressed) {
    switch (pressed) {
    case QMessageBox::Ok: return mbOK;
    case QMessageBox::Cancel: return mbCancel;
    case QMessageBox::Yes: return mbYes;
    case QMessageBox::No: return mbNo;
    case QMessageBox::Abort: return mbAbort;
    case QMessageBox::Retry: return mbRetry;
    case QMessageBox::Ignore: return mbIgnore;
    // A result outside the known buttons counts as Cancel, so callers do not take it for consent.
    default: return mbCancel;
    }
}

QMessageBox::Icon iconFor(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Confirmation: return QMessageBox::Question;
    case MessageKind::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

} // namespace

DialogButton QtDialogs::Message(MessageKind kind, const QString& caption, const QString& text, DialogButtons buttons,
                                DialogButton defaultButton) {
    QMessageBox box(iconFor(kind), caption, text, toQt(buttons), QApplication::activeWindow());
    // toQt answers Ok for a value without known flags, so mbNone has to be caught here or it could
    // make OK the default.
    if (defaultButton != mbNone)
        box.setDefaultButton(QMessageBox::StandardButton(int(toQt(defaultButton))));
    return fromQt(box.exec());
}

std::optional<QString> QtDialogs::Input(const QString& caption, const QString& prompt, const QString& value) {
    bool ok = false;
    QString text = QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal, value, &ok);
    // ok tells a cancelled box from an accepted empty text: the first gives nullopt, the second an
    // empty string.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtDialogs::ChooseFile(const QString& caption, const QString& folder, const QString& filter,
                                             bool forSaving) {
    QString path = forSaving ? QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, folder, filter)
                             : QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
    // Qt returns an empty path when the user cancels, for opening and saving alike.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtDialogs::ChooseFileToWrite(const QString& caption, const QString& folder,
                                                    const QString& filter) {
    // DontConfirmOverwrite leaves out the question about an existing file that ChooseFile asks
    // when saving, so the caller has to deal with that case itself.
    const QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, folder, filter, nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtDialogs::ChooseFolder(const QString& caption, const QString& folder) {
    const QString path = QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, folder);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

void QtDialogs::ErrorWindow(const QString& message, const QString& technical) {
    QMessageBox box(QMessageBox::Critical, CaptionFor(MessageKind::Error), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    // The details section appears only when it adds something to the message.
    if (!technical.isEmpty() && technical != message)
        box.setDetailedText(technical);
    box.exec();
}

} // namespace praxo
