/*
 * Rewrites a new title row once its payment kind is known, so that columns left by another kind of
 * document do not stay in it. The entry point at the end sorts the kind code into credit, boleto
 * or tax, with extra rules for PIX and for Safra, and the helper chosen empties columns before it
 * writes defaults. The helpers share the row, and credit kinds also compare the last kind acted on
 * before replacing it. Page selection has to run first, because some clearing codes it wrote are
 * kept here and others are overwritten.
 */
#include "ListBankFields.h"

#include "PayeeBank.h"

namespace praxo::modality {
namespace {

const char* const kBoleto[] = {"CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                               "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"};
const char* const kTax[] = {"ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "CODIGO_RECEITA_TRIBUTO",
                            "NUMERO_REFERENCIA_TRIBUTO", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "EXERCICIO",
                            "VALOR_OUTRAS_ENTIDADES", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                            "ID_PARAMETRO_PAGAMENTO_INSS"};
// INDICATIVO_FORMA_PAGAMENTO belongs to this group, so clearing the group also drops an indicator
// written earlier in the same pass.
const char* const kTransfer[] = {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED", "INDICATIVO_FORMA_PAGAMENTO"};
const char* const kAccount[] = {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};

template <std::size_t N>
void clear(Row& row, const char* const (&columns)[N]) {
    // The column stays in the row with a null value; it is not removed.
    for (const char* c : columns) row[QString::fromLatin1(c)] = QVariant();
}
void clear(Row& row, std::initializer_list<const char*> columns) {
    for (const char* c : columns) row[QString::fromLatin1(c)] = QVariant();
}
void setIfEmpty(Row& row, const char* column, const char* value) {
    if (IsEmpty(row, QString::fromLatin1(column))) row[QString::fromLatin1(column)] = QString::fromLatin1(value);
}
void set(Row& row, const char* column, const char* value) { row[QString::fromLatin1(column)] = QString::fromLatin1(value); }

// Whether the code occurs in a list's text (an empty code never does).
bool oneOf(const QString& code, const char* list) { return !code.isEmpty() && QString::fromLatin1(list).contains(code); }

// These names repeat the clearing names in the bank table of the page rules. Both places write
// state.enabled under them, so a renamed control has to change in both.
const char* clearingOf(int bank) {
    switch (bank) {
    case 41: return "rgpBanrisulCamaraCompensacao";
    case 637: return "rgpSofisaCamaraCompensacao";
    case 756: return "cxDBRadioGroup28";
    default: return "rgpSafraCamaraCompensacao";
    }
}

// The boleto page's captions of the payee bank's name and of the barcode type.
void emptyBoletoCaptions(const PageContext& c, int bank, FormState& state) {
    // A tab for which no boleto payee edit is found has no captions to empty, and the state stays
    // as it was.
    if (const BoletoPayeeEdit* page = BoletoPayeeEditOfTab(BankTab(bank, c.leiautePagfor))) {
        state.caption[page->nameLabel] = QString();
        state.caption[page->typeEdit + QStringLiteral("Descricao")] = QString();
    }
}

// How the banks differ in their credit kinds. With Sofisa's lists, going from 50 to 01 clears
// ID_TIPO_CODBAR because 50 is not in lastList, while going from 03 to 01 keeps it.
struct CreditRule {
    const char* lastList;   // a last kind outside it loses the barcode type
    const char* disabling;  // kinds with a fixed clearing code
    bool defaultsAlways;
};

// Empties the boleto and tax columns, fills the transfer defaults and settles the clearing code
// from the kind. It reads the previous kind through last and replaces it at the end, so the
// comparison has to come before that assignment.
void creditRow(int bank, const CreditRule& rule, const QString& code, const PageContext& c, QString& last, Row& row,
               FormState& state) {
    const QString clearing = QString::fromLatin1(clearingOf(bank));
    state.enabled[clearing] = true;
    clear(row, kBoleto);
    clear(row, kTax);
    // The indicator is emptied here and gets 01 again further down, so a value from the previous
    // kind does not survive.
    clear(row, {"INDICATIVO_FORMA_PAGAMENTO", "VALOR_DOCUMENTO"});
    state.boletoReset = true;
    // An empty last kind means nothing was acted on before, and the barcode type is then left
    // alone.
    if (!last.isEmpty() && !oneOf(last, rule.lastList)) {
        clear(row, {"ID_TIPO_CODBAR"});
        emptyBoletoCaptions(c, bank, state);
    }
    // Both functions have the same signature, so one pointer serves the three defaults. With
    // Banrisul's setting a FINALIDADE_TED of 10 already in the row stays; with Sofisa's or
    // Sicoob's it becomes 5.
    auto def = rule.defaultsAlways ? set : setIfEmpty;
    def(row, "FINALIDADE_TED", "5");
    def(row, "FINALIDADE_DOC", "20");
    def(row, "COMP_TIPO_SERVICO", "01");
    setIfEmpty(row, "INDICATIVO_FORMA_PAGAMENTO", "01");
    // A kind in this list determines its clearing code, so the choice is locked: 03 stores 700 and
    // the others, such as 41, store 018. Other kinds leave the choice open and start with no code.
    if (oneOf(code, rule.disabling)) {
        state.enabled[clearing] = false;
        set(row, "CODIGO_COMPENSACAO", code == QLatin1String("03") ? "700" : "018");
    } else {
        clear(row, {"CODIGO_COMPENSACAO"});
    }
    last = code;
}

// Unlike the credit and tax helpers, this one keeps ID_TIPO_CODBAR and VALOR_DOCUMENTO and does
// not ask for a boleto reset.
void boletoRow(const QString& code, QString& last, Row& row) {
    clear(row, kTransfer);
    clear(row, kTax);
    clear(row, kBoleto);
    set(row, "FINALIDADE_DOC", "3");
    last = code;
}

// Drops the transfer and boleto data whatever the previous kind was, but keeps most tax columns,
// so contributor data survives a change between tax kinds.
void taxRow(int bank, const QString& code, const PageContext& c, QString& last, Row& row, FormState& state) {
    clear(row, kTransfer);
    clear(row, kBoleto);
    clear(row, {"ID_TIPO_CODBAR", "VALOR_DOCUMENTO"});
    state.boletoReset = true;
    emptyBoletoCaptions(c, bank, state);
    // Kind 16 keeps the reference number and the INSS parameters; 17, for example, loses all four
    // columns.
    if (code != QLatin1String("16"))
        clear(row, {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"});
    set(row, "FINALIDADE_DOC", "3");
    last = code;
}

// Has to follow creditRow, which empties CODIGO_COMPENSACAO for kind 45 and would wipe the 009
// written here.
void banrisulPix(const PageContext& c, const QString& keyKindShown, Row& row) {
    set(row, "CODIGO_COMPENSACAO", "009");
    // The kind shown is passed in because the page rule has already emptied TIPO_CHAVE on a new
    // Banrisul row. For 05 the bank account and the key stay; for other values they are cleared,
    // and the supplier's key and key kind fill the gaps below.
    if (keyKindShown != QLatin1String("05")) {
        clear(row, kAccount);
        clear(row, {"TIPO_CHAVE", "CHAVE_PIX"});
    }
    clear(row, {"PIX_QRCODE", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4",
                "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"});
    if (IsEmpty(row, "CHAVE_PIX")) row["CHAVE_PIX"] = c.chavePixFornecedor;
    if (IsEmpty(row, "TIPO_CHAVE")) row["TIPO_CHAVE"] = c.tipoChaveFornecedor;
}

} // namespace

void AdjustListBankFields(int bank, const PageContext& c, const QString& keyKindShown, Row& row, FormState& state) {
    // A row being edited keeps its stored values: outside insertion nothing is touched, not even
    // the last kind.
    if (!c.inserting || !(bank == 41 || bank == 637 || bank == 756 || bank == 422)) return;
    QString scratch;
    // Without a pointer in the context, last starts empty and is lost on return, so the barcode
    // type is not cleared on account of an earlier kind.
    QString& last = c.ultimaModalidade ? *c.ultimaModalidade : scratch;
    const QString code = Text(row, "MODALIDADE_PAGAMENTO");
    set(row, "TIPO_PESSOA_FAVORECIDO", "F");
    set(row, "TIPO_CONTRIBUINTE", "2");
    // A payee bank of 0 counts as no bank and is stored as null.
    if (Text(row, "CODIGO_BANCO_FORNECEDOR") == QLatin1String("0")) clear(row, {"CODIGO_BANCO_FORNECEDOR"});
    switch (bank) {
    case 41:
        if (oneOf(code, "01, 03, 10, 41, 43, 45")) {
            creditRow(bank, {"01, 10, 03, 41, 43, 45", "03, 10, 41, 43", false}, code, c, last, row, state);
            if (code == QLatin1String("45")) banrisulPix(c, keyKindShown, row);
        } else if (oneOf(code, "20, 30, 31")) {
            boletoRow(code, last, row);
        } else if (oneOf(code, "16, 17, 18")) {
            taxRow(bank, code, c, last, row, state);
        }
        break;
    case 637:
        if (oneOf(code, "01, 03, 05, 41, 43, 44, 50, 70")) {
            creditRow(bank, {"01, 03, 05, 41, 43, 44", "03, 41, 43, 44", true}, code, c, last, row, state);
        } else if (oneOf(code, "30, 31")) {
            boletoRow(code, last, row);
        } else if (oneOf(code, "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27")) {
            taxRow(bank, code, c, last, row, state);
        } else if (oneOf(code, "45, 47")) {
            // Sofisa's PIX kinds start without account, key or QR code, and nothing is filled in
            // from the supplier. The last kind is not updated.
            clear(row, kAccount);
            clear(row, {"TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                        "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"});
        }
        break;
    case 756:
        if (oneOf(code, "01, 03, 05, 41, 43")) creditRow(bank, {"01, 03, 05, 41, 43", "03, 41, 43", true}, code, c, last, row, state);
        else if (oneOf(code, "30, 31")) boletoRow(code, last, row);
        else if (oneOf(code, "16, 17, 18")) taxRow(bank, code, c, last, row, state);
        break;
    case 422:
        set(row, "INDICATIVO_FORMA_PAGAMENTO", "01");
        set(row, "TIPO_DOCUMENTO", "OUT");
        // CODIGO_COMPENSACAO is not touched, so the code the page rule chose for CC, DOC or TED
        // stays.
        if (oneOf(code, "CC, DOC, TED, CHQ")) {
            clear(row, kBoleto);
            clear(row, kTax);
            clear(row, {"VALOR_DOCUMENTO", "FINALIDADE_DOC"});
            state.boletoReset = true;
            last = code;
        } else if (oneOf(code, "CAB, COB")) {
            // The columns are listed singly because clearing the whole transfer group would also
            // remove the INDICATIVO_FORMA_PAGAMENTO set just above.
            clear(row, {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED", "FINALIDADE_DOC", "ID_TIPO_CODBAR"});
            clear(row, kTax);
            clear(row, kBoleto);
            emptyBoletoCaptions(c, bank, state);
            last = code;
        }
        break;
    }
}

} // namespace praxo::modality
