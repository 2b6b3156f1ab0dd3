/*
 * Supplies the form's behaviour behind the writers: queries look up parameters and load rows
 * through the host's callback, and text methods forward to the shared record functions, so both
 * pad alike. Messages turn a numeric kind into a dialog and its button back into a number.
 */
#include "TF_ArquivoRemessaDetalhe.h"

#include "records/FieldRules.h"

#include "platform/Dialogs.h"

namespace praxo {

namespace remessa {

QVariant TFormQuery::ParamValue(const QString& name) const {
    const QVariant* value = Parameters.Find(name);
    // An unknown name gives an invalid QVariant, not an error.
    return value ? *value : QVariant();
}

void TFormQuery::OpenCursor() {
    // Calling an empty std::function would throw, so a query filled in memory skips the load.
    if (Fetch)
        Fetch(*this);
}

} // namespace remessa

namespace {

// The answers of the system's message box.
constexpr int kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7;

int windowsAnswer(DialogButton button) {
    switch (button) {
    case mbOK: return kIdOk;
    case mbCancel: return kIdCancel;
    case mbYes: return kIdYes;
    case mbNo: return kIdNo;
    default: return 0;
    }
}

} // namespace

TF_ArquivoRemessaDetalhe::TF_ArquivoRemessaDetalhe() = default;
TF_ArquivoRemessaDetalhe::~TF_ArquivoRemessaDetalhe() = default;

QString TF_ArquivoRemessaDetalhe::FormataCampo(const QString& Valor, QChar Tipo, int Tamanho, bool Cortar) const {
    return records::FormataCampo(Valor, Tipo, Tamanho, Cortar);
}

int TF_ArquivoRemessaDetalhe::ExibeMensagem(const QString& Mensagem, int Tipo) const {
    MessageKind kind;
    // Kinds 0, 1 and 3 keep this single OK button; only 2 replaces it.
    DialogButtons buttons = mbOK;
    DialogButton preset = mbOK;
    switch (Tipo) {
    case 0: kind = MessageKind::Warning; break;
    case 1: kind = MessageKind::Error; break;
    case 2:
        kind = MessageKind::Confirmation;
        buttons = mbYes | mbNo;
        preset = mbYes;
        break;
    case 3: kind = MessageKind::Information; break;
    // Leaves before the dialog call, since kind has no value here.
    default: return 0;
    }
    return windowsAnswer(Dialogs().Message(kind, CaptionFor(kind), Mensagem, buttons, preset));
}

QString TF_ArquivoRemessaDetalhe::CompletaBrancosDireita(const QString& Texto, int Tamanho) const {
    return records::CompletaBrancosDireita(Texto, Tamanho);
}

QString TF_ArquivoRemessaDetalhe::CompletaZerosEsquerda(const QString& Texto, int Tamanho) const {
    return records::CompletaZerosEsquerda(Texto, Tamanho);
}

} // namespace praxo
