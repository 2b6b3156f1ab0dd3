/*
 * Answers each dialog at once from a queue filled beforehand, or from a default when the queue is
 * empty, then passes box and answer to record, which echoes them if asked and keeps them in order.
 * Buttons have a queue of their own; Input, ChooseFile and ChooseFolder share the other, so texts
 * must be queued in the order the boxes will appear.
 */
#include "ScriptedDialogs.h"

#include "EscapedText.h"

#include <cstdio>

namespace praxo {

// The answer as the user reads it on the button.
QString ButtonCaption(DialogButton b) {
    switch (b) {
    case mbOK: return QStringLiteral("OK");
    case mbCancel: return QStringLiteral("Cancelar");
    case mbYes: return QStringLiteral("Sim");
    case mbNo: return QStringLiteral("Não");
    case mbAbort: return QStringLiteral("Anular");
    case mbRetry: return QStringLiteral("Repetir");
    case mbIgnore: return QStringLiteral("Ignorar");
    default: return QStringLiteral("nenhum");
    }
}

QString EchoedDialogLine(const QString& caption, const QString& text, const QString& answer) {
    QString line = QStringLiteral("[%1] %2").arg(caption, text);
    if (!answer.isEmpty())
        line += QStringLiteral(" -> %1").arg(answer);
    // Escaped after joining, so the caption and the answer are covered as well as the text.
    return EscapedText(line);
}

// An ordinary QString copy would go on pointing at a literal's memory; rebuilding from the
// characters allocates a copy of its own.
void ScriptedDialogs::record(ShownDialog entry) {
    // Texts may be literals inside a library that is unloaded before the record is read.
    for (QString* text : {&entry.kind, &entry.caption, &entry.text, &entry.detail, &entry.answer})
        *text = QString(text->constData(), text->size());
    if (echo_) {
        std::fprintf(stderr, "%s\n", EchoedDialogLine(entry.caption, entry.text, entry.answer).toLocal8Bit().constData());
    }
    shown_.push_back(std::move(entry));
}

DialogButton ScriptedDialogs::Message(MessageKind, const QString& caption, const QString& text, DialogButtons buttons,
                                      DialogButton defaultButton) {
    DialogButton answer = defaultButton != mbNone ? defaultButton : mbOK;
    if (!buttons_.empty()) {
        // A queued button is returned even when the box does not offer it.
        answer = buttons_.front();
        buttons_.pop_front();
    } else if (buttons & mbYes) {
        // This default overrides defaultButton. With confirmYes_ false, Yes/No/Cancel answers No
        // and Yes/Cancel answers Cancel.
        answer = confirmYes_ ? mbYes : ((buttons & mbNo) ? mbNo : mbCancel);
    }
    record({QStringLiteral("message"), caption, text, {}, ButtonCaption(answer)});
    return answer;
}

std::optional<QString> ScriptedDialogs::Input(const QString& caption, const QString& prompt, const QString& value) {
    // With nothing queued the proposed value is accepted unchanged; a queued nullopt stands for
    // cancelling.
    std::optional<QString> answer = value;
    if (!texts_.empty()) {
        answer = texts_.front();
        texts_.pop_front();
    }
    record({QStringLiteral("input"), caption, prompt, {}, answer.value_or(QStringLiteral("<cancel>"))});
    return answer;
}

std::optional<QString> ScriptedDialogs::ChooseFile(const QString& caption, const QString& folder, const QString&,
                                                   bool) {
    // Unlike Input, an empty queue means cancelled: the folder is no usable file name.
    std::optional<QString> answer;
    if (!texts_.empty()) {
        answer = texts_.front();
        texts_.pop_front();
    }
    record({QStringLiteral("file"), caption, folder, {}, answer.value_or(QStringLiteral("<cancel>"))});
    return answer;
}

std::optional<QString> ScriptedDialogs::ChooseFolder(const QString& caption, const QString& folder) {
    std::optional<QString> answer;
    if (!texts_.empty()) {
        answer = texts_.front();
        texts_.pop_front();
    }
    record({QStringLiteral("folder"), caption, folder, {}, answer.value_or(QStringLiteral("<cancel>"))});
    return answer;
}

void ScriptedDialogs::ErrorWindow(const QString& message, const QString& technical) {
    // The technical text is recorded but not echoed.
    record({QStringLiteral("error"), CaptionFor(MessageKind::Error), message, technical, {}});
}

} // namespace praxo
