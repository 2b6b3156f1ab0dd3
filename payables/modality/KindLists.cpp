/*
 * Describes the payment kind lists of six banks as data and applies a chosen entry to an
 * instruction row. Each list names its screen control, the columns to clear, the defaults of a new
 * row and its entries with their codes, assignments and flags. ChooseKindEntry works from general
 * to specific: it clears, sets the list's defaults, applies the entry's assignments and then its
 * flags, and ends with the page rules. Later steps overwrite earlier ones, so this order is part
 * of the behaviour. The other functions read the same table to fill a list or find a stored entry.
 */
#include "KindLists.h"

#include <vector>

namespace praxo::modality {
namespace {

// NewRow assignments are skipped while an existing row is edited, so they do not overwrite what
// was saved. Always assignments apply in both cases.
enum class When { Always, NewRow };

// column := value (a null value clears it).
struct Op {
    When when;
    const char* column;
    const char* value;
};

// Bits that an entry combines with "|", for effects that plain assignments cannot express or that
// many entries share. ChooseKindEntry tests them after the entry's own assignments have run, so a
// clearing flag wins over a value set there.
enum Flag : unsigned {
    kContributor = 1u << 0,     // TIPO_CONTRIBUINTE and ID_CONTRIBUINTE cleared
    kAgencyAccount = 1u << 1,   // agency, account and their digits cleared
    kAccount = 1u << 2,         // payee bank and its name too
    kPixFill = 1u << 3,         // the supplier's key and kind where the row has none
    kPixPage = 1u << 4,         // the PIX sub-page becomes active
    kObservation = 1u << 5,     // Santander: the title's observation may be sent
    kSantanderOwn = 1u << 6,    // Santander: the payee must bank with Santander
    kKeepFilial = 1u << 7,      // Citibank: the branch stays
    kRealFgts = 1u << 8,        // Banco Real: new row 22, then 98 unless an FGTS payment
    kKeepsPayee = 1u << 9,      // Banco Real: payee name and person type stay
};

struct Entry {
    // UTF-8 text that is both shown and saved as DESCRICAO_MODALIDADE. Changing its spelling would
    // stop rows already saved with the old text from being found by KindListEntryOf.
    const char* text;
    // Text, not a number, because leading zeros count and the length varies: "01" in most lists,
    // "071" in that of bank 745.
    const char* code;
    // Applied in the order written, after the list's own defaults.
    std::vector<Op> ops;
    unsigned flags = 0;
};

// One bank's list. The position of an entry is the index the form passes in, and some rules below
// test fixed positions, so entries cannot be reordered or inserted without checking those rules.
struct KindList {
    int bank;
    const char* control;
    std::vector<const char*> clearFirst;  // cleared before the entry, on every change
    std::vector<Op> newRow;               // the list's new-row defaults
    std::vector<Entry> entries;
};

const char* const kInss[] = {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"};

// Without a second argument the value is null, which makes the assignment clear the column.
Op always(const char* c, const char* v = nullptr) { return {When::Always, c, v}; }
Op onNew(const char* c, const char* v) { return {When::NewRow, c, v}; }

// Gives the two INSS columns plus any extra ones. For bank 745 that makes four columns cleared on
// each change, FINALIDADE_DOC and CODIGO_COMPENSACAO among them.
std::vector<const char*> inss(std::initializer_list<const char*> more = {}) {
    std::vector<const char*> v(std::begin(kInss), std::end(kInss));
    v.insert(v.end(), more);
    return v;
}

const std::vector<KindList>& lists() {
    // Built on the first call and constant afterwards, so the pointers that listOf and
    // ChooseKindEntry take into it stay valid.
    static const std::vector<KindList> all = {
        {1, "dbFormaLancamento", inss(), {onNew("TIPO_PESSOA_FAVORECIDO", "F"), onNew("FINALIDADE_DOC", "20")},
         {
             {"Crédito em Conta Corrente", "01", {always("CODIGO_BANCO_FORNECEDOR", "1")}, kContributor},
             {"Crédito Administrativo", "02", {always("CONTA_CORRENTE_FORNECEDOR"), always("DIGITO_CONTA_FORNECEDOR")}, kContributor},
             {"DOC/TED - Documento de Crédito", "03", {}, kContributor},
             {"Cartão Salário", "04", {always("FINALIDADE_DOC", "30")}, kContributor},
             {"Crédito em Conta Poupança", "05", {onNew("FINALIDADE_DOC", "20")}},
             {"OP à disposição", "10", {}, kAccount},
             {"Liquidação de Títulos do próprio Banco", "30", {onNew("FINALIDADE_DOC", "98")}},
             {"Pagamento de Títulos de outros Bancos", "31", {onNew("FINALIDADE_DOC", "98")}},
             {"Pagamento de Contas e Tributos com Código de Barras", "11", {onNew("FINALIDADE_DOC", "98")}},
             {"Tributo - DARF Normal", "16", {onNew("FINALIDADE_DOC", "98")}},
             {"Tributo - GPS (Guia da Previdência Social)", "17", {onNew("FINALIDADE_DOC", "98")}},
             {"Tributo - DARF Simples", "18",
              {onNew("FINALIDADE_DOC", "98"), onNew("CODIGO_RECEITA_TRIBUTO", "6106"), onNew("VALOR_RECEITA_BRUTA_ACUMULADA", "0")}},
             {"Tributo - DARJ", "21", {onNew("FINALIDADE_DOC", "98")}},
             {"Tributo - GARE-SP ICMS", "22", {onNew("FINALIDADE_DOC", "98")}},
             {"Tributo - GARE-SP DR", "23", {onNew("FINALIDADE_DOC", "98")}},
             {"Tributo - GARE-SP ITCMD", "24", {onNew("FINALIDADE_DOC", "98")}},
         }},
        {356, "dbFormaLancamentoReal", inss(),
         {onNew("TIPO_PESSOA_FAVORECIDO", "F"), onNew("TIPO_CONTRIBUINTE", "2"), onNew("FINALIDADE_DOC", "20")},
         {
             {"Crédito em Conta Corrente", "01", {always("CODIGO_BANCO_FORNECEDOR", "356")}, kContributor | kKeepsPayee},
             {"Cheque Pagamento / Administrativo", "02", {always("CONTA_CORRENTE_FORNECEDOR"), always("DIGITO_CONTA_FORNECEDOR")},
              kContributor | kKeepsPayee},
             {"DOC / TED", "03", {}, kContributor | kKeepsPayee},
             {"Recibo (OP à Disposição)", "10",
              {always("CODIGO_BANCO_FORNECEDOR", "356"), always("CONTA_CORRENTE_FORNECEDOR"), always("DIGITO_CONTA_FORNECEDOR")},
              kContributor | kKeepsPayee},
             {"Pagamento de Contas e Tributos com Código de Barras", "11", {}, kRealFgts | kKeepsPayee},
             {"Tributo - DARF Normal", "16", {onNew("FINALIDADE_DOC", "22")}},
             {"Tributo - GPS (Guia da Previdência Social)", "17", {onNew("FINALIDADE_DOC", "22")}},
             {"Tributo - DARF Simples", "18",
              {onNew("FINALIDADE_DOC", "22"), onNew("CODIGO_RECEITA_TRIBUTO", "6106"), onNew("VALOR_RECEITA_BRUTA_ACUMULADA", "0")}},
             {"Pagamento com Autenticação", "20", {}},
             {"Tributo - GARE SP ICMS", "22", {onNew("FINALIDADE_DOC", "22")}},
             {"Tributo - GARE SP DR", "23", {onNew("FINALIDADE_DOC", "22")}},
             {"Tributo - GARE SP ITCMD", "24", {onNew("FINALIDADE_DOC", "22")}},
             {"Tributo - IPVA SP", "25", {onNew("FINALIDADE_DOC", "22")}},
             {"Tributo - Licenciamento SP", "26", {always("FINALIDADE_DOC", "22")}},
             {"Tributo - DPVAT SP", "27", {always("FINALIDADE_DOC", "22"), always("NUMERO_PARCELA_NOTIFICACAO", "5")}},
             {"Liquidação de Títulos do Próprio Banco", "30", {always("FINALIDADE_DOC", "98")}, kKeepsPayee},
             {"Pagamento de Títulos de Outros Bancos", "31", {always("FINALIDADE_DOC", "98")}, kContributor | kKeepsPayee},
             {"TED - Outra Titularidade", "41", {}, kContributor | kKeepsPayee},
             {"TED - Mesma Titularidade", "43", {}, kContributor | kKeepsPayee},
         }},
        {409, "dbFormaLancamentoUnb", inss(), {onNew("TIPO_PESSOA_FAVORECIDO", "F"), onNew("CODIGO_COMPENSACAO", "5")},
         {
             {"Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01", {onNew("FINALIDADE_DOC", "2")}, kContributor},
             {"Crédito em Conta Corrente do Unibanco", "02",
              {onNew("FINALIDADE_DOC", "2"), onNew("CODIGO_COMPENSACAO", "5"), always("CODIGO_BANCO_FORNECEDOR", "409")},
              kContributor},
             {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03",
              {always("FINALIDADE_DOC"), always("CODIGO_BANCO_FORNECEDOR", "409")}, kContributor},
             {"Ordem Pagamento/Cheque Administrativo", "04",
              {always("CODIGO_BANCO_FORNECEDOR", "409"), onNew("FINALIDADE_DOC", "7")}, kContributor},
             {"Liquidação de Títulos do Próprio Banco", "30", {}, kContributor},
             {"Pagamento de Títulos de Outros Bancos", "31", {always("FINALIDADE_DOC", "9")}, kContributor},
             {"Tributo - DARF Simples", "05",
              {always("TIPO_CONTRIBUINTE", "1"), always("FINALIDADE_DOC", "6"), onNew("CODIGO_RECEITA_TRIBUTO", "6106")}},
             {"Tributo - DARF Normal", "06", {always("TIPO_CONTRIBUINTE", "1"), always("FINALIDADE_DOC", "6")}},
             {"Tributo - GPS (Guia da Previdência Social)", "07", {always("TIPO_CONTRIBUINTE", "1"), always("FINALIDADE_DOC", "6")}},
         }},
        {745, "dbFormaLancamentoCtb", inss({"FINALIDADE_DOC", "CODIGO_COMPENSACAO"}), {onNew("TIPO_PESSOA_FAVORECIDO", "F")},
         {
             {"DOC COMPE", "071", {}},
             {"Transf. de fundos de uma conta Citibank para outra conta Citibank", "072", {}},
             {"Cheque administrativo", "073", {}, kKeepFilial},
             {"Pagamento de título bancário (Ficha de Compensação)", "081", {}},
             {"TED (novo)", "083", {}},
         }},
        {341, "dbFormaLancamentoItau", {}, {onNew("TIPO_PESSOA_FAVORECIDO", "F"), onNew("TIPO_CONTRIBUINTE", "2"), onNew("FINALIDADE_DOC", "20")},
         {
             {"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01", {}},
             {"CHEQUE PAGAMENTO/ADMINISTRATIVO", "02", {}, kAgencyAccount},
             {"DOC \"C\"", "03", {}},
             {"CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05", {}},
             {"CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06", {}},
             {"DOC \"D\"", "07", {}},
             {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10", {}, kAgencyAccount},
             {"PAGAMENTO DE CONCESSIONÁRIAS", "13", {}},
             {"DARF NORMAL", "16", {}},
             {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17", {}},
             {"DARF SIMPLES", "18", {}},
             {"IPTU", "19", {}},
             {"GARE - SP ICMS", "22", {}},
             {"IPVA", "25", {}},
             {"DPVAT", "27", {}},
             {"GR-PR - COM CÓDIGO DE BARRAS", "28", {}},
             {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30", {}},
             {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31", {}},
             {"TED - OUTRO TITULAR", "41", {}},
             {"TED - MESMO TITULAR", "43", {}},
             {"CARTÃO SALÁRIO", "60", {}},
             {"PIX TRANSFERÊNCIA", "45", {always("PIX_QRCODE"), always("FINALIDADE_DOC", "20")}, kPixFill | kPixPage | kAccount},
             {"PIX QR-CODE", "47", {always("TIPO_CHAVE"), always("CHAVE_PIX"), always("FINALIDADE_DOC", "20")}, kPixPage | kAccount},
         }},
        {33, "dbFormaLancamentoSantander", inss(), {onNew("FINALIDADE_DOC", "20")},
         {
             {"Crédito em Conta Corrente", "01", {always("CODIGO_COMPENSACAO", "000")}, kObservation | kSantanderOwn},
             {"Transferências para outros bancos (DOC, TED CIP e TED STR)", "03", {always("CODIGO_COMPENSACAO", "700")}, kObservation},
             {"Crédito em Conta Poupança", "05", {}, kObservation},
             {"Ordem de Pagamento/Recibo", "10", {}, kObservation | kAgencyAccount},
             {"Pagamento de Contas e Tributos com Código de Barras", "11", {}},
             {"Tributo - DARF Normal", "16", {}},
             {"Tributo - GPS (Guia da Previdência Social)", "17", {}},
             {"Tributo - DARF Simples", "18", {}},
             {"Caixa \"Autenticação\"", "20", {}, kObservation},
             {"Tributo - GARE SP ICMS", "22", {}},
             {"Tributo - GARE SP DR", "23", {}},
             {"Tributo - GARE SP ITCMD", "24", {}},
             {"Tributo - IPVA SP, RS e MG", "25", {}},
             {"Tributo - LICENCIAMENTO SP, RS e MG", "26", {}},
             {"Tributo - DPVAT SP, RS e MG", "27", {}},
             {"Liquidação de Títulos do Próprio Banco", "30", {}},
             {"Liquidação de Títulos outros Bancos", "31", {}},
             {"Ordem de Crédito por Teleprocessamento - OCT", "35", {}},
         }},
    };
    return all;
}

// Null for a bank without a list here; the callers in this code test for it.
const KindList* listOf(int bank) {
    for (const KindList& l : lists())
        if (l.bank == bank) return &l;
    return nullptr;
}

void apply(const std::vector<Op>& ops, bool inserting, Row& row) {
    for (const Op& op : ops) {
        if (op.when == When::NewRow && !inserting) continue;
        // Clearing stores an empty QVariant under the column name and does not remove the key from
        // the row. Values are stored as text, even those made of digits.
        row[QString::fromLatin1(op.column)] = op.value ? QVariant(QString::fromLatin1(op.value)) : QVariant();
    }
}

void clear(Row& row, std::initializer_list<const char*> columns) {
    for (const char* c : columns) row[QString::fromLatin1(c)] = QVariant();
}

} // namespace

QString KindListControl(int bank) {
    const KindList* l = listOf(bank);
    return l ? QString::fromLatin1(l->control) : QString();
}

QStringList KindListEntries(int bank) {
    QStringList entries;
    if (const KindList* l = listOf(bank))
        for (const Entry& e : l->entries) entries << QString::fromUtf8(e.text);
    return entries;
}

// An exact comparison, letter case included: for bank 341 "IPTU" gives 11 and "iptu" gives -1. A
// bank without a list has no entries and so also gives -1.
int KindListEntryOf(int bank, const QString& descricao) {
    return int(KindListEntries(bank).indexOf(descricao));
}

// Changes the row and the form state in place and returns what the caller has to show. An index
// outside the list, such as -1, is accepted: the bank's general steps still run, but no code is
// written and no entry rule applies. Messages are collected, not shown, and do not stop the
// remaining steps.
KindListOutcome ChooseKindEntry(int bank, int index, const PageContext& context, const KindListInput& input, Row& row,
                                FormState& state) {
    KindListOutcome out;
    const KindList* list = listOf(bank);
    // For a bank without a list neither the row nor the state is touched, and the page rules do
    // not run.
    if (!list) return out;
    // A copy, because the chosen text may be added to it for the page rules while the caller's
    // context stays as it was.
    PageContext c = context;
    const bool chosen = index >= 0 && index < int(list->entries.size());
    // Written before the paying-bank test, so the description follows the choice even where the
    // code and the other columns are left alone.
    if (chosen) row["DESCRICAO_MODALIDADE"] = QString::fromUtf8(list->entries[std::size_t(index)].text);
    // Banco do Brasil's rules run only on a row whose paying bank is 1; the page selection always.
    const bool own = bank != 1 || Text(row, "CODIGO_BANCO_MODALIDADE") == QLatin1String("1");
    if (own) {
        out.applied = true;
        for (const char* column : list->clearFirst) row[QString::fromLatin1(column)] = QVariant();
        // An earlier choice of entry 0 may have put 33 in the payee bank. Moving to another entry
        // while editing brings the saved bank back. The callback may be unset or return nothing,
        // and in both cases the row keeps what it has.
        if (bank == 33 && input.editing && index != 0 && input.storedPayeeBank)
            if (const auto stored = input.storedPayeeBank()) {
                row["CODIGO_BANCO_FORNECEDOR"] = stored->first;
                row["BANCO_CREDITO"] = stored->second;
            }
        // Must come before the entry's assignments, which refine these defaults. A new row of bank
        // 1 gets FINALIDADE_DOC "20" here, and "Tributo - DARF Normal" then changes it to "98".
        apply(list->newRow, c.inserting, row);
    }
    // Stays null when the rules do not apply to this row or no entry is chosen. The later tests of
    // e depend on that.
    const Entry* e = own && chosen ? &list->entries[std::size_t(index)] : nullptr;
    if (e) {
        const QString code = QString::fromLatin1(e->code);
        row["MODALIDADE_PAGAMENTO"] = code;
        apply(e->ops, c.inserting, row);
        // Runs after the defaults, so a new row of bank 356 that got TIPO_CONTRIBUINTE "2" loses
        // it again with entry "01".
        if (e->flags & kContributor) clear(row, {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"});
        // Both flags clear the four agency and account columns. kAccount goes on to clear the
        // payee bank and its name, six columns in all.
        if (e->flags & (kAgencyAccount | kAccount))
            clear(row, {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
        if (e->flags & kAccount) clear(row, {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO"});
        // Inverted compared with the other flags: the branch is cleared unless the entry asks to
        // keep it, which "073" alone does.
        if (bank == 745 && !(e->flags & kKeepFilial)) clear(row, {"CODIGO_FILIAL"});
        if ((e->flags & kRealFgts) && c.inserting) {
            const QString fgts = Text(row, "PAGAMENTO_FGTS");
            // An empty or "0" PAGAMENTO_FGTS gives "98", and any other value, such as "1", gives
            // "22". An edited row keeps its saved purpose.
            row["FINALIDADE_DOC"] = fgts.isEmpty() || fgts == QLatin1String("0") ? QStringLiteral("98") : QStringLiteral("22");
        }
        if (e->flags & kPixFill) {
            // A key already typed or saved is kept. Key and kind are tested separately, so one may
            // come from the row and the other from the supplier.
            if (IsEmpty(row, "CHAVE_PIX")) row["CHAVE_PIX"] = input.chavePixFornecedor;
            if (IsEmpty(row, "TIPO_CHAVE")) row["TIPO_CHAVE"] = input.tipoChaveFornecedor;
        }
        if (e->flags & kPixPage) state.active["pgFormaLancItau"] = QStringLiteral("tbPIX");
        // The payee bank is compared after the restore and the defaults above. If it is not 33,
        // the user is told and the row is set to 33 anyway, so the choice goes through.
        if ((e->flags & kSantanderOwn) && Text(row, "CODIGO_BANCO_FORNECEDOR") != QLatin1String("33")) {
            out.messages.append({false, QStringLiteral(".:: Somente Transferência Bancária ::."),
                                 QStringLiteral("Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco "
                                                "Santander para efetuar o pagamento!!")});
            row["CODIGO_BANCO_FORNECEDOR"] = 33;
        }
        // Passes the chosen text on to the page rules. With no entry chosen, the copied context
        // keeps the text it came with.
        if (bank == 33) c.santanderListText = QString::fromUtf8(e->text);
    }
    // Placed after the defaults, so for entries without kKeepsPayee the "F" given to a new row is
    // cleared too. The same happens when no entry is chosen.
    if (own && bank == 356 && !(e && (e->flags & kKeepsPayee))) clear(row, {"RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO"});
    if (own && bank == 341) {
        // This bank's list has an empty clearFirst, so the INSS columns are handled here, once the
        // new code is in the row. Code "16" keeps them and any other code clears them.
        if (Text(row, "MODALIDADE_PAGAMENTO") != QLatin1String("16")) clear(row, {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"});
        // Positions 21 and 22 are the two PIX entries, codes "45" and "47", counted from 0. An
        // entry inserted above them would require new numbers here.
        state.visible["TabCreditoCCItau"] = !(index == 21 || index == 22);
    }
    // Warns when the title has an observation that the choice cannot carry. Having no entry chosen
    // counts as such a choice.
    if (own && bank == 33 && !(e && (e->flags & kObservation)) && !input.observacaoPagfor.isEmpty())
        out.messages.append({true, QString(),
                             QStringLiteral("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade "
                                            "selecionada não permite o envio.\r\nPor Favor verificar.")});
    // Comes last so that the page rules receive the finished row. It also runs when the bank's own
    // rules were skipped above.
    ConfigurePage(c, row, state);
    return out;
}

} // namespace praxo::modality
