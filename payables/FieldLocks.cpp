/*
 * Turns a snapshot of the title, the settings and the user into a map of lock states per control,
 * without touching a widget. Eighteen rules and a last step for the issue date write into one
 * shared result, and a value stays unset until a rule decides it. Some steps read back what
 * earlier ones wrote: the index field, the apportionment permission and the white flags depend on
 * it. The sequence in run() is therefore part of the result. Callers read the outcome through
 * LockResult's accessors, which supply the defaults for unset values.
 */
#include "FieldLocks.h"

namespace praxo {
namespace {

// Search buttons go with their edit.
const QMap<QString, QString> kButtonOf = {
    {QStringLiteral("DBEdit20"), QStringLiteral("b_Empresa")},  {QStringLiteral("DBEdit13"), QStringLiteral("B_Local")},
    {QStringLiteral("DBEdit15"), QStringLiteral("B_Especie")},  {QStringLiteral("DBEdit2"), QStringLiteral("b_Fornecedor")},
    {QStringLiteral("DBEdit18"), QStringLiteral("B_Contrato")}, {QStringLiteral("dbdtDocumento"), QStringLiteral("b_Matricula")},
    {QStringLiteral("DBEdit4"), QStringLiteral("b_indice")},    {QStringLiteral("DBEdit10"), QStringLiteral("b_Banco")},
};

// Holds the input by reference and collects the result as it goes, so an object serves one
// calculation and the input has to outlive it.
class Rules {
public:
    explicit Rules(const LockInput& in) : in_(in) {}

    // Moving a call changes results. l7 has to follow l3, whose ruleC would lock the company again
    // on insert; l15 reopens fields that l13 closed; l18 copies final enabled states; issueDate
    // comes last so that no rule overrides the issue date.
    LockResult run() {
        l1();
        l2();
        l3();
        l4();
        l5();
        l6();
        l7();
        l8();
        l9();
        l10();
        l11();
        l12();
        l13();
        l14();
        l15();
        l16();
        l17();
        l18();
        issueDate();
        return r_;
    }

private:
    // operator[] creates an empty entry for an unknown name. That is harmless to readers, since an
    // entry with nothing set gives the same answers as no entry.
    ControlLock& c(const QString& n) { return r_.controls[n]; }
    // Carries the search button along: en({"DBEdit2"}, false) also disables b_Fornecedor. A later
    // call that names the button alone, such as b_Matricula in l3, changes it without its field.
    void en(const QStringList& names, bool on) {
        for (const QString& n : names) {
            c(n).enabled = on;
            if (kButtonOf.contains(n))
                c(kButtonOf[n]).enabled = on;
        }
    }
    // Does not touch the search button. A field made read-only this way keeps a working button
    // unless en() or another rule disables it.
    void ro(const QStringList& names, bool on) {
        for (const QString& n : names)
            c(n).readOnly = on;
    }
    void vis(const QStringList& names, bool on) {
        for (const QString& n : names)
            c(n).visible = on;
    }
    bool enabled(const QString& n) const { return r_.Enabled(n); }
    // Compares the first character of the origin with the given letters, so "T" is found in "MTA".
    // The empty test is needed because contains() with an empty text is true and would match a row
    // without origin.
    bool origemIn(const char* codes) const {
        return !in_.origem.isEmpty() && QString::fromLatin1(codes).contains(in_.origem.left(1));
    }
    bool editing() const { return in_.mode != TitleMode::Browse; }
    QString item(const char* code) const { return QStringLiteral("RG_Origem/") + QLatin1String(code); }
    // With data replication the company is disabled, button included, and read-only; without it
    // both are lifted again. Either way it overwrites what earlier rules said about DBEdit20.
    void ruleC() {
        const bool replica = in_.replicacaoDados;
        en({QStringLiteral("DBEdit20")}, !replica);
        ro({QStringLiteral("DBEdit20")}, replica);
    }
    void entryInvoiceTab(bool shown) { vis({QStringLiteral("TabSheet6"), QStringLiteral("Label32")}, shown); }
    void apportionment(bool on) {
        en({QStringLiteral("b_adiciona"), QStringLiteral("b_modifica"), QStringLiteral("b_exclui")}, on);
    }
    void memos(bool readOnly) { ro({QStringLiteral("edmObservacao"), QStringLiteral("edmObservacaoPagEletronico")}, readOnly); }
    // The white flag is given here because l18 does not cover the combo box.
    void discountKind(bool on, bool white) {
        en({QStringLiteral("DBComboBox1")}, on);
        c(QStringLiteral("DBComboBox1")).white = white;
    }

    // Takes the first case that fits: a new title, one awaiting approval, then by origin. The two
    // early returns skip the apportionment permission at the end, which stays unset and counts as
    // denied in l3.
    void l1() {
        if (in_.mode == TitleMode::Insert) {
            en({"RG_Origem", "DBEdit20", "DBEdit15", "DBEdit1", "DBDateEdit2", "DBDateEdit3", "DBEdit4", "DBEdit7", "DBEdit2"}, true);
            entryInvoiceTab(origemIn("MTA"));
            return;
        }
        const QString s = in_.situacaoAprovacao;
        // With approval switched on, a status other than "A" or "V" leaves the title open; an
        // empty status does too.
        if (in_.aprovacaoPagamento && s != QLatin1String("A") && s != QLatin1String("V")) {
            en({"RG_Origem", "DBEdit15", "DBEdit1", "DBDateEdit2", "DBDateEdit3", "DBEdit4", "DBEdit7", "DBEdit2",
                "VeveveDBCalcEdit4", "DBDateEdit4"},
               true);
            discountKind(true, true);
            entryInvoiceTab(origemIn("MTA"));
            ruleC();
            return;
        }
        if (in_.origem != QLatin1String("P")) {
            en({"DBEdit13", "RG_Origem", "DBEdit15", "DBDateEdit1", "DBDateEdit2", "DBDateEdit3", "DBEdit4", "DBEdit7",
                "DBEdit2", "VeveveDBCalcEdit4", "DBDateEdit4"},
               false);
            discountKind(false, false);
            en({"DBEdit1"}, true);
            entryInvoiceTab(true);
            memos(false);
            ruleC();
        } else {
            en({"RG_Origem", "DBEdit15", "DBEdit1", "DBDateEdit2", "DBDateEdit3", "DBEdit4", "DBEdit7"}, true);
            entryInvoiceTab(false);
            ruleC();
        }
        // No value means that nothing is decided here. 0 denies and any other number allows, and
        // the answer is kept for l3.
        if (in_.alterarDistribuicao) {
            apportionment(*in_.alterarDistribuicao != 0);
            r_.alteraDistribuicao = *in_.alterarDistribuicao != 0;
        }
    }

    // Can reopen the origin group that l1 has just closed for a title whose origin is not "P".
    void l2() {
        if (in_.dataIntegracao && in_.numeroRecnoDataflex != 0)
            en({"RG_Origem"}, true);
    }

    // DBEdit4 and DBEdit10 are in the list, so en() also switches b_indice and b_Banco. DBEdit7 is
    // not, which is why l9 locks it separately.
    const QStringList& chargeFields() const {
        static const QStringList f = {"DBEdit4",  "dbMultaPerc", "DBEdit8",  "dbMoraPerc", "DBEdit9",
                                      "DBEdit12", "DBEdit16",    "DBEdit10", "DBEdit11",   "DBEdit14", "dbEdtTaxaBoleto"};
        return f;
    }

    // When the editor is opened as active, location, charges and memos are opened even where l1
    // closed them, but fields such as DBEdit15 and DBEdit2 keep l1's state. Otherwise most input
    // is closed and the company parameter decides how much is reopened.
    void l3() {
        const QStringList menu = {"Adiciona1", "Modifica1", "Exclui1"};
        if (in_.ativaOuDesativa) {
            ruleC();
            en({"DBEdit13"}, true);
            ro({"RG_Origem"}, false);
            vis({"B_Novo"}, true);
            en({"Novo1", "b_parcela"}, true);
            apportionment(true);
            en(menu, true);
            en(chargeFields(), true);
            en({"DBEdit1", "b_Matricula", "b_add_ocorrencia", "b_del_ocorrencia", "cxGridAnexos"}, true);
            memos(false);
            return;
        }
        en({"DBEdit13"}, false);
        ro({"RG_Origem"}, true);
        en({"b_parcela"}, true);
        // Uses the permission l1 stored; if l1 returned early there is none, and the three buttons
        // are disabled.
        apportionment(r_.alteraDistribuicao.value_or(false));
        en(menu, false);
        en({"Novo1", "B_Novo"}, false);
        en(chargeFields(), false);
        ruleC();
        if (in_.alteraTituloPagar != 0) {
            en({"DBEdit15", "DBEdit2", "DBDateEdit2", "DBDateEdit3", "DBEdit7", "VeveveDBCalcEdit4", "DBDateEdit4"}, true);
            discountKind(true, true);
            ro({"edmObservacao"}, false);
            ro({"edmObservacaoPagEletronico"}, true);
            en({"DBEdit1", "b_Matricula"}, true);
        } else {
            en({"DBEdit15", "DBEdit2", "DBDateEdit1", "DBDateEdit2", "DBDateEdit3", "DBEdit7", "VeveveDBCalcEdit4",
                "DBDateEdit4"},
               false);
            discountKind(false, false);
            memos(true);
            en({"DBEdit1", "b_Matricula"}, false);
        }
    }

    void l4() {
        if (in_.metodoC && in_.recnoArmazenado) {
            en({"DBEdit13", "DBEdit2"}, true);
            c(QStringLiteral("DBEdit2")).white = true;
        }
    }

    // Without a stored record number, a title being edited keeps its location open while more than
    // one day remains: 2 days enable it, 1 day disables it. A stored status "N" opens it
    // regardless of the date. On insert without that number nothing changes.
    void l5() {
        if (!in_.metodoC || !editing())
            return;
        if (in_.recnoArmazenado)
            en({"DBEdit13"}, true);
        else if (in_.mode == TitleMode::Edit)
            en({"DBEdit13"}, in_.diasAteVencimento > 1);
        if (in_.mode == TitleMode::Edit && in_.situacaoArmazenada == QLatin1String("N"))
            en({"DBEdit13"}, true);
    }

    // Can narrow but not widen: a field already disabled stays so, and an open one is closed once
    // payments exist.
    void l6() {
        if (!enabled(QStringLiteral("DBEdit4")))
            return;
        en({"DBEdit4"}, !in_.temPagamentos);
        c(QStringLiteral("DBEdit4")).white = !in_.temPagamentos;
    }

    void l7() {
        if (in_.mode != TitleMode::Insert)
            return;
        en({"DBEdit20"}, true);
        ro({"DBEdit20"}, false);
    }

    // A title of origin "O" locks the whole group; for other titles just that item is closed, so
    // "O" cannot be picked by hand. The item keys are separate from the group's key.
    void l8() {
        if (in_.origem != QLatin1String("O"))
            en({item("O")}, false);
        else
            en({"RG_Origem"}, false);
        if (editing())
            en({item("L")}, false);
    }

    // Locks the title but leaves the electronic-payment memo writable, undoing the read-only state
    // l3 may have set.
    void l9() {
        if (in_.origem != QLatin1String("L"))
            return;
        en({"DBEdit1", "DBEdit2", "DBEdit13", "DBEdit15", "DBEdit18", "DBEdit20", "dbdtDocumento", "DBDateEdit1",
            "DBDateEdit2", "DBDateEdit3", "DBDateEdit4", "edmObservacao", "DBComboBox1", "VeveveDBCalcEdit4", "RG_Origem"},
           false);
        en(chargeFields(), false);
        en({"DBEdit7"}, false);
        ro({"edmObservacaoPagEletronico"}, false);
        en({"edmObservacaoPagEletronico"}, true);
    }

    void l10() { en({item("A")}, false); }

    void l11() {
        if (in_.origem == QLatin1String("A"))
            en({"RG_Origem", "DBEdit2", "b_parcela"}, false);
    }

    // Leaves "D" on. With the academic setting "L" also keeps the state l8 gave it; without it "L"
    // is closed, and the group has no "C".
    void avulsoItems() {
        en({item("M"), item("T"), item("A")}, false);
        en({item("D")}, true);
        en({item("P"), item("O")}, false);
        en({in_.academico ? item("C") : item("L")}, false);
    }

    void l12() {
        if (in_.listaVisivel && origemIn("DP"))
            avulsoItems();
    }

    void l13() {
        if (in_.mode == TitleMode::Edit && in_.listaVisivel)
            en({"DBEdit20", "DBEdit15", "DBEdit1", "DBEdit2", "DBDateEdit2", "DBDateEdit3", "DBEdit4", "DBEdit7", "DBEdit11",
                "RG_Origem", "VeveveDBCalcEdit4", "DBDateEdit4"},
               false);
    }

    void l14() {
        if (!in_.tributacaoEntrada)
            return;
        // Matching is case-sensitive: DBEdit8 and dbMoraPerc become read-only, while DBDateEdit2
        // fits no prefix and is disabled. Search buttons reach the second branch by their own
        // names, as ro() does not carry them along.
        for (const QString& n : ControlesBloqueaveis()) {
            if (n.startsWith(QLatin1String("DBEdit")) || n.startsWith(QLatin1String("db")) || n.startsWith(QLatin1String("edm")) ||
                n == QLatin1String("VeveveDBCalcEdit4"))
                ro({n}, true);
            else if (!n.startsWith(QLatin1String("TabSheet")) && n != QLatin1String("Label32") && n != QLatin1String("B_Novo") &&
                     n != QLatin1String("Novo1"))
                en({n}, false);
        }
        // These exceptions have to follow the loop, which has just locked the same controls.
        en({"b_modifica", "SpeedButton2"}, true);
        en({"b_adiciona", "b_parcela", "b_exclui"}, false);
        memos(false);
        en({"edmObservacao", "edmObservacaoPagEletronico", "SpeedButton3", "TabSheet5", "b_add_ocorrencia", "b_del_ocorrencia"},
           true);
    }

    // For a title of origin "P" in edit mode with status "N" or "V", reopens dates, value, number
    // and kind after l13 closed them. The supplier is not in the list and stays as it was.
    void l15() {
        const QString s = in_.situacaoAprovacao;
        if (in_.mode != TitleMode::Edit || in_.origem != QLatin1String("P") ||
            (s != QLatin1String("N") && s != QLatin1String("V")))
            return;
        const QStringList f = {"DBDateEdit2", "DBDateEdit3", "DBEdit7", "DBEdit1", "DBEdit15"};
        en(f, true);
        for (const QString& n : f)
            c(n).white = true;
        memos(false);
        apportionment(true);
        en({"RG_Origem"}, true);
        avulsoItems();
    }

    void l16() {
        if (in_.origem != QLatin1String("T"))
            return;
        vis({"B_Novo", "Novo1"}, false);
        en({"B_Novo", "Novo1"}, false);
    }

    void l17() {
        if (in_.origem == QLatin1String("M"))
            en({"DBEdit20", "DBEdit2"}, false);
    }

    // Must run after the rules that enable or disable these fields. An unset state counts as
    // enabled, so each of them ends with an explicit white value.
    void l18() {
        for (const char* n : {"DBEdit20", "DBEdit15", "DBEdit1", "DBDateEdit1", "DBDateEdit2", "DBDateEdit3", "DBEdit7", "DBEdit2",
                              "DBEdit4"})
            c(QLatin1String(n)).white = enabled(QLatin1String(n));
    }

    void issueDate() {
        en({"DBDateEdit1"}, in_.habilitaDataEmissao);
        c(QStringLiteral("DBDateEdit1")).white = in_.habilitaDataEmissao;
    }

    const LockInput& in_;
    LockResult r_;
};

} // namespace

// Uses find() and not operator[], so asking about a control does not add it to the map. An entry
// that has just readOnly set still counts as enabled.
bool LockResult::Enabled(const QString& name) const {
    const auto it = controls.find(name);
    return it == controls.end() || it->enabled.value_or(true);
}

// The default is the opposite of the other two accessors: a control no rule made read-only is
// writable.
bool LockResult::ReadOnly(const QString& name) const {
    const auto it = controls.find(name);
    return it != controls.end() && it->readOnly.value_or(false);
}

bool LockResult::Visible(const QString& name) const {
    const auto it = controls.find(name);
    return it == controls.end() || it->visible.value_or(true);
}

// The temporary Rules object and its reference to the input last until this expression ends; the
// result is returned by value and depends on neither.
LockResult CalculaBloqueios(const LockInput& in) { return Rules(in).run(); }

// l14 walks this list, so a control missing from it escapes that rule, and the prefix of a new
// name decides whether it becomes read-only or disabled.
const QStringList& ControlesBloqueaveis() {
    static const QStringList names = {
        "RG_Origem",   "DBEdit20",        "b_Empresa",     "DBEdit13",      "B_Local",    "DBEdit15",       "B_Especie",
        "DBEdit1",     "DBEdit2",         "b_Fornecedor",  "DBEdit18",      "B_Contrato", "dbdtDocumento",  "b_Matricula",
        "DBDateEdit1", "DBDateEdit2",     "DBDateEdit3",   "DBDateEdit4",   "DBEdit7",    "DBEdit4",        "b_indice",
        "dbMultaPerc", "DBEdit8",         "dbMoraPerc",    "DBEdit9",       "DBEdit12",   "VeveveDBCalcEdit4", "DBComboBox1",
        "DBEdit16",    "DBEdit14",        "DBEdit10",      "b_Banco",       "DBEdit11",   "dbEdtTaxaBoleto", "edmObservacao",
        "edmObservacaoPagEletronico",     "B_Novo",        "Novo1",         "b_parcela",  "b_adiciona",     "b_modifica",
        "b_exclui",    "Adiciona1",       "Modifica1",     "Exclui1",       "SpeedButton1", "SpeedButton2", "SpeedButton3",
        "b_add_ocorrencia", "b_del_ocorrencia", "TabSheet5", "cxGridAnexos", "TabSheet6",  "Label32",
    };
    return names;
}

// "C" sits before "O" and "L" and shifts them: "O" is at index 6 with the academic setting and at
// 5 without it. Turning an index into a code needs the same flag that built the group.
QStringList CodigosOrigem(bool academico) {
    if (academico)
        return {"M", "T", "A", "D", "P", "C", "O", "L"};
    return {"M", "T", "A", "D", "P", "O", "L"};
}

} // namespace praxo
