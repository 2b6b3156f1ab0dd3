/*
 * Runs the field exits of the payment form that need the database: payee bank, barcode type,
 * paying bank and INSS code, plus the update of the supplier's register. Each exit reads the
 * instruction row, looks values up through the Session, writes the results back to the row and
 * returns a message or outcome for the caller to act on. Tables of edit names decide how strict a
 * lookup is. Two values outlive a call and belong to the caller: the last payee bank that set a
 * barcode type, and the paying bank's file layout.
 */
#include "PayeeBank.h"

#include "CodbarStore.h"
#include "PixKey.h"

#include "database/LookupRoutines.h"
#include "database/Session.h"

#include <exception>

namespace praxo::modality {
namespace {

// How a credit page reacts on exit. Silent swallows lookup errors, and SilentFilled also skips an
// empty or zero bank. The NameOrClear group lets errors through and differs on an empty bank,
// where KeepEmpty leaves the old name, and on an unknown one, where Checked asks for the field
// again. Strict rejects an unknown bank and aborts.
enum class Lookup { Silent, SilentFilled, NameOrClear, NameOrClearKeepEmpty, Strict, NameOrClearChecked };

struct CreditEdit {
    const char* edit;
    Lookup lookup;
};

// The credit pages' payee-bank edits and the rule each exit follows.
const CreditEdit kCreditEdits[] = {
    {"DBEdit19", Lookup::Silent},                      // Bradesco PAGFOR credit
    {"DBEdit115", Lookup::Silent},                     // Bradesco PAGFOR DDA
    {"DBEdit6", Lookup::SilentFilled},                 // HSBC
    {"dbeCodBancoForn", Lookup::NameOrClearKeepEmpty}, // Banco do Brasil
    {"dbeCodBancoFornReal", Lookup::NameOrClear},
    {"dbeCodBancoFornUnb", Lookup::NameOrClear},
    {"dbeCodBancoFornCtb", Lookup::NameOrClear},
    {"dbeCodBancoFornItau", Lookup::NameOrClear},
    {"dbeCodBancoFornSantander", Lookup::NameOrClear},
    {"dbeCodBancoFornBradesco", Lookup::NameOrClearChecked},
    {"DBEdit156", Lookup::Strict},                     // SICOOB
    {"edtSofisaBancoFornecedor", Lookup::Strict},
    {"edtBanrisulBancoFornecedor", Lookup::Strict},
    {"edtSafraBancoFornecedor", Lookup::Strict},
};

// Rows are found by the first name, and pointers to them are handed out, so the table must stay
// static. BoletoPayeeBankExit also tests for the ending BancoFornecedorTT; renaming such an edit
// would change how its lookup errors are treated.
const BoletoPayeeEdit kBoletoEdits[] = {
    {"edBanco", "lbbanco", "dbtTipoCodBar"},
    {"DBEdit13", "Label21", "dbtTipoCodBarHSBC"},
    {"dbtCodBancoFornBB", "lblBancoForn", "dbtTipoCodBarBB"},
    {"dbtCodBancoFornReal", "lblBancoFornReal", "dbtTipoCodBarReal"},
    {"dbtCodBancoFornUnb", "lblBancoFornUnb", "dbtTipoCodBarUnb"},
    {"dbtCodBancoFornCtb", "lblBancoFornCtb", "dbtTipoCodBarCtb"},
    {"dbtCodBancoFornItau", "lblBancoFornItau", "dbtTipoCodBarItau"},
    {"dbtCodBancoFornSantander", "lblBancoFornSantander", "dbtTipoCodBarSantander"},
    {"dbtCodBancoFornBradesco", "lblBancoFornBradesco", "dbtTipoCodBarBradesco"},
    {"DBEdtCodBancoFornSicoob", "LblBancoFornSicoob", "DBEdTipoCodBarSicoob"},
    {"edtSofisaBancoFornecedorTT", "LblBancoFornSofisa", "edtSofisaTipoCodBarraTT"},
    {"edtBanrisulBancoFornecedorTT", "LblBancoFornBanrisul", "edtBanrisulTipoCodBarraTT"},
    {"edtSafraBancoFornecedorTT", "LblBancoFornSafra", "edtSafraTipoCodBarraTT"},
};

// The second name must also stand in kBoletoEdits, otherwise BoletoPayeeEditOfTab returns null for
// that tab.
const char* const kBoletoTabs[][2] = {
    {"TabBradesco", "edBanco"},
    {"TabHSBC", "DBEdit13"},
    {"TabBrasil", "dbtCodBancoFornBB"},
    {"TabReal", "dbtCodBancoFornReal"},
    {"TabUnibanco", "dbtCodBancoFornUnb"},
    {"TabCitibank", "dbtCodBancoFornCtb"},
    {"TabItau", "dbtCodBancoFornItau"},
    {"TabSantander", "dbtCodBancoFornSantander"},
    {"TabBradescoCNAB240", "dbtCodBancoFornBradesco"},
    {"TbSSicoob", "DBEdtCodBancoFornSicoob"},
    {"tabSofisa", "edtSofisaBancoFornecedorTT"},
    {"tabBanrisul", "edtBanrisulBancoFornecedorTT"},
    {"tabSafra", "edtSafraBancoFornecedorTT"},
};

const QString kNotFound = QStringLiteral("Banco não encontrado. Verifique!");

// An empty or blank code becomes bank "0", so the lookup always gets a key. " 237 " is looked up
// as "237".
QVariant bankKey(const QVariant& code) {
    const QString text = code.isNull() ? QString() : code.toString().trimmed();
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// The name, or nullopt for an unregistered bank.
std::optional<QString> lookupName(Session& session, const QVariant& code) {
    const QVariant name = BuscaValorTexto(session, QStringLiteral("praxo_fin.banco"), QStringLiteral("nome"),
                                          QStringLiteral("codigo_banco"), QString(), bankKey(code));
    // Keeps an unregistered bank apart from a name that is just empty. The Strict exit depends on
    // this difference; BankName gives it up and returns an empty text for both.
    if (name.isNull()) return std::nullopt;
    return name.toString();
}

// A whole number as the dataset converts the text (leading and trailing blanks allowed).
std::optional<qint64> wholeNumber(const QVariant& value) {
    // Gives nothing for null, blank, non-numeric or overflowing text. " 0123 " becomes 123, while
    // "1234-5" and "12.5" are refused.
    if (value.isNull()) return std::nullopt;
    bool ok = false;
    const qint64 n = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Turns empty text into null so that the register stores NULL and not an empty string. It does not
// trim: a single blank is stored as it is.
QVariant orNull(const QVariant& v) { return v.isNull() || v.toString().isEmpty() ? QVariant() : QVariant(v.toString()); }

// Stored for this instruction, else the supplier's, else its entity's first active account.
QVariant storedPayee(Session& session, const Row& row) {
    // COALESCE skips only nulls, so a bank stored as 0 still wins over the supplier's. The ids are
    // compared as text, so a new row without an id simply matches nothing and falls through to the
    // next source, with no failed conversion.
    return session.SelectValue(
            QStringLiteral(
                "SELECT /*PRG #6018 */ COALESCE("
                " (SELECT m.codigo_banco_fornecedor FROM praxo_fin.titulo_pagar_modalidade m"
                "   WHERE m.id_titulo_pagar_modalidade::text = :titulo_modalidade),"
                " (SELECT f.codigo_banco FROM praxo_fin.titulo_pagar t JOIN praxo_mat.fornecedor f"
                "      ON f.codigo_fornecedor = t.codigo_fornecedor WHERE t.sequencial_titulo_pagar::text = :titulo),"
                " (SELECT c.codigo_banco FROM praxo_fin.titulo_pagar t JOIN praxo_mat.fornecedor f"
                "      ON f.codigo_fornecedor = t.codigo_fornecedor"
                "    JOIN praxo_fin.conta_corrente_entidade c ON c.id_entidade = f.id_entidade AND c.ativa = 1"
                "   WHERE t.sequencial_titulo_pagar::text = :titulo ORDER BY c.id_conta_corrente_entidade LIMIT 1))"),
            {{QStringLiteral("titulo_modalidade"), Text(row, "ID_TITULO_PAGAR_MODALIDADE")},
             {QStringLiteral("titulo"), Text(row, "SEQUENCIAL_TITULO_PAGAR")}});
}

} // namespace

// Returns empty text for an unregistered bank; database errors pass to the caller, and each exit
// decides what to do with them.
QString BankName(Session& session, const QVariant& codigoBanco) { return lookupName(session, codigoBanco).value_or(QString()); }

// Searches the same table as CreditPayeeExit, so an edit accepted here is sure to have a rule
// there.
bool IsCreditPayeeEdit(const QString& edit) {
    for (const CreditEdit& e : kCreditEdits)
        if (edit == QLatin1String(e.edit)) return true;
    return false;
}

// Finds the edit's rule, refreshes BANCO_CREDITO by it, then applies two extras tied to single
// edits. An edit that is not in the table returns an empty outcome and leaves row and form
// untouched.
PayeeExit CreditPayeeExit(Session& session, const QString& edit, const QString& editText, Row& row, FormState& state) {
    PayeeExit out;
    const CreditEdit* page = nullptr;
    for (const CreditEdit& e : kCreditEdits)
        if (edit == QLatin1String(e.edit)) page = &e;
    if (!page) return out;
    const bool filled = !IsEmpty(row, "CODIGO_BANCO_FORNECEDOR");
    switch (page->lookup) {
    case Lookup::Silent:
    case Lookup::SilentFilled:
        // Leaving the switch here keeps the name already in the row; it is not cleared.
        if (page->lookup == Lookup::SilentFilled && (!filled || Text(row, "CODIGO_BANCO_FORNECEDOR") == QLatin1String("0"))) break;
        try {
            row["BANCO_CREDITO"] = BankName(session, row.value("CODIGO_BANCO_FORNECEDOR"));
        } catch (const std::exception&) {
            // the credit page's name is a courtesy: a failed lookup leaves it as it was
        }
        break;
    case Lookup::NameOrClear:
    case Lookup::NameOrClearChecked:
    case Lookup::NameOrClearKeepEmpty:
        // An unregistered bank writes an empty name, while an empty bank writes null or, for
        // KeepEmpty, nothing at all.
        if (filled) row["BANCO_CREDITO"] = BankName(session, row.value("CODIGO_BANCO_FORNECEDOR"));
        else if (page->lookup != Lookup::NameOrClearKeepEmpty) row["BANCO_CREDITO"] = QVariant();
        // Reads the name just written, so it has to follow the lookup. This case asks for the
        // focus back but does not abort, and the unknown code stays in the row.
        if (page->lookup == Lookup::NameOrClearChecked && filled && Text(row, "BANCO_CREDITO").isEmpty()) {
            out.error = kNotFound;
            out.refocus = true;
        }
        break;
    case Lookup::Strict:
        // Tests the text typed in the edit, while the lookup below uses the row's value. A blank
        // edit leaves the old name in place and raises no error.
        if (editText.trimmed().isEmpty()) break;
        // Uses lookupName and not BankName, because only the former tells an unregistered bank
        // from one with an empty name.
        if (const auto name = lookupName(session, row.value("CODIGO_BANCO_FORNECEDOR"))) {
            row["BANCO_CREDITO"] = *name;
        } else {
            row["BANCO_CREDITO"] = QVariant();
            out.error = QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!");
            out.abort = true;
        }
        break;
    }
    // Runs whatever the lookup gave. For payee bank 1 the clearing code is emptied; the comparison
    // is textual, so only "1" counts.
    if (edit == QLatin1String("dbeCodBancoForn") && Text(row, "CODIGO_BANCO_FORNECEDOR") == QLatin1String("1"))
        row["CODIGO_COMPENSACAO"] = QVariant();
    // Shows the panel for a payee at another bank: 341 shows it, while 237 or an empty code hides
    // it.
    if (edit == QLatin1String("DBEdit115"))
        state.visible["Panel14"] = filled && Text(row, "CODIGO_BANCO_FORNECEDOR") != QLatin1String("237");
    return out;
}

// The pointer leads into the static table, so it stays valid and must not be deleted. Null means
// the edit is not a boleto payee edit.
const BoletoPayeeEdit* BoletoPayeeEditOf(const QString& edit) {
    for (const BoletoPayeeEdit& e : kBoletoEdits)
        if (e.edit == edit) return &e;
    return nullptr;
}

// Goes in two steps, from tab to edit name and from there to the table row, so the details of an
// edit are kept in one place.
const BoletoPayeeEdit* BoletoPayeeEditOfTab(const QString& tab) {
    for (const auto& [t, edit] : kBoletoTabs)
        if (tab == QLatin1String(t)) return BoletoPayeeEditOf(QLatin1String(edit));
    return nullptr;
}

// Sets the bank's label and, when the bank changed or no type is stored yet, the default barcode
// type. novoCodBanco is the caller's memory of the bank that last set a type and must be kept
// between calls.
BoletoPayeeOutcome BoletoPayeeBankExit(Session& session, const QString& edit, const QString& editText, double& novoCodBanco,
                                       Row& row) {
    BoletoPayeeOutcome out;
    const QVariant code = row.value("CODIGO_BANCO_FORNECEDOR");
    // The four banks whose lists come from the database let lookup errors through.
    const bool strict = edit == QLatin1String("DBEdtCodBancoFornSicoob") || edit.endsWith(QLatin1String("BancoFornecedorTT"));
    try {
        out.label = BankName(session, code);
    } catch (const std::exception&) {
        // For the other edits a failed lookup only leaves the label empty, and the exit goes on to
        // the barcode type.
        if (strict) throw;
    }
    // A lookup error swallowed above also ends here, since the label is empty then too. The
    // message does not stop the steps below.
    if (edit == QLatin1String("dbtCodBancoFornBradesco") && out.label.isEmpty() && !IsEmpty(row, "CODIGO_BANCO_FORNECEDOR")) {
        out.exit.error = kNotFound;
        out.exit.refocus = true;
    }
    const double bank = code.isNull() || code.toString().isEmpty() ? 0 : code.toDouble();
    const bool changed = !editText.trimmed().isEmpty() && bank != novoCodBanco;
    // With 341 remembered and a type stored, leaving the field again at 341 stops here, so a type
    // the user picked is kept. A change to 237 goes on, and so does an unchanged bank without a
    // type. A blank edit never counts as a change.
    if (!changed && !IsEmpty(row, "ID_TIPO_CODBAR")) return out;
    // Comes before novoCodBanco is updated: if this call throws, the old bank stays remembered and
    // the next exit tries again.
    const qint64 type = DefaultBarcodeType(session, int(bank));
    novoCodBanco = bank;
    // Without a default for the bank, the type already in the row stays.
    if (type > 0) row["ID_TIPO_CODBAR"] = type;
    return out;
}

TypeExit BarcodeTypeExit(Session& session, const Row& row) {
    TypeExit out;
    // A type is described together with its bank, so without a bank there is nothing to look up
    // and the user gets a warning.
    if (IsEmpty(row, "CODIGO_BANCO_FORNECEDOR")) {
        out.warning = QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!");
        return out;
    }
    try {
        out.label = TypeDescription(session, row.value("ID_TIPO_CODBAR").toLongLong(), row.value("CODIGO_BANCO_FORNECEDOR").toInt());
    } catch (const std::exception&) {
        // an unknown type only leaves the label empty
    }
    return out;
}

// Fills in the payee bank while a row is being inserted or edited, then reads the paying bank's
// name and file layout. With no paying bank, or 0, it returns at once and leaves the caller's
// layout as it was.
PayingBankOutcome PayingBankExit(Session& session, const PayingBankContext& c, Row& row, QString& leiautePagfor) {
    PayingBankOutcome out;
    const QString bank = Text(row, "CODIGO_BANCO_MODALIDADE");
    if (bank.isEmpty() || bank == QLatin1String("0")) return out;
    if (c.inserting || c.editing) {
        const QVariant stored = storedPayee(session, row);
        const qint64 payee = stored.isNull() ? 0 : stored.toLongLong();
        // Editing puts the stored payee back over whatever the row holds; inserting only fills an
        // empty one. A new row with 341 keeps 341, while an edited row takes the stored bank, or 0
        // if there is none. A read-only payee is left alone.
        if (!c.payeeReadOnly && (c.editing || IsEmpty(row, "CODIGO_BANCO_FORNECEDOR"))) row["CODIGO_BANCO_FORNECEDOR"] = payee;
        // Uses the row's value and not the stored one, so the name fits the code even when the
        // line above kept it.
        row["BANCO_CREDITO"] = BankName(session, row.value("CODIGO_BANCO_FORNECEDOR"));
    }
    // Restricts both lookups to banks set up for electronic payment files. A registered bank
    // without that setting is treated as not found.
    const QString generator = QStringLiteral(" REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL ");
    row["BANCO_MODALIDADE"] = BuscaValor(session, QStringLiteral("praxo_fin.banco"), QStringLiteral("nome"),
                                         QStringLiteral("codigo_banco"), generator, bank);
    const QVariant leiaute = BuscaValorTexto(session, QStringLiteral("praxo_fin.banco"), QStringLiteral("leiaute_pagfor"),
                                             QStringLiteral("codigo_banco"), generator, bank);
    // Handed to the caller even when empty, so a layout from the previous bank cannot linger. For
    // bank 237 this text decides in PagesOf which of two tabs opens.
    leiautePagfor = leiaute.isNull() ? QString() : leiaute.toString();
    if (leiautePagfor.trimmed().isEmpty()) out.error = QStringLiteral("Banco não Localizado! Por favor, verifique!");
    return out;
}

// Reads the same three sources as PayingBankExit but leaves the row alone. Nothing is returned
// when none of them has a bank; the name may be empty if the code is not registered.
std::optional<std::pair<QVariant, QString>> StoredPayeeBank(Session& session, const Row& row) {
    const QVariant stored = storedPayee(session, row);
    if (stored.isNull()) return std::nullopt;
    return std::make_pair(stored, BankName(session, stored));
}

std::optional<InssParameter> FindInssParameter(Session& session, const QVariant& codigo) {
    const auto key = wholeNumber(codigo);
    if (!key) return std::nullopt;
    // SelectValue yields one value, so both columns travel joined by a bar. The COALESCE is needed
    // because joining a null description would make the whole result null, and the parameter would
    // look missing.
    const QVariant descricao = session.SelectValue(
        QStringLiteral("SELECT /*PRG #6018 */ COALESCE(descricao, '') || '|' || id_parametro_pagamento_inss"
                       "  FROM praxo_rh.parametro_pagamento_inss WHERE codigo = :codigo"),
        {{QStringLiteral("codigo"), *key}});
    if (descricao.isNull()) return std::nullopt;
    const QString text = descricao.toString();
    // Splits at the last bar, since the id after it is a number and cannot contain one. "A|B|12"
    // gives the description "A|B" and the id 12.
    const int bar = int(text.lastIndexOf(u'|'));
    return InssParameter{text.left(bar), text.mid(bar + 1).toLongLong()};
}

// The lenient INSS exit: an unknown code empties the description but keeps the stored key and
// gives no message. InssPaymentCodeExit clears both and reports it.
void InssParameterExit(Session& session, Row& row) {
    const QString code = Text(row, "CODIGO_PARAMETRO_PAG_INSS");
    if (code.isEmpty() || code == QLatin1String("0")) return;
    try {
        const auto found = FindInssParameter(session, code);
        row["DESCRICAO_PARAMETRO_PAG_INSS"] = found ? found->descricao : QString();
        if (found) row["ID_PARAMETRO_PAGAMENTO_INSS"] = found->id;
    } catch (const std::exception&) {
        // an unknown parameter leaves the stored key as it was
    }
}

// Returns the message to show, or empty text when there is none. A code that is empty, zero or not
// a number changes nothing in the row.
QString InssPaymentCodeExit(Session& session, const QVariant& codigo, Row& row) {
    const auto key = wholeNumber(codigo);
    if (!key || *key == 0) return {};
    // Declared outside the try so that a database error, which ends silently, stays distinct from
    // a code that was looked up and does not exist.
    std::optional<InssParameter> found;
    try {
        found = FindInssParameter(session, *key);
    } catch (const std::exception&) {
        return {};  // the lookup's database errors leave the row as it was
    }
    if (!found) {
        row["ID_PARAMETRO_PAGAMENTO_INSS"] = QVariant();
        row["DESCRICAO_PARAMETRO_PAG_INSS"] = QVariant();
        return QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!");
    }
    // Code, key and description are written together so that they always describe the same
    // parameter.
    row["CODIGO_PARAMETRO_PAG_INSS"] = *key;
    row["ID_PARAMETRO_PAGAMENTO_INSS"] = found->id;
    row["DESCRICAO_PARAMETRO_PAG_INSS"] = found->descricao;
    return {};
}

// The text for the caller to ask with; UpdateSupplier itself asks nothing and writes straight
// away.
QString SupplierUpdateQuestion() {
    return QStringLiteral("Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no cadastro do fornecedor?");
}

// Writes either the PIX key or the bank account to the supplier's register, never both. Failures
// are reported in the outcome and not thrown. ok is set only at the very end, so any early return
// means failure.
SupplierUpdate UpdateSupplier(Session& session, qint64 fornecedor, Row& row) {
    SupplierUpdate out;
    const QString failure = QStringLiteral("Não foi possível atualizar os dados no cad. do forncedor!");
    const int bank = Text(row, "CODIGO_BANCO_MODALIDADE").toInt();
    const QString kind = Text(row, "MODALIDADE_PAGAMENTO");
    // Both conditions must hold. Bank 341 with kind 45 updates the PIX columns; the same kind at
    // bank 33, or kind 01 at 341, takes the account branch.
    out.pix = (bank == 341 || bank == 237 || bank == 41 || bank == 637) && (kind == QLatin1String("45") || kind == QLatin1String("47"));
    try {
        qint64 changed = 0;
        if (out.pix) {
            // The key is checked against its kind before any SQL runs, so a rejected key leaves
            // the register unchanged. The caller gets the precise reason as an error and the
            // general failure as a warning.
            const PixCheck check = CheckPixKey(PixKindOfCode(Text(row, "TIPO_CHAVE")), Text(row, "CHAVE_PIX"));
            if (!check.ok) {
                out.errors << check.message;
                out.warnings << failure;
                return out;
            }
            // The checked form of the key goes into the row first because the update below reads
            // it from there. An empty key that passes the check is stored as null and replaces the
            // supplier's old one.
            if (!IsEmpty(row, "CHAVE_PIX")) row["CHAVE_PIX"] = check.key;
            changed = session.Execute(QStringLiteral("UPDATE /*PRG #6018 */ praxo_mat.fornecedor \n"
                                                     "   SET tipo_chave = :tipo_chave, \n"
                                                     "       chave_pix  = :chave_pix \n"
                                                     " WHERE codigo_fornecedor = :fornecedor "),
                                      {{QStringLiteral("tipo_chave"), orNull(row.value("TIPO_CHAVE"))},
                                       {QStringLiteral("chave_pix"), orNull(row.value("CHAVE_PIX"))},
                                       {QStringLiteral("fornecedor"), fornecedor}});
        } else {
            // Agency and account are numbers in the register: anything else fails the update.
            const QVariant agencia = row.value("CODIGO_AGENCIA_FORNECEDOR"), conta = row.value("CONTA_CORRENTE_FORNECEDOR");
            const auto agenciaNum = wholeNumber(agencia), contaNum = wholeNumber(conta);
            // Empty and unreadable are different cases: an empty agency is stored as null, but
            // "1234-5" stops the update before any SQL runs.
            if ((!IsEmpty(row, "CODIGO_AGENCIA_FORNECEDOR") && !agenciaNum) || (!IsEmpty(row, "CONTA_CORRENTE_FORNECEDOR") && !contaNum)) {
                out.warnings << failure;
                return out;
            }
            // All five columns are set every time, so an empty field in the row also empties the
            // register. An unreadable bank code becomes 0.
            changed = session.Execute(QStringLiteral("UPDATE /*PRG #6018 */ praxo_mat.fornecedor \n"
                                                     "   SET codigo_banco = :banco, \n"
                                                     "       codigo_agencia = :agencia, \n"
                                                     "       digito_agencia = :digito_agencia, \n"
                                                     "       conta_corrente_fornecedor = :conta, \n"
                                                     "       digito_conta_corrente = :digito_conta \n"
                                                     " WHERE codigo_fornecedor = :fornecedor "),
                                      {{QStringLiteral("banco"), wholeNumber(row.value("CODIGO_BANCO_FORNECEDOR")).value_or(0)},
                                       {QStringLiteral("agencia"), agenciaNum ? QVariant(*agenciaNum) : QVariant()},
                                       {QStringLiteral("digito_agencia"), orNull(row.value("DIGITO_AGENCIA_FORNECEDOR"))},
                                       {QStringLiteral("conta"), contaNum ? QVariant(*contaNum) : QVariant()},
                                       {QStringLiteral("digito_conta"), orNull(row.value("DIGITO_CONTA_FORNECEDOR"))},
                                       {QStringLiteral("fornecedor"), fornecedor}});
        }
        if (changed == 0) {  // the title's supplier is missing from the register
            out.warnings << failure;
            return out;
        }
    } catch (const std::exception&) {
        out.warnings << failure;
        return out;
    }
    out.ok = true;
    // Success on the account branch is also reported through warnings, so callers must judge by ok
    // and not by whether that list is empty.
    if (!out.pix) out.warnings << QStringLiteral("Dados atualizados!");
    return out;
}

} // namespace praxo::modality
