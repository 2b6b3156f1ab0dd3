// The bank lookups of the modality form: the payee bank's name on the credit pages, the
// payee bank and its default barcode type on the boleto pages, the paying bank (only banks
// with a payment-file generator), the INSS payment parameter, and "Atualizar Fornecedor",
// which copies the instruction's account or PIX key into the supplier register. Every value
// reaches the database as a bound parameter.
#pragma once

#include "PageRules.h"

#include <optional>

namespace praxo {
class Session;
}

namespace praxo::modality {

// The bank's NOME; empty for an unregistered bank (an empty code looks up bank 0).
QString BankName(Session& session, const QVariant& codigoBanco);

// What leaving a payee-bank edit asks of the form.
struct PayeeExit {
    QString error;        // an error box to show
    bool abort = false;   // the exit stops silently with the focus in the edit
    bool refocus = false; // the focus goes back into the edit, the exit goes on
};

// Whether the edit is the payee-bank edit of a credit page (its exit fills BANCO_CREDITO).
bool IsCreditPayeeEdit(const QString& edit);

// The credit page's exit: BANCO_CREDITO by the page's rule (silent, name or clear, strict).
// `editText` is what the edit shows. The DDA page also shows or hides its barcode panel.
PayeeExit CreditPayeeExit(Session& session, const QString& edit, const QString& editText, Row& row, FormState& state);

// The boleto pages' payee-bank edits: name label and barcode-type edit of each.
struct BoletoPayeeEdit {
    QString edit, nameLabel, typeEdit;
};
const BoletoPayeeEdit* BoletoPayeeEditOf(const QString& edit);
const BoletoPayeeEdit* BoletoPayeeEditOfTab(const QString& tab);

// The boleto page's exit: the name label, then the bank's default type when the bank
// changed since `novoCodBanco` (which then follows it) or the row has no type. The page's
// barcode-type exit always follows.
struct BoletoPayeeOutcome {
    PayeeExit exit;
    QString label;
};
BoletoPayeeOutcome BoletoPayeeBankExit(Session& session, const QString& edit, const QString& editText, double& novoCodBanco,
                                       Row& row);

// The barcode-type edit's exit: refused without a payee bank, else the type's description
// when it is of that bank (empty otherwise).
struct TypeExit {
    QString warning;      // ".:: Advertência ::." box; the focus goes to the payee-bank edit
    QString label;
};
TypeExit BarcodeTypeExit(Session& session, const Row& row);

// The paying bank left (DBEdit2Exit). The supplier's default payee bank (stored for the row,
// else the supplier's, else its entity's first active account) while the row is edited;
// then the bank's name and layout among the banks with a payment-file generator. A refused
// bank leaves `leiautePagfor` empty and asks for every tab to be hidden.
struct PayingBankContext {
    bool inserting = false, editing = false;
    bool payeeReadOnly = false;   // a separate payee: the payee bank is not written
};
struct PayingBankOutcome {
    QString error;                // "Banco não Localizado! ..." and a silent abort
};
PayingBankOutcome PayingBankExit(Session& session, const PayingBankContext& context, Row& row, QString& leiautePagfor);

// The payee bank to pay to: stored for the instruction, else the supplier's, else its
// entity's first active account; its code and name, nothing when none of them has one.
std::optional<std::pair<QVariant, QString>> StoredPayeeBank(Session& session, const Row& row);

// The INSS payment parameter of a code: description and key, when there is one.
struct InssParameter {
    QString descricao;
    qint64 id = 0;
};
std::optional<InssParameter> FindInssParameter(Session& session, const QVariant& codigo);
// DBEdit11Exit: a filled code other than 0 shows its description (empty when unknown) and
// stores the key of a known one.
void InssParameterExit(Session& session, Row& row);

// The GPS pages' payment-code exit: a code other than 0 brings its key and description; an
// unknown one clears both and answers the error to show. Database errors change nothing.
QString InssPaymentCodeExit(Session& session, const QVariant& codigo, Row& row);

// "Atualizar Fornecedor" after the user said Yes: PIX instructions of Itaú, Bradesco,
// Banrisul and Sofisa write the key, any other the bank account. `shown` lists the boxes in
// order (a refused key's own error first); nothing is written on a failure.
struct SupplierUpdate {
    bool ok = false;
    bool pix = false;
    QStringList errors;       // error boxes
    QStringList warnings;     // warning boxes ("Dados atualizados!" or the failure)
};
SupplierUpdate UpdateSupplier(Session& session, qint64 codigoFornecedor, Row& row);

QString SupplierUpdateQuestion();

} // namespace praxo::modality
