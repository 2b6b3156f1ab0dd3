// PIX keys of a payment instruction: the kinds and their codes, what may be typed for each
// kind, and the check and upper-casing made when the key is left or the row is saved.
#pragma once

#include <QString>

namespace praxo::modality {

// In code order: item i of the kind groups is code "0(i+1)".
enum class PixKind { None = -1, Telefone = 0, Email = 1, CpfCnpj = 2, Aleatoria = 3, DadosBancarios = 4 };

PixKind PixKindOfCode(const QString& tipoChave);
QString PixKindCode(PixKind kind);  // "" for None

// The longest key the memo takes for the kind.
int PixMaxLength(PixKind kind);

// The memo's text after one key press at its end (Qt::Key_Backspace erases the last
// character): phone and tax-number kinds take digits only, and a phone's first digit
// becomes "+55" and that digit when the next key is pressed; nothing past PixMaxLength.
QString PixTyped(PixKind kind, const QString& text, QChar key, bool backspace = false);

struct PixCheck {
    bool ok = true;
    QString message;     // the refusal, when not ok
    QString key;         // the key as it is stored (upper case), when ok
};

// Leaving the key: an e-mail needs "@", a CPF/CNPJ 11 or 14 digits; an empty key passes.
PixCheck CheckPixKey(PixKind kind, const QString& key);

// Banrisul: the payee's bank account may be typed when the kind group is disabled, or
// shows "Dados Bancários" or no kind; the four key kinds pay the key instead.
bool BanrisulAccountEditable(bool kindGroupEnabled, PixKind kind);

} // namespace praxo::modality
